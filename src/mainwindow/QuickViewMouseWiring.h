#pragma once

class DetailPanes;
class QWidget;
class TreeController;

// The mouse and the option controls of the QuickView frame, for the team log
// views and the team ranking views:
// - a press on a log grid hands the cell to the selection, unless it comes
//   within 100 ms of the last (a press more than 2 s after it forgets the
//   cell selected before); a press on a ranking grid's sort row sorts it,
//   ascending with the left button and descending with the right;
// - the cells' tips, while the user's detail tips are on;
// - a double-click opens the editor of the athlete, log group, log template,
//   ranking group or ranking template, or log data entry for a log cell
//   (afterwards the view is rebuilt and the cell selected again), or "Edit
//   Log Entries" for a ranking cell;
// - the log view list rebuilds the view, "Show Graphs" opens and closes the
//   graph area, "Team Avg.", "Position Avg." and "Show Values" draw the
//   selection again; the graphs offer "Copy Graph" and "Print Graph".
namespace QuickViewMouseWiring {

void connect(DetailPanes &panes, TreeController &tree, QWidget &parent);

} // namespace QuickViewMouseWiring
