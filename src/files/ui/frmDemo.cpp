/*
 * Plays animated GIFs from the application's resources, chosen from a fixed table of topics. The
 * first showEvent widens the window and fills the list if asked to, then loads and plays a demo
 * set beforehand. Later choices go through chooseTopic, which turns an item number into a path and
 * has loadDemo replace the movie. The movie's own signals then move the progress bar and reset the
 * buttons, while play and pause act on whatever movie is loaded.
 */
#include "files/ui/frmDemo.h"

#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "common/ui/ReturnKey.h"
#include "common/ui/Twips.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>

namespace {

QRect twipsRect(int left, int top, int width, int height)
{
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

// One row of the list. The item number ties the row to its animation, whose file is baseName with
// ".gif" added; headings have an empty baseName.
struct Topic
{
    int blanks;
    const char *text;
    int item; // 0: a chapter heading
    const char *baseName;
};

// The topics, grouped into chapters by indentation.
const Topic Topics[] = {
    {0, "Overview", 1, "overview"},
    {0, "Using Vantrel", 2, "usingvl"},
    {0, "Vantrel Interface", 3, "interface"},
    {2, "Tutorial", 0, ""},
    {4, "Adding Programs, Sports and Templates", 0, ""},
    {6, "Adding Training Programs", 4, "newprogram"},
    {6, "Adding Sports", 5, "newsport"},
    {6, "Adding Positions", 6, "newposition"},
    {6, "Adding Log Groups", 7, "newloggroup"},
    {6, "Adding Log Templates", 8, "newlogtemp"},
    {6, "Adding Ranking Groups", 9, "newrankinggroup"},
    {6, "Adding Ranking Templates", 10, "newrankingtemp"},
    {6, "Adding Report Templates", 11, "newcardtemp"},
    {4, "Adding Teams and Athletes", 0, ""},
    {6, "Adding Teams", 12, "newteam"},
    {6, "Adding Athletes", 13, "newathlete"},
    {4, "Assigning Groups and Templates to Teams", 0, ""},
    {6, "Assigning Log Groups", 14, "assignlog"},
    {6, "Assigning Ranking Groups", 15, "assignranking"},
    {6, "Assigning Report Templates", 16, "assigncard"},
    {4, "Putting Vantrel to Work", 0, ""},
    {6, "Logging Your Data", 17, "loggingdata"},
    {6, "Creating Log Graphs", 18, "loggraphs"},
    {6, "Ranking Your Athletes", 19, "rankingathletes"},
    {6, "Working with the Reports", 20, "workingcards"},
    {6, "Data Flow Review", 21, "dataflow"},
    {6, "Managing Individual Athletes", 22, "indathletes"},
    {4, "Tools", 0, ""},
    {6, "Printer Selection", 23, "printers"},
    {6, "File Operations", 0, ""},
    {8, "Creating a New Database", 24, "newdb"},
    {8, "Opening an Existing Database", 25, "opendb"},
    {8, "Saving a Copy of Your Database", 26, "savedb"},
    {8, "Backing up Your Database", 27, "backupdb"},
    {6, "File Maintenance", 0, ""},
    {8, "Compacting a Database File", 28, "compactdb"},
    {8, "Repairing a Database File", 29, "repairdb"},
};

QString problemText(const QString &path)
{
    return QStringLiteral("Problem reading demo file \r\n\r\n") + path;
}

} // namespace

frmDemo::frmDemo(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmDemo"));
    setWindowTitle(QStringLiteral("Vantrel Animated Demos"));

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Picture"));
    m_picture->setGeometry(twipsRect(60, 60, 8040, 5760));
    m_picture->setAlignment(Qt::AlignCenter);
    m_prgDemo = new QProgressBar(this);
    m_prgDemo->setObjectName(QStringLiteral("prgDemo"));
    m_prgDemo->setGeometry(twipsRect(60, 5880, 7995, 105));
    m_prgDemo->setTextVisible(false);
    m_prgDemo->setRange(0, 100);
    m_prgDemo->setValue(0);
    m_cmdPlay = new QPushButton(QStringLiteral("Play"), this);
    m_cmdPlay->setObjectName(QStringLiteral("cmdPlay"));
    m_cmdPlay->setGeometry(twipsRect(2610, 6090, 1155, 345));
    m_cmdPause = new QPushButton(QStringLiteral("Pause"), this);
    m_cmdPause->setObjectName(QStringLiteral("cmdPause"));
    m_cmdPause->setGeometry(twipsRect(3960, 6090, 1155, 345));
    auto *cmdExit = new QPushButton(QStringLiteral("Exit Demo"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setGeometry(twipsRect(6870, 6090, 1155, 345));
    auto *heading = new QLabel(QStringLiteral("Available Demos"), this);
    heading->setGeometry(twipsRect(8190, 60, 3405, 255));
    m_lstDemos = new QListWidget(this);
    m_lstDemos->setObjectName(QStringLiteral("lstDemos"));
    m_lstDemos->setGeometry(twipsRect(8160, 270, 3435, 5715));

    connect(m_cmdPlay, &QPushButton::clicked, this, &frmDemo::play);
    connect(m_cmdPause, &QPushButton::clicked, this, &frmDemo::pause);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject); // Esc too
    connect(m_lstDemos, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { chooseTopic(item, false); });
    // The first press of a double click also arrives as a plain click, so the topic is loaded
    // without playing and then loaded again to play.
    connect(m_lstDemos, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { chooseTopic(item, true); });
    // The list starts at 8160 twips, so at this width it is all but cut off. showEvent widens the
    // window to 11760, enough for the list's right edge at 11595.
    setFixedSize(TwipsToPixels(8220), TwipsToPixels(6900));
    ReturnPressesOnlyTheDefault(*this);
}

QString frmDemo::demoFolder()
{
    return QStringLiteral(":/demo/");
}

// Item 4 gives "newprogram.gif"; an unknown number gives an empty string. The test for item > 0 is
// needed because headings carry 0 and would otherwise match with a bare ".gif".
QString frmDemo::DemoFileName(int item)
{
    for (const Topic &topic : Topics) {
        if (topic.item == item && item > 0)
            return QLatin1String(topic.baseName) + QStringLiteral(".gif");
    }
    return {};
}

void frmDemo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Showing the window again after hiding it also comes through here; the flag keeps the list,
    // the size and the current demo from being set up twice.
    if (m_opened)
        return;
    m_opened = true;
    m_cmdPlay->setEnabled(true);
    m_cmdPause->setEnabled(false);
    if (m_showDemoList) {
        // Only the width changes; the constructor's height is kept.
        setFixedSize(TwipsToPixels(11760), height());
        FillDemoList();
    }
    if (m_demoPathFileName.isEmpty())
        return;
    // Loading comes first because it fits the bar's range to the movie, and play() needs the movie
    // in place.
    loadDemo(true);
    m_prgDemo->setValue(1);
    play();
}

void frmDemo::FillDemoList()
{
    m_lstDemos->clear();
    for (const Topic &topic : Topics) {
        auto *item = new QListWidgetItem(
            QString(topic.blanks, QLatin1Char(' ')) + QLatin1String(topic.text), m_lstDemos);
        // Keeps the number with the row, so chooseTopic need not work it out from the indented
        // text.
        item->setData(Qt::UserRole, topic.item);
    }
}

void frmDemo::chooseTopic(QListWidgetItem *item, bool play)
{
    // Chapter headings carry 0, so clicking one leaves the current demo alone.
    if (!item || item->data(Qt::UserRole).toInt() <= 0)
        return;
    m_demoPathFileName = demoFolder() + DemoFileName(item->data(Qt::UserRole).toInt());
    loadDemo(false);
    m_prgDemo->setValue(play ? 0 : 1);
    if (play)
        this->play();
}

// Drops the old movie before trying the new file, which also ends its signal connections. On
// failure the label shows a text in place of a picture, and askToContinue decides whether the
// message has OK and Cancel or is a plain warning.
void frmDemo::loadDemo(bool askToContinue)
{
    delete m_movie;
    m_movie = nullptr;
    m_picture->clear();
    m_prgDemo->setRange(0, 100);
    if (QFile::exists(m_demoPathFileName)) {
        m_movie = new QMovie(m_demoPathFileName, QByteArray(), this);
        if (m_movie->isValid()) {
            connect(m_movie, &QMovie::frameChanged, this, &frmDemo::AdvanceProgress);
            connect(m_movie, &QMovie::finished, this, &frmDemo::ShowStoppedState);
            // frameCount() is 0 when the format cannot tell its frames, and a range of 0 to 0
            // would turn the bar into a busy indicator. A movie of 40 frames gives 0 to 40, an
            // uncounted one 0 to 1.
            m_prgDemo->setRange(0, qMax(m_movie->frameCount(), 1));
            m_picture->setMovie(m_movie);
            return;
        }
    }
    m_picture->setText(QStringLiteral("No demo available"));
    Prompter &prompter = Global().prompter();
    if (askToContinue)
        prompter.question(QStringLiteral("Demo Viewer"), problemText(m_demoPathFileName),
                          Prompter::Buttons::OkCancel, Prompter::Icon::Warning, Prompter::Ok);
    else
        prompter.warning(QStringLiteral("Demo Viewer"), problemText(m_demoPathFileName));
}

void frmDemo::play()
{
    m_cmdPlay->setEnabled(false);
    m_cmdPause->setEnabled(true);
    // A paused movie goes on from the frame it stopped at; one that has not started or has
    // finished is started.
    if (m_movie)
        m_movie->state() == QMovie::Paused ? m_movie->setPaused(false) : m_movie->start();
}

void frmDemo::pause()
{
    if (m_movie)
        m_movie->setPaused(true);
    // Pausing does not make the movie send finished, so the buttons are reset by hand.
    ShowStoppedState();
}

void frmDemo::AdvanceProgress()
{
    // Runs once for each frame change. QProgressBar ignores a value above its maximum, so with 40
    // frames the bar stays at 40 if the animation loops.
    m_prgDemo->setValue(m_prgDemo->value() + 1);
}

void frmDemo::ShowStoppedState()
{
    m_cmdPlay->setEnabled(true);
    m_cmdPause->setEnabled(false);
}
