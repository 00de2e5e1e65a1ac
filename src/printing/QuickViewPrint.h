#pragma once

#include "printing/PaneGridPrints.h"
#include "printing/PrintedGraph.h"

#include <QList>
#include <QPoint>
#include <QSize>

class PrintDocument;
class ViewGrid;

// The print of a team's QuickView: its grid as a landscape table with its
// header rows on every page, and for a log QuickView that shows graphs, the
// graphs two to a row on pages of their own, after the table or instead of it.
namespace QuickViewPrint {

// What goes in, as the print selection chose.
struct Contents
{
    bool data = true;
    bool graphs = false;
    // Each athlete's graphs begin on a new page.
    bool groupByAthlete = false;
};

// The QuickView's node types: a team's Logs folder, one of its log groups,
// its Rankings folder, one of its ranking groups.
bool isQuickView(int nodeType);
// Whether the QuickView of that node type can print graphs (the log views).
bool printsGraphs(int nodeType);
// The number of header rows of the QuickView's grid.
int headerRows(int nodeType);
// The title: the sport's or group's name and what is printed.
QString title(int nodeType, const PaneGridPrints::Names &names, const Contents &contents);

// Where each graph goes on the graph pages: its page (from 0, counted from
// the first graph page), its top-left corner and its size, in twips. left and
// top are the current position below the title block.
struct GraphPlace
{
    int page = 0;
    QPoint corner;
    QSize size;
};
QList<GraphPlace> graphPlaces(const QList<PrintedGraph> &graphs, bool groupByAthlete, int left,
                              int top, int pageBottom);

// Builds the document; a grid without rows prints nothing.
void print(const ViewGrid &grid, int nodeType, const PaneGridPrints::Names &names,
           const Contents &contents, const QList<PrintedGraph> &graphs, PrintDocument &document);

} // namespace QuickViewPrint
