/*
 * Checks the user administration: access list text, the user editor form, adding, updating and
 * removing accounts, and the rows of the user list. Input goes from UserEditorForm, which refuses
 * it or turns it into a UserEntry, to UserAccounts, which writes it to the database and returns an
 * Outcome; ReadUser then shows what was stored. The form and list tests pass their dates in, so
 * results do not depend on the current day. An update of the logged-in user also changes Global(),
 * which is reset before each test.
 */
#include "common/AccessCheck.h"
#include "common/GlobalState.h"
#include "common/PasswordHash.h"
#include "users/AccessList.h"
#include "users/LoginDecision.h"
#include "users/UserAccounts.h"
#include "users/UserEditorForm.h"
#include "users/UserListRows.h"
#include "users/UserRecord.h"
#include "support/RegionalSettings.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QTest>

using UserAccounts::Outcome;

namespace {

// Builds an entry without setting a new password. The fixed LastChanged date matters to the
// password test, which expects it as the password date.
UserEntry entry(const QString &id, int level, bool disabled = false)
{
    UserEntry e;
    e.UserID = id;
    e.UserName = id + QStringLiteral(" Name");
    e.AccessLevel = level;
    e.AccountDisabled = disabled;
    e.LastChanged = QDate(2026, 3, 1);
    return e;
}

// Counts the rows directly, so a refused add can be shown to have left no second row.
int userCount(Database &db)
{
    return db.openRecordset(QStringLiteral("select count(*) as n from Users"))
        .value(QStringLiteral("n"))
        .toInt();
}

} // namespace

class tst_UserAccounts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { Global().reset(); }

    void accessListKeepsChoicesThatMatchWholeEntries_data();
    void accessListKeepsChoicesThatMatchWholeEntries();
    void accessListTextRoundTrips();
    void editorRefusesOrAccepts_data();
    void editorRefusesOrAccepts();
    void editorKeepsStoredPasswordUnlessOneIsTyped();
    void expiryDateFollowsTheDays_data();
    void expiryDateFollowsTheDays();
    void userIdInUseIsRefused();
    void lastEnabledAdministratorIsKept_data();
    void lastEnabledAdministratorIsKept();
    void newPasswordIsStoredAsHashWithItsDate();
    void editingTheLoggedInUserChangesTheCurrentUser();
    void userListShowsNoPassword();
    void editorChoicesComeFromTheFile();
    void editorChoicesSortByTheUsersLanguage();
};

void tst_UserAccounts::accessListKeepsChoicesThatMatchWholeEntries_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("checked");
    const QString a = AccessList::entry("Track", "Sprint", "Boys");
    const QString b = AccessList::entry("Track", "Sprint", "Girls");
    QTest::newRow("empty list") << QString() << QStringList();
    // The stored text has b before a, but the result follows the order of the choices.
    QTest::newRow("both, in choice order") << b + "+" + a << QStringList{a, b};
    QTest::newRow("blanks around entries")
        << QStringLiteral(" ") + a + " + " + b << QStringList{a, b};
    // The stored entry "Old" is not among the choices, so it is left out while the valid one
    // beside it stays checked.
    QTest::newRow("renamed team dropped") << a + "+Track - Sprint - Old" << QStringList{a};
    QTest::newRow("letter case counts") << QStringLiteral("track - sprint - boys") << QStringList();
}

void tst_UserAccounts::accessListKeepsChoicesThatMatchWholeEntries()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, checked);
    // The third choice is never stored. It shares its program with the others, so it would turn up
    // if only part of an entry were compared.
    const QStringList choices{AccessList::entry("Track", "Sprint", "Boys"),
                              AccessList::entry("Track", "Sprint", "Girls"),
                              AccessList::entry("Track", "Relay", "Boys")};
    QCOMPARE(AccessList::checkedChoices(choices, stored), checked);
}

void tst_UserAccounts::accessListTextRoundTrips()
{
    const QStringList entries{AccessList::entry("P", "S", "T1"), AccessList::entry("P", "S", "T2")};
    const QString text = AccessList::join(entries);
    // Entries are joined by a bare "+", and their three parts by " - ". Splitting the text must
    // give back the same list in the same order.
    QCOMPARE(text, QStringLiteral("P - S - T1+P - S - T2"));
    QCOMPARE(SplitAccessList(text), entries);
    QCOMPARE(AccessList::onLines(text), QStringLiteral("P - S - T1\r\nP - S - T2"));
}

void tst_UserAccounts::editorRefusesOrAccepts_data()
{
    QTest::addColumn<QString>("userID");
    QTest::addColumn<QString>("again");
    QTest::addColumn<bool>("canExpire");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("refusal");
    // Compared only in rows without a refusal; the 0 in the other rows is just a filler.
    QTest::addColumn<int>("storedDays");
    const QString none;
    QTest::newRow("empty id") << ""
                              << "pw" << false << "90"
                              << "Invalid UserID." << 0;
    // An ID made only of blanks is refused in the same way as an empty one.
    QTest::newRow("blank id") << "  "
                              << "pw" << false << "90"
                              << "Invalid UserID." << 0;
    // The form test types "pw" as the first entry, so "pW" differs only in case and must be
    // refused.
    QTest::newRow("entries differ") << "u"
                                    << "pW" << false << "90"
                                    << "The two password entries do not match." << 0;
    QTest::newRow("days no number") << "u"
                                    << "pw" << true << "ten"
                                    << "Invalid entry for Password Expires After" << 0;
    // 40000 is a valid number but lies above 32767, the largest signed 16-bit value.
    QTest::newRow("days beyond 16 bits") << "u"
                                         << "pw" << true << "40000"
                                         << "Invalid entry for Password Expires After" << 0;
    // Without expiry the days text is not checked at all: "ten" is accepted and 0 is stored.
    QTest::newRow("days ignored without expiry") << "u"
                                                 << "pw" << false << "ten" << none << 0;
    // Halves round to the even neighbour, so 12.5 becomes 12 and 13.5 becomes 14. Ordinary
    // rounding would give 13 for the first and fail here.
    QTest::newRow("half to even down") << "u"
                                       << "pw" << true << "12.5" << none << 12;
    QTest::newRow("half to even up") << "u"
                                     << "pw" << true << "13.5" << none << 14;
}

void tst_UserAccounts::editorRefusesOrAccepts()
{
    QFETCH(QString, userID);
    QFETCH(QString, again);
    QFETCH(bool, canExpire);
    QFETCH(QString, days);
    QFETCH(QString, refusal);
    QFETCH(int, storedDays);
    UserEditorForm form;
    form.userID = userID;
    form.password = QStringLiteral("pw");
    form.passwordAgain = again;
    form.canExpire = canExpire;
    form.daysText = days;
    // The refusal is checked first, and an entry is built only from input that passed.
    QCOMPARE(form.refusal(), refusal);
    if (refusal.isEmpty())
        QCOMPARE(form.entry(QDate(2026, 1, 1)).ExpiresAfter, storedDays);
}

void tst_UserAccounts::editorKeepsStoredPasswordUnlessOneIsTyped()
{
    UserEditorForm form;
    form.adding = false;
    form.userID = QStringLiteral("u");
    form.lastChanged = QDate(2025, 5, 5);
    // When editing, empty password fields leave NewPassword unset, which means that the stored
    // password is kept.
    QVERIFY(!form.entry(QDate(2026, 1, 1)).NewPassword);

    form.password = form.passwordAgain = QStringLiteral("new");
    QCOMPARE(form.entry(QDate(2026, 1, 1)).NewPassword, std::optional<QString>("new"));

    // When adding there is no stored password to keep, so empty fields must give a NewPassword
    // that is set and holds an empty string. An unset value and an empty one are different here.
    form.adding = true;
    form.password = form.passwordAgain = QString();
    form.lastChanged = QDate();
    const UserEntry e = form.entry(QDate(2026, 1, 1));
    QCOMPARE(e.NewPassword, std::optional<QString>(QString()));
    // The form has no date of its own this time, so the entry takes the day that was passed in.
    QCOMPARE(e.LastChanged, QDate(2026, 1, 1));
}

void tst_UserAccounts::expiryDateFollowsTheDays_data()
{
    QTest::addColumn<QString>("days");
    QTest::addColumn<QDate>("expires");
    QTest::newRow("whole") << "30" << QDate(2026, 3, 31);
    // 0.5 rounds to the even 0, so the password expires on the day it was set.
    QTest::newRow("rounded") << "0.5" << QDate(2026, 3, 1);
    // Text that is not a number counts as 0 days instead of giving an invalid date.
    QTest::newRow("no number") << "x" << QDate(2026, 3, 1);
}

void tst_UserAccounts::expiryDateFollowsTheDays()
{
    QFETCH(QString, days);
    QFETCH(QDate, expires);
    QCOMPARE(UserEditorForm::expiryDate(QDate(2026, 3, 1), days), expires);
}

void tst_UserAccounts::userIdInUseIsRefused()
{
    TestHome home;
    TestDatabase t = TestDatabase::createSchemaOnly(home.file("u.mdb"));
    QCOMPARE(UserAccounts::add(t.db(), entry("coach", 1)), Outcome::Done);
    // IDs that differ only in case count as the same one.
    QCOMPARE(UserAccounts::add(t.db(), entry("Coach", 0)), Outcome::DuplicateID);
    QCOMPARE(userCount(t.db()), 1);
    // The refused entry had level 0. Finding level 1 shows that it did not overwrite the existing
    // account.
    QCOMPARE(ReadUser(t.db(), "coach")->AccessLevel, 1);
}

void tst_UserAccounts::lastEnabledAdministratorIsKept_data()
{
    QTest::addColumn<bool>("otherAdminEnabled");
    QTest::addColumn<int>("newLevel");
    QTest::addColumn<bool>("disable");
    QTest::addColumn<bool>("remove");
    QTest::addColumn<bool>("refused");
    // Level 0 is the administrator. With the other one disabled, any step that takes "admin" out
    // of the enabled administrators must be refused.
    QTest::newRow("demote last") << false << 1 << false << false << true;
    QTest::newRow("disable last") << false << 0 << true << false << true;
    QTest::newRow("delete last") << false << 0 << false << true << true;
    // This update keeps level 0 and leaves the account enabled, so it goes through even for the
    // last administrator.
    QTest::newRow("rename last") << false << 0 << false << false << false;
    QTest::newRow("demote with another") << true << 2 << false << false << false;
    QTest::newRow("delete with another") << true << 0 << false << true << false;
}

void tst_UserAccounts::lastEnabledAdministratorIsKept()
{
    QFETCH(bool, otherAdminEnabled);
    QFETCH(int, newLevel);
    QFETCH(bool, disable);
    QFETCH(bool, remove);
    QFETCH(bool, refused);
    TestHome home;
    TestDatabase t = TestDatabase::createSchemaOnly(home.file("u.mdb"));
    Database &db = t.db();
    QCOMPARE(UserAccounts::add(db, entry("admin", 0)), Outcome::Done);
    // The other account always has level 0, but while it is disabled it does not count as a
    // remaining administrator.
    QCOMPARE(UserAccounts::add(db, entry("other", 0, !otherAdminEnabled)), Outcome::Done);
    // An enabled account of level 1 is always present and must not count as an administrator
    // either.
    QCOMPARE(UserAccounts::add(db, entry("clerk", 1)), Outcome::Done);

    // For a removal, newLevel and disable play no part.
    const Outcome outcome = remove ? UserAccounts::remove(db, "admin")
                                   : UserAccounts::update(db, entry("admin", newLevel, disable));
    QCOMPARE(outcome, refused ? Outcome::LastAdministrator : Outcome::Done);
    const std::optional<UserRecord> admin = ReadUser(db, "admin");
    // The row may be missing only after a removal that was allowed. "delete last" is refused and
    // keeps it; "delete with another" does not.
    QCOMPARE(admin.has_value(), refused || !remove);
    // A refused step must leave the account as it was, still at level 0 and enabled.
    if (refused) {
        QCOMPARE(admin->AccessLevel, 0);
        QVERIFY(!admin->Disabled);
    }
}

void tst_UserAccounts::newPasswordIsStoredAsHashWithItsDate()
{
    TestHome home;
    TestDatabase t = TestDatabase::createSchemaOnly(home.file("u.mdb"));
    Database &db = t.db();
    UserEntry e = entry("coach", 1);
    e.NewPassword = QStringLiteral("secret");
    QCOMPARE(UserAccounts::add(db, e), Outcome::Done);
    UserRecord stored = *ReadUser(db, "coach");
    QVERIFY(PasswordHash::isHash(stored.PasswordHash));
    QVERIFY(PasswordMatches(stored.PasswordHash, "secret"));
    // The password date comes from LastChanged in the entry and not from the system clock.
    QCOMPARE(stored.PasswordDate, QDate(2026, 3, 1));

    // Without a new password the update may change the name, but both the hash and its date must
    // stay. The later LastChanged has to be ignored, or the expiry period would start again.
    e.NewPassword.reset();
    e.LastChanged = QDate(2026, 6, 6);
    e.UserName = QStringLiteral("Pat");
    QCOMPARE(UserAccounts::update(db, e), Outcome::Done);
    const UserRecord kept = *ReadUser(db, "coach");
    QCOMPARE(kept.PasswordHash, stored.PasswordHash);
    QCOMPARE(kept.PasswordDate, QDate(2026, 3, 1));
    QCOMPARE(kept.UserName, QStringLiteral("Pat"));

    // Now the password does change, so the date 6 June that was ignored before is stored along
    // with the new hash.
    e.NewPassword = QStringLiteral("other");
    QCOMPARE(UserAccounts::update(db, e), Outcome::Done);
    stored = *ReadUser(db, "coach");
    QVERIFY(PasswordMatches(stored.PasswordHash, "other"));
    QCOMPARE(stored.PasswordDate, QDate(2026, 6, 6));
}

void tst_UserAccounts::editingTheLoggedInUserChangesTheCurrentUser()
{
    TestHome home;
    TestDatabase t = TestDatabase::createSchemaOnly(home.file("u.mdb"));
    // A second administrator is needed: without one, lowering "me" to level 2 would be refused as
    // the loss of the last administrator.
    QCOMPARE(UserAccounts::add(t.db(), entry("admin", 0)), Outcome::Done);
    QCOMPARE(UserAccounts::add(t.db(), entry("me", 0)), Outcome::Done);
    // Stands in for a login. The update recognises the current user by this ID and copies the new
    // rights to Global().
    Global().UserID = QStringLiteral("me");
    Global().AccessLevel = 0;
    UserEntry e = entry("me", 2);
    e.AccessList = QStringLiteral("P - S - T");
    e.Editable = false;
    QCOMPARE(UserAccounts::update(t.db(), e), Outcome::Done);
    QCOMPARE(Global().AccessLevel, 2);
    QCOMPARE(Global().AccessList, QStringLiteral("P - S - T"));
    QVERIFY(!Global().CanChangePassword);
    // Lower numbers carry more rights, so a user now at level 2 fails a check for level 1 straight
    // away, without logging in again.
    QVERIFY(!CheckAccess(1, true));
}

void tst_UserAccounts::userListShowsNoPassword()
{
    UserRecord u;
    u.UserID = QStringLiteral("coach");
    u.PasswordHash = PasswordHash::hash("secret");
    u.AccessLevel = 1;
    u.AccessList = QStringLiteral("A - B - C+A - B - D+A - B - E");
    u.PasswordCanExpire = true;
    u.PasswordExpiresAfter = 30;
    u.PasswordDate = QDate(2026, 1, 10);
    // Cell 2 holds the state of the password, cell 3 the name of the level, and cells 8 to 10 the
    // password date, the period and the expiry date.
    QStringList cells = UserListRows::cells(u, QDate(2026, 2, 1));
    QCOMPARE(cells.size(), UserListRows::headings().size());
    QCOMPARE(cells.at(2), QStringLiteral("Set"));
    // The hash must not appear in any cell, not only in the password column.
    QVERIFY(!cells.join(QString()).contains(u.PasswordHash));
    QCOMPARE(cells.at(3), QStringLiteral("Edit"));
    // 10 January plus 30 days is 9 February.
    QCOMPARE(cells.mid(8), (QStringList{"01/10/26", "30 days", "02/09/26"}));
    QCOMPARE(UserListRows::rowHeight(u), 640);
    // The password counts as expired on the expiry date itself; on 1 February the same record
    // still showed "Set".
    QCOMPARE(UserListRows::cells(u, QDate(2026, 2, 9)).at(2), QStringLiteral("Expired"));

    u.PasswordHash.clear();
    u.PasswordCanExpire = false;
    cells = UserListRows::cells(u, QDate(2026, 2, 1));
    QCOMPARE(cells.at(2), QStringLiteral("Not set"));
    // The record still has its password date, but with expiry off all three cells stay blank.
    QCOMPARE(cells.mid(8), (QStringList{"", "", ""}));
}

void tst_UserAccounts::editorChoicesComeFromTheFile()
{
    TestHome home;
    TestDatabase t = TestDatabase::createSchemaOnly(home.file("u.mdb"));
    // The returned keys link the rows: the sport refers to its program and each team to its sport.
    const qint64 track =
        t.insert("Programs", {{"ProgramDescription", "Track"}, {"ProgramExpanded", 0}});
    // A program without sports and teams must give no choice, as a choice always names all three.
    t.insert("Programs", {{"ProgramDescription", "Empty"}, {"ProgramExpanded", 0}});
    const qint64 sprint =
        t.insert("Sports", {{"SportDescription", "Sprint"}, {"SportProgramID", track}});
    // Girls goes in before Boys, so the expected order can only come from sorting.
    t.insert("Teams", {{"TeamDescription", "Girls"}, {"TeamSportID", sprint}});
    t.insert("Teams", {{"TeamDescription", "Boys"}, {"TeamSportID", sprint}});
    t.insert("Athletes", {{"AthleteFirstName", "Zoe"}, {"AthleteLastName", "Adams"}});
    t.insert("Athletes", {{"AthleteFirstName", "Al"}, {"AthleteLastName", "Brown"}});
    QCOMPARE(UserAccounts::accessListChoices(t.db()),
             (QStringList{"Track - Sprint - Boys", "Track - Sprint - Girls"}));
    // Names are shown with the first name first but sorted by last name: Adams before Brown,
    // although "Al" would come before "Zoe".
    QCOMPARE(UserAccounts::athleteNames(t.db()), (QStringList{"Zoe Adams", "Al Brown"}));
}

// The editor's lists sort their names as the user's language does.
void tst_UserAccounts::editorChoicesSortByTheUsersLanguage()
{
    // The German settings have to be in place before the lists are read, because the sort order
    // depends on them.
    const RegionalSettings german(QStringLiteral("de_DE"));
    TestHome home;
    TestDatabase t = TestDatabase::createSchemaOnly(home.file("u.mdb"));
    const qint64 weiss =
        t.insert("Programs", {{"ProgramDescription", "Weiß Schule"}, {"ProgramExpanded", 0}});
    const qint64 ahnlich =
        t.insert("Programs", {{"ProgramDescription", "Ähnlich Schule"}, {"ProgramExpanded", 0}});
    // The programs and teams contain umlauts. By character code, Ä and Ö come after Z, which would
    // put Weiß before Ähnlich and Zander before Öztürk.
    for (const qint64 program : {weiss, ahnlich}) {
        const qint64 sport =
            t.insert("Sports", {{"SportDescription", "Rudern"}, {"SportProgramID", program}});
        t.insert("Teams", {{"TeamDescription", "Öztürk"}, {"TeamSportID", sport}});
        t.insert("Teams", {{"TeamDescription", "Zander"}, {"TeamSportID", sport}});
    }
    for (const auto &[first, last] :
         {std::pair{"Anna", "Weiß"}, {"Bert", "Ähnlich"}, {"Łukasz", "Łęcki"}, {"Ann", "Lee"}})
        t.insert("Athletes", {{"AthleteFirstName", QString::fromUtf8(first)},
                              {"AthleteLastName", QString::fromUtf8(last)}});
    QCOMPARE(UserAccounts::accessListChoices(t.db()),
             (QStringList{"Ähnlich Schule - Rudern - Öztürk", "Ähnlich Schule - Rudern - Zander",
                          "Weiß Schule - Rudern - Öztürk", "Weiß Schule - Rudern - Zander"}));
    // In the language's order Ä sorts with A, and Ł and ę sort with L and e, so Łęcki comes before
    // Lee because c precedes e. Sorting by character code would give Lee, Weiß, Ähnlich, Łęcki.
    QCOMPARE(UserAccounts::athleteNames(t.db()),
             (QStringList{"Bert Ähnlich", "Łukasz Łęcki", "Ann Lee", "Anna Weiß"}));
}

QTEST_GUILESS_MAIN(tst_UserAccounts)
#include "tst_useraccounts.moc"
