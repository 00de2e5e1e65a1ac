/*
 * Checks how a stored grid is divided into a header block and a card body, and where the two
 * preview functions put the pieces on the page. The split leaves both halves and their heights in
 * a GridSectionState and writes the body's height back into the geometry and the placement.
 * PreviewGridCard draws from that state, so SplitGridSection has to run before it;
 * PreviewGridSingleCard gets the whole grid and a fresh state.
 */
#include "platform/PrintDocument.h"
#include "reports/CardGeometry.h"
#include "reports/GridSection.h"
#include "support/DisplayItems.h"

#include <QTest>

namespace {

// Rows 1 and 2 marked as header rows, then a row with a hidden cell and a
// row whose marker differs in letter case only.
QString markedGrid()
{
    GridContents grid;
    // The count takes in row 0, which gets no cells here, so 5 rows leave rows 1 to 4 for data.
    grid.rows = 5;
    grid.columns = 3;
    GridCell marker;
    marker.note = QStringLiteral("header");
    grid.setCell(1, 0, marker);
    grid.setCell(2, 0, marker);
    GridCell hidden;
    hidden.text = QStringLiteral("secret");
    hidden.contentsShown = false;
    grid.setCell(3, 1, hidden);
    GridCell almost;
    almost.note = QStringLiteral("Header");
    grid.setCell(4, 0, almost);
    return WriteGridContents(grid);
}

QList<DisplayItem> gridsOn(const PrintDocument &document)
{
    return itemsOf(document.pages().last(), DisplayItem::Kind::Grid);
}

} // namespace

class tst_GridSection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitCutsTheHeaderRowsOut()
    {
        GridSectionState state;
        SectionGeometry geometry;
        geometry.H = 2880;
        PlacementState placement;
        SplitGridSection(markedGrid(), state, geometry, placement);
        QVERIFY(state.hasHeaderRows);
        // A block is 1 pixel plus 21 for each data row, at 15 twips a pixel: two rows make 43
        // pixels, or 645 twips. Row 0 adds no height, although the row counts below include it.
        QCOMPARE(state.headerHeight, (1 + 2 * 21) * 15);
        QCOMPARE(state.bodyHeight, (1 + 2 * 21) * 15);
        QCOMPARE(geometry.H, float(state.bodyHeight));
        QCOMPARE(placement.drawnHeight, state.bodyHeight);
        const GridContents header = ReadGridContents(state.headerContents).contents;
        const GridContents body = ReadGridContents(state.bodyContents).contents;
        QCOMPARE(header.rows, 3);
        QCOMPARE(body.rows, 3);
        // The remaining rows are renumbered from 1: the hidden cell moves from row 3 to row 1, the
        // unmatched marker from row 4 to row 2.
        QCOMPARE(body.cell(1, 1).text, QStringLiteral("secret"));
        QCOMPARE(body.cell(2, 0).note, QStringLiteral("Header"));
    }

    void gridWithoutHeaderRowsKeepsTheCardHeight()
    {
        GridSectionState state;
        SectionGeometry geometry;
        geometry.H = 2880.5f;
        PlacementState placement;
        SplitGridSection(WriteGridContents(GridContents()), state, geometry, placement);
        QVERIFY(!state.hasHeaderRows);
        QCOMPARE(geometry.H, 2880.5f);
        QCOMPARE(state.bodyHeight, 2880);
    }

    // The previews draw as typed; one card per sheet blanks hidden cells.
    void singleCardPreviewBlanksHiddenCells()
    {
        PrintDocument document;
        document.startDocument();
        GridSectionState state;
        const GridSlot slot{markedGrid(), 7.5f, 2, false};
        PlacementState placement;
        placement.X = 720;
        placement.Y = 1440;
        PreviewGridSingleCard(document, slot, state, placement);
        const QList<DisplayItem> grids = gridsOn(document);
        QCOMPARE(grids.size(), 1);
        QCOMPARE(grids.at(0).rect, QRect(725, 1440, 10800, 2880));
        QCOMPARE(grids.at(0).grid->rows, 5);
        // Blanking moves the hidden text into the cell's note instead of dropping it.
        QCOMPARE(grids.at(0).grid->cell(3, 1).text, QString());
        QCOMPARE(grids.at(0).grid->cell(3, 1).note, QStringLiteral("secret"));
    }

    // Several cards per sheet: the header block above the sheet's first card,
    // framed when borders are on, and each body 8 twips in from the corner.
    void multiCardPreviewPlacesHeaderAndBody()
    {
        PrintDocument document;
        document.startDocument();
        GridSectionState state;
        const GridSlot slot{markedGrid(), 7.5f, 2, true};
        SectionGeometry geometry;
        geometry.W = 10800;
        geometry.H = 2880;
        PlacementState placement;
        SplitGridSection(slot.gridContents, state, geometry, placement);
        placement.X = 720;
        placement.Y = 720;
        placement.cardsOnSheet = 1;
        PreviewGridCard(document, slot, state, geometry, placement);
        // The first call has already moved Y down by the 645 twips of the header block, but not by
        // the card itself, so the caller adds the step to the next card.
        placement.Y += 1000;
        placement.cardsOnSheet = 2;
        PreviewGridCard(document, slot, state, geometry, placement);

        const QList<DisplayItem> grids = gridsOn(document);
        QCOMPARE(grids.size(), 3);
        QCOMPARE(grids.at(0).rect, QRect(725, 720, 10800, 645));
        // Only the left and top edges move in: 728 + 10797 is still the header grid's right edge
        // at 11525, and the height loses the same 8 twips that the top gains.
        QCOMPARE(grids.at(1).rect, QRect(728, 720 + 645 + 8, 10797, 645 - 8));
        QCOMPARE(grids.at(2).rect, QRect(728, 720 + 645 + 1000 + 8, 10797, 645 - 8));
        QCOMPARE(grids.at(1).grid->cell(1, 1).text, QStringLiteral("secret"));
        const DisplayItem frame = document.pages().last().items.at(1);
        QCOMPARE(frame.kind, DisplayItem::Kind::Frame);
        QCOMPARE(frame.rect, QRect(720, 720, 10800, 645));
    }
};

QTEST_MAIN(tst_GridSection)
#include "tst_gridsection.moc"
