#include "reports/GridSection.h"

#include "common/NumberedError.h"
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

// Tells the user once for the rendering that the section's stored grid could
// not be read whole.
void reportReadProblem(CardFill &fill, const PageClass &page, const QString &problem)
{
    if (!problem.isEmpty())
        fill.report(NumberedError(
            0, QStringLiteral("PrintWorkoutCards"),
            QStringLiteral("The grid of the section \"%1\" shows only what could be read. %2")
                .arg(page.Description, problem)));
}

// Loads the text into the grid, filled for the athlete and its formulas
// evaluated; as stored without one. False when a fault inside a tag left
// nothing to draw.
bool load(Grid &grid, const PageClass *page, const QString &text, CardFill *fill)
{
    if (!fill || !page) {
        grid.LoadContents(text);
        return true;
    }
    if (!fill->forAthlete()) {
        reportReadProblem(*fill, *page, grid.LoadContents(text));
        return true;
    }
    const QString filled = fill->fill(*page, text, TagTarget::Grid);
    if (fill->tagFault)
        return false;
    reportReadProblem(*fill, *page, grid.LoadContents(filled));
    if (!fill->tagError())
        EvaluateGridFormulas(grid.contents(), *fill->athlete);
    return true;
}

// Hidden cells keep their text aside and show nothing. Only stored cells can
// be hidden, so the grid's size does not matter.
void blankHiddenCells(Grid &grid)
{
    for (auto &[position, cell] : grid.contents().cells)
        if (position.first >= 1 && position.second >= 1 && !cell.contentsShown) {
            cell.note = cell.text;
            cell.text.clear();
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
    const bool loaded = load(state.header, page, state.headerContents, fill);
    const float x = placement.X;
    const float y = placement.Y;
    if (loaded)
        document.drawGrid(
            state.header.contents(),
            pictureRect(x + GridOffset, y, x + g.W + GridOffset, y + float(state.headerHeight)));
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
    state.readProblem = body.LoadContents(contents);
    int first = 0;
    int last = 0;
    qint64 headerPixels = 1;
    qint64 bodyPixels = 1;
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
        state.headerHeight = WholeTwips(double(headerPixels) * TwipsPerGridPixel);
        state.bodyHeight = WholeTwips(double(bodyPixels) * TwipsPerGridPixel);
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
    // A card whose tags fault shows no grid; the rest of its steps run.
    const bool loaded =
        load(state.body, &page, multiCard ? state.bodyContents : page.GridContents, &fill);
    if (fill.forAthlete() && fill.tagError())
        return false;
    if (multiCard) {
        reportReadProblem(fill, page, state.readProblem);
        drawHeaderBlock(document, &page, &fill, page.DrawBorders, state, g, placement);
    }
    const float x = placement.X;
    const float y = placement.Y;
    if (loaded)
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
