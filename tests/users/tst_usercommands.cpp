/*
 * Checks the commands a logged-in user can reach: storing a new password, the text that shows the
 * current user's settings, and the name of each access level. The password test works on a
 * temporary database, while the others set Global() or a UserRecord and compare the text produced
 * from it. Global() is reset after each test, so no login state carries over to the next.
 */
#include "common/GlobalState.h"
#include "common/PasswordHash.h"
#include "engine/Database.h"
#include "files/MainWindowCaption.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"
#include "users/AccessList.h"
#include "users/LoginDecision.h"
#include "users/UserCommands.h"
#include "users/UserListRows.h"

#include <QTest>

class tst_UserCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Global().reset(); }
    void newPasswordIsStoredAsAHashAndOnlyItChanges();
    void userSettingsText_data();
    void userSettingsText();
    void eachLevelHasOneNameEverywhere_data();
    void eachLevelHasOneNameEverywhere();
};

void tst_UserCommands::newPasswordIsStoredAsAHashAndOnlyItChanges()
{
    TestHome home;
    TestDatabase t = TestDatabase::createCurrent(home.file("team.mdb"));
    t.insert("Users", {{"UserID", "coach"},
                       {"Password", PasswordHash::hash("old")},
                       {"PasswordDate", "2026-01-02"}});

    // The apostrophe checks that a quote character in the password survives storing.
    QVERIFY(StoreNewPassword(t.db(), "coach", "it's new"));
    const QString stored = StoredPasswordHash(t.db(), "coach");
    QVERIFY(PasswordHash::isHash(stored));
    QVERIFY(PasswordMatches(stored, "it's new"));
    // Only the hash may change here. The old date stays, unlike in ChangeExpiredPassword, which
    // stores a new one.
    QCOMPARE(t.db()
                 .openRecordset("select PasswordDate from Users where UserID='coach'")
                 .value(0)
                 .toString(),
             QStringLiteral("2026-01-02"));
    // A user ID without a row must be reported as a failure.
    QVERIFY(!StoreNewPassword(t.db(), "nobody", "x"));
}

void tst_UserCommands::userSettingsText_data()
{
    QTest::addColumn<QString>("userID");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("canChange");
    QTest::addColumn<QString>("expected");
    QTest::newRow("View Me") << "ann" << int(AccessLevels::ViewMe) << true
                             << "Current Logged In User\r\n\r\nUserID:  ann\r\nUserName:  Ann "
                                "Lee\r\nAccessLevel:  View Me\r\nCan change password?  Yes\r\n\r\n";
    // With nobody logged in the labels stay, the names are empty and the level is shown as "?".
    QTest::newRow("nobody") << "" << int(AccessLevels::NobodyLoggedIn) << false
                            << "Current Logged In User\r\n\r\nUserID:  \r\nUserName:  "
                               "\r\nAccessLevel:  ?\r\nCan change password?  No\r\n\r\n";
}

void tst_UserCommands::userSettingsText()
{
    QFETCH(QString, userID);
    QFETCH(int, level);
    QFETCH(bool, canChange);
    QFETCH(QString, expected);
    GlobalState &g = Global();
    g.UserID = userID;
    // The user name is derived from the ID, so the row for nobody gets neither.
    g.UserName = userID.isEmpty() ? QString() : QStringLiteral("Ann Lee");
    g.AccessLevel = level;
    g.CanChangePassword = canChange;
    QCOMPARE(UserSettingsText(), expected);
}

void tst_UserCommands::eachLevelHasOneNameEverywhere_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << int(AccessLevels::Full) << "Full";
    QTest::newRow("1") << int(AccessLevels::Edit) << "Edit";
    QTest::newRow("2") << int(AccessLevels::ViewAll) << "View Only";
    QTest::newRow("3") << int(AccessLevels::ViewMe) << "View Me";
}

void tst_UserCommands::eachLevelHasOneNameEverywhere()
{
    QFETCH(int, level);
    QFETCH(QString, name);
    // The level number serves as the index into the choices, so their order must follow the
    // levels: index 2 has to be "View Only".
    QCOMPARE(AccessList::levelChoices().at(level), name);
    UserRecord user;
    user.AccessLevel = level;
    QCOMPARE(UserListRows::cells(user, QDate(2026, 1, 1)).at(3), name);
    QCOMPARE(LoggedInCaption("ann", level), " Logged in as ann for " + name + " access");
    Global().AccessLevel = level;
    // The line end is part of the search, so a longer name that merely begins with the expected
    // one would not pass.
    QVERIFY(UserSettingsText().contains("AccessLevel:  " + name + "\r\n"));
}

QTEST_GUILESS_MAIN(tst_UserCommands)
#include "tst_usercommands.moc"
