// A repair while another program has the file open: a second process (this
// program, started again with "--child") holds a SQLite connection to the
// file, as another running copy of the program may. What it commits is never
// lost: the repair refuses the file while the other connection is in a
// transaction, keeps writers out while it reads, and a write that comes too
// late fails rather than going into the file the repair replaced.

#include "common/DatabasePassword.h"
#include "common/ProgressSink.h"
#include "common/Today.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "files/DefaultDatabase.h"
#include "repair/PageRebuild.h"
#include "repair/RepairDatabase.h"
#include "schema/DatabaseSchema.h"
#include "support/ErrorNumberOf.h"
#include "support/FileBytes.h"
#include "support/PageDamage.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

constexpr int HistoryRows = 1500;

// The child's side: opens the file with a plain SQLite connection and, by
// its mode,
// - "read": holds a read transaction until its input ends;
// - "write": holds a write transaction with one row until its input ends,
//   then commits it;
// - "writes": adds a row after another until it is killed;
// - "killed": changes rows and ends before it commits;
// - "idle": holds the file open without a transaction, and adds a row once
//   told to.
// It prints "ready" once it holds the file, and the name of every row it
// has committed, once committed.
int runChild(const QStringList &args)
{
    const QString mode = args.at(2);
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(args.at(3)).constData(), &db, SQLITE_OPEN_READWRITE,
                        nullptr) != SQLITE_OK)
        return 2;
    sqlite3_busy_timeout(db, 100);
    int added = 0;
    // Adds a row; prints its name once committed. False when it was refused.
    const auto add = [&](bool commit) {
        const QByteArray name = "Child " + QByteArray::number(++added);
        if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO Config (ConfigName, ConfigValue) VALUES (?1, 'x')", -1,
                           &insert, nullptr);
        sqlite3_bind_text(insert, 1, name.constData(), -1, SQLITE_TRANSIENT);
        const int inserted = sqlite3_step(insert);
        sqlite3_finalize(insert);
        if (inserted != SQLITE_DONE ||
            (commit && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
        if (commit)
            std::printf("%s\n", name.constData());
        std::fflush(stdout);
        return true;
    };
    const auto waitForInput = [] {
        char line[64];
        return std::fgets(line, sizeof line, stdin) != nullptr;
    };
    const auto ready = [] {
        std::printf("ready\n");
        std::fflush(stdout);
    };
    if (sqlite3_exec(db, "SELECT count(*) FROM Config", nullptr, nullptr, nullptr) != SQLITE_OK)
        return 2;
    if (mode == QLatin1String("read")) {
        sqlite3_exec(db, "BEGIN; SELECT count(*) FROM Config", nullptr, nullptr, nullptr);
        ready();
        waitForInput();
    } else if (mode == QLatin1String("write")) {
        if (!add(false))
            return 2;
        ready();
        waitForInput();
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK)
            std::printf("Child 1\n");
    } else if (mode == QLatin1String("writes")) {
        ready();
        for (;;) {
            add(true);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    } else if (mode == QLatin1String("killed")) {
        // Changed pages spill into the file before the commit that never comes.
        sqlite3_exec(db, "PRAGMA cache_size=1; BEGIN; UPDATE History SET HistoryValue = -1",
                     nullptr, nullptr, nullptr);
        std::_Exit(0);
    } else if (mode == QLatin1String("idle")) {
        ready();
        waitForInput();
        if (!add(true))
            std::printf("refused\n");
    }
    std::fflush(stdout);
    sqlite3_close(db);
    return 0;
}

// The rows the child added that the file holds, once what a killed child
// left in its journal is rolled back.
int childRowsIn(const QString &path, const QStringList &names)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM Config WHERE ConfigName = ?1", -1, &st, nullptr);
    int found = 0;
    for (const QString &name : names) {
        const QByteArray utf8 = name.toUtf8();
        sqlite3_bind_text(st, 1, utf8.constData(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW)
            found += sqlite3_column_int(st, 0);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return found;
}

// The lines a process has written, up to now.
QStringList linesOf(QProcess &process)
{
    QStringList lines;
    while (process.canReadLine())
        lines.append(QString::fromUtf8(process.readLine()).trimmed());
    return lines;
}

} // namespace

class tst_RepairHold : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void aFileInATransactionOfAnotherConnectionIsRefusedAsItIs_data();
    void aFileInATransactionOfAnotherConnectionIsRefusedAsItIs();
    void writesOfAnotherProgramDuringARepairAreNeverLost_data();
    void writesOfAnotherProgramDuringARepairAreNeverLost();
    void aWriteIntoTheReplacedFileFails();
    void aWriterKilledMidwayIsRolledBackNotTakenForOneInUse();
    void aWriteThatPassesTheLocksDuringARepairIsNotLost_data();
    void aWriteThatPassesTheLocksDuringARepairIsNotLost();

private:
    // A copy of the fixture damaged so that the repair goes through SQLite
    // (an index page overwritten) or, after SQLite fails, rebuilds the file
    // from its pages (the password's hash damaged).
    QString damagedCopy(const TestHome &home, bool fromPages) const;

    QTemporaryDir m_dir;
    QString m_fixture;
};

void tst_RepairHold::initTestCase()
{
    QVERIFY(m_dir.isValid());
    TestHome home;
    FixedToday today{QDate(2026, 5, 4)};
    m_fixture = m_dir.filePath(QStringLiteral("fixture.mdb"));
    QCOMPARE(CreateDefaultDatabase(m_fixture), 0);
    Database::OpenOptions options;
    options.password = DatabasePassword();
    auto db = Database::open(m_fixture, options);
    Transaction tx(*db);
    for (int i = 0; i < HistoryRows; ++i)
        db->execute("INSERT INTO History (HistorySheetID, HistoryDate, HistoryValue) "
                    "VALUES (?, '2026-03-01', ?)",
                    {1 + i % 3, i});
    tx.commit();
}

QString tst_RepairHold::damagedCopy(const TestHome &home, bool fromPages) const
{
    const QString path = home.file(QStringLiteral("damaged.mdb"));
    if (!QFile::copy(m_fixture, path))
        return {};
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    int page = 0;
    int pageSize = 0;
    {
        Database::OpenOptions options;
        options.password = DatabasePassword();
        auto db = Database::open(path, options);
        page = db->openRecordset(fromPages ? "SELECT rootpage FROM sqlite_master WHERE name = "
                                             "'_vantrel_password'"
                                           : "SELECT rootpage FROM sqlite_master WHERE type = "
                                             "'index' AND tbl_name = 'History' ORDER BY rootpage")
                   .value(0)
                   .toInt();
        pageSize = PageDamage::pageSize(*db);
    }
    if (page <= 1)
        return {};
    if (!fromPages) {
        PageDamage::overwrite(path, {page}, pageSize);
        return path;
    }
    QByteArray file = FileBytes::of(path);
    const qsizetype hash = file.indexOf("$argon2id$", qsizetype(page - 1) * pageSize);
    if (hash < 0 || hash >= qsizetype(page) * pageSize)
        return {};
    file.replace(hash + 40, 6, QByteArray(6, '\xff'));
    return FileBytes::write(path, file) ? path : QString();
}

void tst_RepairHold::aFileInATransactionOfAnotherConnectionIsRefusedAsItIs_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("fromPages");
    QTest::newRow("a read, repaired through SQLite") << "read" << false;
    QTest::newRow("a read, rebuilt from pages") << "read" << true;
    QTest::newRow("a write, repaired through SQLite") << "write" << false;
    QTest::newRow("a write, rebuilt from pages") << "write" << true;
}

// The other connection's transaction holds SQLite's lock on the file: the
// repair refuses the file as in use, changes nothing and leaves nothing
// beside it, and a write then commits into the file as it stands.
void tst_RepairHold::aFileInATransactionOfAnotherConnectionIsRefusedAsItIs()
{
    QFETCH(QString, mode);
    QFETCH(bool, fromPages);
    TestHome home;
    const QString path = damagedCopy(home, fromPages);
    QVERIFY(!path.isEmpty());
    const QByteArray damaged = FileBytes::of(path);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), mode, path});
    QVERIFY(child.waitForReadyRead(60000));
    QCOMPARE(child.readLine().trimmed(), QByteArray("ready"));
    const QStringList files = QDir(home.path()).entryList(QDir::Files | QDir::Hidden);

    QCOMPARE(errorNumberOf(
                 [&] { RepairWithExpectedTables(path, DatabasePassword(), ExpectedTableDefs()); }),
             DbErrors::FileInUse);
    QCOMPARE(FileBytes::of(path), damaged);
    QCOMPARE(QDir(home.path()).entryList(QDir::Files | QDir::Hidden), files);

    child.closeWriteChannel();
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitCode(), 0);
    const QStringList committed = linesOf(child);
    QCOMPARE(committed, mode == QLatin1String("write") ? QStringList{"Child 1"} : QStringList());
    QCOMPARE(childRowsIn(path, committed), committed.size());
    // Once the other connection is done, the file is repaired.
    QVERIFY(RepairWithExpectedTables(path, DatabasePassword(), ExpectedTableDefs()).report.rebuilt);
    QCOMPARE(childRowsIn(path, committed), committed.size());
}

void tst_RepairHold::writesOfAnotherProgramDuringARepairAreNeverLost_data()
{
    QTest::addColumn<bool>("fromPages");
    QTest::newRow("repaired through SQLite") << false;
    QTest::newRow("rebuilt from pages") << true;
}

// Another program adds rows one after another all through the repair: each
// either waits, fails, or commits into the file the repair reads (the repair
// then keeps it, or refuses the file); no row it committed is missing after.
void tst_RepairHold::writesOfAnotherProgramDuringARepairAreNeverLost()
{
    QFETCH(bool, fromPages);
    TestHome home;
    const QString path = damagedCopy(home, fromPages);
    QVERIFY(!path.isEmpty());
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), QStringLiteral("writes"), path});
    QVERIFY(child.waitForReadyRead(60000));
    QCOMPARE(child.readLine().trimmed(), QByteArray("ready"));
    // Let it commit a few rows before the repair starts.
    while (!child.canReadLine())
        QVERIFY(child.waitForReadyRead(60000));

    const int error = errorNumberOf(
        [&] { RepairWithExpectedTables(path, DatabasePassword(), ExpectedTableDefs()); });
    QVERIFY2(error == 0 || error == DbErrors::FileInUse, qPrintable(QString::number(error)));
    QTest::qWait(100); // the writes that come after the repair
    child.kill();
    QVERIFY(child.waitForFinished(60000));

    const QStringList committed = linesOf(child);
    QVERIFY(!committed.isEmpty());
    QCOMPARE(childRowsIn(path, committed), committed.size());
}

// A program that held the file open without a transaction all through the
// repair still has the file the repair replaced. SQLite refuses its next
// write there (the file has been moved), so nothing it is told was saved is
// lost: shown here, this is SQLite's own doing.
void tst_RepairHold::aWriteIntoTheReplacedFileFails()
{
    TestHome home;
    const QString path = damagedCopy(home, true);
    QVERIFY(!path.isEmpty());
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), QStringLiteral("idle"), path});
    QVERIFY(child.waitForReadyRead(60000));
    QCOMPARE(child.readLine().trimmed(), QByteArray("ready"));

    QVERIFY(RepairWithExpectedTables(path, DatabasePassword(), ExpectedTableDefs()).report.rebuilt);
    child.write("add\n");
    child.closeWriteChannel();
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(linesOf(child), QStringList{QStringLiteral("refused")});
}

// A writer killed before its commit leaves its journal and part of its
// change in the file: the repair's first read rolls it back, as every
// connection's does, and the file is repaired as it was before that write.
void tst_RepairHold::aWriterKilledMidwayIsRolledBackNotTakenForOneInUse()
{
    TestHome home;
    const QString path = damagedCopy(home, false);
    QVERIFY(!path.isEmpty());
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), QStringLiteral("killed"), path});
    QVERIFY(child.waitForFinished(60000));
    QVERIFY(QFile::exists(path + QStringLiteral("-journal")));

    QVERIFY(RepairDatabase(path, DatabasePassword()).rebuilt);
    Database::OpenOptions options;
    options.password = DatabasePassword();
    auto db = Database::open(path, options);
    QCOMPARE(
        db->openRecordset("SELECT count(*) FROM History WHERE HistoryValue = -1").value(0).toInt(),
        0);
    QCOMPARE(db->openRecordset("SELECT count(*) FROM History").value(0).toInt(), HistoryRows);
}

namespace {

// A program that writes into the file without SQLite's locks (a copy made
// over it, say) as the repair begins to count its work.
class WriterPastTheLocks final : public ProgressSink
{
public:
    explicit WriterPastTheLocks(const QString &path) : m_path(path) {}
    void begin(const QString &, int) override
    {
        if (written)
            return;
        QFile file(m_path);
        // The header's count of changes raised, as a commit raises it.
        if (file.open(QIODevice::ReadWrite) && file.seek(27)) {
            char byte = 0;
            file.getChar(&byte);
            file.seek(27);
            written = file.putChar(char(byte + 1)) && file.flush();
        }
    }
    void setValue(int) override {}
    void end() override {}
    bool written = false;

private:
    QString m_path;
};

} // namespace

void tst_RepairHold::aWriteThatPassesTheLocksDuringARepairIsNotLost_data()
{
    QTest::addColumn<bool>("fromPages");
    QTest::newRow("repaired through SQLite") << false;
    QTest::newRow("rebuilt from pages") << true;
}

// What another program writes into the file while the repair reads it,
// though no lock lets it, is not replaced by the repaired file: the repair
// finds the file changed since it began, refuses it as in use, and leaves it
// as the other program left it, with nothing beside it.
void tst_RepairHold::aWriteThatPassesTheLocksDuringARepairIsNotLost()
{
    QFETCH(bool, fromPages);
    TestHome home;
    const QString path = damagedCopy(home, fromPages);
    QVERIFY(!path.isEmpty());
    const QStringList files = QDir(home.path()).entryList(QDir::Files | QDir::Hidden);
    QByteArray written = FileBytes::of(path);
    written[27] = char(written.at(27) + 1);
    WriterPastTheLocks writer(path);

    const int error = errorNumberOf([&] {
        if (fromPages)
            RepairWithExpectedTables(path, DatabasePassword(), ExpectedTableDefs(), &writer);
        else
            RepairDatabase(path, DatabasePassword(), {}, &writer);
    });
    QVERIFY(writer.written);
    QCOMPARE(error, DbErrors::FileInUse);
    QVERIFY(FileBytes::of(path) == written);
    QCOMPARE(QDir(home.path()).entryList(QDir::Files | QDir::Hidden).join(' '), files.join(' '));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return runChild(app.arguments());
    tst_RepairHold test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_repairhold.moc"
