// Commands that put a whole new file in place of a database file (a compact,
// a copy onto it) while another program has that file open and keeps saving:
// a second process (this program, started again with "--child") commits a
// row after another through its own SQLite connection and says of each
// whether it was saved. Every row it was told was saved is in the file that
// stands afterwards, or the command is refused as in use; whatever it saves
// while a copy is on its way onto the file is refused, never silently lost.

#include "common/ProgressSink.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "engine/OpenMark.h"
#include "support/ErrorNumberOf.h"
#include "support/FileBytes.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

namespace {

// The child's side: by its mode,
// - "commits": adds a row after another until it is killed;
// - "holds": adds a row in a transaction it holds until its input ends,
//   then commits it;
// - "opens": opens the file as the program does until its input ends;
// - "reopens": the same, then opens it again when told, as the program opens
//   a file another program replaced, and closes the first open.
// It prints "ready" once it holds the file, and for every row "saved <name>"
// or "refused <name>".
int runChild(const QStringList &args)
{
    const QString mode = args.at(2);
    const QString path = args.at(3);
    const auto waitForInput = [] {
        char line[64];
        return std::fgets(line, sizeof line, stdin) != nullptr;
    };
    const auto say = [](const QByteArray &line) {
        std::printf("%s\n", line.constData());
        std::fflush(stdout);
    };
    if (mode == QLatin1String("opens") || mode == QLatin1String("reopens")) {
        std::unique_ptr<Database> db = Database::open(path);
        say("ready");
        waitForInput();
        if (mode == QLatin1String("reopens")) {
            std::unique_ptr<Database> again = Database::open(path);
            db = std::move(again);
            say("ready");
            waitForInput();
        }
        return 0;
    }
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        return 2;
    sqlite3_busy_timeout(db, 100);
    int added = 0;
    // Adds a row, committed now or once `commit` is called.
    const auto add = [&](const std::function<bool()> &commit) {
        const QByteArray name = "Child " + QByteArray::number(++added);
        sqlite3_stmt *insert = nullptr;
        bool saved =
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "INSERT INTO Config (ConfigName) VALUES (?1)", -1, &insert,
                               nullptr) == SQLITE_OK &&
            sqlite3_bind_text(insert, 1, name.constData(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
            sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_finalize(insert);
        saved =
            saved && commit() && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        say((saved ? "saved " : "refused ") + name);
    };
    if (mode == QLatin1String("commits")) {
        say("ready");
        for (;;) {
            add([] { return true; });
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    } else if (mode == QLatin1String("holds")) {
        add([&] {
            say("ready");
            waitForInput();
            return true;
        });
    }
    sqlite3_close(db);
    return 0;
}

// A file of the program's kind with a table the child adds to.
void makeFile(const QString &path)
{
    Database::create(path)->execute(
        QStringLiteral("CREATE TABLE Config (ConfigName TEXT, ConfigValue TEXT)"));
}

QStringList rowsIn(const QString &path)
{
    QStringList rows;
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT ConfigName FROM Config", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        rows.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// The file the other program has open, and one of this program's own to
// copy onto it.
struct Files
{
    TestHome home;
    QString source = home.file(QStringLiteral("mine.mdb"));
    QString path = home.file(QStringLiteral("shared.mdb"));
    Files()
    {
        makeFile(source);
        makeFile(path);
    }
};

// The other program: the child in a mode, with what it said so far.
class Child
{
public:
    Child(const QString &mode, const QString &path)
    {
        m_process.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--child"), mode, path});
        if (!m_process.waitForReadyRead(60000) || m_process.readLine().trimmed() != "ready")
            qFatal("the child did not start");
    }
    ~Child()
    {
        m_process.kill();
        m_process.waitForFinished(60000);
    }
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;

    // Everything said up to now, after at least `more` lines more than
    // before (for a second at most). What the pipe holds already was said
    // before now: it is read first, without waiting.
    const QStringList &said(int more = 0)
    {
        while (m_process.waitForReadyRead(0)) {
        }
        readLines();
        const QDeadlineTimer deadline(1000);
        const qsizetype wanted = m_lines.size() + more;
        while (m_lines.size() < wanted && !deadline.hasExpired()) {
            m_process.waitForReadyRead(int(qMax<qint64>(deadline.remainingTime(), 1)));
            readLines();
        }
        return m_lines;
    }
    // Tells a child that waits for its input to go on, and waits until it
    // says it is ready again.
    void goOn()
    {
        m_process.write("go\n");
        said(1);
    }
    // Ends the input of a child that waits for it, and everything it said.
    const QStringList &finish()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished(60000);
        return said();
    }
    QStringList saved()
    {
        QStringList rows;
        for (const QString &line : said()) {
            if (line.startsWith(QLatin1String("saved ")))
                rows.append(line.mid(6));
        }
        return rows;
    }

private:
    void readLines()
    {
        while (m_process.canReadLine())
            m_lines.append(QString::fromUtf8(m_process.readLine()).trimmed());
    }

    QProcess m_process;
    QStringList m_lines;
};

// Calls `onCopy` once, at the first step a copy counts (the file to replace
// is held by then), and `onRename` at the step that counts nothing, in which
// the new file goes to the disk and takes the name.
class StepsSink final : public ProgressSink
{
public:
    std::function<void()> onCopy;
    std::function<void()> onRename;

    void begin(const QString &, int maximum) override
    {
        const std::function<void()> &call = maximum > 0 ? onCopy : onRename;
        if (call)
            call();
        if (maximum > 0)
            onCopy = {};
    }
    void setValue(int) override {}
    void end() override {}
};

enum class Command
{
    Compact,
    SaveAs, // a compacted copy of another file
    Backup  // a copy of another file, page for page
};

// Runs the command onto `path`; its error number, 0 when it succeeded.
int run(Command command, const QString &path, const QString &source, ProgressSink *sink)
{
    return errorNumberOf([&] {
        if (command == Command::Compact) {
            Database::compact(path, {}, sink);
            return;
        }
        const std::unique_ptr<Database> db = Database::open(source);
        if (command == Command::SaveAs)
            db->compactTo(path, sink);
        else
            db->copyTo(path, sink);
    });
}

} // namespace

Q_DECLARE_METATYPE(Command)

class tst_WholeFileHold : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aCompactLosesNoSaveOfAnotherProgram_data();
    void aCompactLosesNoSaveOfAnotherProgram();
    void savesMeanwhileAreRefusedWhileACopyIsOnItsWayOntoTheFile_data();
    void savesMeanwhileAreRefusedWhileACopyIsOnItsWayOntoTheFile();
    void aTransactionOfAnotherProgramRefusesTheCommand_data();
    void aTransactionOfAnotherProgramRefusesTheCommand();
    void aFileOpenInAnotherCopyOfTheProgramIsToldApart();
};

void tst_WholeFileHold::aCompactLosesNoSaveOfAnotherProgram_data()
{
    QTest::addColumn<int>("runs");
    QTest::addColumn<bool>("waitAtRename");
    // The other program gets the time of one save of its own between the
    // compact's copy and its rename. A compact that finds one of its saves
    // under way is refused as in use; it is tried again until one is done.
    QTest::newRow("a save tried at the rename") << 50 << true;
    QTest::newRow("fifty compacts") << 50 << false;
}

void tst_WholeFileHold::aCompactLosesNoSaveOfAnotherProgram()
{
    QFETCH(int, runs);
    QFETCH(bool, waitAtRename);
    const Files files;
    const QString &path = files.path;
    Child child(QStringLiteral("commits"), path);
    child.said(1);
    StepsSink sink;
    if (waitAtRename)
        sink.onRename = [&child] { child.said(1); };
    int compacted = 0;
    for (int i = 0; i < runs && !(waitAtRename && compacted > 0); ++i) {
        const int error = run(Command::Compact, path, {}, &sink);
        QVERIFY2(error == 0 || error == DbErrors::FileInUse, qPrintable(QString::number(error)));
        compacted += error == 0 ? 1 : 0;
    }
    QVERIFY(compacted > 0);
    child.said(2);
    const QStringList saved = child.saved();
    QVERIFY(!saved.isEmpty());
    const QStringList rows = rowsIn(path);
    QStringList lost;
    for (const QString &row : saved) {
        if (!rows.contains(row))
            lost.append(row);
    }
    QCOMPARE(lost, QStringList());
}

void tst_WholeFileHold::savesMeanwhileAreRefusedWhileACopyIsOnItsWayOntoTheFile_data()
{
    QTest::addColumn<Command>("command");
    QTest::newRow("Save As") << Command::SaveAs;
    QTest::newRow("Backup") << Command::Backup;
}

// Once the copy is under way, the other program's saves into the file it is
// to replace are refused; SQLite refuses those after the rename itself.
void tst_WholeFileHold::savesMeanwhileAreRefusedWhileACopyIsOnItsWayOntoTheFile()
{
    QFETCH(Command, command);
    const Files files;
    const QString &path = files.path;
    Child child(QStringLiteral("commits"), path);
    child.said(1);
    QStringList meanwhile;
    StepsSink sink;
    sink.onCopy = [&] {
        const qsizetype before = child.said().size();
        meanwhile = child.said(3).mid(before);
    };
    const int error = run(command, path, files.source, &sink);
    QVERIFY2(error == 0 || error == DbErrors::FileInUse, qPrintable(QString::number(error)));
    // The first may have been saved before the copy began.
    QCOMPARE(meanwhile.size(), 3);
    QVERIFY2(meanwhile.at(1).startsWith(QLatin1String("refused")) &&
                 meanwhile.at(2).startsWith(QLatin1String("refused")),
             qPrintable(meanwhile.join(QStringLiteral(", "))));
}

void tst_WholeFileHold::aTransactionOfAnotherProgramRefusesTheCommand_data()
{
    // The compact is refused by its exclusive open already.
    QTest::addColumn<Command>("command");
    QTest::newRow("Compact") << Command::Compact;
    QTest::newRow("Save As") << Command::SaveAs;
    QTest::newRow("Backup") << Command::Backup;
}

// Another program inside a write transaction: the command is refused as in
// use, the file stays as it was, and the other program's commit lands in it.
void tst_WholeFileHold::aTransactionOfAnotherProgramRefusesTheCommand()
{
    QFETCH(Command, command);
    const Files files;
    const QString &path = files.path;
    const QByteArray before = FileBytes::of(path);
    Child child(QStringLiteral("holds"), path);

    QCOMPARE(run(command, path, files.source, nullptr), DbErrors::FileInUse);
    QCOMPARE(FileBytes::of(path), before);
    QCOMPARE(child.finish(), QStringList{QStringLiteral("saved Child 1")});
    QCOMPARE(rowsIn(path), QStringList{QStringLiteral("Child 1")});
}

// A file another copy of the program has open is told apart from one only
// a plain SQLite connection holds, and from one open here.
void tst_WholeFileHold::aFileOpenInAnotherCopyOfTheProgramIsToldApart()
{
    TestHome home;
    const QString path = home.file(QStringLiteral("shared.mdb"));
    makeFile(path);
    QVERIFY(!IsOpenElsewhere(path));
    {
        Child child(QStringLiteral("opens"), path);
        QVERIFY(IsOpenElsewhere(path));
        child.finish();
    }
    QVERIFY(!IsOpenElsewhere(path));
    {
        Child plain(QStringLiteral("holds"), path);
        QVERIFY(!IsOpenElsewhere(path));
    }
    {
        // The other copy opens the file again after a compact replaced it.
        Child child(QStringLiteral("reopens"), path);
        Database::compact(path);
        QVERIFY(!IsOpenElsewhere(path));
        child.goOn();
        QVERIFY(IsOpenElsewhere(path));
        child.finish();
    }
    const std::unique_ptr<Database> here = Database::open(path);
    QVERIFY(!IsOpenElsewhere(path));
    QVERIFY(!IsOpenElsewhere(home.file(QStringLiteral("missing.mdb"))));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return runChild(app.arguments());
    tst_WholeFileHold test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_wholefilehold.moc"
