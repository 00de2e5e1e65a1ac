#include "mainwindow/frmMain.h"

#include "common/GlobalState.h"
#include "files/MainWindowCaption.h"
#include "files/RecentFiles.h"
#include "files/Startup.h"
#include "files/ui/frmSplash.h"

#include <QAction>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenuBar>
#include <QSplitter>
#include <QTreeWidget>

namespace {

const QString RootKey = QStringLiteral("RR1");

} // namespace

frmMain::frmMain(QWidget *parent)
    : QMainWindow(parent), m_prompter(this), m_consent(this), m_login(this),
      m_session(m_consent, m_login, *this), m_tvwPI(new QTreeWidget), m_detailPane(new QWidget),
      m_splitter(new QSplitter(Qt::Horizontal, this)), m_tree(*m_tvwPI)
{
    setObjectName(QStringLiteral("frmMain"));
    Global().setPrompter(&m_prompter);
    Global().setTree(&m_tree);

    m_tvwPI->setObjectName(QStringLiteral("tvwPI"));
    m_tvwPI->setHeaderHidden(true);
    m_tvwPI->setColumnCount(1);
    m_detailPane->setObjectName(QStringLiteral("DetailPane"));
    m_splitter->addWidget(m_tvwPI);
    m_splitter->addWidget(m_detailPane);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({260, 760});
    setCentralWidget(m_splitter);

    createMenus();
    setWindowTitle(MainWindowCaption());
    resize(1024, 700);
}

frmMain::~frmMain()
{
    Global().setTree(nullptr);
    Global().setPrompter(nullptr);
}

void frmMain::createMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    // The file commands that later parts of the program bring are shown, not yet offered.
    for (const char *caption :
         {"&Create New File...", "&Open Existing File...", "&Save Current File As...",
          "&Backup Current File...", "-", "Change Password...", "-", "Printer Set&up...", "-"}) {
        if (qstrcmp(caption, "-") == 0) {
            file->addSeparator();
            continue;
        }
        QAction *action = file->addAction(QString::fromLatin1(caption));
        if (qstrcmp(caption, "&Open Existing File...") == 0)
            connect(action, &QAction::triggered, this, [this] { OpenDatabaseFile(); });
        else
            action->setEnabled(false);
    }
    QMenu *recent = file->addMenu(QStringLiteral("Recent Files"));
    recent->setObjectName(QStringLiteral("mnuFileRecent"));
    for (int i = 0; i <= 5; ++i) {
        QAction *action = recent->addAction(i == 0 ? QStringLiteral("List is empty") : QString());
        action->setObjectName(QStringLiteral("mnuFileRecent") + QString::number(i));
        connect(action, &QAction::triggered, this, [this, i] { openRecentFile(i); });
        m_mnuFileRecent.append(action);
    }
    file->addSeparator();
    connect(file->addAction(QStringLiteral("E&xit")), &QAction::triggered, this, &QWidget::close);

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    connect(help->addAction(QStringLiteral("&About...")), &QAction::triggered, this,
            &frmMain::showAbout);

    m_mnuLoggedIn = menuBar()->addAction(QString());
    m_mnuLoggedIn->setObjectName(QStringLiteral("mnuLoggedIn"));
    m_mnuLogOut = menuBar()->addAction(QStringLiteral("Log Out"));
    m_mnuLogOut->setObjectName(QStringLiteral("mnuLogOut"));
    m_mnuLogOut->setEnabled(false);
    m_mnuLogOut->setVisible(false);
    refreshRecentFiles();
}

void frmMain::startUp()
{
    frmSplash splash(frmSplash::Mode::Loading, this);
    splash.showLoading();
    FillSharedTables();
    LoadRecentFiles();
    refreshRecentFiles();
    const QString path = FileToOpenAtStartup();
    splash.close();
    if (path.isEmpty())
        return;
    Global().CurrentFilePath = path;
    OpenDatabaseFile(path);
}

void frmMain::OpenDatabaseFile()
{
    QFileDialog dialog(this, QStringLiteral("Open Existing File"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(
        {QStringLiteral("Vantrel Database (*.mdb)"), QStringLiteral("All Files (*)")});
    dialog.setDefaultSuffix(QStringLiteral("mdb"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    m_session.OpenDatabaseFile(dialog.selectedFiles().constFirst(), true);
}

void frmMain::OpenDatabaseFile(const QString &FileName)
{
    m_session.OpenDatabaseFile(FileName);
}

void frmMain::openRecentFile(int index)
{
    const QStringList &recent = Global().RecentFiles;
    if (index >= 1 && index <= recent.size())
        OpenDatabaseFile(QString(recent.at(index - 1)));
}

void frmMain::refreshRecentFiles()
{
    const QStringList &recent = Global().RecentFiles;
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

void frmMain::clearMainWindow()
{
    m_tree.clear();
    m_detailPane->hide();
    setWindowTitle(MainWindowCaption());
    m_mnuLoggedIn->setText(QString());
    m_mnuLogOut->setVisible(false);
}

void frmMain::showOpenedFile()
{
    const GlobalState &g = Global();
    setWindowTitle(MainWindowCaption(g.CurrentFilePath));
    m_mnuLoggedIn->setText(LoggedInCaption(g.UserID, g.AccessLevel));
    m_mnuLoggedIn->setVisible(true);
    m_mnuLogOut->setVisible(true);
    m_tree.addNode(RootKey, QString(), QStringLiteral("Vantrel"), QStringLiteral("1"));
    m_tree.item(RootKey)->setExpanded(true);
}

void frmMain::fileOpened()
{
    if (QTreeWidgetItem *root = m_tree.item(RootKey))
        m_tvwPI->setCurrentItem(root);
    m_detailPane->show();
    refreshRecentFiles();
}

void frmMain::loggedOut() {}
