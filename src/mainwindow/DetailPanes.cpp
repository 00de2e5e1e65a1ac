/*
 * Holds the detail frames as pages of one stack, of which a single page is visible at a time. The
 * constructor builds every frame once, and later calls only switch pages and adjust controls.
 * Controls are found by object name rather than through members, so the names given during
 * building are what the lookups depend on. An empty page stands in when no frame is shown, and
 * going back to it also hides the optional controls.
 */
#include "mainwindow/DetailPanes.h"

#include "common/GlobalState.h"
#include "common/ui/RowScrollArea.h"
#include "common/ui/Twips.h"
#include "reports/ui/CardFrame.h"
#include "reports/ui/WorkoutFrame.h"
#include "views/PaneButtonAccess.h"
#include "views/ViewGrid.h"
#include "views/ui/AthleteFrame.h"
#include "views/ui/ColourLegend.h"
#include "views/ui/ListPane.h"
#include "views/ui/LogTemplateFrame.h"
#include "views/ui/RankingTemplateFrame.h"
#include "views/ui/ViewGridView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Describes one grid column; a null header gives an empty heading.
struct Column
{
    int width; // twips; 0 hides the column
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    const char *header = nullptr;
};

// A grid of a frame that its view fills later: its heading row as designed.
ViewGridView *designedGrid(const char *name, const QList<Column> &columns, QWidget *parent,
                           int rows = 1)
{
    ViewGrid contents;
    // With the default of one row the grid holds nothing but its heading row until a view fills
    // it.
    contents.reset(rows, int(columns.size()), 1, 0);
    for (int c = 0; c < columns.size(); ++c) {
        const Column &column = columns.at(c);
        contents.setColumnWidth(c, column.width);
        contents.setColumnAlignment(c, column.alignment);
        contents.setText(0, c, QLatin1String(column.header ? column.header : ""));
    }
    auto *view = new ViewGridView(parent);
    view->setObjectName(QLatin1String(name));
    view->setGrid(contents);
    return view;
}

QPushButton *button(const char *name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // In a dialog, Return can press an auto-default button; switching that off keeps these buttons
    // to explicit use.
    b->setAutoDefault(false);
    b->setMinimumWidth(TwipsToPixels(1455));
    return b;
}

// The buttons along the bottom of a frame, kept at its right edge.
QHBoxLayout *bottomButtons(const QList<std::pair<const char *, const char *>> &buttons,
                           QWidget *parent)
{
    auto *row = new QHBoxLayout;
    // The stretch comes first and takes the spare width, which pushes the buttons to the right.
    row->addStretch();
    for (const auto &[name, text] : buttons)
        row->addWidget(button(name, QLatin1String(text), parent));
    return row;
}

QCheckBox *check(const char *name, const char *text, QWidget *parent, bool checked = false)
{
    auto *box = new QCheckBox(QLatin1String(text), parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(checked);
    return box;
}

} // namespace

// The empty page is created with the stack as its parent, so m_stack has to be declared before
// m_empty in the class: members are initialised in the order of declaration.
DetailPanes::DetailPanes(QWidget *parent)
    : QWidget(parent), m_stack(new QStackedWidget(this)), m_empty(new QWidget(m_stack))
{
    setObjectName(QStringLiteral("pctDetail"));
    auto *layout = new QVBoxLayout(this);
    // The shown frame stands at left 30, top 15 and leaves 350 twips at the right.
    layout->setContentsMargins(TwipsToPixels(30), TwipsToPixels(15), TwipsToPixels(350), 0);
    layout->addWidget(m_stack);
    m_stack->addWidget(m_empty);
    // Building must come before hiding, because hideFrames() looks the controls up by name and
    // passes over those it can't find.
    InitializeDetailPanes();
    hideFrames();
}

// Enters the frame both in the stack, which displays and owns it, and in the list that frame()
// searches. A frame put only in the stack could be shown but not found by name.
void DetailPanes::addFrame(QGroupBox *frame)
{
    m_stack->addWidget(frame);
    m_frames.append(frame);
}

QGroupBox *DetailPanes::addFrame(const char *name, const QString &caption)
{
    auto *frame = new QGroupBox(caption, m_stack);
    frame->setObjectName(QLatin1String(name));
    addFrame(frame);
    return frame;
}

// Names are compared exactly, the first match wins, and an unknown name gives null.
QGroupBox *DetailPanes::frame(const QString &name) const
{
    for (QGroupBox *frame : m_frames) {
        if (frame->objectName() == name)
            return frame;
    }
    return nullptr;
}

QGroupBox *DetailPanes::shownFrame() const
{
    // The empty page is a plain QWidget, so the cast gives null while no frame is shown.
    return qobject_cast<QGroupBox *>(m_stack->currentWidget());
}

// The frame must already be a page of the stack. The signal goes out after the switch, so a
// receiver that calls shownFrame() gets the new frame; it is also sent when that frame was already
// showing.
void DetailPanes::showFrame(QGroupBox &frame)
{
    m_stack->setCurrentWidget(&frame);
    Q_EMIT frameShown(&frame);
}

void DetailPanes::hideFrames()
{
    // Hiding the controls explicitly makes them stay hidden when their frame is shown again, until
    // something shows each one it needs.
    m_stack->setCurrentWidget(m_empty);
    for (const char *name :
         {"cboLogViewOptions", "cboAthleteViewOptions", "cmdEditLogEntries", "cmdMoveLogData",
          "chkShowRankingDetail", "chkShowRankingFormulas", "chkShowTeamRankings",
          "chkShowPositionRankings", "chkShowScore", "vsvQuickGraph", "chkShowQuickGraph",
          "chkTeamAverageQV", "chkPositionAverageQV", "chkShowDataValues", "vspCard", "vsvCards",
          "fraWorkoutControls", "fraCardControls"})
        if (auto *control = findChild<QWidget *>(QLatin1String(name)))
            control->hide();
}

void DetailPanes::enableButtons(int accessLevel)
{
    // Buttons in different frames may share a name, so findChildren() is used to reach each button
    // that carries it.
    for (const QString &name : PaneButtonAccess::Buttons())
        for (QPushButton *button : findChildren<QPushButton *>(name))
            button->setEnabled(PaneButtonAccess::IsEnabled(name, accessLevel));
}

ViewGridView *DetailPanes::grid(const QString &name) const
{
    return findChild<ViewGridView *>(name);
}

QComboBox &DetailPanes::athleteFilter() const
{
    // Dereferenced without a test: the combo box is made in InitializeDetailPanes() and must keep
    // this object name.
    return *findChild<QComboBox *>(QStringLiteral("cboAthleteViewOptions"));
}

void DetailPanes::showZooms()
{
    const GlobalState &g = Global();
    // Pairs each label's object name with its zoom, held as a whole percentage: 75 is shown as
    // "75%".
    const std::pair<const char *, int> zooms[] = {{"lblCardZoom", g.CardZoom},
                                                  {"lblWorkoutZoom", g.WorkoutZoom},
                                                  {"lblAthleteZoom", g.AthleteZoom}};
    for (const auto &[name, zoom] : zooms)
        if (auto *label = findChild<QLabel *>(QLatin1String(name)))
            label->setText(QString::number(zoom) + QLatin1Char('%'));
}

void DetailPanes::InitializeDetailPanes()
{
    // Two columns, 1100 and 1600 twips wide, with empty headings.
    const QList<Column> quickView = {{1100}, {1600}};

    m_listPane = new ListPane(m_stack);
    addFrame(m_listPane);

    // Frames that are classes of their own must set their object name themselves, as this overload
    // of addFrame() doesn't.
    addFrame(new WorkoutFrame(m_stack));

    addFrame(new LogTemplateFrame(m_stack));
    addFrame(new RankingTemplateFrame(m_stack));

    addFrame(new AthleteFrame(m_stack));

    QGroupBox *quick = addFrame("fraQuickView", QStringLiteral("QuickView"));
    auto *box = new QVBoxLayout(quick);
    // The row of view options asks for no width of its own: a QuickView
    // takes the room the detail pane has and never narrows the tree; in a
    // narrow pane the options keep their whole captions and scroll sideways.
    auto *optionRow = new QWidget(quick);
    auto *options = new QHBoxLayout(optionRow);
    options->setContentsMargins(0, 0, 0, 0);
    // The last value is the state the box starts in: the two rank options and the score are on,
    // the others off.
    for (const auto &[name, text, checked] :
         {std::tuple{"chkShowTeamRankings", "Show Team Rank", true},
          {"chkShowPositionRankings", "Show Position Rank", true},
          {"chkShowScore", "Show Score", true},
          {"chkShowRankingDetail", "Show Detail", false},
          {"chkShowRankingFormulas", "Show Formulas", false},
          {"chkTeamAverageQV", "Team Avg.", false},
          {"chkPositionAverageQV", "Position Avg.", false},
          {"chkShowDataValues", "Show Values", false},
          {"chkShowQuickGraph", "Show Graphs", false}})
        options->addWidget(check(name, text, quick, checked));
    // Must follow the loop that creates the box, since the result of the lookup is used without a
    // test.
    findChild<QCheckBox *>(QStringLiteral("chkShowRankingFormulas"))->setEnabled(false);
    options->addStretch();
    // Both boxes are left without entries here; the second is the one athleteFilter() returns.
    for (const char *name : {"cboLogViewOptions", "cboAthleteViewOptions"}) {
        auto *choice = new QComboBox(quick);
        choice->setObjectName(QLatin1String(name));
        options->addWidget(choice);
    }
    auto *optionScroller = new RowScrollArea(optionRow, quick);
    optionScroller->setObjectName(QStringLiteral("scrQuickViewOptions"));
    box->addWidget(optionScroller);
    // Grid and graph area have the same stretch of 1, so they share the spare height when both are
    // visible. While the graph area is hidden, the grid gets all of it.
    box->addWidget(designedGrid("flxQuickView", quickView, quick), 1);
    auto *quickGraph = new QScrollArea(quick);
    quickGraph->setObjectName(QStringLiteral("vsvQuickGraph"));
    box->addWidget(quickGraph, 1);
    box->addLayout(ColourLegend(QStringLiteral("lblQuickViewLegend"), 0, quick));
    box->addLayout(bottomButtons({{"cmdMoveLogData", "Move Log Data..."},
                                  {"cmdEditLogEntries", "Edit Log Entries..."},
                                  {"cmdPrintQuickView", "Print"}},
                                 quick));

    addFrame(new CardFrame(m_stack));
}
