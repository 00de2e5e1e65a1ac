#include "model/reports/GridContents.h"
#include "model/reports/QuickReportContents.h"
#include "platform/PrintDocument.h"
#include "reports/DesignerPreview.h"
#include "support/DisplayItems.h"

#include <QTest>
#include <QTextDocument>

// The designer's picture of the section being edited: drawn from the working
// copy of the slots, one card or a sheet of card positions, with no page
// heading left from an earlier printout.
class tst_DesignerPreview : public QObject
{
    Q_OBJECT

private:
    static std::array<SectionSlot, WorkoutDesign::Slots> slots(qint16 style, qint16 across)
    {
        std::array<SectionSlot, WorkoutDesign::Slots> all{};
        all[0] = WorkoutDesign::newSection(1);
        all[1] = WorkoutDesign::newSection(2);
        SectionSlot &second = all[1];
        second.CardStyle = style;
        second.ColumnsPerSheet = across;
        second.PageWidth = across == 1 ? 7.5f : 3.75f;
        second.PageHeight = 5;
        second.RowsPerSheet = 2;
        second.DrawBorders = true;
        second.SheetContents = QStringLiteral("{\\rtf1 Squat [[Squat]]}");
        GridContents grid;
        GridCell cell;
        cell.text = QStringLiteral("=A1*2");
        grid.setCell(1, 1, cell);
        second.GridContents = WriteGridContents(grid);
        return all;
    }

private Q_SLOTS:
    void sectionIsDrawnByItsStyle_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("across");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("contents"); // rich-text or grid items
        QTest::newRow("rich text, two down") << 0 << 1 << 2 << 2;
        QTest::newRow("rich text, a sheet of four") << 0 << 2 << 4 << 4;
        QTest::newRow("grid, a sheet of four") << 1 << 2 << 4 << 4;
    }

    void sectionIsDrawnByItsStyle()
    {
        QFETCH(int, style);
        QFETCH(int, across);
        QFETCH(int, frames);
        QFETCH(int, contents);
        PrintDocument document;
        document.setHeaderText(QStringLiteral("Team Roster|Printed|Page 1"));
        PreviewWorkouts(document, slots(qint16(style), qint16(across)), 30, 2);
        QCOMPARE(document.zoom(), 30);
        QCOMPARE(document.pageCount(), 1);
        QCOMPARE(document.headerText(), QString());
        const PrintPage &page = document.pages().first();
        QCOMPARE(itemsOf(page, DisplayItem::Kind::Frame).size(), frames);
        const auto kind = style == 0 ? DisplayItem::Kind::RichText : DisplayItem::Kind::Picture;
        QCOMPARE(itemsOf(page, kind).size() +
                     (style == 0 ? 0 : itemsOf(page, DisplayItem::Kind::Grid).size()),
                 contents);
    }

    // Only the cards that fit on the one sheet are drawn, also where a card
    // of no size or an overlapping spacing would never move the cards on.
    void cardsThatDoNotFitOnTheSheetAreNotDrawn_data()
    {
        QTest::addColumn<float>("sheet");  // width and height, inches
        QTest::addColumn<float>("margin"); // all four, inches
        QTest::addColumn<float>("height"); // of the card, inches
        QTest::addColumn<float>("spacing");
        QTest::addColumn<int>("across"); // cards side by side, sharing the sheet's width
        QTest::addColumn<int>("down");
        QTest::addColumn<int>("frames");
        // Cards with a line of their text above the sheet's foot: the last
        // card of a column has none.
        QTest::addColumn<int>("texts");
        // Drawn at a tenth of an inch: a hundred down the ten inches.
        QTest::newRow("card of no height")
            << 11.0f << 0.5f << 0.0f << 0.0f << 1 << 500 << 100 << 99;
        QTest::newRow("card of a negative height")
            << 11.0f << 0.5f << -3.0f << 0.0f << 1 << 500 << 100 << 99;
        QTest::newRow("card of a hundredth inch")
            << 11.0f << 0.5f << 0.01f << 0.0f << 1 << 500 << 100 << 99;
        QTest::newRow("card of no height, two thousand down")
            << 11.0f << 0.5f << 0.0f << 0.0f << 1 << 2000 << 100 << 99;
        QTest::newRow("cards of a hundredth inch, a hundred across and a thousand down")
            << 11.0f << 0.5f << 0.01f << 0.0f << 100 << 1000 << 100 * 100 << 100 * 99;
        // No more cards than a tenth of an inch square tiles the sheet.
        QTest::newRow("cards overlapping all the way")
            << 1.0f << 0.0f << 1.0f << -1.0f << 1 << 500 << 100 << 100;
        QTest::newRow("cards too tall for a second one")
            << 11.0f << 0.5f << 6.0f << 0.0f << 1 << 3 << 1 << 1;
    }

    void cardsThatDoNotFitOnTheSheetAreNotDrawn()
    {
        QFETCH(float, sheet);
        QFETCH(float, margin);
        QFETCH(float, height);
        QFETCH(float, spacing);
        QFETCH(int, across);
        QFETCH(int, down);
        auto all = slots(PageClass::RichText, 1);
        SectionSlot &s = all[1];
        s.SheetSize = PageClass::CustomSheet;
        s.SheetWidth = s.SheetHeight = sheet;
        s.MarginTop = s.MarginBottom = s.MarginLeft = s.MarginRight = margin;
        s.PageWidth = (sheet - 2 * margin) / float(across);
        s.PageHeight = height;
        s.VerticalSpace = spacing;
        s.ColumnsPerSheet = qint16(across);
        s.RowsPerSheet = qint16(down);
        PrintDocument document;
        PreviewWorkouts(document, all, 30, 2);
        // A card's text taller than the card is cut at the sheet's foot: the
        // preview of one sheet is one page.
        QCOMPARE(document.pageCount(), 1);
        const QList<DisplayItem> frames =
            itemsOf(document.pages().first(), DisplayItem::Kind::Frame);
        QTEST(int(frames.size()), "frames");
        QCOMPARE(frames.first().rect.height(), std::max(144, int(height * 1440)));
        // Each card's text is its own, laid out at the width of its column,
        // drawn from the card's top and cut at the sheet's foot.
        const QList<DisplayItem> &items = document.pages().first().items;
        int texts = 0;
        for (qsizetype i = 0; i < items.size(); ++i) {
            const DisplayItem &text = items.at(i);
            if (text.kind != DisplayItem::Kind::RichText)
                continue;
            ++texts;
            QCOMPARE(text.richText->toPlainText(), QStringLiteral("Squat [[Squat]]"));
            QCOMPARE(text.richText->textWidth(), double(text.rect.width()));
            QCOMPARE(text.richTextTop, 0);
            QVERIFY(i + 1 < items.size() && items.at(i + 1).kind == DisplayItem::Kind::Frame);
            QCOMPARE(text.rect.top(), items.at(i + 1).rect.top());
            QVERIFY(text.rect.bottom() < int((sheet - margin) * 1440));
        }
        QTEST(texts, "texts");
    }

    void columnarSectionShowsItsFields()
    {
        auto all = slots(PageClass::Columnar, 1);
        QuickReportContents columnar;
        ReportFieldSettings squat;
        squat.text = QStringLiteral("Squat Log");
        squat.tag = QStringLiteral("[[Squat]]");
        columnar.fields.append(squat);
        all[1].QuickReportContents = BuildQuickReportContents(columnar);
        PrintDocument document;
        PreviewWorkouts(document, all, 30, 2);
        QCOMPARE(document.pageCount(), 1);
        int tags = 0;
        for (const DisplayItem &item : itemsOf(document.pages().first(), DisplayItem::Kind::Text))
            tags += item.text == QStringLiteral("[[Squat]]") ? 1 : 0;
        QCOMPARE(tags, 8);
    }
};

QTEST_MAIN(tst_DesignerPreview)
#include "tst_designerpreview.moc"
