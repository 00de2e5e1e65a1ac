#pragma once

class DetailPanes;

// Every click and refresh that the QuickView frame's selection hook passes on
// runs the selection on the log QuickView shown: the grid's sort, its
// highlighted selection and the stack of history graphs in "vsvQuickGraph".
// A fill of the grid for another node empties the graph area first.
namespace QuickViewSelectionWiring {

void connect(DetailPanes &panes);

} // namespace QuickViewSelectionWiring
