/*
 * Drives the login window and the password window as a user would and checks who is let in, what
 * is stored and which messages appear. The login tests fill a Users table, register a handler with
 * whenShown and then call DialogLoginGate::logIn, during which the handler types and clicks.
 * FakePrompter records the messages and gives scripted answers, so no real message box has to be
 * closed. The remaining tests create a window directly and look at its layout, its refusals or its
 * result.
 */
#include "common/GlobalState.h"
#include "common/PasswordHash.h"
#include "engine/FileInUseText.h"
#include "support/DialogDriver.h"
#include "support/FakePrompter.h"
#include "support/LargerFont.h"
#include "support/OtherProgram.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"
#include "support/WindowGrabs.h"
#include "users/LoginDecision.h"
#include "users/ui/DialogLoginGate.h"
#include "users/ui/frmLogin.h"
#include "users/ui/frmPassword.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace DialogDriver;

namespace {

// The ways of closing the password window.
enum class Closing
{
    Escape,
    Cancel,
    CloseBox,
    // The one way in this list that accepts the password window; the other three must leave it
    // cancelled.
    Return
};

// Keeps the order in which the messages appeared, so comparing the whole list checks their
// sequence and that there was no extra one.
QList<QString> texts(const FakePrompter &prompter)
{
    QList<QString> result;
    for (const FakePrompter::Shown &s : prompter.shown())
        result << s.text;
    return result;
}

} // namespace

class tst_frmLogin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wrongPasswordLeavesTheWindowOpenForAnotherTry();
    void expiredPasswordIsChangedAndStored();
    void anExpiredPasswordAnotherProgramHoldsOffIsKeptForOKAgain();
    void cancelLetsNobodyIn();
    void defaultAdministratorIsShownAndReminded();
    void defaultLoginShowsWholeUnderAWrappedPath();
    void passwordWindowRefusals();
    void passwordWindowIsCancelledUnlessOK_data();
    void passwordWindowIsCancelledUnlessOK();
};

void tst_frmLogin::wrongPasswordLeavesTheWindowOpenForAnotherTry()
{
    TestHome home;
    FakePrompter prompter;
    TestDatabase t = TestDatabase::createCurrent(home.file("team.mdb"));
    t.insert("Users", {{"UserID", "coach"},
                       {"Password", PasswordHash::hash("pw")},
                       {"UserName", "Pat Coach"},
                       {"AccessLevel", 2},
                       {"AccessList", "A - B - C"}});
    // The handler has to be registered before logIn is called, because logIn returns only after
    // the window has been answered.
    whenShown<frmLogin>([&](frmLogin &d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Vantrel Log In"));
        QVERIFY(!d.findChild<QGroupBox *>("fraDefault")->isVisible());
        type(d, "txtUserID", "coach");
        // Differs from the stored password only in case, so this also checks that user passwords
        // are case-sensitive.
        type(d, "txtPassword", "PW");
        click(d, "cmdOK");
        QVERIFY(d.isVisible());
        QCOMPARE(texts(prompter), QList<QString>{"Login failed"});
        // Only the password is typed again; the user ID from the first try must still be in its
        // box.
        type(d, "txtPassword", "pw");
        click(d, "cmdOK");
    });
    DialogLoginGate gate;
    const std::optional<LoggedInUser> user =
        gate.logIn(t.db(), ReadUserList(t.db()), home.file("team.mdb"));
    // The returned user is compared field by field with the inserted row, since the caller gets
    // its access rights from this object.
    QVERIFY(user);
    QCOMPARE(user->UserID, QStringLiteral("coach"));
    QCOMPARE(user->UserName, QStringLiteral("Pat Coach"));
    QCOMPARE(user->AccessLevel, 2);
    QCOMPARE(user->AccessList, QStringLiteral("A - B - C"));
}

namespace {

// A file with one user, "coach", whose password "old" expired today.
TestDatabase fileWithExpiredPassword(const TestHome &home)
{
    TestDatabase t = TestDatabase::createCurrent(home.file("team.mdb"));
    // The password date plus the allowed days comes to today: on 31 March the date is 1 March, and
    // 30 days later is 31 March. This pins the first day on which the password counts as expired.
    t.insert("Users", {{"UserID", "coach"},
                       {"Password", PasswordHash::hash("old")},
                       {"PasswordEditableByUser", true},
                       {"PasswordCanExpire", true},
                       {"PasswordExpiresAfter", 30},
                       {"PasswordDate", QDate::currentDate().addDays(-30)}});
    return t;
}

} // namespace

void tst_frmLogin::expiredPasswordIsChangedAndStored()
{
    TestHome home;
    FakePrompter prompter;
    // Answers the question whether to change the expired password; without a Yes the password
    // window would not be asked for.
    prompter.scriptAnswer(Prompter::Yes);
    TestDatabase t = fileWithExpiredPassword(home);
    whenShown<frmLogin>([&](frmLogin &d) {
        // Registered inside the outer handler and before its OK click, because that click is what
        // leads to the password window.
        whenShown<frmPassword>([](frmPassword &p) {
            type(p, "txtOldPassword", "old");
            type(p, "txtNewPassword1", "new");
            type(p, "txtNewPassword2", "new");
            click(p, "cmdOK");
        });
        type(d, "txtUserID", "coach");
        type(d, "txtPassword", "old");
        click(d, "cmdOK");
    });
    DialogLoginGate gate;
    QVERIFY(gate.logIn(t.db(), ReadUserList(t.db()), home.file("team.mdb")));
    QCOMPARE(texts(prompter),
             (QList<QString>{"Your password has expired.  Do you want to change your password "
                             "now?",
                             "Password has been changed."}));
    const UserRecord stored = ReadUserList(t.db()).first();
    QVERIFY(PasswordMatches(stored.PasswordHash, "new"));
    // The stored date is tomorrow, not today. With the 30 days of this file, date plus days then
    // falls 31 days from now.
    QCOMPARE(stored.PasswordDate, QDate::currentDate().addDays(1));
}

// The new password refused while another program holds the file: the same
// password window stays with what was typed, and OK again stores it.
void tst_frmLogin::anExpiredPasswordAnotherProgramHoldsOffIsKeptForOKAgain()
{
    TestHome home;
    FakePrompter prompter;
    prompter.scriptAnswer(Prompter::Yes);
    TestDatabase t = fileWithExpiredPassword(home);
    OtherProgram other(home.file("team.mdb"));
    // The window is gone by the time logIn returns, so its state is copied out here. The checks
    // come afterwards because a failing QVERIFY inside the lambda would leave only the lambda, not
    // the test.
    bool keptOpen = false;
    QString kept;
    whenShown<frmLogin>([&](frmLogin &d) {
        whenShown<frmPassword>([&](frmPassword &p) {
            type(p, "txtOldPassword", "old");
            type(p, "txtNewPassword1", "new");
            type(p, "txtNewPassword2", "new");
            // The lock is taken only now, after the user list was read and the old password
            // accepted, so that storing the new password is the step that fails.
            other.hold(OtherProgram::Hold::Write);
            click(p, "cmdOK");
            keptOpen = p.isVisible();
            kept = p.findChild<QLineEdit *>("txtNewPassword2")->text();
            // Nothing is typed again between the release and the second OK, so the second try can
            // succeed only with the texts the window has kept.
            other.release();
            click(p, "cmdOK");
        });
        type(d, "txtUserID", "coach");
        type(d, "txtPassword", "old");
        click(d, "cmdOK");
    });
    DialogLoginGate gate;
    QVERIFY(gate.logIn(t.db(), ReadUserList(t.db()), home.file("team.mdb")));
    QVERIFY(keptOpen);
    QCOMPARE(kept, QStringLiteral("new"));
    // The question appears once although OK was pressed twice: the second try goes on in the same
    // password window and does not restart the login.
    QCOMPARE(texts(prompter),
             (QList<QString>{"Your password has expired.  Do you want to change "
                             "your password now?",
                             DbErrors::fileInUseText(), "Password has been changed."}));
    QVERIFY(PasswordMatches(ReadUserList(t.db()).first().PasswordHash, "new"));
}

void tst_frmLogin::cancelLetsNobodyIn()
{
    TestHome home;
    FakePrompter prompter;
    prompter.allowMessages = false;
    TestDatabase t = TestDatabase::createCurrent(home.file("team.mdb"));
    t.insert("Users", {{"UserID", "coach"}, {"Password", PasswordHash::hash("pw")}});
    whenShown<frmLogin>([](frmLogin &d) {
        type(d, "txtUserID", "coach");
        // The credentials are the right ones, so the refusal below can come only from Cancel.
        type(d, "txtPassword", "pw");
        click(d, "cmdCancel");
    });
    DialogLoginGate gate;
    QVERIFY(!gate.logIn(t.db(), ReadUserList(t.db()), home.file("team.mdb")));
}

void tst_frmLogin::defaultAdministratorIsShownAndReminded()
{
    TestHome home;
    FakePrompter prompter;
    TestDatabase t = TestDatabase::createCurrent(home.file("team.mdb"));
    // The password equals the user ID, and this user is the only one in the file. The first test,
    // whose only user is "coach", expects the same group box to be hidden.
    t.insert("Users",
             {{"UserID", "quink"}, {"Password", PasswordHash::hash("quink")}, {"AccessLevel", 0}});
    whenShown<frmLogin>([](frmLogin &d) {
        QVERIFY(d.findChild<QGroupBox *>("fraDefault")->isVisible());
        type(d, "txtUserID", "quink");
        type(d, "txtPassword", "quink");
        click(d, "cmdOK");
    });
    DialogLoginGate gate;
    QVERIFY(gate.logIn(t.db(), ReadUserList(t.db()), home.file("team.mdb")));
    // The reminder is the only message of a successful first login, and its text must begin with
    // the path of the opened file, followed by an empty line.
    QCOMPARE(prompter.shown().size(), 1);
    QCOMPARE(prompter.shown().first().title, QStringLiteral("First Login"));
    QVERIFY(prompter.shown().first().text.startsWith("Logging in to " + home.file("team.mdb") +
                                                     "\r\n\r\n"));
}

void tst_frmLogin::defaultLoginShowsWholeUnderAWrappedPath()
{
    TestHome home;
    FakePrompter prompter;
    TestDatabase t = TestDatabase::createCurrent(home.file("team.mdb"));
    t.insert("Users",
             {{"UserID", "quink"}, {"Password", PasswordHash::hash("quink")}, {"AccessLevel", 0}});
    // Text larger than the test platform draws it, as other screens do.
    const LargerFont larger(1.25);
    // Created after the larger font and therefore destroyed before it, so the font is in force for
    // the window's whole life.
    frmLogin dialog;
    dialog.setUserList(ReadUserList(t.db()));
    dialog.setDatabaseName(
        QStringLiteral("/home/coach/Documents/Strength and Conditioning/North High School/"
                       "Spring Season Testing 2026/Varsity Football and Track/vantrl.mdb"));
    dialog.show();
    // Sizes are final only after the window has been laid out and exposed; measured earlier, the
    // heights could be those from before the path wrapped.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    WindowGrabs::save(dialog, QStringLiteral("default-login"));
    const auto *box = dialog.findChild<QGroupBox *>("fraDefault");
    QVERIFY(box->isVisible());
    // A long path takes several lines and could squeeze the box below it. The box must keep at
    // least its minimum height, and each label in it the height its text asks for.
    QVERIFY(box->height() >= box->minimumSizeHint().height());
    for (const QLabel *label : box->findChildren<QLabel *>())
        QVERIFY2(label->height() >= label->sizeHint().height(), qPrintable(label->text()));
}

void tst_frmLogin::passwordWindowRefusals()
{
    FakePrompter prompter;
    frmPassword dialog;
    dialog.setUserID("coach");
    dialog.setOldPasswordHash(PasswordHash::hash("Old"));
    dialog.show();
    // Two things are wrong at once, the case of the old password and the differing new ones, yet
    // only the first is reported: the old password is checked before the new ones are compared.
    type(dialog, "txtOldPassword", "old");
    type(dialog, "txtNewPassword1", "a");
    type(dialog, "txtNewPassword2", "b");
    click(dialog, "cmdOK");
    type(dialog, "txtOldPassword", "Old");
    click(dialog, "cmdOK");
    QVERIFY(dialog.isVisible());
    QCOMPARE(texts(prompter),
             (QList<QString>{"Old password is incorrect.", "New passwords do not match."}));
    // Two empty entries match and are accepted as the new password. NewPassword() is then empty
    // just as after a cancel, so callers have to ask Cancelled() to tell the two apart.
    type(dialog, "txtNewPassword1", "");
    type(dialog, "txtNewPassword2", "");
    click(dialog, "cmdOK");
    QVERIFY(!dialog.Cancelled());
    QCOMPARE(dialog.NewPassword(), QString());
}

void tst_frmLogin::passwordWindowIsCancelledUnlessOK_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<bool>("cancelled");
    // The enum travels as an int and is cast back in the switch, so the column needs no metatype
    // of its own.
    QTest::newRow("Escape") << int(Closing::Escape) << true;
    QTest::newRow("Cancel") << int(Closing::Cancel) << true;
    QTest::newRow("close box") << int(Closing::CloseBox) << true;
    QTest::newRow("Return presses OK, the default") << int(Closing::Return) << false;
}

void tst_frmLogin::passwordWindowIsCancelledUnlessOK()
{
    QFETCH(int, how);
    QFETCH(bool, cancelled);
    FakePrompter prompter;
    frmPassword dialog;
    dialog.setOldPasswordHash(PasswordHash::hash("Old"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    type(dialog, "txtOldPassword", "Old");
    type(dialog, "txtNewPassword1", "New");
    type(dialog, "txtNewPassword2", "New");
    // Keys go to the last box typed in, as from a user. The line edit passes Return and Escape on
    // to the dialog, which presses its default button or rejects.
    auto *again = dialog.findChild<QLineEdit *>("txtNewPassword2");
    switch (Closing(how)) {
    case Closing::Escape:
        QTest::keyClick(again, Qt::Key_Escape);
        break;
    case Closing::Cancel:
        click(dialog, "cmdCancel");
        break;
    case Closing::CloseBox:
        dialog.close();
        break;
    case Closing::Return:
        QTest::keyClick(again, Qt::Key_Return);
        break;
    }
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.Cancelled(), cancelled);
    // "New" was typed in every row of the table, so a cancelled window must withhold the typed
    // text and not merely set its flag.
    QCOMPARE(dialog.NewPassword(), cancelled ? QString() : QStringLiteral("New"));
    QVERIFY(prompter.shown().isEmpty());
}

QTEST_MAIN(tst_frmLogin)
#include "tst_frmlogin.moc"
