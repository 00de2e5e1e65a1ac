// Kills the commands that rewrite a file at chosen moments: the daily backup,
// the program export and import, the delete of a whole program and Apply
// Changes of the log data editor. Each runs in a child process (this program,
// started with "--child"), which kills itself with SIGKILL at a chosen write
// to a file (or read, for the export, which writes a file of its own). What
// is left must be whole: the database passes SQLite's integrity check and
// holds its rows as they were or as the command leaves them, never a part of
// the change; an export file is the old one or complete; whatever else is
// left is owner-only and does not pass for a database or an export file.

#include "model/rankings/RankingsFixture.h"

#include "common/GlobalState.h"
#include "common/NodeKey.h"
#include "common/NumberedError.h"
#include "common/ProgressSink.h"
#include "engine/Database.h"
#include "exchange/ProgramExport.h"
#include "exchange/ProgramImport.h"
#include "files/BackupDatabase.h"
#include "files/FileOptions.h"
#include "files/Startup.h"
#include "loading/ProgramLoading.h"
#include "logentry/LogDataApply.h"
#include "logentry/LogDataGrid.h"
#include "logentry/LogDataModifiers.h"
#include "logentry/LogDataSource.h"
#include "support/FileBytes.h"
#include "support/KillAfterWrites.h"
#include "support/KilledChild.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTest>

#include <cstdio>

namespace {

const QString FileName = QStringLiteral("team.mdb");
const QString ExportName = QStringLiteral("north.vlx");
const QString BackupName = QStringLiteral("team_bu20261215.mdb");
const QDate BackupDay(2026, 12, 15);
constexpr int HistoryRows = 1500;

SportClass &football()
{
    return *Global().AllPrograms().Item(1)->Sports().Find(QStringLiteral("Football"));
}

// The child's side: prepares, then runs one command on the file in the data
// folder, and reports how many writes the command made unless it was killed.
int runChild(const QStringList &args)
{
    const QString operation = args.at(2);
    const QString path = args.at(3);
    const long killAt = args.at(4).toLong();
    KillAfterWrites::install(0);
    try {
        GlobalState &g = Global();
        g.CurrentDatabase = KilledChild::openAsTheProgram(path);
        Database &db = *g.CurrentDatabase;
        const QString folder = QFileInfo(path).path() + QLatin1Char('/');
        if (operation == QLatin1String("backup")) {
            ReadConfigValues(db);
            KillAfterWrites::restart(killAt);
            BackupDatabase(db, BackupDay);
        } else if (operation == QLatin1String("export")) {
            const int program =
                db.openRecordset(QStringLiteral("SELECT min(ProgramID) FROM Programs"))
                    .value(0)
                    .toInt();
            KillAfterWrites::restart(killAt, true);
            const QString failure = ProgramExport::ExportProgram(db, program, folder + ExportName);
            if (!failure.isEmpty())
                return 2;
        } else if (operation == QLatin1String("import")) {
            KillAfterWrites::restart(killAt);
            if (ProgramImport::ImportFile(db, folder + ExportName).outcome !=
                ProgramImportResult::Outcome::Imported)
                return 2;
        } else {
            ProgressScope progress(g.progress(), QString(), 1);
            LoadEveryTrainingProgram(db, progress);
            if (operation == QLatin1String("delete")) {
                KillAfterWrites::restart(killAt);
                g.AllPrograms().Remove(g.AllPrograms().Item(1)->Key);
            } else {
                SportClass &sport = football();
                TeamClass &varsity = *sport.Teams().Find(QStringLiteral("Varsity"));
                LogClass &strength = *sport.Logs().Find(QStringLiteral("Strength"));
                const int bench = strength.Skills().Find(QStringLiteral("Bench Press"))->ID;
                g.AccessLevel = AccessLevels::Full;
                const LogDataContext context{
                    NodeType::TeamLogGroup, &sport, &varsity, nullptr, &strength, {}};
                LogDataGrid grid;
                FillLogDataGrid(grid, context, bench, {});
                const int column = grid.insertDate(QDate(2026, 6, 1));
                for (int row = 0; row < grid.rowCount(); ++row)
                    grid.setCell(row, column, QString::number(200 + row), 0);
                KillAfterWrites::restart(killAt);
                if (ApplyLogData(grid, context, bench, LogDataModifiers(), {}, nullptr).status !=
                    LogDataApplyResult::Completed)
                    return 2;
            }
        }
    } catch (const NumberedError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 3;
    }
    std::printf("%ld\n", KillAfterWrites::count());
    return 0;
}

// A file's rows, table by table, in three parts: the ranking templates, the
// stored rankings and all the rest; "damaged: ..." when it is not sound.
struct Rows
{
    QByteArray rest;
    QByteArray readings;
    QByteArray components;
    bool recalculationPending = false;
    QString damage;
};

Rows rowsOf(const QString &path)
{
    Rows rows;
    // The file's folder (the data folder the backup settings name) differs
    // from run to run.
    const QString folder = QFileInfo(path).path();
    try {
        const std::unique_ptr<Database> db = KilledChild::openAsTheProgram(path);
        rows.damage =
            db->openRecordset(QStringLiteral("PRAGMA integrity_check")).value(0).toString();
        if (rows.damage == QLatin1String("ok"))
            rows.damage.clear();
        for (const QString &table : db->tableNames()) {
            const Recordset rs = db->openRecordset(QStringLiteral("SELECT * FROM ") + table +
                                                   QStringLiteral(" ORDER BY ") +
                                                   db->tableDef(table).fields.first().name);
            QByteArray text;
            for (qsizetype r = 0; r < rs.recordCount(); ++r) {
                for (int c = 0; c < rs.columns().size(); ++c)
                    text += rs.cell(r, c)
                                .toString()
                                .replace(folder, QLatin1String("<folder>"))
                                .toUtf8() +
                            '|';
                text += '\n';
            }
            const QByteArray hash = QCryptographicHash::hash(text, QCryptographicHash::Sha256);
            if (table == QLatin1String("Readings"))
                rows.readings = hash;
            else if (table == QLatin1String("Components"))
                rows.components = hash;
            else
                rows.rest += table.toUtf8() + ':' + hash.toHex() + '\n';
        }
        rows.recalculationPending =
            db
                ->openRecordset(QStringLiteral(
                    "SELECT count(*) FROM Components WHERE ComponentRecalcNeeded <> 0"))
                .value(0)
                .toInt() > 0;
    } catch (const NumberedError &e) {
        rows.damage = e.description();
    }
    return rows;
}

} // namespace

class tst_KilledWrites : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void killedCommandLeavesTheOldOrTheNewFile_data();
    void killedCommandLeavesTheOldOrTheNewFile();

private:
    // A data folder holding the starting files of an operation.
    void prepare(const TestHome &home, const QString &operation) const;

    QTemporaryDir m_files;
    // Per operation: its count of writes and what it leaves when it ends well.
    QHash<QString, long> m_writes;
    QHash<QString, Rows> m_after;
    QHash<QString, QByteArray> m_exported;
};

void tst_KilledWrites::initTestCase()
{
    QVERIFY(m_files.isValid());
    const QString team = m_files.filePath(FileName);
    {
        RankingsFixture f;
        TestDatabase::addConfigOptions(f.db); // the daily backup on, to the data folder
        {
            Transaction tx(f.db);
            SheetClass &sheet = f.annSheet(*f.bench);
            for (int i = 0; i < HistoryRows; ++i)
                sheet.AddTargetToHistory(float(100 + i % 50), false, false,
                                         QDate(2000, 1, 1).addDays(i), false);
            tx.commit();
        }
        f.db.copyTo(team);
        Global().reset();
    }
    // The export that the import reads.
    TestHome home;
    prepare(home, QStringLiteral("export"));
    QCOMPARE(
        KilledChild::run({QStringLiteral("export"), home.file(FileName), QStringLiteral("0")}) > 0,
        true);
    QVERIFY(QFile::copy(home.file(ExportName), m_files.filePath(ExportName)));
}

void tst_KilledWrites::prepare(const TestHome &home, const QString &operation) const
{
    QVERIFY(QFile::copy(m_files.filePath(FileName), home.file(FileName)));
    QFile::setPermissions(home.file(FileName), QFile::ReadOwner | QFile::WriteOwner);
    if (operation == QLatin1String("import"))
        QVERIFY(QFile::copy(m_files.filePath(ExportName), home.file(ExportName)));
    else if (operation == QLatin1String("export"))
        QVERIFY(FileBytes::write(home.file(ExportName), "\"VL 2.0\"\r\n\"end\"\r\n") &&
                QFile::setPermissions(home.file(ExportName), QFile::ReadOwner | QFile::WriteOwner));
}

void tst_KilledWrites::killedCommandLeavesTheOldOrTheNewFile_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<double>("moment"); // the share of the command's writes done
    for (const char *operation : {"backup", "export", "import", "delete", "apply"}) {
        for (double moment : {0.0, 0.4, 0.8, 1.0}) {
            const QByteArray tag =
                QByteArray(operation) + " at " + QByteArray::number(int(moment * 100)) + '%';
            QTest::newRow(tag.constData()) << QString::fromLatin1(operation) << moment;
        }
    }
}

void tst_KilledWrites::killedCommandLeavesTheOldOrTheNewFile()
{
    QFETCH(QString, operation);
    QFETCH(double, moment);
    const Rows before = rowsOf(m_files.filePath(FileName));
    QCOMPARE(before.damage, QString());
    if (!m_writes.contains(operation)) {
        TestHome home;
        prepare(home, operation);
        const long writes = KilledChild::run({operation, home.file(FileName), QStringLiteral("0")});
        QVERIFY2(writes > 4, qPrintable(QString::number(writes)));
        m_writes.insert(operation, writes);
        m_after.insert(operation, rowsOf(home.file(FileName)));
        m_exported.insert(operation, FileBytes::of(home.file(ExportName)));
    }
    const long total = m_writes.value(operation);
    const Rows &done = m_after[operation];

    TestHome home;
    prepare(home, operation);
    const QByteArray oldExport = FileBytes::of(home.file(ExportName));
    QCOMPARE(KilledChild::run({operation, home.file(FileName),
                               QString::number(qBound(1L, long(moment * total), total))}),
             -1L);

    QCOMPARE(KilledChild::notOwnerOnly(home.path()), QStringList());
    const Rows left = rowsOf(home.file(FileName));
    QCOMPARE(left.damage, QString());
    const bool old = left.rest == before.rest && left.readings == before.readings &&
                     left.components == before.components;
    const bool whole = left.rest == done.rest && left.readings == done.readings &&
                       left.components == done.components;
    // Apply Changes stores the results and the marks of the rankings to
    // recalculate at once; the recalculation follows as a command of its own.
    const bool marked = operation == QLatin1String("apply") && left.rest == done.rest &&
                        left.readings == before.readings && left.recalculationPending;
    QVERIFY2(old || whole || marked, "the file holds a part of the change");

    if (operation == QLatin1String("backup") && QFile::exists(home.file(BackupName))) {
        const Rows copy = rowsOf(home.file(BackupName));
        QCOMPARE(copy.damage, QString());
        QVERIFY(copy.rest == before.rest || copy.rest == done.rest);
    }
    if (operation == QLatin1String("export")) {
        const QByteArray exported = FileBytes::of(home.file(ExportName));
        QVERIFY(exported == oldExport || exported == m_exported.value(operation));
    }

    // The next start and open clear away the work files of the engine; what
    // else is left does not pass for a database or an export file.
    RemoveAbandonedWorkFiles();
    KilledChild::openAsTheProgram(home.file(FileName)).reset();
    const QStringList kept{FileName, ExportName, BackupName, QStringLiteral("importlog.txt"),
                           QStringLiteral("tracelog.txt")};
    for (const QString &name :
         QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (kept.contains(name))
            continue;
        QVERIFY2(!name.endsWith(QLatin1String(".mdb")) && !name.endsWith(QLatin1String(".vlx")),
                 qPrintable(name));
    }
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return runChild(app.arguments());
    tst_KilledWrites test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_killedwrites.moc"
