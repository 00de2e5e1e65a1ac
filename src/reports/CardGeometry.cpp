/*
 * Turns a section's measures from inches into twips and walks cards over the sheets.
 * SetUpSectionSheet prepares the document and returns the geometry the placing functions read. In
 * the multi-card layout PlaceNextCard and AdvanceCard take turns for each card and share
 * PlacementState, whose Y is the running position. Setup fills X and Y for single cards only, so a
 * multi-card caller starts the placement itself.
 */
#include "reports/CardGeometry.h"

#include "model/reports/PageClass.h"
#include "model/reports/SheetSettings.h"
#include "platform/PrintDocument.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float TwipsPerInch = 1440;

// The column's indents keep the text of neighbouring cards apart.
constexpr float ColumnLeftGap = 75;
constexpr float ColumnRightGap = 90;

} // namespace

int WholeTwips(double twips)
{
    // Clamping lets NaN through, and converting NaN to int is undefined, so this test has to come
    // first.
    if (!std::isfinite(twips))
        return 0;
    return int(std::nearbyint(std::clamp(twips, -1e9, 1e9)));
}

SectionGeometry SetUpSectionSheet(PrintDocument &document, const PageClass &page, CardLayout layout,
                                  bool startDocument, PlacementState &placement)
{
    if (document.orientation() != page.SheetOrientation)
        document.setOrientation(page.SheetOrientation);
    document.setSheetMode(0);
    const float paperWidth = page.SheetWidth * TwipsPerInch;
    const float paperHeight = page.SheetHeight * TwipsPerInch;
    if (document.paperWidth() != WholeTwips(paperWidth))
        document.setPaperWidth(paperWidth);
    if (document.paperHeight() != WholeTwips(paperHeight))
        document.setPaperHeight(paperHeight);
    if (document.paperSizeCode() != page.SheetSize)
        document.setPaperSizeCode(page.SheetSize);
    if (startDocument)
        document.startDocument();
    // Reset for each section: a columnar section's titles and the cut set by PlaceNextCard would
    // otherwise carry over.
    document.setHeaderText(QString());
    document.setCutAtFoot(false);

    SectionGeometry g;
    g.W = SheetSettings::cardLength(page.PageWidth) * TwipsPerInch;
    g.H = SheetSettings::cardLength(page.PageHeight) * TwipsPerInch;
    g.T = page.MarginTop * TwipsPerInch;
    g.B = page.MarginBottom * TwipsPerInch;
    g.L = page.MarginLeft * TwipsPerInch;
    g.R = page.MarginRight * TwipsPerInch;
    g.HS = page.HorizontalSpace * TwipsPerInch;
    g.VS = page.VerticalSpace * TwipsPerInch;
    document.setTopMargin(g.T);
    document.setBottomMargin(g.B);
    document.setLeftMargin(g.L);
    document.setRightMargin(g.R);
    document.setLeftIndent(0);
    document.setRightIndent(0);

    // A columnar section becomes one table over the whole sheet, so the stored rows and columns
    // count only for the other cases.
    const bool columnar = layout == CardLayout::MultiCard && page.CardStyle == PageClass::Columnar;
    g.cols = columnar ? 1 : page.ColumnsPerSheet;
    g.rows = columnar ? 1 : page.RowsPerSheet;
    g.cardsPerSheet = g.rows * g.cols;
    const bool landscape = page.SheetOrientation != 0;
    // Landscape swaps the sides: paper of 8.5 by 11 inches gives a sheet 15840 twips wide and
    // 12240 high.
    g.sheetWidth = (landscape ? page.SheetHeight : page.SheetWidth) * TwipsPerInch;
    g.sheetHeight = (landscape ? page.SheetWidth : page.SheetHeight) * TwipsPerInch;
    g.usableHeight = WholeTwips(g.sheetHeight - g.T - g.B);
    document.setTextColumns(g.cols);

    if (layout == CardLayout::SingleCard) {
        placement.X = g.L;
        placement.Y = g.T;
        document.setCurrentY(placement.Y);
    } else if (columnar) {
        document.setCurrentY(document.topMargin());
    }
    return g;
}

int SheetOfCards(const SectionGeometry &g)
{
    static constexpr double MostCards = 32767;
    const double smallest = double(SheetSettings::SmallestCardSize * TwipsPerInch);
    // A sheet of no size still holds one card, as it always has.
    const auto fitting = [smallest](float extent) {
        return std::isfinite(extent)
                   ? std::clamp(std::floor(double(extent) / smallest), 1.0, MostCards)
                   : MostCards;
    };
    // Multiplied as doubles and capped before the conversion, since 32767 times 32767 cards is far
    // past the limit.
    const double tiles = std::min(fitting(g.sheetWidth) * fitting(g.sheetHeight), MostCards);
    return std::max(0, std::min(g.cardsPerSheet, int(tiles)));
}

bool PlaceNextCard(PrintDocument &document, const SectionGeometry &g, PlacementState &placement,
                   bool firstSheetOnly)
{
    ++placement.cardsOnSheet;
    document.setCutAtFoot(firstSheetOnly);
    // With T 720, a usable height of 14400, H 4320 and no gap, cards start at 720, 5040 and 9360;
    // a fourth would end at 18000, past 15120, and moves to the next column. Written as a
    // negation, the test also moves on when a value is NaN.
    if (!(g.T + float(g.usableHeight) >= placement.Y + g.H)) {
        ++placement.column;
        placement.Y = g.T;
        if (placement.column > g.cols) {
            if (firstSheetOnly)
                return true;
            document.newPage();
            placement.column = 1;
            placement.cardsOnSheet = 1;
        } else {
            document.nextColumn();
        }
    }
    const int n = placement.column;
    placement.X = float(n - 1) * g.W + g.L + float(n - 1) * g.HS;
    document.setCurrentX(placement.X);
    document.setCurrentY(placement.Y);
    // With three columns and HS 360 the share is 120: the middle column is indented 45 on the left
    // and 30 on the right, while the outer edges of the first and last columns stay at 0.
    const float share = g.cols > 0 ? g.HS / float(g.cols) : 0;
    document.setLeftIndent(n > 1 ? float(n - 1) * share - ColumnLeftGap : 0);
    document.setRightIndent(n < g.cols ? float(g.cols - n) * share - ColumnRightGap : 0);
    return false;
}

void DrawCardBorder(PrintDocument &document, float x, float y, float width, float height)
{
    document.drawRectangle(WholeTwips(x), WholeTwips(y), WholeTwips(x + width),
                           WholeTwips(y + height));
}

void AdvanceCard(const SectionGeometry &g, PlacementState &placement)
{
    // Uses the height set in drawnHeight, not H, so that must be up to date before the call; a
    // negative VS makes cards overlap.
    placement.Y = placement.Y + float(placement.drawnHeight) + g.VS;
}
