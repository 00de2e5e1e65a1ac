/*
 * Checks how font sizes, a user's options and the backup settings travel between Global() and the
 * database file. User options go out through SaveUserPreferences and come back through
 * ReadUserOptions; backup settings go out through BackupSettingsEntry::store and come back through
 * ReadConfigValues. Global() is shared by all of these, so it is reset before each case and again
 * between writing and reading, which leaves the file as the source of what is read.
 */
#include "common/GlobalState.h"
#include "files/BackupDatabase.h"
#include "files/BackupSettingsEntry.h"
#include "files/FileOptions.h"
#include "users/FontSizeChoices.h"
#include "users/UserPreferences.h"
#include "support/OtherProgram.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QDir>
#include <QTest>

namespace {

// Reads the stored text straight from the Config table, so a test can tell what the file holds
// apart from what Global() holds.
QString config(Database &db, const QString &name)
{
    return db
        .openRecordset(QStringLiteral("select ConfigValue from Config where ConfigName=?"), {name})
        .value(QStringLiteral("ConfigValue"))
        .toString();
}

} // namespace

class tst_Options : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and each of its data rows, so values set by one
    // case do not reach the next.
    void init() { Global().reset(); }

    void fontCodesShowAsListEntriesAndPoints_data();
    void fontCodesShowAsListEntriesAndPoints();
    void userOptionsAreStoredInTheUsersRowAndReadBack();
    void backupEntriesAreCheckedBeforeAnythingChanges_data();
    void backupEntriesAreCheckedBeforeAnythingChanges();
    void backupSettingsAreStoredAndReadBack();
    void clearedDailyBackupKeepsFolderAndDays();
    void aBackupSettingNotChangedHereKeepsAnotherProgramsValue();
    void backupSettingsReachAFileWithoutTheirRows();
};

// Codes count from 1 and list entries from 0, so code 3 is entry 2 in both lists. A code that a
// list does not have shows as entry 0 for navigation and 1 for detail and gives no points. Code 4
// is such a code for navigation alone; in the detail list it is entry 3, with 12 points.
void tst_Options::fontCodesShowAsListEntriesAndPoints_data()
{
    QTest::addColumn<float>("code");
    QTest::addColumn<int>("navigationIndex");
    QTest::addColumn<int>("detailIndex");
    QTest::addColumn<int>("navigationPoints"); // 0: fonts stay as they are
    QTest::addColumn<int>("detailPoints");
    QTest::newRow("0 shows Small") << 0.0f << 0 << 1 << 0 << 0;
    QTest::newRow("1") << 1.0f << 0 << 0 << 8 << 7;
    QTest::newRow("3") << 3.0f << 2 << 2 << 12 << 10;
    QTest::newRow("4 only detail") << 4.0f << 0 << 3 << 0 << 12;
    QTest::newRow("not whole") << 1.5f << 0 << 1 << 0 << 0;
}

void tst_Options::fontCodesShowAsListEntriesAndPoints()
{
    QFETCH(float, code);
    QFETCH(int, navigationIndex);
    QFETCH(int, detailIndex);
    QFETCH(int, navigationPoints);
    QFETCH(int, detailPoints);
    QCOMPARE(FontSizeChoices::navigationIndex(code), navigationIndex);
    QCOMPARE(FontSizeChoices::detailIndex(code), detailIndex);
    // An absent size becomes 0 here, which is how the data rows write it; no real size in them is
    // 0.
    QCOMPARE(NavigationFontPoints(code).value_or(0), navigationPoints);
    QCOMPARE(DetailFontPoints(code).value_or(0), detailPoints);
}

void tst_Options::userOptionsAreStoredInTheUsersRowAndReadBack()
{
    TestHome home;
    TestDatabase t = TestDatabase::createSchemaOnly(home.file("o.mdb"));
    // Each value stored here differs from the one saved below (1 and 3, 2 and 4, legends on and
    // off), so a save that wrote nothing would be noticed.
    t.insert("Users", {{"UserID", "coach"},
                       {"NavigationPaneFontSize", 1},
                       {"DetailPaneFontSize", 2},
                       {"ShowColorLegends", 1}});
    // A second user shows that the save stays within one row: this size must still read 1 at the
    // end, not the 3 saved for coach.
    t.insert("Users", {{"UserID", "other"}, {"NavigationPaneFontSize", 1}});
    t.close();
    GlobalState &g = Global();
    // SaveUserPreferences takes no arguments, so the connection, the user and the options must all
    // be in Global() before the call.
    g.CurrentDatabase = Database::open(home.file("o.mdb"));
    g.UserID = QStringLiteral("coach");
    g.NavigationPaneFontSize = 3;
    g.DetailPaneFontSize = 4;
    g.NavigationTooltipsActive = true;
    g.DetailTooltipsActive = false;
    g.ShowColorLegends = false;
    SaveUserPreferences();

    // The connection is moved out first so that it outlives the reset and can serve the reading.
    std::unique_ptr<Database> db = std::move(g.CurrentDatabase);
    g.reset();
    ReadUserOptions(*db, QStringLiteral("coach"));
    QCOMPARE(g.NavigationPaneFontSize, 3.0f);
    QCOMPARE(g.DetailPaneFontSize, 4.0f);
    QVERIFY(g.NavigationTooltipsActive);
    QVERIFY(!g.DetailTooltipsActive);
    QVERIFY(!g.ShowColorLegends);
    ReadUserOptions(*db, QStringLiteral("other"));
    QCOMPARE(g.NavigationPaneFontSize, 1.0f);
}

// The first two rows have wrong days as well as a wrong folder, and the folder's title is
// expected: the folder is checked before the days. 99999 is a valid number but lies above 65535,
// the most that 16 bits hold.
void tst_Options::backupEntriesAreCheckedBeforeAnythingChanges_data()
{
    QTest::addColumn<QString>("folder"); // "HOME" stands for an existing folder
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("title");
    QTest::newRow("empty folder") << "   "
                                  << "x"
                                  << "BackupLocation";
    QTest::newRow("missing folder before days") << "/no/such/folder"
                                                << "x"
                                                << "Folder Not Found";
    QTest::newRow("days no number") << "HOME"
                                    << "ten"
                                    << "Invalid Days";
    QTest::newRow("zero days") << "HOME"
                               << "0"
                               << "Invalid Days";
    QTest::newRow("negative days") << "HOME"
                                   << "-3"
                                   << "Invalid Days";
    QTest::newRow("days beyond 16 bits") << "HOME"
                                         << "99999"
                                         << "Invalid Days";
}

void tst_Options::backupEntriesAreCheckedBeforeAnythingChanges()
{
    QFETCH(QString, folder);
    QFETCH(QString, days);
    QFETCH(QString, title);
    TestHome home;
    TestDatabase t = TestDatabase::createSchemaOnly(home.file("o.mdb"));
    TestDatabase::addConfigOptions(t.db());
    GlobalState &g = Global();
    g.BackupOnStartup = false;
    g.BackupPath = QStringLiteral("old");
    g.BackupDaysToKeep = 30;
    // The folder's path is known only once TestHome exists, so it is filled in here; the other
    // folder texts pass through unchanged.
    folder.replace(QStringLiteral("HOME"), home.path());
    const BackupSettingsEntry entry{true, folder, days};
    QCOMPARE(entry.store(t.db()).title, title);
    QVERIFY(!g.BackupOnStartup);
    QCOMPARE(g.BackupPath, QStringLiteral("old"));
    QCOMPARE(g.BackupDaysToKeep, 30);
    // These are the texts addConfigOptions put in the file, so the refused entry wrote neither the
    // switch nor the days.
    QCOMPARE(config(t.db(), "BackupOnStartup"), QStringLiteral("1"));
    QCOMPARE(config(t.db(), "BackupDaysToKeep"), QStringLiteral("30"));
}

void tst_Options::backupSettingsAreStoredAndReadBack()
{
    TestHome home;
    TestDatabase t = TestDatabase::createSchemaOnly(home.file("o.mdb"));
    TestDatabase::addConfigOptions(t.db());
    // The spaces around the folder must be trimmed, and "12.5" is accepted and kept as 12. Cutting
    // off the fraction and rounding halves to even would both give 12, so this value does not tell
    // which is done.
    const BackupSettingsEntry entry{true, QStringLiteral("  ") + home.path() + "  ", "12.5"};
    QVERIFY(entry.store(t.db()).isEmpty());
    GlobalState &g = Global();
    QCOMPARE(g.BackupPath, home.path());
    QCOMPARE(g.BackupDaysToKeep, 12);
    g.reset();
    ReadConfigValues(t.db());
    QVERIFY(g.BackupOnStartup);
    QCOMPARE(g.BackupPath, home.path());
    QCOMPARE(g.BackupDaysToKeep, 12);
}

void tst_Options::clearedDailyBackupKeepsFolderAndDays()
{
    TestHome home;
    TestDatabase t = TestDatabase::createSchemaOnly(home.file("o.mdb"));
    TestDatabase::addConfigOptions(t.db());
    GlobalState &g = Global();
    g.BackupOnStartup = true;
    g.BackupPath = home.path();
    g.BackupDaysToKeep = 30;
    // The folder comparison below needs this path in the file beforehand, as a cleared entry is
    // not expected to write it.
    SaveBackupSettings(t.db()); // as the file holds them once loaded
    // With the switch off, neither the unusable folder nor the days "x" brings a message, and both
    // typed values are dropped.
    const BackupSettingsEntry entry{false, QStringLiteral("/typed/but/disabled"), "x"};
    QVERIFY(entry.store(t.db()).isEmpty());
    QCOMPARE(config(t.db(), "BackupOnStartup"), QStringLiteral("False"));
    QCOMPARE(config(t.db(), "BackupPath"), home.path());
    QCOMPARE(g.BackupDaysToKeep, 30);
}

// Another program's administrator changed the days meanwhile: clearing the
// daily backup here writes the switch alone.
void tst_Options::aBackupSettingNotChangedHereKeepsAnotherProgramsValue()
{
    TestHome home;
    TestDatabase t = TestDatabase::createSchemaOnly(home.file("o.mdb"));
    TestDatabase::addConfigOptions(t.db());
    GlobalState &g = Global();
    g.BackupOnStartup = true;
    g.BackupPath = home.path();
    g.BackupDaysToKeep = 30;
    // The file now says 14 while Global() still says 30. The entry's 30 matches memory and so is
    // no change made here; writing all three settings would put 30 back over the 14.
    OtherProgram(t.db().path())
        .execute(QStringLiteral("UPDATE Config SET ConfigValue = '14' WHERE ConfigName = "
                                "'BackupDaysToKeep'"));
    const BackupSettingsEntry entry{false, home.path(), "30"};
    QVERIFY(entry.store(t.db()).isEmpty());
    QCOMPARE(config(t.db(), "BackupOnStartup"), QStringLiteral("False"));
    QCOMPARE(config(t.db(), "BackupDaysToKeep"), QStringLiteral("14"));
}

// No addConfigOptions call comes first here, so store must add the rows itself: an UPDATE of rows
// that do not exist would change nothing, and the values would be missing after the reset.
void tst_Options::backupSettingsReachAFileWithoutTheirRows()
{
    TestHome home;
    TestDatabase t = TestDatabase::createSchemaOnly(home.file("o.mdb"));
    const BackupSettingsEntry entry{true, home.path(), "5"};
    QVERIFY(entry.store(t.db()).isEmpty());
    Global().reset();
    ReadConfigValues(t.db());
    QVERIFY(Global().BackupOnStartup);
    QCOMPARE(Global().BackupPath, home.path());
    QCOMPARE(Global().BackupDaysToKeep, 5);
}

QTEST_GUILESS_MAIN(tst_Options)
#include "tst_options.moc"
