/*
 * Turns a grid into a printed document in a fixed order: the fitting gives font size, table format
 * and header texts, these make the heading, the document gets its page and body settings, the page
 * events are attached, and then the body is added between startDocument and endDocument. The
 * format must come first, since heading, body font and rows are all taken from it. Heading and
 * events are locals that last until the document has ended, because pages can begin while tables
 * are being added.
 */
#include "printing/PaneGridPrints.h"

#include "common/Today.h"
#include "platform/ColourNumberToQColor.h"
#include "platform/PrintDocument.h"
#include "platform/PrintPageEvents.h"
#include "printing/GridTableFormat.h"
#include "printing/ViewPrintRecipe.h"
#include "views/ViewGrid.h"

#include <QPalette>

namespace PaneGridPrints {

using namespace ViewPrintRecipe;

namespace {

constexpr int AthleteNodeType = 8;
constexpr int GraphGap = 360;

QString lines(const QString &first, const QString &second)
{
    return first + QLatin1Char('\r') + second;
}

PrintHeading headingOf(int orientation, const QString &subtitle, const QString &title,
                       const GridTableFormat &format)
{
    PrintHeading heading;
    heading.PrintSubtitleTable = PrintSubtitleTable(orientation, subtitle);
    heading.PrintTitleTable = PrintTitleTable(orientation, title, Today());
    // A single header row is taken, so the format must have been built with a headerRowCount of at
    // least 1; at(0) does not allow an empty list.
    heading.HeadingRows << TableText::of(format.formats.at(0), format.headers.at(0));
    return heading;
}

// The body rows from row 1 to the last as one table.
TableText wholeBody(const ViewGrid &grid, const GridTableFormat &format)
{
    // One object serves all rows because it remembers the texts last written; a new one per row
    // would print repeated values again.
    GridBodyRows body(grid, format);
    QList<QStringList> rows;
    for (int r = 1; r < grid.rowCount(); ++r)
        rows << body.row(r);
    return TableText::of(format.formats.at(0), rows);
}

int pageHeightOf(const PrintDocument &document)
{
    // The paper's measures are those of the upright sheet, so on a sideways page the height is the
    // paper's width.
    return document.orientation() == Landscape ? document.paperWidth() : document.paperHeight();
}

} // namespace

// The node type decides orientation as well as names: types 17 and 18 are landscape, the others
// portrait. With the team "Varsity", type 40 gives the title "Varsity Athletes" and type 7 plain
// "Varsity".
std::optional<ListTitles> listTitles(int nodeType, const Names &n)
{
    const QString programAndSport = lines(n.program, n.sport);
    switch (nodeType) {
    case 1:
        return ListTitles{QStringLiteral("Vantrel"), QStringLiteral("Training Programs"), Portrait};
    case 2:
        return ListTitles{n.program, QStringLiteral("Sports"), Portrait};
    case 3:
        return ListTitles{n.program, n.sport, Portrait};
    case 39:
        return ListTitles{n.program, QStringLiteral("Templates"), Portrait};
    case 15:
        return ListTitles{programAndSport, QStringLiteral("Log Groups"), Portrait};
    case 11:
        return ListTitles{programAndSport, n.logGroup + QStringLiteral(" Log Templates"), Portrait};
    case 17:
        return ListTitles{programAndSport, QStringLiteral("Ranking Groups"), Landscape};
    case 18:
        return ListTitles{programAndSport, n.rankingGroup + QStringLiteral(" Ranking Templates"),
                          Landscape};
    case 5:
        return ListTitles{programAndSport, QStringLiteral("Teams"), Portrait};
    case 7:
        return ListTitles{programAndSport, n.team, Portrait};
    case 40:
        return ListTitles{programAndSport, n.team + QStringLiteral(" Athletes"), Portrait};
    default:
        return std::nullopt;
    }
}

// Starts from all body rows and narrows them outward from the current row, stopping at the first
// differing text in each direction. With A, B, B, C in rows 1 to 4 and the current cell in row 2,
// row 1 ends the search upwards and row 4 downwards, which gives 2 to 3.
RowBlock rowsAround(const ViewGrid &grid, int row, int column)
{
    RowBlock block{1, grid.rowCount() - 1};
    const QString text = grid.text(row, column);
    // The header row is compared too; if it holds the same text, the loop ends without a break and
    // first stays 1.
    for (int r = row - 1; r >= 0; --r) {
        if (grid.text(r, column) != text) {
            block.first = r + 1;
            break;
        }
    }
    for (int r = row + 1; r < grid.rowCount(); ++r) {
        if (grid.text(r, column) != text) {
            block.last = r - 1;
            break;
        }
    }
    block.first = std::max(block.first, 1);
    return block;
}

void athleteLogs(const ViewGrid &grid, int row, int column, const Names &names,
                 const std::optional<PrintedGraph> &graph, PrintDocument &document)
{
    // Given to the format and to the body rows alike: the merge flags count visible columns from
    // it, so two different values would apply them to the wrong columns.
    constexpr int FirstColumn = 1;
    const RowBlock block = rowsAround(grid, row, column);
    const GridTableFormat format =
        BuildGridTableFormat(grid, PortraitWidth, 1, 12, ColumnWidths::ScreenColumns, FirstColumn);
    const PrintHeading heading =
        headingOf(Portrait, lines(names.program, names.team + QLatin1Char(' ') + names.sport),
                  names.athlete + QStringLiteral(" Logs"), format);
    setUp(document, Portrait);
    setGridBody(document, format.fontSize);
    const PageEvents events(document, heading, AthleteNodeType);
    document.startDocument();
    GridBodyRows body(grid, format, FirstColumn);
    for (int r = block.first; r <= block.last; ++r)
        document.addTable(TableText::of(format.formats.at(0), body.row(r)));
    if (graph) {
        // At its screen size, or as wide as the tables where it is wider.
        const QSize size = graph->sizeWithin(PortraitWidth);
        // The graph starts GraphGap below the current position, so the gap is taken off the room
        // as well. On a page 15840 high with a bottom margin of 720, a graph 4000 high stays on
        // the page up to a currentY of 10760. The position is read again for drawing, so after a
        // page change it is the new page's.
        if (size.height() + document.currentY() >
            pageHeightOf(document) - document.bottomMargin() - GraphGap)
            document.newPage();
        graph->printAt(document, document.currentX(), document.currentY() + GraphGap, size.width(),
                       size.height());
    }
    document.endDocument();
}

void athleteRankings(const ViewGrid &grid, const Names &names, PrintDocument &document)
{
    const GridTableFormat format =
        BuildGridTableFormat(grid, PortraitListWidth, 1, 11, ColumnWidths::ScreenColumns);
    const PrintHeading heading =
        headingOf(Portrait, names.program, names.athlete + QStringLiteral(" Rankings"), format);
    setUp(document, Portrait);
    setGridBody(document, format.fontSize);
    const PageEvents events(document, heading, AthleteNodeType);
    document.startDocument();
    document.addTable(wholeBody(grid, format));
    document.endDocument();
}

void list(const ViewGrid &grid, int nodeType, const Names &names, PrintDocument &document)
{
    const auto titles = listTitles(nodeType, names);
    if (!titles)
        return;
    const int width = titles->orientation == Landscape ? LandscapeWidth : PortraitListWidth;
    // With no width source given, the views' print codes apply here, unlike in the two athlete
    // prints, which use the screen columns.
    const GridTableFormat format = BuildGridTableFormat(grid, width, 1, 11);
    PrintHeading heading = headingOf(titles->orientation, titles->subtitle, titles->title, format);
    heading.CellSwatches = true;
    setUp(document, titles->orientation);
    setGridBody(document, format.fontSize);
    // Row r of the body table is grid row r + 1; its column c grid column c - 1.
    const auto swatch = [&](int row, int column, const QRect &) {
        const int gridRow = row + 1;
        const int gridColumn = column - 1;
        if (gridRow >= grid.rowCount() || gridColumn >= grid.columnCount())
            return;
        // Row and column stay those of the table, while sizes and colour come from the grid cell.
        const PrintPageEvents::GridCell cell{
            row,
            column,
            grid.columnWidth(gridColumn),
            grid.rowHeight(gridRow),
            grid.mergeRow(gridRow),
            ColourNumberToQColor(grid.cell(gridRow, gridColumn).backColour, QPalette())};
        PrintPageEvents::cellAdded(document, heading, nodeType, cell);
    };
    const PageEvents events(document, heading, nodeType, swatch);
    document.startDocument();
    // The body has to be one table: swatch finds the grid row by adding 1 to the table row, which
    // would not hold for rows split over several tables.
    document.addTable(wholeBody(grid, format));
    document.endDocument();
}

} // namespace PaneGridPrints
