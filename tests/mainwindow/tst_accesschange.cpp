#include "mainwindow/FilledWindow.h"

#include "engine/Database.h"
#include "engine/Recordset.h"
#include "support/OtherProgram.h"

#include <QMenuBar>

// An administrator changes the logged-in user's account on another computer
// while the user works: the user's next command reads the account again, is
// refused in plain words where the new access does not allow it, and the
// window shows the new access; a disabled or removed account is logged out.
class tst_AccessChange : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Global().reset(); }
    void anAccountChangedElsewhereHoldsAtTheNextCommand_data();
    void anAccountChangedElsewhereHoldsAtTheNextCommand();
};

namespace {

QString loggedInText(const frmMain &window)
{
    const auto *action = window.findChild<QAction *>(QStringLiteral("mnuLoggedIn"));
    return action ? action->text() : QString();
}

int programRows()
{
    return Global()
        .CurrentDatabase->openRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM Programs"))
        .value(QStringLiteral("n"))
        .toInt();
}

} // namespace

void tst_AccessChange::anAccountChangedElsewhereHoldsAtTheNextCommand_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("shown"); // the menu bar's login display afterwards
    QTest::addColumn<bool>("loggedIn");
    QTest::newRow("set to View Only") << "UPDATE Users SET AccessLevel = 2 WHERE UserID = 'pat'"
                                      << "You cannot add new training programs."
                                      << " Logged in as pat for View Only access" << true;
    QTest::newRow("set to Edit") << "UPDATE Users SET AccessLevel = 1 WHERE UserID = 'pat'"
                                 << "You cannot add new training programs."
                                 << " Logged in as pat for Edit access" << true;
    QTest::newRow("account disabled")
        << "UPDATE Users SET Disabled = 1 WHERE UserID = 'pat'"
        << "Your account has been disabled or removed. You have been logged out."
        << "Not logged in" << false;
    QTest::newRow("account removed")
        << "DELETE FROM Users WHERE UserID = 'pat'"
        << "Your account has been disabled or removed. You have been logged out."
        << "Not logged in" << false;
}

void tst_AccessChange::anAccountChangedElsewhereHoldsAtTheNextCommand()
{
    QFETCH(QString, change);
    QFETCH(QString, refusal);
    QFETCH(QString, shown);
    QFETCH(bool, loggedIn);
    FilledWindow w;
    w.f.db.execute(QStringLiteral("INSERT INTO Users (UserID, Password, AccessLevel, Disabled) "
                                  "VALUES ('pat', '', 0, 0)"));
    GlobalState &g = Global();
    g.UserID = QStringLiteral("pat");
    g.AccessLevel = AccessLevels::Full;
    const int programs = programRows();
    OtherProgram other(w.f.db.path());
    other.execute(change);
    // A command that should have refused but opened its dialog is closed,
    // so that the test goes on to say so.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer.start(50);

    w.chooseFromPopup(Programs::RootNodeKey, "mnuRootList1"); // New Training Program
    QCOMPARE(w.prompter.shown().size(), 1);
    QCOMPARE(w.prompter.shown().first().title, QStringLiteral("Access Denied"));
    QCOMPARE(w.prompter.shown().first().text, refusal);
    QCOMPARE(loggedInText(w.window), shown);
    QCOMPARE(g.UserID.isEmpty(), !loggedIn);
    QCOMPARE(programRows(), programs);
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(tst_AccessChange)
#include "tst_accesschange.moc"
