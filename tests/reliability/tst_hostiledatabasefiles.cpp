// Damaged and foreign database files opened the way the program opens them
// (the conversion check, the engine's open, the log-in and the load): each is
// refused with a message that says why, or opened as far as it can be read;
// the file itself is never changed, and nothing crashes.

#include "common/DatabasePassword.h"
#include "common/GlobalState.h"
#include "common/NumberedError.h"
#include "engine/Database.h"
#include "engine/FieldType.h"
#include "files/FileStatuses.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/Programs.h"
#include "model/organisation/Sports.h"
#include "model/organisation/Teams.h"
#include "repair/PageRebuild.h"
#include "schema/DatabaseSchema.h"
#include "support/FakeFileSession.h"
#include "support/FakePrompter.h"
#include "support/FileBytes.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

#include <sqlite3.h>

#include <optional>

namespace {

// Runs SQL on a file past the engine, as another program would.
void rawSql(const QString &path, const char *sql)
{
    sqlite3 *raw = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
    char *error = nullptr;
    const int rc = sqlite3_exec(raw, sql, nullptr, nullptr, &error);
    // The text is copied before sqlite3_free releases it, and the connection is closed before the
    // check, because a failing QVERIFY2 returns from the function at once.
    const QString message = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    sqlite3_close(raw);
    QVERIFY2(rc == SQLITE_OK, qPrintable(message));
}

// A current file with one program, sport and team of two athletes, without
// users and without the daily backup, so that opening it writes nothing.
void makeTeamFile(const QString &path)
{
    TestDatabase t = TestDatabase::createCurrent(path);
    t.db().execute(
        QStringLiteral("UPDATE Config SET ConfigValue = '0' WHERE ConfigName = 'BackupOnStartup'"));
    // The cuts in makeHostileFile work in whole pages, so half the file and the file less its last
    // page must both still hold something. The sheet IDs run from 1 to 7 and start again.
    for (int i = 0; i < 400; ++i) // enough rows for a file of several pages
        t.insert(QStringLiteral("History"), {{QStringLiteral("HistorySheetID"), 1 + i % 7},
                                             {QStringLiteral("HistoryValue"), i}});
    // The test connection is closed before the engine opens the same path. The program, sport,
    // team and athletes are then added through the model, which works on Global().CurrentDatabase,
    // so that has to be set first.
    t.close();
    Global().CurrentDatabase = Database::open(path);
    SportClass &sport = Global()
                            .AllPrograms()
                            .Add(QStringLiteral("North"), 1, 0, false)
                            .Sports()
                            .Add(QStringLiteral("Football"), 0);
    TeamClass &team = sport.Teams().Add(QStringLiteral("Varsity"), 0);
    for (const char *last : {"Lee", "Park"}) {
        AthleteDetails athlete;
        athlete.FirstName = QStringLiteral("Ann");
        athlete.LastName = QLatin1String(last);
        team.Athletes().Add(athlete, 0);
    }
    // Clears the global state the model was built in, so that the tests see only what they load
    // from the file.
    Global().reset();
}

// The athletes the model holds, by last name, with their team.
QStringList loadedAthletes()
{
    // Gives entries such as "Varsity Lee" in the order the model holds them. An athlete whose
    // team, or whose team's sport, was not loaded is not reached and so is absent. Last names are
    // cut to 20 characters, which keeps the 1 MB name comparable.
    QStringList found;
    for (const ProgramClass &program : Global().AllPrograms())
        for (const SportClass &sport : program.Sports())
            for (const TeamClass &team : sport.Teams())
                for (const AthleteClass &athlete : team.Athletes())
                    found << team.Description + QLatin1Char(' ') + athlete.LastName.left(20);
    return found;
}

} // namespace

// One sound file is built once, and the tests only read or copy it. Each row makes its own bad
// file in a fresh TestHome, takes a digest, runs the open or the repair, and compares the digest
// afterwards. The digest must be taken after the damage is done and before the program touches the
// file.
class tst_HostileDatabaseFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test calls this after each data row, also after a failed one, so a database or model left
    // in Global() does not reach the next row.
    void cleanup() { Global().reset(); }
    void damagedOrForeignFilesAreRefusedUnchanged_data();
    void damagedOrForeignFilesAreRefusedUnchanged();
    void repairRefusesAHostileFileUnchangedOrRepairsIt_data();
    void repairRefusesAHostileFileUnchangedOrRepairsIt();
    void filesThatNeedAConversionAreOnlyOffered_data();
    void filesThatNeedAConversionAreOnlyOffered();
    void oddValuesOpenAsFarAsTheyCanBeRead_data();
    void oddValuesOpenAsFarAsTheyCanBeRead();

private:
    // Writes at the path the damaged or foreign file a damage names.
    void makeHostileFile(const QString &damage, const QString &path);

    // Lives as long as the test object and removes its folder when destroyed, so the sound file is
    // there for all the rows.
    QTemporaryDir m_dir;
    QString m_team; // the sound file the damaged ones are made from
};

void tst_HostileDatabaseFiles::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // This home lasts only for the function, which is why the team file goes into m_dir instead.
    TestHome home;
    m_team = m_dir.filePath(QStringLiteral("team.mdb"));
    makeTeamFile(m_team);
}

void tst_HostileDatabaseFiles::damagedOrForeignFilesAreRefusedUnchanged_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("reason");  // the end of the message's reason
    // Only the repair test reads this column; the refusal test reads the reason instead.
    QTest::addColumn<bool>("repairable"); // whether a repair saves anything
    const QString unrecognized = QStringLiteral("Unrecognized database format.");
    const QString damaged = QStringLiteral("The file is damaged.");
    // SQLite itself takes a file of no bytes for a new, empty database, so this refusal has to
    // come from the program's own check.
    QTest::newRow("empty") << "empty" << unrecognized << false;
    QTest::newRow("random bytes") << "random" << unrecognized << false;
    QTest::newRow("random bytes after a SQLite header") << "header" << damaged << false;
    // A SQLite header is 100 bytes long, so 60 bytes leave it incomplete and the file is not
    // recognized at all. The cuts further on keep the header whole and are reported as damage.
    QTest::newRow("cut in the header") << "cut 60" << unrecognized << false;
    QTest::newRow("cut after the first page") << "cut page" << damaged << false;
    // Enough whole pages remain here and in the next row for a repair to save something, unlike
    // the row that keeps the first page alone.
    QTest::newRow("cut in half") << "cut half" << damaged << true;
    QTest::newRow("last page gone") << "cut last" << damaged << true;
    // This file and the next are sound SQLite databases, so the refusal rests on whose they are
    // and not on their state.
    QTest::newRow("another program's SQLite file") << "foreign" << unrecognized << false;
    QTest::newRow("a SQLite file of another program's Config table")
        << "foreign config" << unrecognized << false;
}

void tst_HostileDatabaseFiles::makeHostileFile(const QString &damage, const QString &path)
{
    const QByteArray sound = FileBytes::of(m_team);
    // The page size the cuts reckon with; the sound file has to use the same one for them to fall
    // on page borders.
    const qsizetype page = 4096;
    // The fixed seed gives the same noise on each run, so a failure can be repeated.
    QRandomGenerator random(7);
    // The 20000 bytes start out unset and are filled as 5000 numbers of four bytes. The length has
    // to stay a multiple of four, or the last bytes would be left unset.
    QByteArray noise(20000, Qt::Uninitialized);
    random.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    if (damage == QLatin1String("empty"))
        QVERIFY(FileBytes::write(path, {}));
    else if (damage == QLatin1String("random"))
        QVERIFY(FileBytes::write(path, noise));
    else if (damage == QLatin1String("header"))
        QVERIFY(FileBytes::write(path, sound.left(100) + noise));
    else if (damage.startsWith(QLatin1String("cut"))) {
        // Skips the four characters of "cut ", so that "cut half" gives "half".
        const QString at = damage.mid(4);
        // Half is rounded down to whole pages by the integer division: a file of 15 pages keeps 15
        // / 2 = 7 of them, or 28672 bytes. The last choice, for "cut last", drops exactly one page
        // from the end.
        const qsizetype size = at == QLatin1String("60")     ? 60
                               : at == QLatin1String("page") ? page
                               : at == QLatin1String("half") ? sound.size() / page / 2 * page
                                                             : sound.size() - page;
        QVERIFY(FileBytes::write(path, sound.left(size)));
    } else if (damage == QLatin1String("foreign")) {
        // Has a table named like one of the program's own, but an application ID that is set to
        // something else.
        rawSql(path, "PRAGMA application_id=1234; CREATE TABLE Athletes(x); "
                     "INSERT INTO Athletes VALUES ('not ours');");
    } else {
        // Reached by every damage name not handled above. The table and both columns are named as
        // in a real file and no application ID is set, so only the contents and the other tables
        // missing tell it apart.
        rawSql(path, "CREATE TABLE Config(ConfigName, ConfigValue); "
                     "INSERT INTO Config VALUES ('Colour', 'blue');");
    }
}

// Opens the file through the session and checks that nothing of it stays behind: no loaded state,
// no current database, no programs and no entry among the recent files.
void tst_HostileDatabaseFiles::damagedOrForeignFilesAreRefusedUnchanged()
{
    QFETCH(QString, damage);
    QFETCH(QString, reason);
    TestHome home;
    FakePrompter prompter;
    const QString path = home.file(QStringLiteral("hostile.mdb"));
    makeHostileFile(damage, path);
    const QByteArray before = FileBytes::digest(path);
    FakeFileSession s;

    s.session.OpenDatabaseFile(path);

    QVERIFY(s.session.FileOperationStatus() != FileStatuses::Loaded);
    // A file that is damaged or foreign must be refused outright, without the offer to convert it.
    QCOMPARE(s.consent.asked, 0);
    QVERIFY(!prompter.shown().isEmpty());
    const FakePrompter::Shown &last = prompter.shown().last();
    QCOMPARE(last.title, QStringLiteral("File Not Found"));
    // Only the start is compared, so the message may go on after the reason.
    QVERIFY2(last.text.startsWith(QStringLiteral("Error opening file ") + path +
                                  QStringLiteral(".\r\n\r\n") + reason),
             qPrintable(last.text));
    QCOMPARE(FileBytes::digest(path), before);
    QVERIFY(!Global().CurrentDatabase);
    QCOMPARE(Global().AllPrograms().Count(), 0);
    QVERIFY(Global().RecentFiles.isEmpty());
}

void tst_HostileDatabaseFiles::repairRefusesAHostileFileUnchangedOrRepairsIt_data()
{
    // Uses the same rows, so a damage added there is tried on the repair as well.
    damagedOrForeignFilesAreRefusedUnchanged_data();
}

void tst_HostileDatabaseFiles::repairRefusesAHostileFileUnchangedOrRepairsIt()
{
    QFETCH(QString, damage);
    QFETCH(bool, repairable);
    TestHome home;
    const QString path = home.file(QStringLiteral("hostile.mdb"));
    makeHostileFile(damage, path);
    const QByteArray before = FileBytes::digest(path);
    // Hidden files are listed too, so a journal or half-made copy left by a refused repair would
    // show.
    const QStringList files = QDir(home.path()).entryList(QDir::Files | QDir::Hidden);

    // Stays empty when the repair throws a NumberedError, which is how a refusal is told apart
    // from a success. An exception of another type is not caught and fails the test.
    std::optional<RepairReport> report;
    try {
        report = RepairWithExpectedTables(path, DatabasePassword(), ExpectedTableDefs()).report;
    } catch (const NumberedError &) {
    }

    QCOMPARE(report.has_value(), repairable);
    if (!report) {
        QCOMPARE(FileBytes::digest(path), before);
        QCOMPARE(QDir(home.path()).entryList(QDir::Files | QDir::Hidden), files);
        return;
    }
    QVERIFY(report->rebuilt);
    // The rebuilt file takes the old path, and the original bytes must live on in the kept copy.
    QCOMPARE(FileBytes::digest(report->keptCopy), before);
    Database::OpenOptions options;
    options.password = DatabasePassword();
    auto db = Database::open(path, options);
    // SQLite answers with the single row "ok" when it finds nothing wrong, and with a description
    // of the fault otherwise.
    QCOMPARE(db->openRecordset(QStringLiteral("PRAGMA integrity_check")).value(0).toString(),
             QStringLiteral("ok"));
}

void tst_HostileDatabaseFiles::filesThatNeedAConversionAreOnlyOffered_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column"); // empty: the whole table is gone
    QTest::addColumn<QString>("detail"); // what the conversion question names
    QTest::newRow("a table missing") << "Bars" << QString() << "Bars";
    QTest::newRow("a column missing") << "Athletes"
                                      << "AthleteEmail"
                                      << "AthleteEmail";
    // The column is still there under its name, so the check has to compare types and not just
    // names.
    QTest::newRow("a column of the wrong type") << "History"
                                                << "HistoryValue"
                                                << "HistoryValue";
}

void tst_HostileDatabaseFiles::filesThatNeedAConversionAreOnlyOffered()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, detail);
    TestHome home;
    FakePrompter prompter;
    // No message box is expected in this test, because the conversion question goes through
    // s.consent.
    prompter.allowMessages = false;
    const QString path = home.file(QStringLiteral("old.mdb"));
    QVERIFY(QFile::copy(m_team, path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    {
        // The inner block ends the connection before the digest is taken, so the digest covers the
        // finished change.
        TestDatabase t = TestDatabase::open(path);
        if (column.isEmpty())
            t.dropTable(table);
        else if (table == QLatin1String("History"))
            t.changeColumn(table, column, [](FieldDef &f) {
                // The column held whole numbers from makeTeamFile and becomes a text column of 50
                // characters.
                f.type = FieldType::Text;
                f.size = 50;
            });
        else
            t.dropColumn(table, column);
    }
    const QByteArray before = FileBytes::digest(path);
    FakeFileSession s;

    s.session.OpenDatabaseFile(path);

    // The question was put once and the conversion did not go ahead, so the file must keep its old
    // layout byte for byte and must not stay open.
    QCOMPARE(s.session.FileOperationStatus(), FileStatuses::ConversionDeclined);
    QCOMPARE(s.consent.asked, 1);
    QVERIFY2(s.consent.shownDetails.contains(detail), qPrintable(s.consent.shownDetails));
    QCOMPARE(FileBytes::digest(path), before);
    QVERIFY(!Global().CurrentDatabase);
    QCOMPARE(Global().AllPrograms().Count(), 0);
}

void tst_HostileDatabaseFiles::oddValuesOpenAsFarAsTheyCanBeRead_data()
{
    QTest::addColumn<QByteArray>("sql");
    QTest::addColumn<QStringList>("athletes");
    const QStringList both{QStringLiteral("Varsity Lee"), QStringLiteral("Varsity Park")};
    // Park no longer points to a team, so only Lee is reached from Varsity.
    QTest::newRow("text in a parent ID column")
        << QByteArray("UPDATE Athletes SET AthleteTeamID = 'Varsity' WHERE AthleteLastName = "
                      "'Park'")
        << QStringList{QStringLiteral("Varsity Lee")};
    // The team itself is cut off from its sport, so neither athlete is reached and the list is
    // empty. The file still counts as loaded.
    QTest::newRow("text in the team's sport ID")
        << QByteArray("UPDATE Teams SET TeamSportID = 'one'") << QStringList();
    // The number fits SQLite's 64-bit integers but not a 32-bit ID.
    QTest::newRow("a number far out of range in an ID")
        << QByteArray("UPDATE Athletes SET AthleteTeamID = 99999999999999 WHERE "
                      "AthleteLastName = 'Park'")
        << QStringList{QStringLiteral("Varsity Lee")};
    QTest::newRow("a 1 MB text cell")
        << QByteArray("PRAGMA ignore_check_constraints = ON; "
                      "UPDATE Athletes SET AthleteLastName = 'Park' || hex(zeroblob(500000)) "
                      "WHERE AthleteLastName = 'Park'")
        << QStringList{QStringLiteral("Varsity Lee"),
                       QStringLiteral("Varsity Park") + QString(16, QLatin1Char('0'))};
    // The bytes 50 61 72 6B spell "Park". FF is not valid in UTF-8, and C3 opens a two-byte
    // character that 28 cannot complete, so each of the two becomes U+FFFD and 28 stays as "(".
    QTest::newRow("invalid UTF-8 in a text cell")
        << QByteArray("UPDATE Athletes SET AthleteLastName = CAST(X'5061726BFFC328' AS TEXT) "
                      "WHERE AthleteLastName = 'Park'")
        << QStringList{QStringLiteral("Varsity Lee"), QStringLiteral("Varsity Park\uFFFD\uFFFD(")};
    // Without a WHERE clause both athletes get the unreadable values, and both must still load.
    QTest::newRow("text in a number and a date")
        << QByteArray("UPDATE Athletes SET AthleteWeight = 'heavy', AthleteDOB = 'yesterday', "
                      "AthleteGrade = X'00FF'")
        << both;
}

void tst_HostileDatabaseFiles::oddValuesOpenAsFarAsTheyCanBeRead()
{
    QFETCH(QByteArray, sql);
    QFETCH(QStringList, athletes);
    TestHome home;
    FakePrompter prompter;
    const QString path = home.file(QStringLiteral("odd.mdb"));
    QVERIFY(QFile::copy(m_team, path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    // Goes straight to SQLite, which accepts a value of another type in a column where the engine
    // might not.
    rawSql(path, sql.constData());
    const QByteArray before = FileBytes::digest(path);
    FakeFileSession s;

    s.session.OpenDatabaseFile(path);

    QCOMPARE(s.session.FileOperationStatus(), FileStatuses::Loaded);
    QCOMPARE(s.consent.asked, 0);
    QCOMPARE(loadedAthletes(), athletes);
    QCOMPARE(prompter.shown().size(), 0);
    // The reset comes before the digest, so that a write made while the database is let go would
    // be noticed too.
    Global().reset();
    QCOMPARE(FileBytes::digest(path), before);
}

QTEST_GUILESS_MAIN(tst_HostileDatabaseFiles)
#include "tst_hostiledatabasefiles.moc"
