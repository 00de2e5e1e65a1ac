#pragma once

class DetailPanes;
class QWidget;

// Edit > "Copy Report" on the views that show a grid and history graphs: the
// athlete's Logs tab and the log QuickView. Where graphs show, "Copy
// Selection" asks whether the data table or the graph shown goes to the
// clipboard; the log QuickView without graphs is copied as text at once.
namespace GraphViewCopy {

// Copies the view for the selected node; false for a node that is not one
// of these views, which the caller copies itself.
bool copy(DetailPanes &panes, QWidget &owner);

} // namespace GraphViewCopy
