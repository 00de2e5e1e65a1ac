/*
 * Drives the real main window through start-up, log-in, menus and long-running work, each test in
 * a TestHome of its own. A test usually builds the home, the window and a FakePrompter in that
 * order, acts through startUp(), a menu action or a ProgressScope, and reads the outcome from the
 * window's named children and from Global(). The log-in window is modal and blocks its caller, so
 * a polling timer set up beforehand has to answer it. The painting tests record paint events
 * through an application-wide event filter while a count is running. Global() outlives the single
 * test, so cleanup() resets it.
 */
#include "common/GlobalState.h"
#include "common/ProgressSink.h"
#include "engine/Database.h"
#include "files/DefaultDatabase.h"
#include "files/RecentFiles.h"
#include "mainwindow/frmMain.h"
#include "model/logs/LogClass.h"
#include "model/rankings/RankingClass.h"
#include "schema/ProgramRepair.h"
#include "support/FakePrompter.h"
#include "support/ManyPages.h"
#include "support/PageDamage.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"
#include "tree/MenuAccess.h"
#include "users/ui/frmLogin.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

#include <sqlite3.h>

namespace {

// Null when no action carries that object name. clipboardItemsWithNothingToPasteSayNothing relies
// on this to tell menu items from tree commands; the other tests dereference the result at once,
// so renaming an action in the window makes them crash rather than fail a check.
QAction *action(frmMain &w, const char *name)
{
    return w.findChild<QAction *>(name);
}

// A menu entry of the window: an item, or a menu by its own entry.
QAction *entry(frmMain &w, const QString &name)
{
    // A menu's own action does not carry the menu's object name, so the search among the actions
    // misses it and the menu has to be found first.
    if (auto *item = w.findChild<QAction *>(name))
        return item;
    auto *menu = w.findChild<QMenu *>(name);
    return menu ? menu->menuAction() : nullptr;
}

// Answers the log-in window once it comes up, after a look around: as the
// built-in administrator, or with Cancel.
void answerLogIn(QTimer &poll, bool logIn, const std::function<void()> &look = {})
{
    // The log-in runs an event loop of its own inside the caller's startUp() or trigger(), and the
    // timer fires in that loop. Ticks before the log-in is the active modal window do nothing.
    QObject::connect(&poll, &QTimer::timeout, [&poll, logIn, look] {
        auto *login = qobject_cast<frmLogin *>(QApplication::activeModalWidget());
        if (!login)
            return;
        // Stopped before anything is clicked, so that one timer gives one answer and a later
        // log-in is left to a timer of its own.
        poll.stop();
        if (look)
            look();
        if (!logIn) {
            login->findChild<QPushButton *>("cmdCancel")->click();
            return;
        }
        login->findChild<QLineEdit *>("txtUserID")->setText("quink");
        login->findChild<QLineEdit *>("txtPassword")->setText("quink");
        login->findChild<QPushButton *>("cmdOK")->click();
    });
    // Must be running before the call that opens the log-in. The lambda holds the caller's timer
    // by reference, which is sound because the timer is also the sender: the connection ends with
    // it.
    poll.start(20);
}

} // namespace

class tst_frmMain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test and each data row, when the test's window and home folder are already
    // gone, so that the access level, current file and current objects do not reach the next one.
    void cleanup() { Global().reset(); }
    void firstStartOpensTheDefaultFileAndLogsIn();
    void startWithoutAnyFileShowsTheEmptyWindow();
    void startUpSetsTheZoomsForTheScreenHeight();
    void menusFollowTheAccessLevel_data();
    void menusFollowTheAccessLevel();
    void toolbarNewItemsFollowTheCurrentObjects();
    void clipboardItemsWithNothingToPasteSayNothing_data();
    void clipboardItemsWithNothingToPasteSayNothing();
    void cancelledLogInOffersLogIn();
    void reloadWithNobodyLoggedInOffersLogIn();
    void progressShowsInADialogOverTheWindow();
    void aFileCopyKeepsTheWindowPaintingUnderItsCount();
    void aRepairKeepsTheWindowPaintingUnderItsCount_data();
    void aRepairKeepsTheWindowPaintingUnderItsCount();
    void aCountGivenAgainKeepsTheWindowPainting();
    void theEndOfLongWorkGivesBackTheFilesCachedPages();
};

void tst_frmMain::firstStartOpensTheDefaultFileAndLogsIn()
{
    // A new data folder: the start makes the default file itself.
    TestHome home;
    frmMain window;
    FakePrompter prompter;
    // The log-in window comes up after the splash has gone.
    QTimer poll;
    // The look runs while the log-in is still up. A QVERIFY in it returns from the lambda alone,
    // but the failure still counts against the test.
    answerLogIn(poll, true, [] {
        for (const QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("frmSplash"))
                QVERIFY(!w->isVisible());
        }
    });
    // Returns only after the timer has answered the log-in, so the checks below see the logged-in
    // window.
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
    // Entry 0 is hidden once a file is listed. The file just made takes entry 1, and with no
    // second file entry 2 stays hidden.
    QVERIFY(!action(window, "mnuFileRecent0")->isVisible());
    QCOMPARE(action(window, "mnuFileRecent1")->text(), path);
    QVERIFY(action(window, "mnuFileRecent1")->isVisible());
    QVERIFY(!action(window, "mnuFileRecent2")->isVisible());
    QCOMPARE(prompter.shown().first().title, QStringLiteral("First Login"));
}

void tst_frmMain::startWithoutAnyFileShowsTheEmptyWindow()
{
    TestHome home;
    // A recorded file that is gone tells this start apart from a first one: it is reported once,
    // and no default file is made in its place. With no file open no log-in comes up, so no timer
    // stands by to answer one.
    WriteLastFileInUse(home.file("deleted.mdb"));
    frmMain window;
    FakePrompter prompter;
    window.startUp();
    QCOMPARE(prompter.shown().size(), 1);
    QCOMPARE(prompter.shown().first().title, QStringLiteral("File Not Found"));
    QVERIFY(!QFile::exists(home.file("vantrl.mdb")));
    QCOMPARE(window.windowTitle(), QStringLiteral("Vantrel 3.0.3     "));
    QCOMPARE(window.tvwPI()->topLevelItemCount(), 0);
    QVERIFY(action(window, "mnuFileRecent0")->isVisible());
    QCOMPARE(Global().AccessLevel, AccessLevels::NobodyLoggedIn);
}

void tst_frmMain::startUpSetsTheZoomsForTheScreenHeight()
{
    TestHome home;
    WriteLastFileInUse(home.file("deleted.mdb")); // no file opens
    frmMain window;
    FakePrompter prompter;
    // Zeroed first, so that the checks below prove that startUp() wrote the zooms instead of
    // finding values left from before.
    Global().CardZoom = Global().WorkoutZoom = Global().AthleteZoom = 0;
    window.startUp();
    // The expected zoom comes from the program's own function and the screen the window stands on,
    // so the test holds for any screen height. It checks that the zoom is applied, not how it is
    // worked out.
    const int zoom = StartZoomForScreenHeight(window.screen()->geometry().height());
    QCOMPARE(Global().CardZoom, zoom);
    QCOMPARE(Global().WorkoutZoom, zoom);
    QCOMPARE(Global().AthleteZoom, zoom);
    QCOMPARE(Global().PrintFooter.toString(),
             QStringLiteral("|Vantrel 3.0.3 \u00a9 %1 The Vantrel developers|")
                 .arg(QDate::currentDate().year()));
}

void tst_frmMain::menusFollowTheAccessLevel_data()
{
    QTest::addColumn<int>("level");
    // Enabled states of "User Options...", "File Maintenance...", "Account
    // Management...", "Administrative Options...", "Mobile Device...", then
    // "Setup Assistant..." and the Edit menu.
    QTest::addColumn<QString>("tools");
    QTest::newRow("0 Full") << 0 << "11111 1 1";
    // Read by position, "11000 0 1" means that the first two tools and the Edit menu are enabled,
    // while the other three tools and the assistant are not.
    QTest::newRow("1 Edit") << 1 << "11000 0 1";
    QTest::newRow("2 View Only") << 2 << "11000 0 1";
    QTest::newRow("3 View Me") << 3 << "11000 0 1";
    QTest::newRow("99 nobody") << 99 << "01000 0 0";
    // A level outside the named ones gets the same states as 99, so it grants no more than having
    // nobody logged in.
    QTest::newRow("4 as nobody") << 4 << "01000 0 0";
}

void tst_frmMain::menusFollowTheAccessLevel()
{
    QFETCH(int, level);
    QFETCH(QString, tools);
    TestHome home;
    frmMain window;
    QStringList captions;
    // Pins the captions and their order, ampersands included, because the data columns are
    // described by caption while the items are looked up by object name.
    for (const QAction *item : window.findChild<QMenu *>("mnuTools")->actions())
        captions << item->text();
    QCOMPARE(captions,
             (QStringList{"User Options...", "&File Maintenance...", "Account Management...",
                          "Administrative Options...", "Mobile Device...", "Reset Panes"}));

    Global().AccessLevel = level;
    window.tree().SetMenuAccessLevels();
    QString states;
    // An empty name puts a blank into the string, so the nine names give nine characters laid out
    // like the data, such as "11111 1 1" for level 0.
    for (const char *name : {"mnuToolsList1", "mnuToolsList2", "mnuToolsList3", "mnuToolsList4",
                             "mnuToolsList5", "", "mnuRunAssistant", "", "mnuEdit"})
        states += *name ? QChar(entry(window, name)->isEnabled() ? '1' : '0') : QChar(' ');
    QCOMPARE(states, tools);
    // The first item of the Edit menu has to follow the menu itself, whose state is the last
    // digit.
    QCOMPARE(entry(window, "mnuEditList1")->isEnabled(), tools.endsWith('1'));
    // Every entry of the access table is a menu entry of the window.
    for (const QString &name : MenuAccess::Entries()) {
        // QVERIFY2 leaves the test when an entry is missing, so the line after it cannot
        // dereference null. The name goes into the message because the loop would not otherwise
        // tell which entry failed.
        const QAction *item = entry(window, name);
        QVERIFY2(item, qPrintable(name));
        QVERIFY2(item->isEnabled() == MenuAccess::IsEnabled(name, level), qPrintable(name));
    }
}

void tst_frmMain::toolbarNewItemsFollowTheCurrentObjects()
{
    TestHome home;
    frmMain window;
    // One digit for each item in the order listed, so a single comparison also catches an item
    // that came on wrongly. With a current log, "100010000" means NewProgram and NewLogTemplate
    // and nothing else.
    const auto enabled = [&window] {
        QString states;
        for (const char *key :
             {"NewProgram", "NewSport", "NewCard", "NewLogGroup", "NewLogTemplate",
              "NewRankingGroup", "NewRankingTemplate", "NewTeam", "NewAthlete"})
            states += QChar(action(window, key)->isEnabled() ? '1' : '0');
        return states;
    };
    // Before any update is asked for, a new window already offers NewProgram alone.
    QCOMPARE(enabled(), QStringLiteral("100000000"));
    LogClass log;
    RankingClass ranking;
    Global().CurrentLog = &log;
    window.UpdateToolbarNewMenu();
    QCOMPARE(enabled(), QStringLiteral("100010000"));
    Global().CurrentLog = nullptr;
    Global().CurrentRanking = &ranking;
    window.UpdateToolbarNewMenu();
    QCOMPARE(enabled(), QStringLiteral("100000100"));
    // Global() would otherwise keep the address of a local object while the window is being
    // destroyed and until cleanup() runs.
    Global().CurrentRanking = nullptr;
}

void tst_frmMain::clipboardItemsWithNothingToPasteSayNothing_data()
{
    QTest::addColumn<QString>("command");
    // The command doubles as the row's name, so a failing row tells which command it was.
    for (const char *item :
         {"mnuLogsPasteSkill", "mnuTeamsPasteAthlete", "mnuComponentsCopyComponent",
          "mnuComponentsCutComponent", "mnuRankingPasteComponent", "mnuProgramsList7",
          "mnuRootList2", "mnuSportsList5", "mnuTeamsList2", "mnuLogsList2", "mnuRankingsList2",
          "mnuWorkoutList2"})
        QTest::newRow(item) << QString::fromLatin1(item);
}

void tst_frmMain::clipboardItemsWithNothingToPasteSayNothing()
{
    QFETCH(QString, command);
    TestHome home;
    // startUp() is not called, so no file is open and no object has been copied. The commands have
    // to return quietly in that state.
    frmMain window;
    FakePrompter prompter;
    // A chosen menu item, or the tree's own command.
    if (QAction *item = action(window, qPrintable(command)))
        item->trigger();
    else
        window.tree().runCommand(command);
    QVERIFY(prompter.shown().isEmpty());
}

void tst_frmMain::cancelledLogInOffersLogIn()
{
    TestHome home;
    // Made beforehand, with 0 for success, so that start-up finds a file to open and asks for a
    // log-in.
    QCOMPARE(CreateDefaultDatabase(), 0);
    frmMain window;
    FakePrompter prompter;
    {
        // Kept in a block of its own: had no log-in come up, this timer would still be polling and
        // would cancel the second log-in below.
        QTimer poll;
        answerLogIn(poll, false);
        window.startUp();
    }
    // Cancelling leaves the tree empty and Log In on offer, from where the same window must be
    // able to go on.
    QCOMPARE(window.tvwPI()->topLevelItemCount(), 0);
    QCOMPARE(action(window, "mnuLoggedIn")->text(), QStringLiteral("Not logged in"));
    QVERIFY(action(window, "mnuLogIn")->isVisible());
    QVERIFY(!action(window, "mnuLogOut")->isVisible());

    QTimer poll;
    // Set up before the trigger, since trigger() does not return until the log-in has been
    // answered.
    answerLogIn(poll, true);
    action(window, "mnuLogIn")->trigger();
    QCOMPARE(window.session().FileOperationStatus(), 0);
    QCOMPARE(window.tvwPI()->topLevelItemCount(), 1);
    QVERIFY(!action(window, "mnuLogIn")->isVisible());
    QVERIFY(action(window, "mnuLogOut")->isVisible());
    QCOMPARE(action(window, "mnuLoggedIn")->text(),
             QStringLiteral(" Logged in as quink for Full access"));
}

void tst_frmMain::reloadWithNobodyLoggedInOffersLogIn()
{
    TestHome home;
    QCOMPARE(CreateDefaultDatabase(), 0);
    frmMain window;
    FakePrompter prompter;
    // As after a maintenance tool opened by the master password.
    const QString path = home.file("vantrl.mdb");
    Global().CurrentFilePath = path;
    // No timer stands by here, so a log-in coming up would block the test. Unlike after a
    // cancelled log-in, the tree is filled although nobody is logged in.
    window.fileCommands().finish(window.fileCommands().reopen(path, false, "Compact File Error"));
    QCOMPARE(window.tvwPI()->topLevelItemCount(), 1);
    QCOMPARE(action(window, "mnuLoggedIn")->text(), QStringLiteral("Not logged in"));
    QVERIFY(action(window, "mnuLogIn")->isVisible());
    QVERIFY(!action(window, "mnuLogOut")->isVisible());
}

void tst_frmMain::progressShowsInADialogOverTheWindow()
{
    TestHome home;
    frmMain window;
    window.show();
    // Looked up afresh each time, because the dialog lasts only as long as the outermost
    // ProgressScope and a kept pointer could dangle.
    const auto dialog = [&window] { return window.findChild<QProgressDialog *>("frmProgressBar"); };
    {
        ProgressScope loading(Global().progress(), "Loading team.mdb...", 40);
        loading.setValue(12);
        QVERIFY(dialog() && dialog()->isVisible() && dialog()->isModal());
        QCOMPARE(dialog()->labelText(), QStringLiteral("Loading team.mdb..."));
        QCOMPARE(dialog()->maximum(), 40);
        QCOMPARE(dialog()->value(), 12);
        {
            // An inner scope takes over the caption and maximum, where a maximum of 0 is Qt's busy
            // bar without a count. When it ends, those of the outer scope have to come back.
            const ProgressScope busy(Global().progress(), "Compacting team.mdb...", 0);
            QCOMPARE(dialog()->labelText(), QStringLiteral("Compacting team.mdb..."));
            QCOMPARE(dialog()->maximum(), 0);
        }
        QCOMPARE(dialog()->labelText(), QStringLiteral("Loading team.mdb..."));
        QCOMPARE(dialog()->maximum(), 40);
    }
    // findChild() finds hidden children too, so this asks for the dialog to be gone and not merely
    // hidden.
    QVERIFY(!dialog());
}

namespace {

// Notes what is painted while the window's progress dialog shows: the
// dialog's caption and count, and the paintings of the main window.
class PaintWatch final : public QObject
{
public:
    // Installed on the application and not on the window, so that it also sees the events of the
    // window's children and of the dialog.
    explicit PaintWatch(frmMain &window) : m_window(window) { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }

    struct Seen
    {
        QString caption;
        int value;
        int maximum;
        bool window; // the main window was painted at that count
    };
    QList<Seen> seen;

    // Whether the main window (or else the dialog) was painted with the count
    // begun and not yet at its end, under the caption.
    bool paintedMidway(bool mainWindow, const QString &caption) const
    {
        // Both bounds are strict: with a maximum of 100, the counts 1 to 99 pass while 0 and 100
        // do not. A busy dialog with maximum 0 can never pass, so the work watched has to supply a
        // real count.
        return std::any_of(seen.cbegin(), seen.cend(), [&](const Seen &s) {
            return s.window == mainWindow && s.value > 0 && s.value < s.maximum &&
                   s.caption == caption;
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() != QEvent::Paint || !widget)
            return false;
        // Paintings without a progress dialog are left out. window() gives the top-level widget,
        // so painting any child of the main window counts as painting the main window, while the
        // dialog's parts give false. The event is passed on in either case.
        if (auto *dialog = m_window.findChild<QProgressDialog *>("frmProgressBar"))
            seen.append({dialog->labelText(), dialog->value(), dialog->maximum(),
                         widget->window() == &m_window});
        return false;
    }

private:
    frmMain &m_window;
};

} // namespace

void tst_frmMain::aFileCopyKeepsTheWindowPaintingUnderItsCount()
{
    TestHome home;
    frmMain window;
    window.show();
    // A window not yet exposed gets no paint events, so without the wait the watch might see
    // nothing.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The many pages give the count room between its start and its end, which paintedMidway()
    // needs.
    auto db = CreateFileOfManyPages(home.file("team.mdb"));
    // The window asks to be painted again and again, as one under other
    // windows that move does.
    QTimer again;
    QObject::connect(&again, &QTimer::timeout, &window, [&window] { window.update(); });
    // An interval of 0 fires on each pass of the event loop, so a new paint request is waiting
    // whenever the copy lets events through.
    again.start(0);
    PaintWatch watch(window);
    {
        // Begins busy, with maximum 0. copyTo() has to bring the page count through the sink it is
        // given and leave this caption in place.
        const ProgressScope copying(Global().progress(), "Backing up to copy.mdb...", 0);
        db->copyTo(home.file("copy.mdb"), &Global().progress());
    }
    again.stop();
    // Painted halfway: the window, and the dialog with the pages counted
    // under the caller's caption.
    QVERIFY(watch.paintedMidway(true, "Backing up to copy.mdb..."));
    QVERIFY(watch.paintedMidway(false, "Backing up to copy.mdb..."));
    QVERIFY(!window.findChild<QProgressDialog *>("frmProgressBar"));
}

void tst_frmMain::aRepairKeepsTheWindowPaintingUnderItsCount_data()
{
    QTest::addColumn<bool>("catalogue"); // the damaged page holds the tables' definitions
    QTest::newRow("a leaf of History: rebuilt through SQLite") << false;
    QTest::newRow("the catalogue: rebuilt from the pages") << true;
}

void tst_frmMain::aRepairKeepsTheWindowPaintingUnderItsCount()
{
    QFETCH(bool, catalogue);
    TestHome home;
    frmMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString damaged = home.file("other.mdb");
    {
        TestDatabase t = TestDatabase::createCurrent(damaged);
        Transaction tx(t.db());
        // Gives 100 rows to each of the sheet IDs 0 to 29, enough for History to fill at least the
        // six leaves that at(5) below needs.
        for (int i = 0; i < 3000; ++i)
            t.insert("History", {{"HistorySheetID", i % 30}, {"HistoryValue", i}});
        tx.commit();
        const int page = catalogue ? PageDamage::catalogueLeafOf(t.db(), "History")
                                   : PageDamage::leavesOf(t.db(), "History").at(5).page;
        // Page 1 holds SQLite's file header and the root of the catalogue. For the catalogue row
        // the check also shows that the definitions have grown beyond that root.
        QVERIFY(page > 1);
        const int pageSize = PageDamage::pageSize(t.db());
        // The page size is read while the connection is open, and the connection is closed before
        // the bytes on disk are changed behind its back.
        t.close();
        PageDamage::overwriteCellPointers(damaged, page, pageSize);
    }
    QTimer again;
    QObject::connect(&again, &QTimer::timeout, &window, [&window] { window.update(); });
    again.start(0);
    PaintWatch watch(window);
    {
        const ProgressScope repairing(Global().progress(), "Repairing other.mdb...", 0);
        // rebuilt shows that the damage was met and the file really rebuilt. Otherwise the
        // painting checks below would say nothing about a rebuild.
        QVERIFY(RepairForTheProgram(damaged, &Global().progress()).repair.report.rebuilt);
    }
    again.stop();
    // The tables counted as they are rebuilt, the window painted meanwhile.
    QVERIFY(watch.paintedMidway(true, "Repairing other.mdb..."));
    QVERIFY(watch.paintedMidway(false, "Repairing other.mdb..."));
    QVERIFY(!window.findChild<QProgressDialog *>("frmProgressBar"));
}

void tst_frmMain::aCountGivenAgainKeepsTheWindowPainting()
{
    TestHome home;
    frmMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ProgressScope compacting(Global().progress(), "Compacting team.mdb...", 10);
    compacting.setValue(4);
    // Installed after the first setValue(4), so it can only see what the second one paints.
    // update() merely asks for a paint and nothing else here runs events, so setValue() has to let
    // them through itself, even for an unchanged count.
    PaintWatch watch(window);
    window.update();
    // Work whose count stands still for a while (the last part of a compact,
    // where the new file does not grow) still lets the window paint.
    compacting.setValue(4);
    QVERIFY(watch.paintedMidway(true, "Compacting team.mdb..."));
}

namespace {

// The bytes of the pages SQLite keeps cached for the connection.
int cachedBytes(const Database &db)
{
    int current = 0;
    int highest = 0;
    // The last argument, 0, leaves SQLite's highest mark as it is. The call needs a place for that
    // mark although only the current figure is used.
    sqlite3_db_status(db.handle(), SQLITE_DBSTATUS_CACHE_USED, &current, &highest, 0);
    return current;
}

} // namespace

void tst_frmMain::theEndOfLongWorkGivesBackTheFilesCachedPages()
{
    TestHome home;
    frmMain window;
    window.show();
    // Made the current database because that is the one whose cached pages are to be given back
    // when long work ends.
    Global().CurrentDatabase = CreateFileOfManyPages(home.file("team.mdb"));
    const Database &db = *Global().CurrentDatabase;
    // Reading every row pulls the table's pages into the cache. The recordset ends with the
    // lambda, so no open query holds pages when the cache is measured.
    const auto readEveryNote = [] {
        Recordset notes = Global().CurrentDatabase->openRecordset("select * from Notes");
        int read = 0;
        for (; !notes.eof(); notes.moveNext())
            ++read;
        QCOMPARE(read, 3000);
    };
    readEveryNote();
    const int filled = cachedBytes(db);
    // The cache must be large for the fractions below to mean anything. With 5,000,000 bytes
    // filled, more than 2,500,000 must remain right after the scope and fewer than 500,000 in the
    // end.
    QVERIFY2(filled > 4'000'000, qPrintable(QString::number(filled)));
    {
        const ProgressScope loading(Global().progress(), "Loading team.mdb...", 3000);
        readEveryNote();
    }
    // Kept while the command runs on, given back once it has returned.
    QVERIFY(cachedBytes(db) > filled / 2);
    // Runs the event loop while it waits, which stands for the command having returned. A plain
    // check would fail, as the pages are still held at this point.
    QTRY_VERIFY2(cachedBytes(db) < filled / 10, qPrintable(QString::number(cachedBytes(db))));
    // The file reads on as before.
    readEveryNote();
}

// The moc file included next is needed because the class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_MAIN(tst_frmMain)
#include "tst_frmmain.moc"
