// Kills file operations at chosen moments and checks what a crash leaves: the
// file whole (as it was, or wholly new), every file owner-only, and nothing
// of ours left over once the file is opened again after the next start, or
// beside a copy once the next copy to the same place is made. The
// operations run in a child process (this program, started with "--child"),
// which kills itself with SIGKILL at the chosen write to a file.

#include "common/DatabasePassword.h"
#include "common/NumberedError.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "engine/TempFile.h"
#include "files/FileCopy.h"
#include "files/Startup.h"
#include "repair/PageRebuild.h"
#include "repair/RepairDatabase.h"
#include "schema/ConversionWorkFolder.h"
#include "schema/ConvertDatabase.h"
#include "schema/DatabaseSchema.h"
#include "support/ErrorNumberOf.h"
#include "support/FakeConsent.h"
#include "support/KillAfterWrites.h"
#include "support/KilledChild.h"
#include "support/PageDamage.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <thread>

namespace {

const QString FileName = QStringLiteral("team.mdb");
const QString CopyName = QStringLiteral("copy.mdb");
// The folder, beside the file, that a copy goes to: outside the data folder.
const QString Away = QStringLiteral("away");
// A folder outside the data folder that a link chosen as the copy leads to.
const QString Elsewhere = QStringLiteral("elsewhere");
// The earlier file that a link chosen as the copy leads to.
const QString LinkedName = QStringLiteral("earlier.mdb");

QString awayCopy(const QString &path)
{
    return QFileInfo(path).dir().filePath(Away + QLatin1Char('/') + CopyName);
}

bool makeAwayFolder(const TestHome &home)
{
    return QDir().mkdir(home.file(Away), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
constexpr int HistoryRows = 4000;

// The child's side: runs one operation on a file and reports how many writes
// it made, unless it is killed first.
int runChild(const QStringList &args)
{
    const QString operation = args.at(2);
    const QString path = args.at(3);
    KillAfterWrites::install(args.at(4).toLong());
    try {
        if (operation == QLatin1String("compact")) {
            Database::compact(path);
        } else if (operation == QLatin1String("copy")) {
            const std::unique_ptr<Database> db = Database::open(path);
            FileCopy::writeChosenFile(awayCopy(path), [&] { db->copyTo(awayCopy(path)); });
        } else if (operation == QLatin1String("save as")) {
            const std::unique_ptr<Database> db = Database::open(path);
            FileCopy::writeChosenFile(awayCopy(path), [&] { db->compactTo(awayCopy(path)); });
        } else if (operation == QLatin1String("repair")) {
            RepairDatabase(path);
        } else if (operation == QLatin1String("repair from pages")) {
            RepairWithExpectedTables(path, DatabasePassword(), ExpectedTableDefs());
        } else if (operation == QLatin1String("convert")) {
            FakeConsent yes;
            QString errorText;
            int status = 0;
            ConvertDatabase(path, errorText, status, yes);
            if (status != 0)
                return 2;
        } else if (operation == QLatin1String("hold")) {
            const TempFile copying(path, TempFile::Purpose::Copy);
            const ConversionWorkFolder converting;
            FileCopy::writeChosenFile(awayCopy(path), [&] {
                const TempFile copyingAway(awayCopy(path), TempFile::Purpose::Copy);
                std::printf("held\n");
                std::fflush(stdout);
                std::this_thread::sleep_for(std::chrono::minutes(1));
            });
        }
    } catch (const NumberedError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 3;
    }
    std::printf("%ld\n", KillAfterWrites::count());
    return 0;
}

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What is in a folder besides the named entries.
QStringList leftIn(const QString &folder, const QStringList &kept)
{
    QStringList left =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : kept)
        left.removeAll(name);
    return left;
}

// Makes the copy's place a link to an earlier file `earlier`, in the folder
// elsewhere (through its whole path) or beside the link (by its name only);
// returns the file linked to.
QString linkTheCopy(const TestHome &home, const QString &destination, const QString &earlier)
{
    const bool beside = destination == QLatin1String("beside");
    const QString folder = home.file(beside ? Away : Elsewhere);
    if (!beside)
        QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString linked = QDir(folder).filePath(LinkedName);
    QFile::copy(earlier, linked);
    QFile::setPermissions(linked, QFile::ReadOwner | QFile::WriteOwner);
    QFile::link(beside ? LinkedName : linked, QDir(home.file(Away)).filePath(CopyName));
    return linked;
}

// A sound file with the given number of History rows, each as it was written
// (row i of sheet i % 40 with value i); or a description of why it is not.
QString soundWithRows(const QString &path, int rows)
{
    try {
        auto db = KilledChild::openAsTheProgram(path);
        const QString verdict =
            db->openRecordset(QStringLiteral("PRAGMA integrity_check")).value(0).toString();
        if (verdict != QLatin1String("ok"))
            return verdict;
        const int found =
            db->openRecordset(QStringLiteral("select count(*) from History")).value(0).toInt();
        if (found != rows)
            return QStringLiteral("%1 History rows").arg(found);
        const int changed =
            db->openRecordset(QStringLiteral("select count(*) from History where "
                                             "HistorySheetID <> (HistoryID - 1) % 40 or "
                                             "HistoryValue <> HistoryID - 1"))
                .value(0)
                .toInt();
        return changed == 0 ? QString() : QStringLiteral("%1 History rows changed").arg(changed);
    } catch (const NumberedError &e) {
        return e.description();
    }
}

// soundWithRows() of a copy of the file in a folder of its own, so that
// opening it clears nothing beside the file.
QString soundCopyWithRows(const QString &path, int rows)
{
    const QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("copy.mdb"));
    if (!QFile::copy(path, copy))
        return QStringLiteral("no copy of ") + path;
    return soundWithRows(copy, rows);
}

} // namespace

class tst_InterruptedFileOperations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void killedOperationLeavesTheFileWholeAndNothingBehind_data();
    void killedOperationLeavesTheFileWholeAndNothingBehind();
    void workOfARunningProgramIsLeftAlone();
    void killedRebuildFromPagesLeavesNothingOnceRefusedOrRepairedAgain_data();
    void killedRebuildFromPagesLeavesNothingOnceRefusedOrRepairedAgain();

private:
    // The file an operation starts from, made once.
    QString startingFile(const QString &operation) const;
    // A copy of it in `home`, owner-only, with the folder a copy goes to
    // beside it; empty when it could not be made.
    QString startIn(const TestHome &home, const QString &operation) const;
    // The writes the operation makes when it runs whole, to a copy's place
    // of the given kind (see linkTheCopy()); counted once.
    long writesOf(const QString &operation, const QString &destination);
    // Runs the operation in a child; returns its count of writes, or -1 when
    // it was killed.
    long runOperation(const QString &operation, const QString &path, long killAt);

    QTemporaryDir m_files;
    int m_lostByDamage = 0;
    QHash<QString, long> m_writes;
};

void tst_InterruptedFileOperations::initTestCase()
{
    QVERIFY(m_files.isValid());
    TestHome home;
    const QString plain = m_files.filePath(QStringLiteral("plain.mdb"));
    {
        TestDatabase t = TestDatabase::createCurrent(plain);
        Transaction tx(t.db());
        for (int i = 0; i < HistoryRows; ++i)
            t.insert(QStringLiteral("History"), {{QStringLiteral("HistorySheetID"), i % 40},
                                                 {QStringLiteral("HistoryValue"), i}});
        tx.commit();
    }
    QVERIFY(QFile::copy(plain, m_files.filePath(QStringLiteral("old.mdb"))));
    TestDatabase::open(m_files.filePath(QStringLiteral("old.mdb")))
        .dropTable(QStringLiteral("Tokens"));

    const QString damaged = m_files.filePath(QStringLiteral("damaged.mdb"));
    QVERIFY(QFile::copy(plain, damaged));
    QList<int> pages;
    int pageSize = 0;
    {
        TestDatabase t = TestDatabase::open(damaged);
        const QList<PageDamage::Leaf> leaves =
            PageDamage::leavesOf(t.db(), QStringLiteral("History"));
        for (const PageDamage::Leaf &leaf :
             {leaves.at(leaves.size() / 3), leaves.at(2 * leaves.size() / 3)}) {
            pages.append(leaf.page);
            m_lostByDamage += leaf.rows;
        }
        pageSize = PageDamage::pageSize(t.db());
    }
    PageDamage::overwrite(damaged, pages, pageSize);

    // A damaged leaf of the catalogue: the file is refused as damaged, and a
    // repair rebuilds it from its pages.
    const QString catalogue = m_files.filePath(QStringLiteral("catalogue.mdb"));
    QVERIFY(QFile::copy(plain, catalogue));
    int leaf = 0;
    {
        TestDatabase t = TestDatabase::open(catalogue);
        leaf = PageDamage::catalogueLeafOf(t.db(), QStringLiteral("History"));
    }
    QVERIFY(leaf > 1);
    PageDamage::overwriteCellPointers(catalogue, leaf, pageSize);
}

QString tst_InterruptedFileOperations::startingFile(const QString &operation) const
{
    if (operation == QLatin1String("repair"))
        return m_files.filePath(QStringLiteral("damaged.mdb"));
    if (operation == QLatin1String("repair from pages"))
        return m_files.filePath(QStringLiteral("catalogue.mdb"));
    if (operation == QLatin1String("convert"))
        return m_files.filePath(QStringLiteral("old.mdb"));
    return m_files.filePath(QStringLiteral("plain.mdb"));
}

QString tst_InterruptedFileOperations::startIn(const TestHome &home, const QString &operation) const
{
    const QString path = home.file(FileName);
    if (!QFile::copy(startingFile(operation), path) || !makeAwayFolder(home))
        return {};
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

long tst_InterruptedFileOperations::writesOf(const QString &operation, const QString &destination)
{
    const QString counted = operation + QLatin1Char('/') + destination;
    if (!m_writes.contains(counted)) {
        TestHome home;
        const QString path = startIn(home, operation);
        if (!destination.isEmpty())
            linkTheCopy(home, destination, m_files.filePath(QStringLiteral("old.mdb")));
        m_writes.insert(counted, path.isEmpty() ? 0 : runOperation(operation, path, 0));
    }
    return m_writes.value(counted);
}

long tst_InterruptedFileOperations::runOperation(const QString &operation, const QString &path,
                                                 long killAt)
{
    return KilledChild::run({operation, path, QString::number(killAt)});
}

void tst_InterruptedFileOperations::killedOperationLeavesTheFileWholeAndNothingBehind_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<double>("moment"); // the share of the operation's writes done
    // Where a copy goes: "" a new file, "elsewhere" or "beside" a link to an
    // earlier file in another folder or in the link's own folder.
    QTest::addColumn<QString>("destination");
    // Whether the next copy to the same place follows the killed one.
    QTest::addColumn<bool>("copiedAgain");
    for (const char *operation : {"compact", "copy", "save as", "repair", "convert"}) {
        for (double moment : {0.0, 0.3, 0.7, 1.0})
            QTest::addRow("%s at %d%%", operation, int(moment * 100))
                << QString::fromLatin1(operation) << moment << QString() << false;
    }
    for (const char *operation : {"copy", "save as"}) {
        for (const char *destination : {"", "elsewhere", "beside"}) {
            for (bool copiedAgain : {false, true}) {
                if (!*destination && !copiedAgain)
                    continue; // above
                for (double moment : {0.3, 0.7})
                    QTest::addRow("%s%s%s at %d%%%s", operation, *destination ? " to a link " : "",
                                  destination, int(moment * 100), copiedAgain ? ", then again" : "")
                        << QString::fromLatin1(operation) << moment
                        << QString::fromLatin1(destination) << copiedAgain;
            }
        }
    }
}

void tst_InterruptedFileOperations::killedOperationLeavesTheFileWholeAndNothingBehind()
{
    QFETCH(QString, operation);
    QFETCH(double, moment);
    QFETCH(QString, destination);
    QFETCH(bool, copiedAgain);
    const QByteArray before = contents(startingFile(operation));
    const QString earlier = m_files.filePath(QStringLiteral("old.mdb"));
    const long total = writesOf(operation, destination);
    QVERIFY(total > 10);

    TestHome home;
    const QString path = startIn(home, operation);
    QVERIFY(!path.isEmpty());
    const QString copy = awayCopy(path);
    const QString linked =
        destination.isEmpty() ? QString() : linkTheCopy(home, destination, earlier);
    QVERIFY(linked.isEmpty() || QFileInfo(copy).isSymLink());
    QCOMPARE(runOperation(operation, path, qBound(1L, long(moment * total), total)), -1L);

    // What the crash left is owner-only, whatever it is.
    QCOMPARE(KilledChild::notOwnerOnly(home.path()), QStringList());

    // The file is whole: as it was, or wholly done. So is a copy, or the
    // earlier file that a link chosen as the copy leads to, and the link stays.
    const bool untouched = contents(path) == before;
    const QString written = linked.isEmpty() ? copy : linked;
    if (operation == QLatin1String("compact") || operation == QLatin1String("copy") ||
        operation == QLatin1String("save as")) {
        QCOMPARE(soundWithRows(path, HistoryRows), QString());
        if (QFile::exists(written) && contents(written) != contents(earlier))
            QCOMPARE(soundCopyWithRows(written, HistoryRows), QString());
        if (!linked.isEmpty())
            QCOMPARE(QFileInfo(copy).canonicalFilePath(), QFileInfo(linked).canonicalFilePath());
    } else if (operation == QLatin1String("repair")) {
        if (!untouched)
            QCOMPARE(soundWithRows(path, HistoryRows - m_lostByDamage), QString());
        if (QFile::exists(home.file(QStringLiteral("team_damaged.mdb"))))
            QVERIFY(contents(home.file(QStringLiteral("team_damaged.mdb"))) == before);
    } else {
        if (!untouched) {
            QCOMPARE(soundWithRows(path, HistoryRows), QString());
            QVERIFY(KilledChild::openAsTheProgram(path)->hasTable(QStringLiteral("Tokens")));
        }
        if (QFile::exists(home.file(QStringLiteral("team_save.mdb"))))
            QVERIFY(contents(home.file(QStringLiteral("team_save.mdb"))) == before);
    }

    // Beside the copy (a link or a file) and beside the file a link leads to.
    const auto leftBesideTheCopy = [&] {
        return (leftIn(home.file(Away), {CopyName, LinkedName}) +
                leftIn(home.file(Elsewhere), {LinkedName}))
            .join(QStringLiteral(", "));
    };
    if (copiedAgain) {
        // The next copy to the same place clears away what the killed one
        // left there, and is whole.
        QVERIFY(runOperation(operation, path, 0) > 0);
        QCOMPARE(leftBesideTheCopy(), QString());
        QCOMPARE(soundCopyWithRows(written, HistoryRows), QString());
        QVERIFY(linked.isEmpty() || QFileInfo(copy).isSymLink());
    }

    // The next start and open clear away what the killed run left, also
    // beside a copy made outside the data folder.
    RemoveAbandonedWorkFiles();
    KilledChild::openAsTheProgram(path).reset();
    QCOMPARE(leftIn(home.path(), {FileName, QStringLiteral("team_damaged.mdb"),
                                  QStringLiteral("team_save.mdb"), Away, Elsewhere}),
             QStringList());
    QCOMPARE(leftBesideTheCopy(), QString());
}

void tst_InterruptedFileOperations::workOfARunningProgramIsLeftAlone()
{
    TestHome home;
    const QString path = home.file(FileName);
    QVERIFY(QFile::copy(startingFile(QStringLiteral("compact")), path));
    QVERIFY(makeAwayFolder(home));
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), QStringLiteral("hold"), path, QStringLiteral("0")});
    QVERIFY(child.waitForReadyRead(60000));
    QCOMPARE(child.readLine().trimmed(), QByteArray("held"));
    const auto ours = [&] {
        QStringList names;
        for (const QString &folder : {home.path(), home.file(Away)})
            names += QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeAll(FileName);
        names.removeAll(Away);
        return names;
    };
    const QStringList working = ours();
    // The temporary file and its lock, the work folder, the note of the copy
    // made elsewhere and its lock, and the temporary file there and its lock.
    QCOMPARE(working.size(), 7);

    RemoveAbandonedWorkFiles();
    KilledChild::openAsTheProgram(path).reset();
    QCOMPARE(ours(), working);

    child.kill();
    QVERIFY(child.waitForFinished(60000));
    RemoveAbandonedWorkFiles();
    KilledChild::openAsTheProgram(path).reset();
    QCOMPARE(ours(), QStringList());
}

void tst_InterruptedFileOperations::
    killedRebuildFromPagesLeavesNothingOnceRefusedOrRepairedAgain_data()
{
    QTest::addColumn<double>("moment"); // the share of the rebuild's writes done
    QTest::addColumn<bool>("repairedAgain");
    for (double moment : {0.1, 0.5, 0.9}) {
        QTest::addRow("killed at %d%%, then refused at the open", int(moment * 100))
            << moment << false;
        QTest::addRow("killed at %d%%, then repaired again", int(moment * 100)) << moment << true;
    }
}

// A repair killed while it rebuilds the file from its pages (every write it
// makes is the rebuild's: the file does not open) leaves its new file, with
// its journal and lock, beside the file. The next open, which refuses the
// damaged file, clears them away; so does the next repair.
void tst_InterruptedFileOperations::killedRebuildFromPagesLeavesNothingOnceRefusedOrRepairedAgain()
{
    QFETCH(double, moment);
    QFETCH(bool, repairedAgain);
    const QString operation = QStringLiteral("repair from pages");
    const long total = writesOf(operation, {});
    QVERIFY(total > 10);

    TestHome home;
    const QString path = startIn(home, operation);
    QVERIFY(!path.isEmpty());
    QCOMPARE(runOperation(operation, path, qBound(1L, long(moment * total), total)), -1L);
    QVERIFY(!leftIn(home.path(), {FileName, Away}).isEmpty());

    if (repairedAgain) {
        QVERIFY(
            RepairWithExpectedTables(path, DatabasePassword(), ExpectedTableDefs()).report.rebuilt);
        QCOMPARE(leftIn(home.path(), {FileName, Away, QStringLiteral("team_damaged.mdb")})
                     .join(QStringLiteral(", ")),
                 QString());
    } else {
        QCOMPARE(errorNumberOf([&] { KilledChild::openAsTheProgram(path); }), DbErrors::Damaged);
        QCOMPARE(leftIn(home.path(), {FileName, Away}).join(QStringLiteral(", ")), QString());
    }
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return runChild(app.arguments());
    tst_InterruptedFileOperations test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_interruptedfileoperations.moc"
