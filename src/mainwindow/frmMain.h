#pragma once

#include "common/ReentryGuard.h"
#include "files/FileCommands.h"
#include "files/FileSession.h"
#include "files/FileSessionWindow.h"
#include "files/ui/QtFileDialogs.h"
#include "mainwindow/MessageBoxPrompter.h"
#include "mainwindow/ProgressDialogSink.h"
#include "mainwindow/TreeCommandWindow.h"
#include "mainwindow/TreeController.h"
#include "mainwindow/TreeWidgetSink.h"
#include "schema/ui/DialogConversionConsent.h"
#include "users/ui/DialogLoginGate.h"

#include <QMainWindow>
#include <QMap>

class DetailPanes;
class QAction;
struct ListPaneAction;
class QMenu;
class QSplitter;
class QToolBar;
class QTreeWidget;

// The main window: menu bar, the navigation tree and the detail pane side by
// side. It starts the program (startUp), opens files through its FileSession
// and shows the open file in its caption and the logged-in user on the menu bar.
class frmMain : public QMainWindow, private FileSessionWindow
{
    Q_OBJECT

public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // The start-up: splash, shared tables, the sample names, recent files, and
    // the last file used or the default file. Called once before the window is
    // shown.
    void startUp();
    // Reads the shipped name lists that the athlete dialog's test fill draws from.
    void LoadNames();

    // File > Open Existing File: asks for the file in the file dialog.
    void OpenDatabaseFile();
    // Opens a file by path (recent files, start-up).
    void OpenDatabaseFile(const QString &FileName);

    // File menu: new file, save as, backup copy; Tools menu: file maintenance.
    void CreateNewDatabase() { m_fileCommands.CreateNewDatabase(); }
    void SaveDatabaseAs() { m_fileCommands.SaveDatabaseAs(); }
    void BackupDatabaseToFile() { m_fileCommands.BackupDatabaseToFile(); }
    void ShowFileMaintenance();
    // User and printer commands.
    void ChangePassword();
    void ShowPrinterSetup();
    void ShowUserSettings();
    void LogOut();
    // Opens the current file again, which asks for the log-in.
    void LogIn();
    // Tools menu: the user's display options.
    void ShowUserOptions();

    // Puts the user's font sizes and legend switch into effect.
    void ApplyUserPreferences();
    // Copies what the detail pane shows to the clipboard, by the node kind.
    void CopyReportToClipboard();
    // Keeps the toolbar's New items in step with the current objects.
    void UpdateToolbarNewMenu();
    // Shows the selected node's view in the detail pane. A request while a
    // view is being built waits until it is done, then shows the node then
    // selected.
    void ProcessSelectedNode();
    // Fills the QuickView's athlete filter anew for the current sport.
    void RefillAthleteFilter();
    // Tools > Reset Panes: the navigation pane 5000 twips wide.
    void ResetPanes();

    FileSession &session() { return m_session; }
    FileCommands &fileCommands() { return m_fileCommands; }
    QTreeWidget *tvwPI() const { return m_tvwPI; }
    TreeController &tree() { return *m_treeController; }
    DetailPanes &detailPanes() const { return *m_detailPane; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createMenus();
    void CreateToolbarButtons();
    void showDemos();
    void refreshRecentFiles();
    void openRecentFile(int index);
    void showAbout();
    // The logged-in user on the menu bar, with Log Out; or "Not logged in"
    // with Log In while a file is named.
    void showLogin();
    void showNodeView();
    // Runs what a button or double-click of the group list pane chose.
    void runListPaneAction(const ListPaneAction &action);

    // FileSessionWindow
    void clearMainWindow() override;
    void showOpenedFile() override;
    void fileOpened() override;
    void loggedOut() override;
    void accessChanged() override;
    void startedAfresh() override;

    MessageBoxPrompter m_prompter;
    ProgressDialogSink m_progress;
    DialogConversionConsent m_consent;
    DialogLoginGate m_login;
    FileSession m_session;
    QtFileDialogs m_dialogs;
    FileCommands m_fileCommands;
    QTreeWidget *m_tvwPI;
    DetailPanes *m_detailPane;
    QSplitter *m_splitter;
    TreeWidgetSink m_tree;
    TreeController *m_treeController = nullptr;
    std::unique_ptr<TreeCommandWindow> m_commandWindow; // the tree as the tree commands see it
    ReentryGuard m_dispatch;
    QList<QAction *> m_mnuFileRecent; // 0 "List is empty", 1 to 5 the entries
    QAction *m_mnuLoggedIn = nullptr;
    QAction *m_mnuLogOut = nullptr;
    QAction *m_mnuLogIn = nullptr;
    QToolBar *m_tlbMain = nullptr;
    // The toolbar's New items by key ("NewProgram", "NewSport", ...).
    QMap<QString, QAction *> m_toolbarNewItems;
};
