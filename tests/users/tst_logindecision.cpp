/*
 * Checks the decision made when someone logs in, the change of an expired password, and the
 * detection of the default administrator login. The decision tests hand DecideLogin a list of user
 * records, the typed ID and password, and a fixed date, so they need no database. The rows also
 * fix the order of the checks: the ID first, then the disabled flag, the password and last the
 * expiry. The change test writes to a temporary database and reads the users back to see what was
 * stored.
 */
#include "common/PasswordHash.h"
#include "engine/Database.h"
#include "users/LoginDecision.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QTest>

namespace {

// A fixed date keeps the expiry rows independent of the day on which the tests run.
const QDate Today(2024, 3, 31);

// Stores the password as a hash, as the login check expects, and dates it today. Expiry stays off
// unless a test turns it on.
UserRecord user(const QString &id, const QString &password)
{
    UserRecord u;
    u.UserID = id;
    u.PasswordHash = PasswordHash::hash(password);
    u.PasswordDate = Today;
    return u;
}

} // namespace

class tst_LoginDecision : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decides_data();
    void decides();
    void onlyTheFirstRowOfAnIdCounts();
    void changeAtExpiryStoresTheHashAndTomorrow();
    void defaultAdministratorIsRecognisedByItsFirstPassword();
};

void tst_LoginDecision::decides_data()
{
    QTest::addColumn<UserRecord>("row");
    QTest::addColumn<QString>("typedID");
    QTest::addColumn<QString>("typedPassword");
    QTest::addColumn<int>("outcome");

    const UserRecord coach = user("coach", "Secret");
    UserRecord disabled = coach;
    disabled.Disabled = true;
    UserRecord expires = coach; // set on 1 March, 30 days
    expires.PasswordCanExpire = true;
    expires.PasswordExpiresAfter = 30;
    expires.PasswordDate = QDate(2024, 3, 1);
    UserRecord expiredOnTheDay = expires; // 1 March + 30 days is today, 31 March
    // 2 March plus 30 days is 1 April, one day after Today, so this password still works.
    UserRecord notYet = expires;
    notYet.PasswordDate = QDate(2024, 3, 2);
    UserRecord mayChange = expires;
    mayChange.PasswordEditableByUser = true;
    // The number of days is left at its default, which the row below treats as zero: today plus 0
    // days is today, so the password has already expired.
    UserRecord zeroDays = coach;
    zeroDays.PasswordCanExpire = true;
    UserRecord noPassword = coach;
    noPassword.PasswordHash.clear();
    UserRecord clearText = coach;
    clearText.PasswordHash = "Secret";

    // The outcome is passed as an int because QTest checks each streamed value against the type of
    // its column.
    const auto row = [](const char *name, const UserRecord &u, const char *id, const char *pw,
                        LoginOutcome o) {
        QTest::newRow(name) << u << QString::fromLatin1(id) << QString::fromLatin1(pw) << int(o);
    };
    row("right password", coach, "coach", "Secret", LoginOutcome::Succeeded);
    row("wrong password", coach, "coach", "secret", LoginOutcome::WrongPassword);
    row("ID in other case", coach, "Coach", "Secret", LoginOutcome::NoSuchUser);
    row("ID with a trailing blank", coach, "coach ", "Secret", LoginOutcome::NoSuchUser);
    row("disabled, right password", disabled, "coach", "Secret", LoginOutcome::Disabled);
    // A disabled account is reported as such even with a wrong password, so that check comes
    // before the password.
    row("disabled, wrong password", disabled, "coach", "x", LoginOutcome::Disabled);
    row("expiry on the day", expiredOnTheDay, "coach", "Secret", LoginOutcome::Expired);
    row("the day before expiry", notYet, "coach", "Secret", LoginOutcome::Succeeded);
    row("expired, may change", mayChange, "coach", "Secret", LoginOutcome::ExpiredMayChange);
    // The offer to change an expired password appears only after the right password; a wrong one
    // hides the expiry.
    row("expired needs the right password", mayChange, "coach", "x", LoginOutcome::WrongPassword);
    row("zero days expire at once", zeroDays, "coach", "Secret", LoginOutcome::Expired);
    // An empty stored hash matches an empty typed password and nothing else.
    row("no password, empty typed", noPassword, "coach", "", LoginOutcome::Succeeded);
    row("no password, something typed", noPassword, "coach", "x", LoginOutcome::WrongPassword);
    // The typed text equals the stored text, but the stored value is not a hash and so must not
    // match.
    row("a clear-text password is never accepted", clearText, "coach", "Secret",
        LoginOutcome::WrongPassword);
}

void tst_LoginDecision::decides()
{
    QFETCH(UserRecord, row);
    QFETCH(QString, typedID);
    QFETCH(QString, typedPassword);
    QFETCH(int, outcome);
    QCOMPARE(int(DecideLogin({row}, typedID, typedPassword, Today).outcome), outcome);
}

void tst_LoginDecision::onlyTheFirstRowOfAnIdCounts()
{
    const QList<UserRecord> users = {user("other", "x"), user("coach", "first"),
                                     user("coach", "second")};
    // "second" is the password of the later coach row. The first row with the ID decides, so the
    // search must not go on to the next one.
    const LoginDecision second = DecideLogin(users, "coach", "second", Today);
    QCOMPARE(int(second.outcome), int(LoginOutcome::WrongPassword));
    const LoginDecision first = DecideLogin(users, "coach", "first", Today);
    QCOMPARE(int(first.outcome), int(LoginOutcome::Succeeded));
    // The row is a zero-based index into the list passed in; "other" is at 0.
    QCOMPARE(first.row, 1);
    // An empty user list must not let an empty ID and password through.
    QCOMPARE(int(DecideLogin({}, "", "", Today).outcome), int(LoginOutcome::NoSuchUser));
}

void tst_LoginDecision::changeAtExpiryStoresTheHashAndTomorrow()
{
    TestHome home;
    TestDatabase t = TestDatabase::createCurrent(home.file("team.mdb"));
    t.insert("Users", {{"UserID", "coach"},
                       {"Password", PasswordHash::hash("old")},
                       {"PasswordDate", QDate(2024, 1, 1)}});
    QVERIFY(ChangeExpiredPassword(t.db(), "coach", "new one", Today));
    const QList<UserRecord> users = ReadUserList(t.db());
    QCOMPARE(users.size(), 1);
    // The change is made on 31 March, and the stored date is the day after it.
    QCOMPARE(users.first().PasswordDate, QDate(2024, 4, 1));
    QVERIFY(PasswordMatches(users.first().PasswordHash, "new one"));
    // An ID without a row must be reported as a failure and not as a change of nothing.
    QVERIFY(!ChangeExpiredPassword(t.db(), "nobody", "x", Today));

    // User IDs compare without regard to case: a change that would reach two
    // rows changes neither.
    t.insert("Users", {{"UserID", "COACH"}, {"Password", PasswordHash::hash("theirs")}});
    QVERIFY(!ChangeExpiredPassword(t.db(), "coach", "both", Today));
    QVERIFY(PasswordMatches(ReadUserList(t.db()).first().PasswordHash, "new one"));
}

void tst_LoginDecision::defaultAdministratorIsRecognisedByItsFirstPassword()
{
    TestHome home;
    QVERIFY(HasDefaultAdministratorLogin({user("quink", "quink")}));
    // The ID is found in any case and in any row, whereas DecideLogin compares IDs with case.
    QVERIFY(HasDefaultAdministratorLogin({user("coach", "x"), user("QUINK", "quink")}));
    QVERIFY(!HasDefaultAdministratorLogin({user("quink", "changed")}));
    // The password alone is not enough; it must belong to the default ID.
    QVERIFY(!HasDefaultAdministratorLogin({user("coach", "quink")}));
}

QTEST_GUILESS_MAIN(tst_LoginDecision)
#include "tst_logindecision.moc"
