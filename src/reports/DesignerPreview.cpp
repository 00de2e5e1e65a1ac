/*
 * Draws one of the designer's section slots into a preview document. PreviewWorkouts picks the
 * slot, then hands it to singleCard for a one-card sheet or to multiCard for a sheet of cards or a
 * columnar table. Both start with SetUpSectionSheet, whose geometry and placement the later
 * drawing and border steps share. Their state is local, so nothing carries over to the next
 * preview.
 */
#include "reports/DesignerPreview.h"

#include "platform/PrintDocument.h"
#include "reports/CardFill.h"
#include "reports/CardGeometry.h"
#include "reports/ColumnarSection.h"
#include "reports/GridSection.h"
#include "reports/RichTextCard.h"

namespace {

constexpr int ColumnarRows = 8;

GridSlot gridSlot(const SectionSlot &slot)
{
    // Positional, so the order must match GridSlot's members; swapped width and height would still
    // compile, as both members are floats.
    return {slot.GridContents, slot.PageWidth, slot.PageHeight, slot.DrawBorders};
}

void singleCard(PrintDocument &document, const SectionSlot &slot)
{
    PlacementState placement;
    GridSectionState grid;
    CardFill fill;
    const SectionGeometry geometry =
        SetUpSectionSheet(document, slot, CardLayout::SingleCard, true, placement);
    if (slot.CardStyle == PageClass::RichText)
        RenderRichTextCard(document, slot, fill);
    else if (slot.CardStyle == PageClass::Grid)
        PreviewGridSingleCard(document, gridSlot(slot), grid, placement);
    if (slot.DrawBorders)
        DrawCardBorder(document, placement.X, placement.Y, geometry.W, geometry.H);
}

void multiCard(PrintDocument &document, const SectionSlot &slot)
{
    PlacementState placement;
    GridSectionState grid;
    ColumnarSectionState columnar;
    CardFill fill;
    SectionGeometry geometry =
        SetUpSectionSheet(document, slot, CardLayout::MultiCard, true, placement);
    if (slot.CardStyle == PageClass::Columnar) {
        BeginColumnarSection(document, slot, geometry.W, columnar);
        for (int row = 0; row < ColumnarRows; ++row)
            AddColumnarRow(document, slot, fill, columnar);
        EndColumnarSection(document, columnar);
        return;
    }
    // The split comes before the cards are counted: header rows change geometry.H to the body's
    // height, and SheetOfCards works from that geometry.
    if (slot.CardStyle == PageClass::Grid)
        SplitGridSection(slot.GridContents, grid, geometry, placement);
    else if (slot.CardStyle == PageClass::RichText)
        placement.drawnHeight = WholeTwips(geometry.H);
    placement.cardsOnSheet = 0;
    placement.X = geometry.L;
    placement.Y = geometry.T;
    placement.column = 1;
    // One sheet: the cards that do not fit on it are not drawn.
    const int cards = SheetOfCards(geometry);
    for (int card = 1; card <= cards; ++card) {
        if (PlaceNextCard(document, geometry, placement, true))
            break;
        // Contents come before the border, because a header block moves placement.Y down and the
        // border has to frame the body below it.
        if (slot.CardStyle == PageClass::RichText)
            RenderRichTextCard(document, slot, fill);
        else if (slot.CardStyle == PageClass::Grid)
            PreviewGridCard(document, gridSlot(slot), grid, geometry, placement);
        if (slot.DrawBorders)
            DrawCardBorder(document, placement.X, placement.Y, geometry.W,
                           float(placement.drawnHeight));
        AdvanceCard(geometry, placement);
    }
}

} // namespace

void PreviewWorkouts(PrintDocument &document,
                     const std::array<SectionSlot, WorkoutDesign::Slots> &slots, int zoom,
                     int slotNumber)
{
    document.setPreviewMode(true);
    document.setZoom(zoom);
    document.setHeaderText({});
    const SectionSlot *shown = nullptr;
    // Slots count from 1, so 1 picks slots[0]. A slot asked for by number is drawn even when
    // PageInUse is false; that flag counts only in the search below.
    if (slotNumber >= 1 && slotNumber <= WorkoutDesign::Slots)
        shown = &slots[std::size_t(slotNumber - 1)];
    else
        for (const SectionSlot &slot : slots)
            if (!shown && slot.PageInUse)
                shown = &slot;
    if (!shown) {
        document.startDocument();
        document.endDocument();
        return;
    }
    // 1 by 1 takes the single-card layout, 1 by 2 the other. A columnar section goes to multiCard
    // even at 1 by 1, since singleCard has no columnar branch.
    if (shown->ColumnsPerSheet * shown->RowsPerSheet < 2 && shown->CardStyle != PageClass::Columnar)
        singleCard(document, *shown);
    else
        multiCard(document, *shown);
    document.setShownPage(1);
    document.endDocument();
}
