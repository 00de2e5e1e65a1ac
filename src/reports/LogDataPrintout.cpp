/*
 * Prints a grid as a landscape document with one table per visible body row. The column format is
 * worked out first, because the page headings, the body font size and the rows are all built from
 * it; then the page is set up and the rows are added between startDocument and endDocument.
 */
#include "reports/LogDataPrintout.h"

#include "platform/PrintDocument.h"
#include "printing/GridTableFormat.h"
#include "printing/ViewPrintRecipe.h"
#include "views/ViewGrid.h"

namespace LogDataPrintout {

namespace {

constexpr int HeadingRows = 2;
constexpr double StartSize = 12;
constexpr int TeamReportNodeType = 23;
constexpr int Margin = 1080;

} // namespace

void build(const ViewGrid &grid, const Headings &headings, PrintDocument &document)
{
    using namespace ViewPrintRecipe;
    const GridTableFormat format =
        BuildGridTableFormat(grid, LandscapeWidth, HeadingRows, StartSize);
    PrintHeading heading;
    heading.PrintSubtitleTable =
        PrintSubtitleTable(Landscape, headings.program + QLatin1Char('\r') + headings.teamAndSport);
    heading.PrintTitleTable = PrintTitleTable(
        Landscape, headings.reportName + QStringLiteral(" Log Data"), headings.date);
    for (int i = 0; i < HeadingRows; ++i)
        heading.HeadingRows << TableText::of(format.formats.at(i), format.headers.at(i));

    setUp(document, Landscape);
    // Set after setUp, so that nothing it sets can replace these margins.
    for (auto set : {&PrintDocument::setTopMargin, &PrintDocument::setBottomMargin,
                     &PrintDocument::setLeftMargin, &PrintDocument::setRightMargin})
        (document.*set)(Margin);
    setGridBody(document, format.fontSize);
    // A named local, so that it exists before the first page starts and lives until endDocument
    // has returned.
    const PageEvents events(document, heading, TeamReportNodeType);
    document.setTitle(headings.reportName);
    document.startDocument();
    GridBodyRows body(grid, format);
    // The heading rows come from the page heading instead, and rows of zero height are hidden.
    for (int r = HeadingRows; r < grid.rowCount(); ++r)
        if (grid.rowHeight(r) > 0)
            document.addTable(TableText::of(format.formats.constLast(), body.row(r)));
    document.endDocument();
}

} // namespace LogDataPrintout
