#pragma once

#include "platform/PrintHeading.h"

#include <QColor>
#include <QRect>

#include <optional>

class PrintSurface;

// The page events of the print document into which the views are printed: the
// heading at the top of every page, and the colour swatches drawn into the
// colour cells of printed log template lists.
namespace PrintPageEvents {

// True for the node types whose printed lists carry the heading on every page.
bool printsHeading(int nodeType);

// At the start of a page: prints the subtitle (Times New Roman 14 points bold,
// rules above and below), the title (12 points, 115 % line spacing) and the
// heading rows (ruled cells, the document's own size and spacing), then gives
// the document its own settings back.
void pageStarted(PrintSurface &surface, const PrintHeading &heading, int nodeType);
// The same subtitle and title without the heading rows, for any node type:
// the prints of the template panes write it once themselves.
void titleBlock(PrintSurface &surface, const PrintHeading &heading);

// One cell of the list grid being added as a table, as the grid shows it.
struct GridCell
{
    int eventRow = 0;       // the table's row number
    int eventColumn = 0;    // the table's column number (the grid's column + 1)
    int width = 0;          // the grid column's width, twips
    int height = 0;         // the grid row's height, twips
    bool mergedRow = false; // a hint row that spans the grid
    QColor backColour;
};

// The swatch of a cell, in twips relative to (left, top); nothing for a cell
// that gets none: only the colour columns of a log group's (type 11) or the
// Log Groups folder's (type 15) list, and never on a hint row.
std::optional<QRect> swatch(int nodeType, const GridCell &cell, int left, int top);

// While a table is added: draws the cell's swatch in its back colour when the
// heading's swatch switch is on.
void cellAdded(PrintSurface &surface, const PrintHeading &heading, int nodeType,
               const GridCell &cell);

} // namespace PrintPageEvents
