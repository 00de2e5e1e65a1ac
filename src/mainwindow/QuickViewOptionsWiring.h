#pragma once

class DetailPanes;
class TreeController;

// The QuickView frame's option controls show the selected node anew, which
// builds its QuickView with the options then in force: the rank, score, detail
// and formula check boxes and the athlete filter. "Show Formulas" can be
// changed only while "Show Detail" is checked.
namespace QuickViewOptionsWiring {

void connect(DetailPanes &panes, TreeController &tree);

} // namespace QuickViewOptionsWiring
