#include "common/GlobalState.h"
#include "files/FileCommands.h"
#include "files/FileSession.h"
#include "files/FileSessionWindow.h"
#include "files/ui/frmFileTools.h"
#include "support/DialogDriver.h"
#include "support/FakeConsent.h"
#include "support/FakePrompter.h"
#include "support/ScriptedFileDialogs.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"
#include "support/WindowGrabs.h"
#include "users/LoginGate.h"
#include "users/MasterPassword.h"
#include "users/ui/frmMasterLogin.h"

#include <QPushButton>
#include <QTest>

using namespace DialogDriver;

namespace {

class NoLogin : public LoginGate
{
public:
    std::optional<LoggedInUser> logIn(Database &, const QList<UserRecord> &,
                                      const QString &) override
    {
        return std::nullopt;
    }
};

class NoWindow : public FileSessionWindow
{
public:
    void clearMainWindow() override {}
    void showOpenedFile() override {}
    void fileOpened() override {}
    void loggedOut() override {}
};

// Members are built in the order they are declared, and each initializer uses members above it:
// the session takes the first three, the commands take the session, the window takes the commands.
// Destruction runs the other way, so the window goes before the commands it works with.
struct Tools
{
    FakeConsent consent;
    NoLogin login;
    NoWindow window;
    ScriptedFileDialogs dialogs;
    FileSession session{consent, login, window};
    FileCommands commands{session, window, dialogs};
    frmFileTools tools{commands, nullptr, &dialogs};
};

} // namespace

class tst_frmFileTools : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Global().reset(); }
    void compactCurrentFileIsOfferedWhileSomeoneIsLoggedIn();
    void masterPasswordOpensTheRepairWhileNobodyIsLoggedIn_data();
    void masterPasswordOpensTheRepairWhileNobodyIsLoggedIn();
};

void tst_frmFileTools::compactCurrentFileIsOfferedWhileSomeoneIsLoggedIn()
{
    TestHome home;
    {
        Tools t;
        QVERIFY(!t.tools.findChild<QPushButton *>("cmdCompactCurrentFile")->isEnabled());
    }
    // The user is set before the second window is built; the test does not ask an open window to
    // notice a login.
    Global().UserID = "coach";
    Tools t;
    QVERIFY(t.tools.findChild<QPushButton *>("cmdCompactCurrentFile")->isEnabled());
    t.tools.show();
    WindowGrabs::save(t.tools, QStringLiteral("frmFileTools"));
}

void tst_frmFileTools::masterPasswordOpensTheRepairWhileNobodyIsLoggedIn_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // Differs from the stored "Secret Word" in letter case alone and must still open the repair.
    QTest::newRow("other letter case") << "sECRET word"
                                       << " has been repaired.";
    QTest::newRow("wrong") << "secret"
                           << "Sorry, wrong password.";
}

void tst_frmFileTools::masterPasswordOpensTheRepairWhileNobodyIsLoggedIn()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    TestHome home;
    FakePrompter prompter;
    QVERIFY(MasterPassword::set("Secret Word"));
    TestDatabase::createCurrent(home.file("other.mdb")).close();
    Tools t;
    t.dialogs.name = home.file("other.mdb");
    t.tools.show();

    // The answer is registered before the click, since the checks right after the click already
    // expect the finished command.
    whenShown<frmMasterLogin>([typed](frmMasterLogin &prompt) {
        type(prompt, "txtMasterPassword", typed);
        click(prompt, "OKButton");
    });
    click(t.tools, "cmdRepair");
    QCOMPARE(prompter.shown().size(), 1);
    QVERIFY(prompter.shown().last().text.endsWith(message));
    QVERIFY(t.tools.isVisible()); // the window stays open after a command
}

QTEST_MAIN(tst_frmFileTools)
#include "tst_frmfiletools.moc"
