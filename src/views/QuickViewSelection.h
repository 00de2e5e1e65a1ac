#pragma once

#include "views/QuickGraphCall.h"
#include "views/QuickViewAnalysis.h"
#include "views/QuickViewState.h"

#include <QString>

#include <functional>
#include <optional>

class AthleteClass;
class HighlightGrid;
class HighlightRegistry;
struct LineGraph;
class LogClass;
class QuickGraphStack;
class SportClass;
class TeamClass;
class ViewGrid;

// What the selection keeps for itself between calls, beside the QuickView's
// state that the mouse handling shares (QuickViewState).
struct QuickViewSelectionMemory
{
    // The cell and heading-row count of the last call that gave them.
    int savedRow = 0;
    int savedColumn = 0;
    int savedFixedRows = 0;

    // Comparing athletes by Ctrl-clicks on their names: the athlete of the
    // last plain click (by ID, looked up in the team), whether its lines are
    // still to be drawn, the Ctrl-clicks since and the next line's colour.
    int compareBaseAthleteID = 0;
    bool compareBasePending = false;
    int compareRounds = 0;
    int compareColourIndex = 0;
};

// Draws one history graph call on a graph; may raise, which skips the call.
using QuickGraphDrawer =
    std::function<void(const AthleteClass &, LineGraph &, const QuickGraphCall &)>;

// What a selection works on: the grid as filled, the registry that paints
// its selection (through `cells`, the grid under its widget's name), the
// graph stack and its drawer, and the view's current objects and options.
struct QuickViewScene
{
    QuickViewScene(ViewGrid &grid, QuickGraphStack &graphs, HighlightRegistry &registry,
                   HighlightGrid &cells, const QuickGraphDrawer &draw)
        : grid(grid), graphs(graphs), registry(registry), cells(cells), draw(draw)
    {}

    ViewGrid &grid;
    QuickGraphStack &graphs;
    HighlightRegistry &registry;
    HighlightGrid &cells;
    const QuickGraphDrawer &draw;
    int nodeType = 0;
    const TeamClass *team = nullptr;
    const SportClass *sport = nullptr;
    const LogClass *logGroup = nullptr; // the one-log-group view's group
    // The athlete filter's item data (0 all, -1 unassigned, -2 flagged, else a
    // position ID) and text.
    int athleteFilter = 0;
    QString athleteFilterText;
    bool showGraphs = false;
    bool teamAverage = false;
    bool positionAverage = false;
    bool dataValues = false;
};

namespace QuickViewColours {
inline constexpr qint64 Heading = 0xC0C0C0;  // light grey
inline constexpr qint64 Data = 0x80000003LL; // an inactive title bar
} // namespace QuickViewColours

// Every click in the team log QuickView grid and every refresh of its
// selection: a click in the sort row sorts the athlete rows by its column
// (the same column again reverses the order); any other click becomes a
// selection mode which, with graphs shown, highlights the selection and
// draws its history graphs into the stack. Returns false, touching nothing,
// when the grid has no athlete rows. Failures of single graphs or cells are
// skipped.
bool UpdateQuickViewSelection(QuickViewState &state, QuickViewSelectionMemory &memory,
                              QuickViewScene &scene, const QuickViewClick &click = {});
