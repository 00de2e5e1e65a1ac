/*
 * Shows the team log in the shared QuickView frame, finding the controls by object name and
 * passing over missing ones. show() settles the lists and the graph area first, since they decide
 * the options and the room left for the grid, then fills the grid and places the current cell. In
 * the all-groups view with graphs on, it ends by sending a click on an athlete row through the
 * frame's QuickViewSelectionHook.
 */
#include "views/ui/TeamLogQuickViewFrame.h"

#include "views/HighlightRegistry.h"
#include "views/ui/QuickViewGridFill.h"
#include "views/ui/QuickViewSelectionHook.h"
#include "views/ui/ViewGridView.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLayout>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// The grid keeps 44 parts of the room above the "Print" button while the
// graph area takes the rest.
constexpr int GridShare = 44;
constexpr int GraphShare = 56;

QComboBox *list(const QGroupBox &frame, const char *name)
{
    return frame.findChild<QComboBox *>(QLatin1String(name));
}

void setVisible(const QGroupBox &frame, const char *name, bool visible)
{
    if (auto *control = frame.findChild<QWidget *>(QLatin1String(name)))
        control->setVisible(visible);
}

// The athlete row the graphs of a view opened with them are drawn for: the
// current row the fill leaves (the team's last athlete) where the grid shows
// it, else the last athlete row the grid shows whole from its top, so that
// the graphs are of an athlete in sight.
int rowInSight(QGroupBox &frame, ViewGridView &grid, int currentRow, int firstAthlete)
{
    // The grid's height as the graph area now splits the frame.
    if (QLayout *layout = frame.layout())
        layout->activate();
    const int bottom = grid.viewport()->height();
    // The last pixel row of the viewport is tested. A result of -1 means that the rows end above
    // it, so the current row is kept.
    const int row = grid.rowAt(bottom - 1);
    if (row < 0 || row >= currentRow)
        return currentRow;
    // With a bottom of 200, a row 12 at position 190 and 20 high ends at 210 and is cut, so row 11
    // is taken. The first athlete row is kept even when cut, as the row above it is a heading.
    const bool cut = grid.rowViewportPosition(row) + grid.rowHeight(row) > bottom;
    return cut && row > firstAthlete ? row - 1 : row;
}

} // namespace

namespace TeamLogQuickViewFrame {

void prepare(QGroupBox &frame)
{
    QComboBox *views = list(frame, "cboLogViewOptions");
    // A list that already has entries is left alone, so show() can call this each time without
    // losing the user's choice.
    if (!views || views->count() > 0)
        return;
    const QSignalBlocker filling(views);
    for (const AthleteFilterItem &item : LogViewOption::items())
        views->addItem(item.text, item.value);
    // Adding the first item to an empty list selects it. Going back to -1 marks the list as not
    // chosen yet, which show() tests.
    views->setCurrentIndex(-1);
}

TeamLogQuickViewOptions options(const QGroupBox &frame)
{
    TeamLogQuickViewOptions o;
    // With no entry chosen the default stands, instead of the 0 that an invalid currentData()
    // would give.
    if (const QComboBox *views = list(frame, "cboLogViewOptions");
        views && views->currentIndex() >= 0)
        o.logView = views->currentData().toInt();
    if (const QComboBox *filter = list(frame, "cboAthleteViewOptions");
        filter && filter->currentIndex() >= 0)
        o.athleteFilter = filter->currentData().toInt();
    return o;
}

bool graphsShown(const QGroupBox &frame)
{
    const auto *box = frame.findChild<QCheckBox *>(QStringLiteral("chkShowQuickGraph"));
    return box && box->isChecked();
}

void setGraphAreaOpen(QGroupBox &frame, bool open)
{
    auto *grid = frame.findChild<ViewGridView *>(QStringLiteral("flxQuickView"));
    auto *area = frame.findChild<QWidget *>(QStringLiteral("vsvQuickGraph"));
    if (auto *layout = qobject_cast<QBoxLayout *>(frame.layout()); layout && grid && area) {
        // The factors share out the room as far as size limits allow: of 500 pixels the grid gets
        // 220 and the graph area 280. A hidden area takes no room, so the same factors serve when
        // it is closed.
        layout->setStretchFactor(grid, GridShare);
        layout->setStretchFactor(area, GraphShare);
    }
    if (area)
        area->setVisible(open);
    for (const char *name : {"chkTeamAverageQV", "chkPositionAverageQV", "chkShowDataValues"})
        setVisible(frame, name, open);
}

void show(QGroupBox &frame, bool allGroups, bool showMoveLogData, const Builder &build)
{
    prepare(frame);
    for (const char *name :
         {"cboLogViewOptions", "cboAthleteViewOptions", "cmdEditLogEntries", "chkShowQuickGraph"})
        setVisible(frame, name, true);
    setVisible(frame, "cmdMoveLogData", allGroups && showMoveLogData);
    if (QComboBox *views = list(frame, "cboLogViewOptions"); views && views->currentIndex() < 0) {
        // The build below reads the new index itself, so no signal is needed.
        const QSignalBlocker choosing(views);
        views->setCurrentIndex(0);
    }
    // Must come before rowInSight(), which measures the grid as this split leaves it.
    setGraphAreaOpen(frame, graphsShown(frame));
    if (auto *print = frame.findChild<QPushButton *>(QStringLiteral("cmdPrintQuickView")))
        print->setText(QStringLiteral("Print"));

    auto *grid = frame.findChild<ViewGridView *>(QStringLiteral("flxQuickView"));
    if (!grid)
        return;
    const ViewGridView::RedrawSuspended off(*grid);
    const TeamLogQuickView view = FillQuickViewGrid(
        frame, *grid, [&] { return build(options(frame), grid->font().pointSizeF()); });
    // An unfilled view has still put its caption and grid in; just the placement, the extents and
    // the graph selection are skipped.
    if (!view.filled)
        return;
    ShowQuickViewPlacement(*grid, view);
    if (allGroups && graphsShown(frame)) {
        const int row = rowInSight(frame, *grid, view.currentRow, view.grid.fixedRows());
        // Keeps the current cell on the row the graphs are drawn for.
        if (row != view.currentRow)
            grid->setCurrentCell(row, 0);
        QuickViewClick click;
        click.cell = QuickViewClick::Cell{row, 0, view.grid.fixedRows()};
        QuickViewSelectionHook::of(frame).update(click);
    }
}

} // namespace TeamLogQuickViewFrame
