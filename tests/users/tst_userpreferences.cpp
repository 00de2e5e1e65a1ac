/*
 * Checks that saving preferences writes the logged-in user's row in Users and that size codes turn
 * into font points. The two saving tests seed one row through a test database, reopen the file as
 * Global().CurrentDatabase, change fields of Global() and read the row back after
 * SaveUserPreferences(). Global() outlives a single test, so cleanup() resets it after each. The
 * font tests need neither file nor globals and run from a data table.
 */
#include "common/GlobalState.h"
#include "engine/Database.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"
#include "users/UserPreferences.h"

#include <QTest>

namespace {

// Opens a file with the user "coach" whose options are all set, as the
// current file of the program.
void openFileWithCoach(const QString &path)
{
    TestDatabase t = TestDatabase::createCurrent(path);
    t.insert("Users", {{"UserID", "coach"},
                       {"NavigationPaneFontSize", 2},
                       {"DetailPaneFontSize", 2},
                       {"NavigationTooltipsActive", 1},
                       {"DetailTooltipsActive", 1},
                       {"ShowColorLegends", 1},
                       {"MobileDeviceType", 1},
                       {"MobileDeviceName", "pda"},
                       {"MobileDevicePassword", "x"}});
    // The seeding connection is closed first, so the save and coachRow() both work on the file
    // through the program's own connection.
    t.close();
    Global().CurrentDatabase = Database::open(path);
}

// Reads the row by column position: the tests index the list by the order of this select, so a
// column added or moved here shifts their numbers.
QVariantList coachRow()
{
    Recordset rs = Global().CurrentDatabase->openRecordset(
        "select NavigationPaneFontSize, DetailPaneFontSize, NavigationTooltipsActive, "
        "DetailTooltipsActive, ShowColorLegends, MobileDeviceType, MobileDeviceName, "
        "MobileDevicePassword from Users where UserID='coach'");
    QVariantList row;
    for (int i = 0; i < 8; ++i)
        row << rs.value(i);
    return row;
}

} // namespace

class tst_UserPreferences : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Global().reset(); }
    void savingWritesEveryPreferenceOfTheLoggedInUser();
    void nobodyLoggedInWritesNothing();
    void sizeCodesGiveFontPoints_data();
    void sizeCodesGiveFontPoints();
};

void tst_UserPreferences::savingWritesEveryPreferenceOfTheLoggedInUser()
{
    TestHome home;
    openFileWithCoach(home.file("team.mdb"));
    GlobalState &g = Global();
    g.UserID = "coach";
    // Every value differs from the seeded row, for example 3 against 2 and false against 1, so a
    // column the save left out would still show its old value.
    g.NavigationPaneFontSize = 3;
    g.DetailPaneFontSize = 1;
    g.NavigationTooltipsActive = g.DetailTooltipsActive = g.ShowColorLegends = false;
    g.MobileDeviceType = 0;
    g.MobileDeviceName = QString();
    g.MobileDevicePassword = QStringLiteral("secret"); // the device link has no login to keep

    SaveUserPreferences();
    const QVariantList row = coachRow();
    QCOMPARE(row.at(0).toDouble(), 3.0);
    QCOMPARE(row.at(1).toDouble(), 1.0);
    for (int i = 2; i <= 5; ++i)
        QCOMPARE(row.at(i).toInt(), 0);
    // Position 7 is the password. The row held "x" and the global holds "secret", so an empty text
    // proves that the save blanks the column instead of skipping it or copying the global.
    for (int i = 6; i <= 7; ++i) {
        QVERIFY(!row.at(i).isNull()); // empty texts, not Null
        QCOMPARE(row.at(i).toString(), QString());
    }
}

void tst_UserPreferences::nobodyLoggedInWritesNothing()
{
    TestHome home;
    openFileWithCoach(home.file("team.mdb"));
    const QVariantList before = coachRow();
    // No UserID is set, and 3 differs from the stored 2, so a write to the row would break the
    // comparison below.
    Global().NavigationPaneFontSize = 3;

    SaveUserPreferences();
    QCOMPARE(coachRow(), before);
}

void tst_UserPreferences::sizeCodesGiveFontPoints_data()
{
    QTest::addColumn<float>("code");
    QTest::addColumn<int>("navigation"); // 0: the font stays
    QTest::addColumn<int>("detail");
    QTest::newRow("0 not chosen") << 0.0f << 0 << 0;
    QTest::newRow("1") << 1.0f << 8 << 7;
    QTest::newRow("2") << 2.0f << 10 << 8;
    QTest::newRow("3") << 3.0f << 12 << 10;
    QTest::newRow("4 beyond the tree's list") << 4.0f << 0 << 12;
    QTest::newRow("5") << 5.0f << 0 << 0;
    // Rounding or truncating 1.5 would give the points of code 2 or code 1; the code has to match
    // exactly.
    QTest::newRow("1.5 no code") << 1.5f << 0 << 0;
}

void tst_UserPreferences::sizeCodesGiveFontPoints()
{
    QFETCH(float, code);
    QFETCH(int, navigation);
    QFETCH(int, detail);
    // An empty optional becomes 0 here, which is how the table writes "no size".
    QCOMPARE(NavigationFontPoints(code).value_or(0), navigation);
    QCOMPARE(DetailFontPoints(code).value_or(0), detail);
}

QTEST_GUILESS_MAIN(tst_UserPreferences)
#include "tst_userpreferences.moc"
