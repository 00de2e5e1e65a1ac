/*
 * Builds the main window and ties the navigation tree, the detail pane and the menus together.
 * Selecting a node ends in showNodeView, which hides the old frame and fills the one that belongs
 * to the node's type. Menu entries either call the window's own methods or run a named command of
 * the tree controller. For a new file the window is cleared, then the root node is made, then
 * preferences, selection and access levels are applied; while this goes on the tree counts as
 * being rebuilt. Much of the state, such as user, file and selection, is read from the global
 * state when needed.
 */
#include "mainwindow/frmMain.h"

#include "common/ErrorLog.h"
#include "common/GlobalState.h"
#include "common/GridText.h"
#include "common/NumberedError.h"
#include "common/Prompter.h"
#include "common/ui/Twips.h"
#include "engine/ReadTransaction.h"
#include "files/MainWindowCaption.h"
#include "files/NameLists.h"
#include "files/RecentFiles.h"
#include "files/SettingsFile.h"
#include "files/Startup.h"
#include "files/ui/frmDemo.h"
#include "files/ui/frmFileTools.h"
#include "files/ui/frmSplash.h"
#include "mainwindow/AthleteViewWiring.h"
#include "mainwindow/DetailPanes.h"
#include "mainwindow/GraphViewCopy.h"
#include "mainwindow/GroupCommands.h"
#include "mainwindow/LogEntryCommands.h"
#include "mainwindow/NodeViews.h"
#include "mainwindow/OrganisationCommands.h"
#include "mainwindow/PrinterSetup.h"
#include "mainwindow/QuickViewMouseWiring.h"
#include "mainwindow/QuickViewOptionsWiring.h"
#include "mainwindow/QuickViewSelectionWiring.h"
#include "mainwindow/ReportPaneCommands.h"
#include "mainwindow/TemplateCommands.h"
#include "mainwindow/ViewPrintCommands.h"
#include "model/organisation/SportClass.h"
#include "tree/NodeOrder.h"
#include "users/UserCommands.h"
#include "users/UserPreferences.h"
#include "users/ui/AccountCommands.h"
#include "users/ui/frmPassword.h"
#include "views/AthleteFilter.h"
#include "views/ui/ListPane.h"
#include "views/ui/ViewGridView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <initializer_list>
#include <optional>

namespace {

// A menu of the menu bar, named as its entry so that the access levels reach it.
QMenu *namedMenu(QMenuBar *bar, const QString &caption, const QString &name)
{
    QMenu *menu = bar->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

// The key under which showOpenedFile adds the root node and by which fileOpened selects it; the
// two must agree.
const QString RootKey = QStringLiteral("RR1");

// Where the split between the tree and the detail pane is kept between runs.
const QString SplitterKey = QStringLiteral("SplitterPosition");

} // namespace

frmMain::frmMain(QWidget *parent)
    : QMainWindow(parent), m_prompter(this), m_progress(*this), m_consent(this), m_login(this),
      m_session(m_consent, m_login, *this), m_dialogs(this),
      m_fileCommands(m_session, *this, m_dialogs), m_tvwPI(new QTreeWidget),
      m_detailPane(new DetailPanes), m_splitter(new QSplitter(Qt::Horizontal, this)),
      m_tree(*m_tvwPI)
{
    setObjectName(QStringLiteral("frmMain"));
    // The global state gets pointers to members of this window. They are set before the commands
    // are wired, and the destructor takes them back.
    Global().setPrompter(&m_prompter);
    Global().setProgress(&m_progress);
    Global().setTree(&m_tree);
    // A node made by a command goes where a load would put it.
    m_tree.setSortText([](const QString &key, const QString &text) {
        return NodeOrder::sortText(Global().AllPrograms(), key, text);
    });

    m_tvwPI->setObjectName(QStringLiteral("tvwPI"));
    m_tvwPI->setHeaderHidden(true);
    m_tvwPI->setColumnCount(1);
    // Names are shown whole: a narrowed pane scrolls sideways, never clips.
    m_tvwPI->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_tvwPI->header()->setStretchLastSection(false);
    m_tvwPI->setTextElideMode(Qt::ElideNone);
    m_splitter->addWidget(m_tvwPI);
    m_splitter->addWidget(m_detailPane);
    m_splitter->setObjectName(QStringLiteral("RXSplitter1"));
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_tvwPI->setMinimumWidth(TwipsToPixels(1000));
    QString split;
    // A setting that is missing or not a number counts as 0. Anything below the tree's minimum
    // width, 0 included, is replaced by the default of 3600 twips.
    const int kept = SettingsFile::read(SplitterKey, split) ? split.toInt() : 0;
    m_splitter->setSizes(
        {kept >= TwipsToPixels(1000) ? kept : TwipsToPixels(3600), TwipsToPixels(9395)});
    setCentralWidget(m_splitter);

    // Runs while there is no tree controller yet. That works because the menu entries reach the
    // controller through this window when they are triggered, not while they are built.
    createMenus();
    // The controller calls back into ProcessSelectedNode, which is how a selection in the tree
    // reaches the detail pane.
    m_treeController =
        new TreeController(*this, *m_tvwPI, m_tree, [this] { ProcessSelectedNode(); });
    m_treeController->setAthleteFilterRefill([this] { RefillAthleteFilter(); });
    ListPane &listPane = m_detailPane->listPane();
    connect(&listPane, &ListPane::actionChosen, this, &frmMain::runListPaneAction);
    connect(&listPane, &ListPane::printRequested, this,
            [this] { m_treeController->runCommand(QStringLiteral("cmdPrintLogsRankings")); });
    TemplateCommands::connectFrames(*m_detailPane, *m_treeController);
    // Needs the tree and the controller, and is in turn needed by the group, organisation and
    // report commands below, so it has to be created between them.
    m_commandWindow = std::make_unique<TreeCommandWindow>(m_tree, *m_treeController);
    LogEntryCommands::add(*m_treeController, *m_detailPane, *this);
    QuickViewOptionsWiring::connect(*m_detailPane, *m_treeController);
    AthleteViewWiring::connect(*m_detailPane, *m_treeController, *this);
    QuickViewSelectionWiring::connect(*m_detailPane);
    QuickViewMouseWiring::connect(*m_detailPane, *m_treeController, *this);
    GroupCommands::add(*m_treeController, *m_commandWindow, *this);
    new OrganisationCommands(*m_treeController, *m_commandWindow, *m_tvwPI, *this,
                             [this] { ApplyUserPreferences(); });
    ReportPaneCommands::add(*m_treeController, *m_commandWindow, *m_detailPane, *this);
    ViewPrintCommands::add(*m_treeController, *m_detailPane, *this);
    // The toolbar items must exist before UpdateToolbarNewMenu, which goes through the ones stored
    // here.
    CreateToolbarButtons();
    UpdateToolbarNewMenu();
    setWindowTitle(MainWindowCaption());
    // The ordinary size is set before maximising, so that the window has it to return to when it
    // is restored.
    resize(TwipsToPixels(12000), TwipsToPixels(9030));
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Members are destroyed after this body, so the global state lets go of them here while they still
// exist.
frmMain::~frmMain()
{
    Global().setTree(nullptr);
    Global().setProgress(nullptr);
    Global().setPrompter(nullptr);
}

void frmMain::createMenus()
{
    using Command = std::function<void()>;
    // A menu's items in order, named by the menu's list ("mnuFileList1", ...);
    // an item without a command is a separator that keeps its number.
    const auto addItems = [this](QMenu *menu, const QString &list,
                                 std::initializer_list<std::pair<const char *, Command>> items) {
        // Separators are counted too, so an entry's number is its position in the list: in the
        // File menu "Change Password..." follows four commands and a separator and becomes
        // mnuFileList6. Inserting an entry renames all those after it, and with them the names
        // other code looks up.
        int index = 0;
        for (const auto &[caption, command] : items) {
            ++index;
            // The missing command makes the separator; the "-" caption is not looked at.
            if (!command) {
                menu->addSeparator();
                continue;
            }
            QAction *action = menu->addAction(QString::fromLatin1(caption));
            action->setObjectName(list + QString::number(index));
            connect(action, &QAction::triggered, this, command);
        }
    };

    QMenu *file = namedMenu(menuBar(), QStringLiteral("&File"), QStringLiteral("mnuFile"));
    addItems(file, QStringLiteral("mnuFileList"),
             {{"&Create New File...", [this] { CreateNewDatabase(); }},
              {"&Open Existing File...", [this] { OpenDatabaseFile(); }},
              {"&Save Current File As...", [this] { SaveDatabaseAs(); }},
              {"&Backup Current File...", [this] { BackupDatabaseToFile(); }},
              {"-", nullptr},
              {"Change Password...", [this] { ChangePassword(); }},
              {"-", nullptr},
              {"Printer Set&up...", [this] { ShowPrinterSetup(); }},
              {"-", nullptr}});
    // The list above ends with number 9, so this submenu is given 10 by hand. The separator after
    // it stands for 11 and Exit takes 12; a change to the list above means changing these numbers
    // as well.
    QMenu *recent = file->addMenu(QStringLiteral("Recent Files"));
    recent->setObjectName(QStringLiteral("mnuFileRecent"));
    recent->menuAction()->setObjectName(QStringLiteral("mnuFileList10"));
    // The six entries are made once and afterwards only change text and visibility. Entry 0 is the
    // placeholder for an empty list, and entries 1 to 5 stand for files; choosing the placeholder
    // does nothing, because openRecentFile ignores 0.
    for (int i = 0; i <= 5; ++i) {
        QAction *action = recent->addAction(i == 0 ? QStringLiteral("List is empty") : QString());
        action->setObjectName(QStringLiteral("mnuFileRecent") + QString::number(i));
        connect(action, &QAction::triggered, this, [this, i] { openRecentFile(i); });
        m_mnuFileRecent.append(action);
    }
    file->addSeparator();
    QAction *exit = file->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("mnuFileList12"));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu *edit = namedMenu(menuBar(), QStringLiteral("&Edit"), QStringLiteral("mnuEdit"));
    addItems(edit, QStringLiteral("mnuEditList"),
             {{"&Copy Report", [this] { CopyReportToClipboard(); }}});
    // The action is fetched by the name addItems has just given it, so Copy Report must stay the
    // first entry of its list.
    findChild<QAction *>(QStringLiteral("mnuEditList1"))->setShortcut(QKeySequence::Copy);

    QMenu *tools = namedMenu(menuBar(), QStringLiteral("Tools"), QStringLiteral("mnuTools"));
    // "Mobile Device..." is the fifth entry, so its action name and the command it runs are both
    // mnuToolsList5. Moving it would part the two.
    addItems(tools, QStringLiteral("mnuToolsList"),
             {{"User Options...", [this] { ShowUserOptions(); }},
              {"&File Maintenance...", [this] { ShowFileMaintenance(); }},
              {"Account Management...", [this] { AccountCommands::ManageUsers(this); }},
              {"Administrative Options...", [this] { AccountCommands::ShowAdminOptions(this); }},
              {"Mobile Device...",
               [this] { m_treeController->runCommand(QStringLiteral("mnuToolsList5")); }}});
    // Added outside the numbered list under a name of its own, so it doesn't shift the numbers.
    QAction *resetPanes = tools->addAction(QStringLiteral("Reset Panes"));
    resetPanes->setObjectName(QStringLiteral("mnuResetPanes"));
    connect(resetPanes, &QAction::triggered, this, &frmMain::ResetPanes);
    QAction *assistant = menuBar()->addAction(QStringLiteral("Setup Assistant..."));
    assistant->setObjectName(QStringLiteral("mnuRunAssistant"));
    connect(assistant, &QAction::triggered, this,
            [this] { m_treeController->runCommand(QStringLiteral("mnuRunAssistant")); });

    QMenu *help = namedMenu(menuBar(), QStringLiteral("&Help"), QStringLiteral("mnuHelp"));
    // The demo entries stay hidden: no demo animations are shipped.
    for (const char *name : {"mnuHelpDemos", "mnuHelpDemoAddProgram"}) {
        QAction *demo = help->addAction(qstrcmp(name, "mnuHelpDemos") == 0
                                            ? QStringLiteral("&Animated Demos")
                                            : QStringLiteral("&Adding Programs"));
        demo->setObjectName(QLatin1String(name));
        demo->setVisible(false);
        connect(demo, &QAction::triggered, this, &frmMain::showDemos);
    }
    QAction *about = help->addAction(QStringLiteral("&About..."));
    about->setObjectName(QStringLiteral("mnuHelpAbout"));
    connect(about, &QAction::triggered, this, &frmMain::showAbout);

    // Has no text until showLogin fills it in; clearMainWindow empties it again.
    m_mnuLoggedIn = menuBar()->addAction(QString());
    m_mnuLoggedIn->setObjectName(QStringLiteral("mnuLoggedIn"));
    connect(m_mnuLoggedIn, &QAction::triggered, this, &frmMain::ShowUserSettings);
    m_mnuLogOut = menuBar()->addAction(QStringLiteral("Log Out"));
    m_mnuLogOut->setObjectName(QStringLiteral("mnuLogOut"));
    m_mnuLogOut->setVisible(false);
    connect(m_mnuLogOut, &QAction::triggered, this, &frmMain::LogOut);
    // Offered while nobody is logged in: the current file is opened again,
    // which asks for the log-in.
    m_mnuLogIn = menuBar()->addAction(QStringLiteral("Log In"));
    m_mnuLogIn->setObjectName(QStringLiteral("mnuLogIn"));
    m_mnuLogIn->setVisible(false);
    connect(m_mnuLogIn, &QAction::triggered, this, &frmMain::LogIn);
    // Brings the entries into a proper state at once; startUp repeats this after the stored list
    // has been loaded.
    refreshRecentFiles();
}

// The options dialog is given a callback, so that changed preferences reach the fonts and legends
// of this window.
void frmMain::ShowUserOptions()
{
    AccountCommands::ShowUserOptions(this, [this] { ApplyUserPreferences(); });
}

// Prepares the program state behind the splash window, then opens the file chosen for the start,
// if there is one. Without a file the window stays empty and waits for the File menu.
void frmMain::startUp()
{
    frmSplash splash(frmSplash::Mode::Loading, this);
    splash.showLoading();
    StartProgramState(QGuiApplication::primaryScreen()->geometry().height());
    // The zooms are shown from the state that the line above has just set up, so the two can't
    // change places.
    m_detailPane->showZooms();
    LoadNames();
    RemoveAbandonedWorkFiles();
    LoadRecentFiles();
    // The menu entries were made before the stored list was read, so they are brought up to date
    // here.
    refreshRecentFiles();
    const QString path = FileToOpenAtStartup();
    // The splash is closed before the file is opened, since opening may ask for a log-in.
    splash.close();
    if (path.isEmpty())
        return;
    // Log In reopens the file at this path, and showLogin offers that entry only when the path is
    // not empty.
    Global().CurrentFilePath = path;
    OpenDatabaseFile(path);
}

void frmMain::LoadNames()
{
    // The lists are compiled into the ui library, which is linked statically.
    Q_INIT_RESOURCE(names);
    NameLists::load(QStringLiteral(":/names/lastnames.txt"),
                    QStringLiteral(":/names/firstnames.txt"));
}

void frmMain::OpenDatabaseFile()
{
    // An empty name means that no file was chosen, and the current one stays open.
    const QString path = m_dialogs.openFileName(QStringLiteral("Open Existing File"));
    if (!path.isEmpty())
        m_session.OpenDatabaseFile(path, true);
}

void frmMain::OpenDatabaseFile(const QString &FileName)
{
    m_session.OpenDatabaseFile(FileName);
}

void frmMain::openRecentFile(int index)
{
    const QStringList &recent = Global().RecentFiles;
    // Valid numbers run from 1 to the size of the list, one above the list's own index. The path
    // is passed as a copy, since the global list may change while the file is being opened.
    if (index >= 1 && index <= recent.size())
        OpenDatabaseFile(QString(recent.at(index - 1)));
}

void frmMain::refreshRecentFiles()
{
    const QStringList &recent = Global().RecentFiles;
    // With two recent files the placeholder is hidden, entries 1 and 2 show their paths, and 3 to
    // 5 are emptied and hidden. Reading past the end of the list gives an empty string, so no
    // range check is needed for the text.
    m_mnuFileRecent.at(0)->setVisible(recent.isEmpty());
    for (int i = 1; i <= 5; ++i) {
        QAction *item = m_mnuFileRecent.at(i);
        item->setText(recent.value(i - 1));
        item->setVisible(i <= recent.size());
    }
}

void frmMain::showAbout()
{
    frmSplash about(frmSplash::Mode::About, this);
    about.exec();
}

// Takes the window back to its state without a file. The rebuilding mark set here stays on until
// fileOpened removes it, so a caller must not expect expansions to be stored in between.
void frmMain::clearMainWindow()
{
    // Expansions while the next file's tree is built do not replace the stored list.
    m_treeController->setRebuilding(true);
    m_tree.clear();
    m_detailPane->hide();
    setWindowTitle(MainWindowCaption());
    m_mnuLoggedIn->setText(QString());
    m_mnuLogOut->setVisible(false);
    m_mnuLogIn->setVisible(false);
}

void frmMain::showOpenedFile()
{
    const GlobalState &g = Global();
    setWindowTitle(MainWindowCaption(g.CurrentFilePath));
    showLogin();
    // An empty parent key puts the root at the top level. The tree has to be cleared beforehand,
    // because adding the same key a second time throws.
    m_tree.addNode(RootKey, QString(), QStringLiteral("Vantrel"), QStringLiteral("1"));
    // Can be done only after the node has been added, as expansion is kept by the view.
    m_tree.item(RootKey)->setExpanded(true);
}

// Needs the root node from showOpenedFile, because it selects that node and restores the tree
// below it.
void frmMain::fileOpened()
{
    // Comes before the selection, so that the first view is built with the user's font sizes.
    ApplyUserPreferences();
    m_detailPane->show();
    refreshRecentFiles();
    m_treeController->SelectNode(RootKey);
    m_treeController->SetMenuAccessLevels();
    m_treeController->SetTreeState();
    // Must stay last: restoring the tree expands nodes, and those expansions should not count as
    // the user's own changes.
    m_treeController->setRebuilding(false);
}

// Sets the view state up anew and shows the zooms again, since the pane would otherwise keep
// displaying the earlier ones.
void frmMain::startedAfresh()
{
    StartViewState(QGuiApplication::primaryScreen()->geometry().height());
    m_detailPane->showZooms();
}

void frmMain::loggedOut()
{
    accessChanged();
}

// Brings the menus and the log-in entries in line with the current user; logging out takes the
// same way.
void frmMain::accessChanged()
{
    m_treeController->SetMenuAccessLevels();
    showLogin();
}

void frmMain::showLogin()
{
    const GlobalState &g = Global();
    const bool loggedIn = !g.UserID.isEmpty();
    // There are three cases: a user is logged in and Log Out shows; nobody is logged in but a file
    // is known and Log In shows; or there is no file and neither shows.
    m_mnuLoggedIn->setText(loggedIn ? LoggedInCaption(g.UserID, g.AccessLevel)
                                    : QStringLiteral("Not logged in"));
    m_mnuLogOut->setVisible(loggedIn);
    m_mnuLogIn->setVisible(!loggedIn && !g.CurrentFilePath.isEmpty());
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // A failure to save the preferences is only reported. The splitter position is still stored
    // and the window still closes.
    try {
        SaveUserPreferences();
    } catch (const NumberedError &e) {
        Global().prompter().warning(QStringLiteral("User Options"),
                                    QStringLiteral("Your display options could not be saved.") +
                                        QStringLiteral("\r\n\r\n") + e.description());
    }
    // The first size is the width of the tree, the same value the constructor reads back at the
    // next start.
    SettingsFile::write(SplitterKey, QString::number(m_splitter->sizes().constFirst()));
    QMainWindow::closeEvent(event);
}

void frmMain::ShowFileMaintenance()
{
    frmFileTools tools(m_fileCommands, this);
    tools.exec();
}

// Checks the conditions one after another, each with its own message, and then leaves entry and
// storing to the dialog. The confirmation at the end appears only if the dialog was not cancelled.
void frmMain::ChangePassword()
{
    const QString title = QStringLiteral("Change Password");
    Prompter &prompter = Global().prompter();
    const GlobalState &g = Global();
    // Both a user and an open database are needed, because the stored hash is read from that
    // database under the user's ID.
    if (g.UserID.isEmpty() || !g.CurrentDatabase) {
        prompter.information(
            title, QStringLiteral("You must be logged in before you can change your password."));
        return;
    }
    if (!g.CanChangePassword) {
        prompter.information(title, QStringLiteral("Not allowed to change password."));
        return;
    }
    frmPassword dialog(this);
    dialog.setUserID(g.UserID);
    try {
        // The stored hash is handed over before the dialog shows. If it can't be read, the change
        // ends here with a message and no dialog appears.
        dialog.setOldPasswordHash(StoredPasswordHash(*g.CurrentDatabase, g.UserID));
    } catch (const NumberedError &) {
        prompter.error(title, QStringLiteral("Database error.  Could not update your password."));
        return;
    }
    Database &db = *g.CurrentDatabase;
    // Storing is passed in as a function that the dialog calls with the new password. It refers to
    // the database and the global state, both of which outlast this local dialog.
    dialog.setSave(db, [&db, &g](const QString &newPassword) {
        return StoreNewPassword(db, g.UserID, newPassword);
    });
    dialog.exec();
    if (dialog.Cancelled())
        return;
    prompter.information(title, QStringLiteral("Password has been changed."));
}

void frmMain::ShowPrinterSetup()
{
    PrinterSetup::choose(this);
}

void frmMain::ShowUserSettings()
{
    Global().prompter().information(QStringLiteral("User Settings"), UserSettingsText());
}

// The order matters: the global state forgets the user first, so that loggedOut adjusts the menus
// for nobody, and only then is the file opened again for a new log-in.
void frmMain::LogOut()
{
    Global().logOut();
    loggedOut();
    LogIn();
}

void frmMain::LogIn()
{
    // The path is copied, because opening a file may change the global value it comes from.
    OpenDatabaseFile(QString(Global().CurrentFilePath));
}

void frmMain::showDemos()
{
    frmDemo demo(this);
    demo.setDemoPathFileName(frmDemo::demoFolder() + QStringLiteral("NewProgram.gif"));
    demo.setShowDemoList(true);
    demo.exec();
}

// Applies font sizes and legend visibility to widgets found by name, then selects the current node
// again so that its view is rebuilt. The reselection is skipped while there is no controller, no
// current item or no current key, so the method can also be called early.
void frmMain::ApplyUserPreferences()
{
    const GlobalState &g = Global();
    // A size setting that yields no point value leaves the font as it is; the detail grids below
    // follow the same rule.
    if (const auto points = NavigationFontPoints(g.NavigationPaneFontSize)) {
        QFont font = m_tvwPI->font();
        font.setPointSize(*points);
        m_tvwPI->setFont(font);
    }
    if (const auto points = DetailFontPoints(g.DetailPaneFontSize)) {
        // The team report's log data grid takes the size of the other detail grids.
        for (const char *name : {"flxQuickView", "flxLogsRankings", "flxRankings", "flxAthleteLogs",
                                 "flxAthleteRankings", "flxCard"}) {
            if (auto *grid = findChild<QWidget *>(QLatin1String(name))) {
                QFont font = grid->font();
                font.setPointSize(*points);
                grid->setFont(font);
            }
        }
    }
    // The legend labels are recognised by the start of their names, so a new label with one of
    // these prefixes follows the setting without a change here.
    for (QLabel *label : findChildren<QLabel *>()) {
        if (label->objectName().startsWith(QLatin1String("lblQuickViewLegend")) ||
            label->objectName().startsWith(QLatin1String("lblAthleteLegend")))
            label->setVisible(g.ShowColorLegends);
    }
    // The views size their rows from the fonts: the selected node is shown anew.
    if (m_treeController && m_tvwPI->currentItem() && !g.CurrentNodeKey.isEmpty())
        m_treeController->SelectNode(QString(g.CurrentNodeKey));
}

void frmMain::CopyReportToClipboard()
{
    // A graph view that copies itself takes precedence, and the grids are then not considered.
    if (GraphViewCopy::copy(*m_detailPane, *this))
        return;
    const GlobalState &g = Global();
    const ViewGridView *grid = nullptr;
    bool severalLines = false; // cells may hold several lines
    QString lead;
    const int kind = g.CurrentNodeType;
    // For these node types the text comes from the shared list pane. A type that appears in none
    // of the branches leaves the grid null, and the clipboard keeps what it had.
    if (QList<int>{1, 2, 3, 5, 7, 11, 15, 17, 18}.contains(kind)) {
        grid = &m_detailPane->listPane().grid();
    } else if (kind == 25 || kind == 28) {
        grid = m_detailPane->grid(QStringLiteral("flxQuickView"));
        severalLines = true;
    } else if (kind == 8) {
        const auto *tabs = findChild<QTabWidget *>(QStringLiteral("tabAthlete"));
        // Only the tab with index 1 is copied from here, with the frame's title as a first line;
        // on another tab nothing is copied.
        if (tabs && tabs->currentIndex() == 1) {
            if (const QGroupBox *frame = m_detailPane->frame(QStringLiteral("fraAthlete")))
                lead = frame->title() + QStringLiteral("\r\n");
            grid = m_detailPane->grid(QStringLiteral("flxAthleteRankings"));
        }
    }
    if (!grid)
        return;
    // Grids whose cells may hold several lines take the merged conversion; the others take the
    // plain one. The lead is empty except for the athlete's rankings.
    const QString text =
        lead + (severalLines ? GridText::MergedGridToText(grid->grid(), GridText::Text)
                             : GridText::GridToText(grid->grid(), GridText::Text));
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

void frmMain::ProcessSelectedNode()
{
    m_dispatch.run([this] { showNodeView(); });
}

void frmMain::showNodeView()
{
    // Tied to the scope, so the cursor is restored on every return below and also if something
    // throws.
    struct WaitCursor
    {
        WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
        ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    } wait;
    UpdateToolbarNewMenu();
    // The old frame is hidden first, so a node type without a view ends with an empty pane and not
    // with the previous node's data.
    m_detailPane->hideFrames();
    m_detailPane->enableButtons(Global().AccessLevel);
    // The emptied pane is painted before the view is built; no input is
    // taken meanwhile.
    m_detailPane->repaint();
    const NodeView view = NodeViewOf(Global().CurrentNodeType);
    if (!view.shows())
        return;
    QGroupBox *frame = m_detailPane->frame(view.frame);
    if (!frame)
        return;
    m_detailPane->showFrame(*frame);
    // Whatever the view reads, it reads in one read transaction, which ends
    // before an error is shown.
    if (view.list) {
        ListPane &pane = m_detailPane->listPane();
        // The list is built apart from the pane and shown only once it is complete. It is declared
        // outside the try block, so the transaction has already ended when the rows are displayed.
        ListView list;
        try {
            const ReadTransaction reading(Global().CurrentDatabase.get());
            list = view.list(pane.grid().font().pointSizeF());
        } catch (const std::exception &e) {
            // The pane shows no other view's rows as this one's.
            pane.showView(ListView());
            ReportError(view.procedure, 1, e);
            return;
        }
        pane.showView(list);
        return;
    }
    try {
        // Here the view writes straight into its frame, so an error part way leaves whatever has
        // been filled in so far.
        const ReadTransaction reading(Global().CurrentDatabase.get());
        view.fill(*frame);
    } catch (const std::exception &e) {
        ReportError(view.procedure, 2, e);
    }
}

void frmMain::runListPaneAction(const ListPaneAction &action)
{
    // An action with a title is only a message; its command, if it has one, is not run.
    if (!action.title.isEmpty()) {
        Global().prompter().information(action.title, action.text);
        return;
    }
    if (action.command.isEmpty())
        return;
    ViewGridView &grid = m_detailPane->listPane().grid();
    // Remembered before the command runs, because selecting the node again refills the grid and
    // the scroll position would be lost.
    const int top = grid.topRow();
    m_treeController->runCommand(action.command, action.object);
    if (action.reselect == ListPaneAction::Reselect::None)
        return;
    // The key is copied, since selecting a node may change the global value while it is in use.
    m_treeController->SelectNode(QString(Global().CurrentNodeKey));
    if (action.reselect == ListPaneAction::Reselect::NodeKeepingTopRow)
        grid.setTopRow(top);
}

void frmMain::RefillAthleteFilter()
{
    const GlobalState &g = Global();
    QComboBox &filter = m_detailPane->athleteFilter();
    // Choosing the first item raises no change while the list is refilled.
    const QSignalBlocker refilling(filter);
    filter.clear();
    // Without a current sport only the fixed choices are offered.
    const QList<AthleteFilterItem> items =
        g.CurrentSport ? AthleteFilter::items(*g.CurrentSport) : AthleteFilter::fixedItems();
    for (const AthleteFilterItem &item : items)
        filter.addItem(item.text, item.value);
    // With signals blocked this selection reaches no listener, so a caller that needs the filtered
    // view must refresh it itself.
    filter.setCurrentIndex(0);
}

void frmMain::ResetPanes()
{
    // Both widths are added up so that the split moves within the space there is. If 5000 twips
    // come to 333 pixels, a total of 1000 leaves 667 for the detail pane, and a total of 300 gives
    // it 0 instead of a negative width.
    const int total = m_splitter->sizes().value(0) + m_splitter->sizes().value(1);
    m_splitter->setSizes({TwipsToPixels(5000), qMax(0, total - TwipsToPixels(5000))});
}

void frmMain::CreateToolbarButtons()
{
    m_tlbMain = addToolBar(QStringLiteral("Toolbar"));
    m_tlbMain->setObjectName(QStringLiteral("tlbMain"));
    m_tlbMain->setMovable(false);
    auto *newMenu = new QMenu(this);
    // The keys serve as object names and as lookup keys in UpdateToolbarNewMenu, so a new entry
    // needs a line there too; without one it stays disabled.
    for (const auto &[key, text] : {std::pair{"NewProgram", "New Training Program..."},
                                    {"NewSport", "New Sport..."},
                                    {"NewCard", "New Report Template..."},
                                    {"NewLogGroup", "New Log Group..."},
                                    {"NewLogTemplate", "New Log Template..."},
                                    {"NewRankingGroup", "New Ranking Group..."},
                                    {"NewRankingTemplate", "New Ranking Template..."},
                                    {"NewTeam", "New Team..."},
                                    {"NewAthlete", "New Athlete..."}}) {
        QAction *item = newMenu->addAction(QLatin1String(text));
        item->setObjectName(QLatin1String(key));
        item->setEnabled(false);
        m_toolbarNewItems.insert(QLatin1String(key), item);
    }
    auto *newButton = new QToolButton(m_tlbMain);
    newButton->setObjectName(QStringLiteral("New"));
    newButton->setText(QStringLiteral("New"));
    newButton->setMenu(newMenu);
    newButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_tlbMain->addWidget(newButton);
    m_tlbMain->addSeparator();
    m_tlbMain->addAction(QStringLiteral("Copy"))->setObjectName(QStringLiteral("Copy"));
    // The toolbar is kept current but not shown.
    m_tlbMain->hide();
}

void frmMain::UpdateToolbarNewMenu()
{
    const GlobalState &g = Global();
    const bool sport = g.CurrentSport != nullptr;
    // An entry is enabled when the thing it would be created under is selected: a sport needs a
    // program, an athlete needs a team. A new program needs nothing and is available in any state.
    const QMap<QString, bool> enabled = {
        {QStringLiteral("NewProgram"), true},
        {QStringLiteral("NewSport"), g.CurrentProgram != nullptr},
        {QStringLiteral("NewCard"), sport},
        {QStringLiteral("NewLogGroup"), sport},
        {QStringLiteral("NewLogTemplate"), g.CurrentLog != nullptr},
        {QStringLiteral("NewRankingGroup"), sport},
        {QStringLiteral("NewRankingTemplate"), g.CurrentRanking != nullptr},
        {QStringLiteral("NewTeam"), sport},
        {QStringLiteral("NewAthlete"), g.CurrentTeam != nullptr}};
    // A stored item whose key is not in the table is disabled.
    for (auto it = m_toolbarNewItems.cbegin(); it != m_toolbarNewItems.cend(); ++it)
        it.value()->setEnabled(enabled.value(it.key(), false));
    // Runs with each node view, so a File menu that was hidden comes back at the next selection.
    if (auto *file = menuBar()->findChild<QMenu *>(QStringLiteral("mnuFile")))
        file->menuAction()->setVisible(true);
}
