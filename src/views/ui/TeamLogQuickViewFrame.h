#pragma once

#include "views/TeamLogQuickView.h"

#include <functional>

class QGroupBox;

// The team log QuickView in the QuickView frame ("fraQuickView"): the log
// view and athlete filter lists, the graph check boxes, "Edit Log Entries..."
// and "Move Log Data...", and the grid "flxQuickView".
namespace TeamLogQuickViewFrame {

// Builds the view from the options and the grid's font size in points.
using Builder = std::function<TeamLogQuickView(const TeamLogQuickViewOptions &, double fontSize)>;

// Fills the log view list with its six entries, none chosen.
void prepare(QGroupBox &frame);

// The options as the two lists stand.
TeamLogQuickViewOptions options(const QGroupBox &frame);

// Shows the log view's controls ("Move Log Data..." in the all-groups view
// while showMoveLogData is on) and chooses "All Entries" when no log view is
// chosen yet, without a rebuild; then the view that `build` makes: caption,
// grid, current cell and scroll position, the contents' extents in Global().
// With "Show Graphs" checked the graph area is open, and in the all-groups
// view the selection is run for the last athlete row. The grid is not painted
// while the view is built; a failed build leaves it empty and passes the
// error on.
void show(QGroupBox &frame, bool allGroups, bool showMoveLogData, const Builder &build);

// Whether "Show Graphs" is checked.
bool graphsShown(const QGroupBox &frame);
// Opens the graph area below the grid ("vsvQuickGraph", the grid keeping 44%
// of the room, and the boxes "Team Avg.", "Position Avg.", "Show Values") or
// closes it (the grid taking all the room).
void setGraphAreaOpen(QGroupBox &frame, bool open);

} // namespace TeamLogQuickViewFrame
