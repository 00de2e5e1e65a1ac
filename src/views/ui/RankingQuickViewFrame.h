#pragma once

#include "views/RankingQuickViewOptions.h"
#include "views/TeamRankingQuickView.h"

#include <functional>

class QGroupBox;

// The team ranking QuickView in the QuickView frame ("fraQuickView"): its
// option check boxes, the athlete filter and the grid "flxQuickView".
namespace RankingQuickViewFrame {

// Builds the view from the options and the grid's font size in points.
using Builder =
    std::function<TeamRankingQuickView(const RankingQuickViewOptions &, double fontSize)>;

// The options as the frame's check boxes and athlete filter stand.
RankingQuickViewOptions options(const QGroupBox &frame);

// Shows the ranking options and the athlete filter (their values stay as the
// user left them), then the view that `build` makes: caption, grid, current
// cell and scroll position; records the contents' extents in Global(). The
// grid is not painted while the view is built and put in, and paints again
// however that ends; should building fail, the grid is left empty and the
// error passes on to the caller.
void show(QGroupBox &frame, const Builder &build);

} // namespace RankingQuickViewFrame
