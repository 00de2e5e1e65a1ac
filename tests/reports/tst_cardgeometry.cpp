/*
 * Checks how cards are laid out on sheets, in twips, 1440 to the inch. A page setup given in
 * inches goes through SetUpSectionSheet, which prepares the document and returns the section's
 * geometry. PlaceNextCard then settles where a card goes, opening a sheet when needed, and
 * AdvanceCard moves the shared PlacementState on before the next card. The tests read the results
 * from that state and from the document's pages, indents and drawn frames.
 */
#include "model/reports/PageClass.h"
#include "platform/PrintDocument.h"
#include "reports/CardGeometry.h"

#include <QTest>

namespace {

// Letter paper in landscape, half-inch margins, cards of 4.75 by 3.5 inches
// two across, half an inch between the columns and a quarter below each card.
PageClass landscapeCards()
{
    // Across, the numbers fill the 11 inch side exactly: 0.5 + 4.75 + 0.5 + 4.75 + 0.5. Changing a
    // width, margin or space here changes the positions expected in the tests below.
    PageClass page;
    page.SheetOrientation = 1;
    page.SheetSize = 1;
    page.SheetWidth = 8.5f;
    page.SheetHeight = 11;
    page.ColumnsPerSheet = 2;
    page.RowsPerSheet = 2;
    page.MarginTop = page.MarginBottom = page.MarginLeft = page.MarginRight = 0.5f;
    page.PageWidth = 4.75f;
    page.PageHeight = 3.5f;
    page.HorizontalSpace = 0.5f;
    page.VerticalSpace = 0.25f;
    return page;
}

// The landscape cards' section set up, its cards to be placed from the
// margins' corner.
SectionGeometry startLandscapeCards(PrintDocument &document, PlacementState &placement)
{
    const SectionGeometry g =
        SetUpSectionSheet(document, landscapeCards(), CardLayout::MultiCard, true, placement);
    // No card is drawn in these tests, so the drawn height is given by hand as the full card
    // height: 3.5 inches, 5040 twips. The geometry must be set up first, as the height and the
    // starting corner both come from it.
    placement.drawnHeight = WholeTwips(g.H);
    placement.X = g.L;
    placement.Y = g.T;
    return g;
}

// A portrait sheet of one column whose cards are cardInches high.
PageClass tallColumn(float sheetInches, float cardInches)
{
    PageClass page;
    page.SheetSize = PageClass::CustomSheet;
    page.SheetWidth = 8.5f;
    page.SheetHeight = sheetInches;
    page.ColumnsPerSheet = 1;
    // Two rows are allowed, so a sheet started for the very first card comes from the card's
    // height, not from the number of rows.
    page.RowsPerSheet = 2;
    page.MarginTop = page.MarginBottom = page.MarginLeft = page.MarginRight = 0.5f;
    page.PageWidth = 7.5f;
    page.PageHeight = cardInches;
    return page;
}

} // namespace

class tst_CardGeometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sectionSheetIsSetUpFromTheSection()
    {
        PrintDocument document;
        PlacementState placement;
        const SectionGeometry g =
            SetUpSectionSheet(document, landscapeCards(), CardLayout::MultiCard, true, placement);
        QCOMPARE(document.pageCount(), 1);
        QCOMPARE(document.orientation(), 1);
        QCOMPARE(document.paperWidth(), 12240);
        // The paper keeps its upright measures, 8.5 by 11 inches, in landscape too; only the size
        // of the page itself, compared last, has them swapped.
        QCOMPARE(document.paperHeight(), 15840);
        QCOMPARE(document.textColumns(), 2);
        QCOMPARE(document.topMargin(), 720);
        // The height is that of the turned sheet: 12240 less two margins of 720 leaves 10800.
        QCOMPARE(g.usableHeight, 10800);
        QCOMPARE(g.cardsPerSheet, 4);
        QCOMPARE(g.W, 6840.0f);
        QCOMPARE(document.pages().at(0).size(), QSize(15840, 12240));
    }

    // Cards run down the first column, then the second, then a new sheet.
    void cardsFillColumnsThenSheets()
    {
        PrintDocument document;
        PlacementState placement;
        const SectionGeometry g = startLandscapeCards(document, placement);
        struct Expected
        {
            float x, y;
            int page, cardsOnSheet, leftIndent, rightIndent;
        };
        // A step down is card plus space, 5040 + 360, so the second card lies at 720 + 5400 =
        // 6120. The second column starts at 720 + 6840 + 720 = 8280. The fifth card finds all four
        // places taken and is back at the first corner, on page 2.
        const QList<Expected> expected{{720, 720, 1, 1, 0, 270},
                                       {720, 6120, 1, 2, 0, 270},
                                       {8280, 720, 1, 3, 285, 0},
                                       {8280, 6120, 1, 4, 285, 0},
                                       {720, 720, 2, 1, 0, 270}};
        for (const Expected &card : expected) {
            // The card is counted and the indents are set by the placing itself, so they are
            // compared before AdvanceCard changes the state for the next card.
            QVERIFY(!PlaceNextCard(document, g, placement, false));
            QCOMPARE(placement.X, card.x);
            QCOMPARE(placement.Y, card.y);
            QCOMPARE(document.pageCount(), card.page);
            QCOMPARE(placement.cardsOnSheet, card.cardsOnSheet);
            QCOMPARE(document.leftIndent(), card.leftIndent);
            QCOMPARE(document.rightIndent(), card.rightIndent);
            QCOMPARE(document.currentY(), int(card.y));
            AdvanceCard(g, placement);
        }
    }

    void firstSheetOnlyStopsAtAFullSheet()
    {
        PrintDocument document;
        PlacementState placement;
        const SectionGeometry g = startLandscapeCards(document, placement);
        for (int card = 1; card <= 4; ++card) {
            QVERIFY(!PlaceNextCard(document, g, placement, true));
            AdvanceCard(g, placement);
        }
        // With the last argument true, the fifth card is turned down: the result is true and no
        // second sheet is opened. The test above passes false and gets page 2 at the same point.
        QVERIFY(PlaceNextCard(document, g, placement, true));
        QCOMPARE(document.pageCount(), 1);
    }

    void cardHeightAgainstTheSheet_data()
    {
        QTest::addColumn<float>("sheetInches");
        QTest::addColumn<float>("cardInches");
        QTest::addColumn<int>("usableHeight");
        QTest::addColumn<int>("pagesAfterFirstCard");
        // 11 inches are 15840 twips; less two margins of 720 that leaves 14400, just the height of
        // a 10 inch card. Equal heights must count as fitting.
        QTest::newRow("exactly the usable height fits") << 11.0f << 10.0f << 14400 << 1;
        // 10.5 inches are 15120 twips, 720 more than the usable height, so even the first card
        // moves to a second sheet.
        QTest::newRow("taller than the sheet starts a sheet") << 11.0f << 10.5f << 14400 << 2;
        // A sheet beyond 32767 twips keeps its height: the card fits on it.
        QTest::newRow("sheet taller than 22.7 inches") << 30.0f << 25.0f << 41760 << 1;
    }
    void cardHeightAgainstTheSheet()
    {
        QFETCH(float, sheetInches);
        QFETCH(float, cardInches);
        QFETCH(int, usableHeight);
        QFETCH(int, pagesAfterFirstCard);
        PrintDocument document;
        PlacementState placement;
        const SectionGeometry g = SetUpSectionSheet(document, tallColumn(sheetInches, cardInches),
                                                    CardLayout::MultiCard, true, placement);
        QCOMPARE(g.usableHeight, usableHeight);
        placement.X = g.L;
        placement.Y = g.T;
        // A card too tall for any sheet is still placed, not turned down: the result is false, and
        // the card starts at the margins' corner like one that fits.
        QVERIFY(!PlaceNextCard(document, g, placement, false));
        QCOMPARE(document.pageCount(), pagesAfterFirstCard);
        QCOMPARE(placement.Y, 720.0f);
        QCOMPARE(placement.X, 720.0f);
        // The border is drawn also where its corners lie beyond 32767 twips.
        DrawCardBorder(document, placement.X, placement.Y, g.W, g.H);
        // The frame is looked for on the last page, since the card that is too tall has its border
        // on the second one.
        const DisplayItem frame = document.pages().last().items.last();
        QCOMPARE(frame.kind, DisplayItem::Kind::Frame);
        QCOMPARE(frame.rect, QRect(720, 720, 10800, int(cardInches * 1440)));
    }

    void singleCardSitsAtTheMarginsCorner()
    {
        PrintDocument document;
        PlacementState placement;
        // The left and top margins are made unequal, so that a mix-up of the two would show: 1
        // inch gives X 1440, 0.75 inch gives Y 1080.
        PageClass page = tallColumn(11, 10);
        page.MarginLeft = 1;
        page.MarginTop = 0.75f;
        // For a single card the setup alone fills in the position; PlaceNextCard is not called.
        SetUpSectionSheet(document, page, CardLayout::SingleCard, true, placement);
        QCOMPARE(placement.X, 1440.0f);
        QCOMPARE(placement.Y, 1080.0f);
        QCOMPARE(document.currentY(), 1080);
        DrawCardBorder(document, placement.X, placement.Y, 10800, 14400);
        const DisplayItem frame = document.pages().at(0).items.last();
        QCOMPARE(frame.kind, DisplayItem::Kind::Frame);
        // The frame keeps the size it was given, though 1080 + 14400 = 15480 runs past the bottom
        // margin at 15120.
        QCOMPARE(frame.rect, QRect(1440, 1080, 10800, 14400));
    }
};

QTEST_MAIN(tst_CardGeometry)
#include "tst_cardgeometry.moc"
