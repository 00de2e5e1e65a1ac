#include "common/GlobalState.h"
#include "files/DefaultDatabase.h"
#include "mainwindow/frmMain.h"
#include "support/FakePrompter.h"
#include "support/TestHome.h"
#include "users/ui/frmLogin.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

QAction *action(frmMain &w, const char *name)
{
    return w.findChild<QAction *>(name);
}

} // namespace

class tst_frmMain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstStartOpensTheDefaultFileAndLogsIn();
    void startWithoutAnyFileShowsTheEmptyWindow();
    void startUpSetsTheZoomsForTheScreenHeight();
};

void tst_frmMain::firstStartOpensTheDefaultFileAndLogsIn()
{
    TestHome home;
    QCOMPARE(CreateDefaultDatabase(), 0);
    frmMain window;
    FakePrompter prompter;
    // The log-in window comes up after the splash has gone.
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&poll] {
        auto *login = qobject_cast<frmLogin *>(QApplication::activeModalWidget());
        if (!login)
            return;
        poll.stop();
        for (const QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("frmSplash"))
                QVERIFY(!w->isVisible());
        }
        login->findChild<QLineEdit *>("txtUserID")->setText("quink");
        login->findChild<QLineEdit *>("txtPassword")->setText("quink");
        login->findChild<QPushButton *>("cmdOK")->click();
    });
    poll.start(20);
    window.startUp();

    const QString path = home.file("vantrl.mdb");
    QCOMPARE(window.session().FileOperationStatus(), 0);
    QCOMPARE(window.windowTitle(),
             QStringLiteral("Vantrel 3.0.3     File ") + path + QStringLiteral("     "));
    QCOMPARE(action(window, "mnuLoggedIn")->text(),
             QStringLiteral(" Logged in as quink for Full access"));
    QVERIFY(action(window, "mnuLogOut")->isVisible());
    QCOMPARE(window.tvwPI()->topLevelItemCount(), 1);
    QCOMPARE(window.tvwPI()->currentItem()->text(0), QStringLiteral("Vantrel"));
    QVERIFY(!action(window, "mnuFileRecent0")->isVisible());
    QCOMPARE(action(window, "mnuFileRecent1")->text(), path);
    QVERIFY(action(window, "mnuFileRecent1")->isVisible());
    QVERIFY(!action(window, "mnuFileRecent2")->isVisible());
    QCOMPARE(prompter.shown().first().title, QStringLiteral("First Login"));
}

void tst_frmMain::startWithoutAnyFileShowsTheEmptyWindow()
{
    TestHome home;
    frmMain window;
    FakePrompter prompter;
    window.startUp();
    QCOMPARE(prompter.shown().size(), 1);
    QCOMPARE(prompter.shown().first().text, QStringLiteral("The file ") + home.file("vantrl.mdb") +
                                                QStringLiteral(" could not be found."));
    QCOMPARE(window.windowTitle(), QStringLiteral("Vantrel 3.0.3     "));
    QCOMPARE(window.tvwPI()->topLevelItemCount(), 0);
    QVERIFY(action(window, "mnuFileRecent0")->isVisible());
    QCOMPARE(Global().AccessLevel, AccessLevels::NobodyLoggedIn);
}

void tst_frmMain::startUpSetsTheZoomsForTheScreenHeight()
{
    TestHome home;
    frmMain window;
    FakePrompter prompter;
    Global().CardZoom = Global().WorkoutZoom = Global().AthleteZoom = 0;
    window.startUp();
    const int zoom = StartZoomForScreenHeight(window.screen()->geometry().height());
    QCOMPARE(Global().CardZoom, zoom);
    QCOMPARE(Global().WorkoutZoom, zoom);
    QCOMPARE(Global().AthleteZoom, zoom);
}

QTEST_MAIN(tst_frmMain)
#include "tst_frmmain.moc"
