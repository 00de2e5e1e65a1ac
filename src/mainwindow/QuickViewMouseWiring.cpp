/*
 * Turns presses, double-clicks and option changes on the frame into selection updates for log
 * grids, a sort for ranking grids, and tree commands or log data entry for double-clicked cells. A
 * Wiring object holds the press clock and the sort direction, and its handlers read the current
 * node from Global() at each event, so showing another node needs no new connections. The handler
 * on the athlete filter expects the view to be rebuilt already; Qt runs slots in the order they
 * were connected, so QuickViewOptionsWiring::connect has to run before connect here.
 */
#include "mainwindow/QuickViewMouseWiring.h"

#include "common/AccessCheck.h"
#include "common/GlobalState.h"
#include "common/NodeKey.h"
#include "logentry/LogDataSource.h"
#include "logentry/ui/frmEditLogData.h"
#include "mainwindow/DetailPanes.h"
#include "mainwindow/QuickGraphMenu.h"
#include "mainwindow/TreeController.h"
#include "platform/ui/LineGraphWidget.h"
#include "views/HighlightRegistry.h"
#include "views/QuickViewMouse.h"
#include "views/TeamLogQuickView.h"
#include "views/ui/QuickViewSelectionHook.h"
#include "views/ui/TeamLogQuickViewFrame.h"
#include "views/ui/ViewGridHighlight.h"
#include "views/ui/ViewGridView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>

namespace QuickViewMouseWiring {

namespace {

bool logView(int nodeType)
{
    return nodeType == NodeType::TeamLogGroup || nodeType == NodeType::TeamLogsFolder;
}

bool rankingView(int nodeType)
{
    return nodeType == NodeType::TeamRankingGroup || nodeType == NodeType::TeamRankingsFolder;
}

// The grid's modifier keys as the selection counts them.
int shiftState(Qt::KeyboardModifiers keys)
{
    // The values add up, so Shift with Alt gives 1 + 4 = 5 and all three keys give 7.
    return (keys & Qt::ShiftModifier ? 1 : 0) + (keys & Qt::ControlModifier ? 2 : 0) +
           (keys & Qt::AltModifier ? 4 : 0);
}

int buttonNumber(Qt::MouseButton button)
{
    // Numbers are 1, 2 and 4 for left, right and middle; a button other than right or middle
    // counts as left.
    return button == Qt::RightButton ? 2 : button == Qt::MiddleButton ? 4 : 1;
}

// Builds a click with only its cell set; the other fields keep their defaults unless the caller
// fills them in, as pressed() does with button and shift.
QuickViewClick clickAt(int row, int column, int fixedRows)
{
    QuickViewClick click;
    click.cell = QuickViewClick::Cell{row, column, fixedRows};
    return click;
}

void hideGraphs(QGroupBox &frame)
{
    // The graphs are hidden, not deleted, and without a graph area nothing happens.
    if (QWidget *area = frame.findChild<QWidget *>(QStringLiteral("vsvQuickGraph")))
        for (LineGraphWidget *graph : area->findChildren<LineGraphWidget *>())
            graph->hide();
}

// What the mouse on the grid keeps between presses.
struct MouseState
{
    QuickViewMouse::PressTiming timing;
    // Runs from the Wiring constructor on and is not restarted, so the times given to the press
    // timing only grow.
    QElapsedTimer clock;
    // Set by each left or right press, also outside ranking views, and read only when a sort row
    // is pressed.
    bool rankingDescending = false;
};

// Holds references only, so the panes, tree, parent, frame and grid must outlive its handlers. The
// connections use the frame as context object and end with it.
class Wiring
{
public:
    Wiring(DetailPanes &panes, TreeController &tree, QWidget &parent, QGroupBox &frame,
           ViewGridView &grid)
        : m_panes(panes), m_tree(tree), m_parent(parent), m_frame(frame), m_grid(grid),
          m_hook(QuickViewSelectionHook::of(frame))
    {
        m_mouse.clock.start();
    }

    void connect();

private:
    void pressed(int row, int column, Qt::MouseButton button, Qt::KeyboardModifiers keys);
    void doubleClicked(int row, int column);
    void editLogData(int row, int column, const QuickViewMouse::DrillDown &cell);
    void showGraphsClicked(bool checked);
    void viewRebuilt();
    QString toolTip(int row, int column) const;

    DetailPanes &m_panes;
    TreeController &m_tree;
    QWidget &m_parent;
    QGroupBox &m_frame;
    ViewGridView &m_grid;
    // Obtained with the same of() call on the frame as in QuickViewSelectionWiring, whose handler
    // there does the selecting and painting.
    QuickViewSelectionHook &m_hook;
    MouseState m_mouse;
};

void Wiring::connect()
{
    Wiring *self = this;
    QObject::connect(
        &m_grid, &ViewGridView::cellPressed, &m_frame,
        [self](int row, int column, Qt::MouseButton button, Qt::KeyboardModifiers keys) {
            self->pressed(row, column, button, keys);
        });
    QObject::connect(&m_grid, &ViewGridView::cellDoubleClicked, &m_frame,
                     [self](int row, int column) { self->doubleClicked(row, column); });
    m_grid.setToolTipSource([self](int row, int column) { return self->toolTip(row, column); });

    TeamLogQuickViewFrame::prepare(m_frame);
    if (auto *views = m_frame.findChild<QComboBox *>(QStringLiteral("cboLogViewOptions")))
        QObject::connect(views, &QComboBox::currentIndexChanged, &m_frame, [self] {
            // SelectNode comes first because viewRebuilt() judges the grid by its rows after the
            // rebuild. The key is passed as a copy, so a change to the global during the call
            // cannot alter the argument.
            self->m_tree.SelectNode(QString(Global().CurrentNodeKey));
            self->viewRebuilt();
        });
    // The athlete filter rebuilds the view through the options' wiring.
    QObject::connect(&m_panes.athleteFilter(), &QComboBox::currentIndexChanged, &m_frame,
                     [self] { self->viewRebuilt(); });
    // QCheckBox::clicked is sent for the user's clicks and not for setChecked(), so checking a box
    // from code does not come back into these handlers.
    if (auto *show = m_frame.findChild<QCheckBox *>(QStringLiteral("chkShowQuickGraph")))
        QObject::connect(show, &QCheckBox::clicked, &m_frame,
                         [self](bool checked) { self->showGraphsClicked(checked); });
    for (const char *name : {"chkTeamAverageQV", "chkPositionAverageQV", "chkShowDataValues"})
        if (auto *box = m_frame.findChild<QCheckBox *>(QLatin1String(name)))
            QObject::connect(box, &QCheckBox::clicked, &m_frame,
                             [self] { self->m_hook.refresh(); });
    // An update can bring new graphs into the area, so the popup is offered after each one; graphs
    // that already have theirs are left alone.
    QObject::connect(&m_hook, &QuickViewSelectionHook::updated, &m_frame, [self] {
        if (QWidget *area = self->m_frame.findChild<QWidget *>(QStringLiteral("vsvQuickGraph")))
            QuickGraphMenu::offerOn(*area);
    });
}

void Wiring::pressed(int row, int column, Qt::MouseButton button, Qt::KeyboardModifiers keys)
{
    if (button == Qt::LeftButton)
        m_mouse.rankingDescending = false;
    else if (button == Qt::RightButton)
        m_mouse.rankingDescending = true;
    const int nodeType = Global().CurrentNodeType;
    // Ranking views end in this branch, so their presses reach neither the press timing nor the
    // selection hook.
    if (rankingView(nodeType)) {
        const bool sortButton = button == Qt::LeftButton || button == Qt::RightButton;
        if (sortButton && row == QuickViewMouse::rankingSortRow(nodeType)) {
            // The sort works on a copy, which updateGrid then hands back to the view in one step.
            ViewGrid sorted = m_grid.grid();
            QuickViewMouse::sortRankingGrid(sorted, column, m_mouse.rankingDescending);
            m_grid.updateGrid(sorted);
        }
        return;
    }
    if (!logView(nodeType))
        return;
    switch (m_mouse.timing.press(m_mouse.clock.elapsed())) {
    case QuickViewMouse::PressTiming::Press::Ignored:
        return;
    case QuickViewMouse::PressTiming::Press::AcceptedAfterPause:
        // Must come before m_hook.update() below, which would otherwise still find the cell of the
        // earlier selection in the state.
        m_hook.state().forgetLastCell();
        break;
    case QuickViewMouse::PressTiming::Press::Accepted:
        break;
    }
    QuickViewClick click = clickAt(row, column, m_grid.grid().fixedRows());
    click.button = buttonNumber(button);
    click.shift = shiftState(keys);
    m_hook.update(click);
}

QString Wiring::toolTip(int row, int column) const
{
    const GlobalState &g = Global();
    if (!g.DetailTooltipsActive)
        return {};
    return QuickViewMouse::toolTip(g.CurrentNodeType, m_grid.grid(), row, column);
}

void Wiring::doubleClicked(int row, int column)
{
    // Stands before the checks, so even a double-click that opens nothing drops the remembered
    // cell.
    m_hook.state().forgetLastCell();
    const GlobalState &g = Global();
    if (!g.CurrentSport)
        return;
    // drillDown needs a sport to dereference, hence the check above. It alone decides from node
    // type and cell what opens; the switch only carries that out.
    const QuickViewMouse::DrillDown cell =
        QuickViewMouse::drillDown(g.CurrentNodeType, *g.CurrentSport, m_grid.grid(), row, column);
    switch (cell.kind) {
    case QuickViewMouse::DrillDown::Editor:
        m_tree.runCommand(cell.command, cell.object);
        break;
    case QuickViewMouse::DrillDown::LogData:
        editLogData(row, column, cell);
        break;
    case QuickViewMouse::DrillDown::EditLogEntries:
        m_tree.runCommand(QStringLiteral("EditLogEntries"));
        break;
    case QuickViewMouse::DrillDown::Nothing:
        break;
    }
}

// Log data entry for the athlete and log template of a cell; after a save
// the view is built anew and the same cell selected again.
void Wiring::editLogData(int row, int column, const QuickViewMouse::DrillDown &cell)
{
    // A refusal returns before any highlight is forgotten, so the cells can still be restored to
    // their former colours.
    if (!CheckAccess(AccessLevels::Edit, false,
                     QStringLiteral("Sorry, you do not have access to this function.")))
        return;
    // The rebuild after the edit paints the cell and its partner afresh; a
    // later restore must not paint their former colours over them.
    GlobalState &g = Global();
    const ViewGridHighlight highlight(m_grid);
    g.HighlightedCells().ForgetHighlightedCell(highlight, row, column);
    g.HighlightedCells().ForgetHighlightedCell(highlight, row, TeamLogQuickView::partnerOf(column));
    const LogDataContext context{g.CurrentNodeType, g.CurrentSport, g.CurrentTeam,
                                 g.CurrentAthlete,  g.CurrentLog,   {}};
    LogDataEditorInputs inputs;
    inputs.AthleteID = cell.athleteID;
    inputs.SkillID = cell.skillID;
    // Only a true result from the dialog rebuilds the view, and only while a node is selected. The
    // steps below run either way, because the cell's highlight was forgotten above.
    if (frmEditLogData::Edit(context, inputs, &m_parent) && !g.CurrentNodeKey.isEmpty())
        m_tree.SelectNode(QString(g.CurrentNodeKey));
    // The rebuilt grid may be shorter: with 6 rows left, row 7 no longer exists and the grid's own
    // current row is taken, while row 5 is kept. A negative row or a column beyond the grid leaves
    // the current cell alone.
    const int currentRow = row < m_grid.grid().rowCount() ? row : m_grid.currentRow();
    if (currentRow >= 0 && column < m_grid.grid().columnCount())
        m_grid.setCurrentCell(currentRow, column);
    QuickViewClick click = clickAt(row, column, m_grid.grid().fixedRows());
    m_hook.update(click);
}

void Wiring::showGraphsClicked(bool checked)
{
    // The area is opened before the hook is updated, since the selection handler asks the frame
    // whether graphs are shown.
    TeamLogQuickViewFrame::setGraphAreaOpen(m_frame, checked);
    if (checked) {
        hideGraphs(m_frame);
        const ViewGrid &grid = m_grid.grid();
        // Picks the first cell past the headings: with 2 fixed rows and 1 fixed column that is row
        // 2, column 1. Both numbers are copied before the update, which may replace the grid's
        // contents, and a grid with headings only selects nothing.
        const int row = grid.fixedRows();
        const int column = grid.fixedColumns();
        if (column < grid.columnCount() && row < grid.rowCount()) {
            QuickViewClick click = clickAt(row, column, row);
            // Marks the click as made by the program, not by the user's mouse.
            click.userClick = false;
            m_hook.update(click);
            m_grid.setCurrentCell(row, column);
        }
    } else {
        // Holds back redrawing until the end of this block, while the highlighted cells get their
        // former colours back.
        const ViewGridView::RedrawSuspended off(m_grid);
        ViewGridHighlight highlight(m_grid);
        Global().HighlightedCells().RestoreHighlightedCells(highlight);
    }
    m_grid.setFocus();
}

// After an option list has rebuilt the view: a grid left without athlete
// rows takes the graphs of the earlier selection away.
void Wiring::viewRebuilt()
{
    if (!logView(Global().CurrentNodeType))
        return;
    const ViewGrid &grid = m_grid.grid();
    // With 2 heading rows and 2 rows in all, no athlete row is left; a third row keeps the graphs.
    if (grid.fixedRows() >= grid.rowCount())
        hideGraphs(m_frame);
}

} // namespace

void connect(DetailPanes &panes, TreeController &tree, QWidget &parent)
{
    QGroupBox *frame = panes.frame(QStringLiteral("fraQuickView"));
    ViewGridView *grid = panes.grid(QStringLiteral("flxQuickView"));
    // Without the frame or the grid nothing is connected, and the caller is not told.
    if (!frame || !grid)
        return;
    // The wiring lives as long as the frame, which holds every connection.
    auto *wiring = new Wiring(panes, tree, parent, *frame, *grid);
    QObject::connect(frame, &QObject::destroyed, [wiring] { delete wiring; });
    wiring->connect();
}

} // namespace QuickViewMouseWiring
