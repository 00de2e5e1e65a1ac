#include "reports/GridSection.h"

#include "model/reports/GridFormulas.h"
#include "model/reports/PageClass.h"
#include "platform/PrintDocument.h"
#include "reports/CardFill.h"
#include "reports/CardGeometry.h"

namespace {

// The grid is drawn this far right of the card's left edge.
constexpr float GridOffset = 5;
// The previews draw a multi-card body this far right of and below the corner.
constexpr float PreviewBodyOffset = 8;

const QString HeaderMarker = QStringLiteral("header");

QRect pictureRect(float left, float top, float right, float bottom)
{
    const int l = WholeTwips(left);
    const int t = WholeTwips(top);
    return QRect(l, t, WholeTwips(right) - l, WholeTwips(bottom) - t);
}

// Loads the text into the grid, filled for the athlete and its formulas
// evaluated; as stored without one.
void load(Grid &grid, const PageClass *page, const QString &text, CardFill *fill)
{
    if (fill && page && fill->forAthlete()) {
        grid.LoadContents(fill->fill(*page, text, TagTarget::Grid));
        if (!fill->tagError())
            EvaluateGridFormulas(grid.contents(), *fill->athlete);
        return;
    }
    grid.LoadContents(text);
}

// Hidden cells keep their text aside and show nothing.
void blankHiddenCells(Grid &grid)
{
    for (int r = 1; r < grid.GridRowCount(); ++r)
        for (int c = 1; c < grid.GridColumnCount(); ++c) {
            Grid::Cell cell = grid.CellAt(r, c);
            if (!cell.ContentsShown()) {
                cell.setSecondaryText(cell.DisplayText());
                cell.setDisplayText(QString());
            }
        }
}

// The header block above the section's first card on a sheet: drawn, framed
// when borders are on, and the card moved below it.
void drawHeaderBlock(PrintDocument &document, const PageClass *page, CardFill *fill,
                     bool drawBorders, GridSectionState &state, const SectionGeometry &g,
                     PlacementState &placement)
{
    if (!state.hasHeaderRows || placement.cardsOnSheet != 1)
        return;
    load(state.header, page, state.headerContents, fill);
    const float x = placement.X;
    const float y = placement.Y;
    document.drawGrid(state.header.contents(), pictureRect(x + GridOffset, y, x + g.W + GridOffset,
                                                           y + float(state.headerHeight)));
    if (drawBorders)
        document.drawRectangle(WholeTwips(x), WholeTwips(y), WholeTwips(x + g.W),
                               WholeTwips(y + float(state.headerHeight)));
    placement.Y = y + float(state.headerHeight);
}

} // namespace

void SplitGridSection(const QString &contents, GridSectionState &state, SectionGeometry &g,
                      PlacementState &placement)
{
    Grid &body = state.body;
    body.LoadContents(contents);
    int first = 0;
    int last = 0;
    int headerPixels = 1;
    int bodyPixels = 1;
    for (int r = 1; r < body.GridRowCount(); ++r) {
        if (body.CellAt(r, 0).SecondaryText() == HeaderMarker) {
            if (first == 0)
                first = r;
            last = r;
            headerPixels += body.RowPixelHeight(r) + 1;
        } else {
            bodyPixels += body.RowPixelHeight(r) + 1;
        }
    }
    state.hasHeaderRows = first >= 1;
    if (!state.hasHeaderRows) {
        state.bodyHeight = WholeTwips(g.H);
    } else {
        state.headerHeight = headerPixels * TwipsPerGridPixel;
        state.bodyHeight = bodyPixels * TwipsPerGridPixel;
        g.H = float(state.bodyHeight);
        body.CellRange(first, 0, last, body.GridColumnCount() - 1).DeleteRows();
        Grid &header = state.header;
        header.LoadContents(contents);
        if (last + 1 <= header.GridRowCount() - 1)
            header.CellRange(last + 1, 0, header.GridRowCount() - 1, header.GridColumnCount() - 1)
                .DeleteRows();
        state.headerContents = header.SaveContents();
    }
    state.bodyContents = body.SaveContents();
    placement.drawnHeight = state.bodyHeight;
}

bool RenderGridCard(PrintDocument &document, const PageClass &page, bool multiCard, CardFill &fill,
                    GridSectionState &state, const SectionGeometry &g, PlacementState &placement)
{
    load(state.body, &page, multiCard ? state.bodyContents : page.GridContents, &fill);
    if (fill.forAthlete() && fill.tagError())
        return false;
    if (multiCard)
        drawHeaderBlock(document, &page, &fill, page.DrawBorders, state, g, placement);
    const float x = placement.X;
    const float y = placement.Y;
    document.drawGrid(state.body.contents(),
                      pictureRect(x + GridOffset, y, x + g.W + GridOffset, y + g.H));
    return true;
}

void PreviewGridSingleCard(PrintDocument &document, const GridSlot &slot, GridSectionState &state,
                           const PlacementState &placement)
{
    const float w = slot.pageWidth * 1440.0f;
    const float h = slot.pageHeight * 1440.0f;
    state.body.LoadContents(slot.gridContents);
    blankHiddenCells(state.body);
    const float x = placement.X;
    const float y = placement.Y;
    document.drawGrid(state.body.contents(),
                      pictureRect(x + GridOffset, y, x + w + GridOffset, y + h));
}

void PreviewGridCard(PrintDocument &document, const GridSlot &slot, GridSectionState &state,
                     const SectionGeometry &g, PlacementState &placement)
{
    state.body.LoadContents(state.bodyContents);
    drawHeaderBlock(document, nullptr, nullptr, slot.drawBorders, state, g, placement);
    const float x = placement.X;
    const float y = placement.Y;
    document.drawGrid(
        state.body.contents(),
        pictureRect(x + PreviewBodyOffset, y + PreviewBodyOffset, x + g.W + GridOffset, y + g.H));
}
