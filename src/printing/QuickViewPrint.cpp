/*
 * Prints a grid as landscape tables, graphs on pages after them, or just one of the two, as node
 * type and contents decide. The number of header rows drives the rest: 0 means there is nothing to
 * print, otherwise it sets how many heading rows are filled and which format the body uses. The
 * heading is changed between pages, so it must be refilled before startDocument or newPage begins
 * the page that shows it. Graph positions are worked out for all graphs at once and then drawn in
 * the same order.
 */
#include "printing/QuickViewPrint.h"

#include "common/Today.h"
#include "platform/PrintDocument.h"
#include "printing/ColumnBands.h"
#include "printing/GridTableFormat.h"
#include "printing/ViewPrintRecipe.h"
#include "views/ViewGrid.h"

#include <cmath>

namespace QuickViewPrint {

using namespace ViewPrintRecipe;

namespace {

constexpr int LogsFolder = 27;
constexpr int LogGroup = 24;
constexpr int RankingsFolder = 28;
constexpr int RankingGroup = 25;
constexpr int GraphGap = 360;
// Points; the fitting begins half a point lower, at 10.5.
constexpr double StartSize = 11;

QString logWords(const Contents &contents)
{
    if (contents.data && contents.graphs)
        return QStringLiteral("Log Data and Graphs");
    return contents.graphs ? QStringLiteral("Log Graphs") : QStringLiteral("Log Data");
}

// A graph's size on the page: its screen size, made smaller where two side by
// side would be wider than the page's tables.
QSize printedSize(const PrintedGraph &graph)
{
    return graph.sizeWithin(LandscapeWidth / 2);
}

// The athlete a graph stands for; a graph without a tag counts as "0".
QString keyOf(const PrintedGraph &graph)
{
    // Graphs without a tag therefore form one group when they follow each other.
    return graph.tag.isEmpty() ? QStringLiteral("0") : graph.tag;
}

} // namespace

bool isQuickView(int nodeType)
{
    // Derived from headerRows, so a node type added there counts as a QuickView here too.
    return headerRows(nodeType) > 0;
}

bool printsGraphs(int nodeType)
{
    return nodeType == LogsFolder || nodeType == LogGroup;
}

int headerRows(int nodeType)
{
    switch (nodeType) {
    case LogsFolder:
    case RankingsFolder:
        return 3;
    case LogGroup:
    case RankingGroup:
        return 2;
    default:
        return 0;
    }
}

QString title(int nodeType, const PaneGridPrints::Names &names, const Contents &contents)
{
    switch (nodeType) {
    case LogsFolder:
        return names.sport + QLatin1Char(' ') + logWords(contents);
    case LogGroup:
        return names.logGroup + QLatin1Char(' ') + logWords(contents);
    case RankingsFolder:
        return QStringLiteral("Ranking Data");
    case RankingGroup:
        return names.rankingGroup + QStringLiteral(" Ranking Data");
    default:
        return QString();
    }
}

// Fills rows of two from the left and gives one place per graph, in the graphs' order, with page
// numbers that never go down. With left 0, top 1000, pageBottom 11000 and graphs of 6000 x 3000,
// the first four stand at (0, 1360), (6000, 1360), (0, 4720) and (6000, 4720); the fifth opens
// page 1 at (0, 1360).
QList<GraphPlace> graphPlaces(const QList<PrintedGraph> &graphs, bool groupByAthlete, int left,
                              int top, int pageBottom)
{
    QList<GraphPlace> places;
    int page = 0;
    int x = left;
    int y = top + GraphGap;
    // Counts the graphs since the page began, so an even count means the right-hand place of a
    // row.
    int j = 0;
    QString previous;
    for (qsizetype k = 0; k < graphs.size(); ++k) {
        const QSize size = printedSize(graphs.at(k));
        const QString key = keyOf(graphs.at(k));
        ++j;
        // The first graph needs no page change, as it already has a fresh page.
        if (k > 0) {
            // The key is compared with the previous graph's alone, so an athlete's graphs must be
            // adjacent: tags A, B, A take three pages.
            if (groupByAthlete && key != previous) {
                ++page;
                x = left;
                y = top + GraphGap;
                j = 1;
            } else if (j % 2 == 0) {
                // Asked before the height test, because a right-hand graph shares the row already
                // begun.
                x += size.width();
            } else if (y + (size.height() + GraphGap) * 2 > pageBottom) {
                // y is still the top of the finished row, so the room needed is that row and the
                // next, each with its gap. In the example 4720 + 3360 * 2 = 11440 is more than
                // 11000.
                ++page;
                x = left;
                y = top + GraphGap;
                j = 1;
            } else {
                x = left;
                y += size.height() + GraphGap;
            }
        }
        places << GraphPlace{page, QPoint(x, y), size};
        previous = key;
    }
    return places;
}

void print(const ViewGrid &grid, int nodeType, const PaneGridPrints::Names &names,
           const Contents &contents, const QList<PrintedGraph> &graphs, PrintDocument &document)
{
    const int rows = headerRows(nodeType);
    if (grid.rowCount() == 0 || rows == 0)
        return;
    const bool withGraphs = contents.graphs && printsGraphs(nodeType);
    // Data is printed whenever graphs are not, so choosing graphs alone for a ranking view still
    // prints its table. The title is made from these two values, not from the selection, to name
    // what is really printed.
    const bool withData = contents.data || !withGraphs;
    PrintHeading heading;
    heading.PrintSubtitleTable = PrintSubtitleTable(Landscape, names.program);
    heading.PrintTitleTable = PrintTitleTable(
        Landscape, title(nodeType, names, {withData, withGraphs, contents.groupByAthlete}),
        Today());

    // A grid too wide for the page even at the smallest size prints in bands
    // of columns, each beginning a page.
    QList<ViewGrid> parts{grid};
    GridTableFormat format =
        BuildGridTableFormat(grid, LandscapeWidth, rows, StartSize, ColumnWidths::ScreenColumns);
    if (format.width > LandscapeWidth) {
        parts.clear();
        // The bands are cut for 10.5 points, the size the fitting tries first, and not for the
        // small size the whole grid was shrunk to.
        for (const QList<int> &columns :
             ColumnBands::split(grid, LandscapeWidth, StartSize - 0.5, ColumnWidths::ScreenColumns))
            parts << ColumnBands::band(grid, columns);
    }

    setUp(document, Landscape);
    setGridBody(document, format.fontSize);
    const PageEvents events(document, heading, nodeType);
    for (qsizetype b = 0; withData && b < parts.size(); ++b) {
        const ViewGrid &part = parts.at(b);
        // Each band is fitted for itself and may get its own font size, which is why the body
        // settings are made again below. A single part keeps the format already built.
        if (parts.size() > 1)
            format = BuildGridTableFormat(part, LandscapeWidth, rows, StartSize,
                                          ColumnWidths::ScreenColumns);
        heading.HeadingRows.clear();
        for (int i = 0; i < rows; ++i)
            heading.HeadingRows << TableText::of(format.formats.at(i), format.headers.at(i));
        setGridBody(document, format.fontSize);
        if (b == 0)
            document.startDocument();
        else
            document.newPage();
        GridBodyRows body(part, format);
        // Rows of height 0 are skipped before body.row sees them, so a hidden text cannot blank a
        // visible repeat of it. The body takes the format of the last header row.
        for (int r = part.fixedRows(); r < part.rowCount(); ++r)
            if (part.rowHeight(r) > 0)
                document.addTable(TableText::of(format.formats.at(rows - 1), body.row(r)));
    }
    if (withGraphs) {
        // The graph pages carry the titles without the grid's header rows.
        heading.HeadingRows.clear();
        if (withData)
            document.newPage();
        else
            document.startDocument();
        const int pageHeight =
            document.orientation() == Landscape ? document.paperWidth() : document.paperHeight();
        // Read after the page has begun, so that both are the position below its title block.
        const int left = document.currentX();
        const int top = document.currentY();
        const QList<GraphPlace> places = graphPlaces(graphs, contents.groupByAthlete, left, top,
                                                     pageHeight - document.bottomMargin());
        int page = 0;
        for (qsizetype k = 0; k < graphs.size(); ++k) {
            const GraphPlace &place = places.at(k);
            // Turns pages until the one being printed is the graph's own; this relies on the page
            // numbers never going down.
            for (; page < place.page; ++page)
                document.newPage();
            graphs.at(k).printAt(document, place.corner.x(), place.corner.y(), place.size.width(),
                                 place.size.height());
        }
    }
    document.endDocument();
}

} // namespace QuickViewPrint
