#pragma once

#include "files/FileSession.h"
#include "files/FileSessionWindow.h"
#include "files/ui/DialogLoginGate.h"
#include "mainwindow/MessageBoxPrompter.h"
#include "mainwindow/TreeWidgetSink.h"
#include "schema/ui/DialogConversionConsent.h"

#include <QMainWindow>

class QAction;
class QMenu;
class QSplitter;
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

    // The start-up: splash, shared tables, recent files, and the last file used
    // or the default file. Called once before the window is shown.
    void startUp();

    // File > Open Existing File: asks for the file in the file dialog.
    void OpenDatabaseFile();
    // Opens a file by path (recent files, start-up).
    void OpenDatabaseFile(const QString &FileName);

    FileSession &session() { return m_session; }
    QTreeWidget *tvwPI() const { return m_tvwPI; }

private:
    void createMenus();
    void refreshRecentFiles();
    void openRecentFile(int index);
    void showAbout();

    // FileSessionWindow
    void clearMainWindow() override;
    void showOpenedFile() override;
    void fileOpened() override;
    void loggedOut() override;

    MessageBoxPrompter m_prompter;
    DialogConversionConsent m_consent;
    DialogLoginGate m_login;
    FileSession m_session;
    QTreeWidget *m_tvwPI;
    QWidget *m_detailPane;
    QSplitter *m_splitter;
    TreeWidgetSink m_tree;
    QList<QAction *> m_mnuFileRecent; // 0 "List is empty", 1 to 5 the entries
    QAction *m_mnuLoggedIn = nullptr;
    QAction *m_mnuLogOut = nullptr;
};
