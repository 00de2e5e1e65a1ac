/*
 * Checks a paged document that records what is drawn on it as display items in twips, and the
 * output that replays these items into images and PDF files. Tests usually open letter paper with
 * startLetter, add tables, text, RTF or pictures, and read the items back page by page with
 * itemsOf. Adding contents moves the current y down and opens columns and pages as needed. Signals
 * for a started page and an added cell let connected code draw in the middle of a table. The page
 * header is recorded when its page closes, so the item counts depend on whether the document has
 * been ended.
 */
#include "platform/PageReplay.h"
#include "platform/PrintDocument.h"
#include "platform/PrintDocumentOutput.h"
#include "platform/PrintPageEvents.h"
#include "platform/RtfReader.h"
#include "platform/TableText.h"
#include "support/DisplayItems.h"
#include "support/PdfPages.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

using Kind = DisplayItem::Kind;

namespace {

// Takes plain text items in the order they were recorded and leaves rich text out. A table records
// its cells row by row from left to right, and the tests rely on that order.
QStringList textsOf(const PrintPage &page)
{
    QStringList texts;
    for (const DisplayItem &item : itemsOf(page, Kind::Text))
        texts << item.text;
    return texts;
}

// Letter paper with one-inch margins, started.
void startLetter(PrintDocument &document)
{
    document.setPaperWidth(12240);
    document.setPaperHeight(15840);
    document.setPaperSizeCode(1);
    document.setTopMargin(1440);
    document.setBottomMargin(1440);
    document.setLeftMargin(1440);
    document.setRightMargin(1440);
    // Comes last because it opens the first page, which takes the paper set above and starts at
    // the top margin, y 1440. Handlers for pageStarted must be connected before this call to see
    // page 1.
    document.startDocument();
}

// A table text has its columns up to the first semicolon, each an alignment sign and a width in
// twips, and then one row per semicolon. Two rows give "<2000|>1000;Row 1|1;Row 2|2;". Each row
// records two text items, so callers step or divide by two.
QString tableOfRows(int rows)
{
    QString table = QStringLiteral("<2000|>1000;");
    for (int i = 1; i <= rows; ++i)
        table += QStringLiteral("Row %1|%1;").arg(i);
    return table;
}

} // namespace

class tst_PrintDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startingDiscardsThePagesBefore();
    void paperSizesReadBackAsWholeTwips_data();
    void paperSizesReadBackAsWholeTwips();
    void landscapeTurnsThePage();
    void zoomAndShownPageStayInRange_data();
    void zoomAndShownPageStayInRange();
    void tableCellsStackWithinTheIndents();
    void tableBordersAreRecorded_data();
    void tableBordersAreRecorded();
    void malformedTableIsSkipped();
    void tablesFlowToTheNextColumnThenPage();
    void pageEventsDrawTheHeadingOnEveryPage();
    void headerPartsGoIntoTheTopMarginWithTheirFont();
    void cellEventsDrawSwatchesIntoTheirCells();
    void richTextIsLaidOutWithinTheIndents();
    void longRichTextContinuesOnTheNextPage();
    void rtfIsLaidOutForItsTextAndWidth();
    void picturesRectanglesAndFillsAreRecorded();
    void endingTwiceDoesNoHarm();
    void pdfHasEveryPageWithItsPaper();
    void emptyDocumentPrintsNothingAndSaysSo();
};

void tst_PrintDocument::startingDiscardsThePagesBefore()
{
    PrintDocument document;
    startLetter(document);
    document.addText(QStringLiteral("old"));
    document.newPage();
    QCOMPARE(document.pageCount(), 2);
    document.startDocument();
    QCOMPARE(document.pageCount(), 1);
    QVERIFY(document.pages().first().items.isEmpty());
    QCOMPARE(document.shownPage(), 1);
    // The margins outlast the restart, so the new first page begins at the top margin again.
    QCOMPARE(document.currentY(), 1440);
}

void tst_PrintDocument::paperSizesReadBackAsWholeTwips_data()
{
    QTest::addColumn<double>("assigned");
    QTest::addColumn<int>("readBack");
    QTest::newRow("letter width") << 8.5 * 1440 << 12240;
    // In single precision this is about 11908.8, which rounds up to 11909.
    QTest::newRow("A4 width") << double(8.27f * 1440.0f) << 11909;
    // A plain qRound would give 11909 here; a half goes to the even neighbour instead.
    QTest::newRow("half rounds to even") << 11908.5 << 11908;
}

void tst_PrintDocument::paperSizesReadBackAsWholeTwips()
{
    QFETCH(double, assigned);
    QFETCH(int, readBack);
    PrintDocument document;
    document.setPaperWidth(assigned);
    // Set through the page name and read back below through the paper name: both stand for one
    // value.
    document.setPageHeight(assigned);
    QCOMPARE(document.paperWidth(), readBack);
    QCOMPARE(document.pageWidth(), readBack);
    QCOMPARE(document.paperHeight(), readBack);
}

void tst_PrintDocument::landscapeTurnsThePage()
{
    PrintDocument document;
    startLetter(document);
    document.setOrientation(1); // the open page is still empty and follows
    QCOMPARE(document.pages().last().size(), QSize(15840, 12240));
    // From here on the page has contents, so the next change of orientation must wait for a new
    // page.
    document.addText(QStringLiteral("landscape"));
    document.setOrientation(0); // a page with contents keeps its paper
    QCOMPARE(document.pages().last().size(), QSize(15840, 12240));
    document.setPaperSizeCode(5);
    document.setPaperHeight(14 * 1440);
    // The new page takes the settings made since the last one: upright again, the unchanged width
    // of 12240, and 14 * 1440 = 20160 high.
    document.newPage();
    const PrintPage &legal = document.pages().last();
    QCOMPARE(legal.size(), QSize(12240, 20160));
    QCOMPARE(legal.paperCode, 5);
}

void tst_PrintDocument::zoomAndShownPageStayInRange_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("expectedZoom");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("expectedPage");
    QTest::newRow("within") << 75 << 75 << 2 << 2;
    // Zoom is held between 10 and 200 percent, and the shown page between 1 and the number of
    // pages.
    QTest::newRow("below") << 5 << 10 << 0 << 1;
    QTest::newRow("above") << 500 << 200 << 9 << 3;
}

void tst_PrintDocument::zoomAndShownPageStayInRange()
{
    QFETCH(int, zoom);
    QFETCH(int, expectedZoom);
    QFETCH(int, page);
    QFETCH(int, expectedPage);
    PrintDocument document;
    document.setShownPage(1);
    QCOMPARE(document.shownPage(), 0); // no pages yet
    startLetter(document);
    // Two more pages make three, which is why asking for page 9 shows page 3.
    document.newPage();
    document.newPage();
    document.setZoom(zoom);
    document.setShownPage(page);
    QCOMPARE(document.zoom(), expectedZoom);
    QCOMPARE(document.shownPage(), expectedPage);
}

void tst_PrintDocument::tableCellsStackWithinTheIndents()
{
    PrintDocument document;
    startLetter(document);
    document.setLeftIndent(300);
    document.setCurrentY(2000);
    // The sign before a width aligns the column, and a tilde after it keeps the column's text on a
    // single line instead of wrapping, as the flags below show.
    document.addTable(QStringLiteral("<2000|>~1000;Name|Squat;Ann Lee|300;"));
    const QList<DisplayItem> cells = itemsOf(document.pages().first(), Kind::Text);
    QCOMPARE(textsOf(document.pages().first()), (QStringList{"Name", "Squat", "Ann Lee", "300"}));
    const int left = 1440 + 300;
    // Text stands 60 twips in from either side of its cell and 30 from the top and bottom. The
    // first cell starts at 1440 + 300 = 1740, so its text starts at 1800 and is 2000 - 120 = 1880
    // wide.
    QCOMPARE(cells.at(0).rect.left(), left + 60);
    QCOMPARE(cells.at(0).rect.width(), 2000 - 120);
    QCOMPARE(cells.at(1).rect.left(), left + 2000 + 60);
    QCOMPARE(cells.at(0).rect.top(), 2000 + 30);
    QCOMPARE(cells.at(0).flags, int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap));
    QCOMPARE(cells.at(1).flags, int(Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine));
    // The height of a row is not given in the table but follows from its text, so it is worked out
    // here from the recorded rectangle plus the 30 above and 30 below.
    const int rowHeight = cells.at(0).rect.height() + 60;
    QVERIFY(rowHeight > 60);
    QCOMPARE(cells.at(2).rect.top(), 2000 + rowHeight + 30);
    QCOMPARE(document.currentY(), 2000 + 2 * rowHeight);
    QCOMPARE(cells.at(2).font, document.font());
}

void tst_PrintDocument::tableBordersAreRecorded_data()
{
    QTest::addColumn<PrintSurface::Borders>("borders");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("lines");
    using B = PrintSurface::Borders;
    QTest::newRow("none") << B::None << "<1000|<1000;a|b;c|d;" << 0 << 0;
    QTest::newRow("above and below") << B::AboveBelow << "<1000|<1000;a|b;c|d;" << 0 << 2;
    // Cell borders are recorded as one frame per cell, two rows of two here, while the borders
    // above and below are two lines for the whole table.
    QTest::newRow("every cell") << B::AllCells << "<1000|<1000;a|b;c|d;" << 4 << 0;
    // The exclamation mark gives its column vertical borders even when the document's borders are
    // off: left and right in each of two rows make four lines.
    QTest::newRow("vertical borders of one column") << B::None << "!1000|<1000;a|b;c|d;" << 0 << 4;
    // Three widths of 1e9 add up to 3e9, more than a 32-bit int can hold, so the layout must limit
    // them before it works out positions. The borders still have to be recorded.
    QTest::newRow("columns far wider than any page")
        << B::AboveBelow << "<1e9|<1e9|<1e9;a|b|c;" << 0 << 2;
    QTest::newRow("every cell of columns far wider than any page")
        << B::AllCells << "<1e9|<1e9|<1e9;a|b|c;" << 3 << 0;
}

void tst_PrintDocument::tableBordersAreRecorded()
{
    QFETCH(PrintSurface::Borders, borders);
    QFETCH(QString, table);
    QFETCH(int, frames);
    QFETCH(int, lines);
    PrintDocument document;
    startLetter(document);
    // Reads the settings, changes one and puts them back, so that the font and the rest stay as
    // they were.
    PrintSurface::Settings settings = document.settings();
    settings.borders = borders;
    document.setSettings(settings);
    document.addTable(table);
    QCOMPARE(itemsOf(document.pages().first(), Kind::Frame).size(), frames);
    QCOMPARE(itemsOf(document.pages().first(), Kind::Line).size(), lines);
}

void tst_PrintDocument::malformedTableIsSkipped()
{
    PrintDocument document;
    startLetter(document);
    // The first section does not describe columns, so the table cannot be parsed. Neither this nor
    // the empty text may record an item or move the current y.
    document.addTable(QStringLiteral("wide columns;a|b;"));
    document.addTable(QString());
    QVERIFY(document.pages().first().items.isEmpty());
    QCOMPARE(document.currentY(), 1440);
}

void tst_PrintDocument::tablesFlowToTheNextColumnThenPage()
{
    PrintDocument document;
    // Has to be set up before startLetter, or the signal for the first page would be missed and
    // the count below would be one short.
    QSignalSpy started(&document, &PrintDocument::pageStarted);
    startLetter(document);
    document.setTextColumns(2);
    document.addTable(tableOfRows(200));
    QVERIFY(document.pageCount() >= 2);
    QCOMPARE(started.size(), document.pageCount());
    QCOMPARE(started.last().first().toInt(), document.pageCount());

    // Column 1 runs to the bottom margin, column 2 starts at its top, half way across.
    const QList<DisplayItem> cells = itemsOf(document.pages().first(), Kind::Text);
    // Half of the 9360 twips between the margins is 4680, so the second column starts at 6120.
    const int columnLeft = 1440 + (12240 - 2 * 1440) / 2;
    int lastInFirstColumn = -1;
    // Steps over two texts per row to see only first cells. The last one left of the column
    // boundary is the final row of column 1, so the text two further on opens column 2.
    for (qsizetype i = 0; i < cells.size(); i += 2) {
        QVERIFY(cells.at(i).rect.bottom() < 15840 - 1440);
        if (cells.at(i).rect.left() < columnLeft)
            lastInFirstColumn = int(i);
    }
    const DisplayItem &firstInSecond = cells.at(lastInFirstColumn + 2);
    QCOMPARE(firstInSecond.rect.left(), columnLeft + 60);
    QCOMPARE(firstInSecond.rect.top(), 1440 + 30);
    QCOMPARE(itemsOf(document.pages().at(1), Kind::Text).first().rect.left(), 1440 + 60);
    // Counting over the whole document shows that no row is lost or recorded twice where a column
    // or page ends.
    int rows = 0;
    for (const PrintPage &page : document.pages())
        rows += int(itemsOf(page, Kind::Text).size()) / 2;
    QCOMPARE(rows, 200);
}

void tst_PrintDocument::pageEventsDrawTheHeadingOnEveryPage()
{
    PrintDocument document;
    PrintHeading heading;
    // parse gives an optional, which is read unchecked here, so these texts must stay valid
    // tables.
    heading.PrintSubtitleTable = *TableText::parse(QStringLiteral("^9360;Track;"));
    heading.PrintTitleTable = *TableText::parse(QStringLiteral("^9360;Teams;"));
    // Connected before the document starts so that page 1 gets its heading too. On later pages the
    // handler runs while the long table is still being laid out, adding its own tables from inside
    // addTable.
    connect(&document, &PrintDocument::pageStarted, &document,
            [&] { PrintPageEvents::pageStarted(document, heading, 7); });
    startLetter(document);
    const PrintSurface::Settings own = document.settings();
    document.addTable(tableOfRows(120));
    QVERIFY(document.pageCount() >= 2);
    for (const PrintPage &page : document.pages()) {
        const QStringList texts = textsOf(page);
        // The subtitle table comes out above the title table, and the rows of the interrupted
        // table follow both.
        QCOMPARE(texts.mid(0, 2), (QStringList{"Track", "Teams"}));
        QCOMPARE(itemsOf(page, Kind::Text).first().font.size, 14.0);
        QVERIFY(texts.at(2).startsWith(QLatin1String("Row")));
        // The heading uses a font of its own. The handler has to put the document's settings back,
        // or the rows after a page break would continue in the heading's font.
        QCOMPARE(itemsOf(page, Kind::Text).at(2).font.name, own.fontName);
    }
    QCOMPARE(document.settings(), own);
}

void tst_PrintDocument::headerPartsGoIntoTheTopMarginWithTheirFont()
{
    PrintDocument document;
    startLetter(document);
    DocumentFont font;
    font.name = QStringLiteral("Times New Roman");
    font.size = 12;
    font.bold = true;
    font.colour = 255;
    document.setHeaderFont(font);
    // The bars part the header into left, middle and right; an empty part records nothing.
    document.setHeaderText(QStringLiteral("Squad|Week 1|Coach"));
    document.addText(QStringLiteral("body"));
    // Replaces the header while the page is still open. As headers are recorded on closing, no
    // trace of the earlier three parts may be left.
    document.setHeaderText(QStringLiteral("||Last"));
    document.endDocument();
    const PrintPage &page = document.pages().first();
    const QList<DisplayItem> texts = itemsOf(page, Kind::Text);
    QCOMPARE(texts.size(), 2); // the header in force when the page closed
    const DisplayItem &right = texts.last();
    QCOMPARE(right.text, QStringLiteral("Last"));
    QCOMPARE(right.font, font);
    QCOMPARE(right.colour, QColor(Qt::red));
    QCOMPARE(right.flags & Qt::AlignHorizontal_Mask, int(Qt::AlignRight));
    // The header gets the full height of the top margin, from the paper's edge down to y 1440, and
    // the 9360 twips between the side margins.
    QCOMPARE(right.rect, QRect(1440, 0, 12240 - 2 * 1440, 1440));
}

void tst_PrintDocument::cellEventsDrawSwatchesIntoTheirCells()
{
    PrintDocument document;
    startLetter(document);
    PrintHeading heading;
    heading.CellSwatches = true;
    QList<QRect> cells;
    connect(&document, &PrintDocument::tableCellAdded, &document,
            [&](int row, int column, const QRect &cell) {
                cells << cell;
                // While the signal runs, the left margin and the current y stand at the cell's
                // corner, so a handler can place things relative to them. A QCOMPARE that fails
                // here leaves only the lambda, but the test still counts as failed.
                QCOMPARE(document.leftMargin(), cell.left());
                QCOMPARE(document.currentY(), cell.top());
                const PrintPageEvents::GridCell grid{row,           column, cell.width(),
                                                     cell.height(), false,  Qt::green};
                PrintPageEvents::cellAdded(document, heading, 11, grid);
            });
    document.setCurrentY(2000);
    document.addTable(QStringLiteral("<1000|<1200|<1400|<1600;a|b|c|d;e|f|g|h;"));
    QCOMPARE(cells.size(), 8);
    // The margin lent to the handlers is back, and y lies below the last row. QRect::bottom is the
    // last row of units inside, hence the + 1.
    QCOMPARE(document.leftMargin(), 1440);
    QCOMPARE(document.currentY(), cells.last().bottom() + 1);
    // Colour columns 3 and 4 of a log group's list, in each row.
    const QList<DisplayItem> fills = itemsOf(document.pages().first(), Kind::Fill);
    QCOMPARE(fills.size(), 4);
    for (int i = 0; i < 4; ++i) {
        // Maps fills 0 to 3 to cells 2, 3, 6 and 7, the third and fourth cell of each row of four.
        const QRect cell = cells.at((i / 2) * 4 + 2 + i % 2);
        // A swatch starts in the middle of its cell and takes 0.4 of the width: in the 1400 wide
        // cell it begins 700 in and is 560 wide.
        QCOMPARE(fills.at(i).rect.left(), cell.left() + cell.width() / 2);
        QCOMPARE(fills.at(i).rect.width(), qRound(0.4 * cell.width()));
        QVERIFY(fills.at(i).rect.top() > cell.top());
        QVERIFY(fills.at(i).rect.bottom() < cell.bottom());
        QCOMPARE(fills.at(i).colour, QColor(Qt::green));
    }
}

void tst_PrintDocument::richTextIsLaidOutWithinTheIndents()
{
    PrintDocument document;
    startLetter(document);
    document.setLeftIndent(720);
    document.setRightIndent(360);
    document.setCurrentY(3000);
    QTextDocument text;
    text.setHtml(QStringLiteral("<p style='font-size:12pt'>Squat <b>300</b></p><p>Bench 200</p>"));
    document.addRichText(text);
    const QList<DisplayItem> rich = itemsOf(document.pages().first(), Kind::RichText);
    QCOMPARE(rich.size(), 1);
    // Indents count from the margins, so the text starts at 2160 and is 9360 - 720 - 360 = 8280
    // wide.
    QCOMPARE(rich.first().rect.left(), 1440 + 720);
    QCOMPARE(rich.first().rect.width(), 12240 - 2 * 1440 - 720 - 360);
    QCOMPARE(rich.first().rect.top(), 3000);
    // Two lines of about 12 points in twips: well above 2 * 240, far below a page.
    QVERIFY2(rich.first().rect.height() > 400 && rich.first().rect.height() < 1500,
             qPrintable(QString::number(rich.first().rect.height())));
    QCOMPARE(document.currentY(), 3000 + rich.first().rect.height());
    QCOMPARE(rich.first().richText->toPlainText(), QStringLiteral("Squat 300\nBench 200"));
}

void tst_PrintDocument::longRichTextContinuesOnTheNextPage()
{
    PrintDocument document;
    startLetter(document);
    QTextDocument text;
    QString html;
    for (int i = 1; i <= 150; ++i)
        html += QStringLiteral("<p>Line %1</p>").arg(i);
    text.setHtml(html);
    // Starts part way down, so the first slice is shorter than the later ones and the split cannot
    // rely on equal pages.
    document.setCurrentY(5000);
    document.addRichText(text);
    QVERIFY(document.pageCount() >= 2);
    int shown = 0;
    for (int p = 0; p < document.pageCount(); ++p) {
        const QList<DisplayItem> slices = itemsOf(document.pages().at(p), Kind::RichText);
        QCOMPARE(slices.size(), 1);
        // Each slice must begin exactly where the one before it ended; a gap would lose lines and
        // an overlap would print them twice.
        QCOMPARE(slices.first().richTextTop, shown);
        QCOMPARE(slices.first().rect.top(), p == 0 ? 5000 : 1440);
        QVERIFY(slices.first().rect.bottom() < 15840 - 1440);
        shown += slices.first().rect.height();
    }
    // The item holds the whole text, not just its slice, so its size gives the full height.
    // Rectangles are in whole twips, hence the rounding up.
    QCOMPARE(
        shown,
        int(std::ceil(
            itemsOf(document.pages().first(), Kind::RichText).first().richText->size().height())));
}

// A sheet of copies adds one text many times: each is laid out at the width
// where it stands, and draws as the same text laid out on its own does.
void tst_PrintDocument::rtfIsLaidOutForItsTextAndWidth()
{
    const QString squat = QStringLiteral("{\\rtf1 Squat 300\\par Bench 200}");
    const QString clean = QStringLiteral("{\\rtf1 Clean 250}");
    // The order matters if a layout is kept and reused: the same text at the same width, then at a
    // narrower one, another text at that width, and the first text again. A layout reused for the
    // wrong text or width would differ from the one made afresh. The member is a reference, so the
    // two strings must outlive the array.
    const struct
    {
        const QString &rtf;
        int rightIndent;
    } steps[] = {{squat, 0}, {squat, 0}, {squat, 5000}, {clean, 5000}, {squat, 5000}};
    PrintDocument copies;
    PrintDocument alone;
    for (PrintDocument *document : {&copies, &alone})
        startLetter(*document);
    int y = 1440;
    for (const auto &step : steps) {
        // Both documents get the same indent and y before each step, so their rectangles can be
        // compared directly. Steps of 2000 from 1440 put the last text at 9440, which keeps all
        // five on the first page.
        for (PrintDocument *document : {&copies, &alone}) {
            document->setRightIndent(step.rightIndent);
            document->setCurrentY(y);
        }
        copies.addRtf(step.rtf);
        // Dies at the end of each pass, while the recorded items are still read and painted after
        // the loop, so the document cannot lean on it.
        QTextDocument text;
        ReadRtf(step.rtf, text);
        alone.addRichText(text);
        y += 2000;
    }
    const QList<DisplayItem> texts = itemsOf(copies.pages().first(), Kind::RichText);
    const QList<DisplayItem> aloneTexts = itemsOf(alone.pages().first(), Kind::RichText);
    QCOMPARE(texts.size(), qsizetype(std::size(steps)));
    QCOMPARE(aloneTexts.size(), texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        QCOMPARE(texts.at(i).rect, aloneTexts.at(i).rect);
        QCOMPARE(texts.at(i).rect.width(), 12240 - 2 * 1440 - steps[i].rightIndent);
        // The text itself must be laid out at the width of its rectangle; an equal rectangle alone
        // would not show lines broken for another width.
        QCOMPARE(texts.at(i).richText->textWidth(), double(texts.at(i).rect.width()));
        QCOMPARE(texts.at(i).richText->toPlainText(), steps[i].rtf == squat
                                                          ? QStringLiteral("Squat 300\nBench 200")
                                                          : QStringLiteral("Clean 250"));
    }
    // Drawn twice, as a page is in the preview and again in its print.
    const auto drawn = [](const PrintPage &page) {
        // A tenth of a pixel per twip makes letter paper 1224 by 1584 pixels.
        QImage image(page.size() / 10, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(0.1, 0.1);
        PageReplay::paint(painter, page);
        PageReplay::paint(painter, page);
        return image;
    };
    QCOMPARE(drawn(copies.pages().first()), drawn(alone.pages().first()));
}

void tst_PrintDocument::picturesRectanglesAndFillsAreRecorded()
{
    PrintDocument document;
    startLetter(document);
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::green);
    document.setPictureLeft(1445);
    document.setPictureTop(2000);
    // The four picture properties are edges, not sizes: 1445 to 5445 records a width of 4000, and
    // 2000 to 4000 a height of 2000.
    document.setPictureRight(1445 + 4000);
    document.setPictureBottom(4000);
    document.drawPicture(picture);
    document.drawPicture(QImage()); // nothing to draw
    // Takes two corners, while fillRect below takes a position and a size.
    document.drawRectangle(1440, 2000, 5440, 4000);
    PrintSurface &surface = document;
    surface.fillRect(QRect(100, 200, 300, 400), Qt::blue);
    const PrintPage &page = document.pages().first();
    // Three items for four calls, as the null picture records nothing.
    QCOMPARE(page.items.size(), 3);
    QCOMPARE(page.items.at(0).kind, Kind::Picture);
    QCOMPARE(page.items.at(0).rect, QRect(1445, 2000, 4000, 2000));
    QCOMPARE(page.items.at(0).picture, picture);
    QCOMPARE(page.items.at(1).kind, Kind::Frame);
    QCOMPARE(page.items.at(1).rect, QRect(1440, 2000, 4000, 2000));
    QCOMPARE(page.items.at(2).kind, Kind::Fill);
    QCOMPARE(page.items.at(2).rect, QRect(100, 200, 300, 400));
    QCOMPARE(page.items.at(2).colour, QColor(Qt::blue));
}

void tst_PrintDocument::endingTwiceDoesNoHarm()
{
    PrintDocument document;
    startLetter(document);
    document.setHeaderText(QStringLiteral("Left||"));
    document.endDocument();
    // The first call closed the page and recorded its header. A second one must not record the
    // header again, so the page keeps its single item.
    document.endDocument();
    QCOMPARE(document.pageCount(), 1);
    QCOMPARE(document.pages().first().items.size(), 1);
    QVERIFY(document.isEnded());
}

void tst_PrintDocument::pdfHasEveryPageWithItsPaper()
{
    PrintDocument document;
    startLetter(document);
    document.addTable(QStringLiteral("<3000|>2000;Name|Squat;Ann Lee|300;"));
    // The table already fixes page 1 as Letter, so the new code and size wait for the next page.
    // The same pattern sets up the pages that follow.
    document.setPaperSizeCode(9);
    document.setPaperWidth(210 / 25.4 * 1440);
    document.setPaperHeight(297 / 25.4 * 1440);
    document.newPage();
    document.addText(QStringLiteral("A4"));
    document.setPaperSizeCode(5);
    document.setPaperWidth(8.5 * 1440);
    document.setPaperHeight(14 * 1440);
    // Turns the legal page, so its 8.5 by 14 inches come out 14 wide and 8.5 high.
    document.setOrientation(1);
    document.newPage();
    document.drawRectangle(1440, 1440, 5000, 5000);
    document.setPaperSizeCode(256);
    document.setPaperWidth(5 * 1440);
    document.setPaperHeight(3 * 1440);
    document.setOrientation(0);
    // Left without contents on purpose: an empty page still counts and must reach the PDF with its
    // own size.
    document.newPage();
    document.endDocument();

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("cards.pdf"));
    // writePdf returns an empty string on success and a message otherwise.
    QCOMPARE(PrintDocumentOutput::writePdf(document, path), QString());
    // Only the owner may read or write the file. Qt reports the rights of the current user beside
    // those of the owner, so both pairs are expected, and none for the group or others.
    QCOMPARE(QFile::permissions(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ReadUser | QFileDevice::WriteUser);
    const PdfPages pdf = readPdf(path);
    QCOMPARE(pdf.count, 4);
    QCOMPARE(pdf.sizes.size(), 4);
    // In points, 72 to the inch: Letter, A4, Legal turned on its side, and 5 by 3 inches.
    const QList<QSizeF> expected{{612, 792}, {595.3, 841.9}, {1008, 612}, {360, 216}};
    for (int i = 0; i < 4; ++i) {
        QVERIFY2(std::abs(pdf.sizes.at(i).width() - expected.at(i).width()) < 1 &&
                     std::abs(pdf.sizes.at(i).height() - expected.at(i).height()) < 1,
                 qPrintable(QStringLiteral("page %1: %2 x %3")
                                .arg(i + 1)
                                .arg(pdf.sizes.at(i).width())
                                .arg(pdf.sizes.at(i).height())));
    }
}

void tst_PrintDocument::emptyDocumentPrintsNothingAndSaysSo()
{
    // Never started, so it has no pages at all, unlike a started document whose one page is empty.
    PrintDocument document;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("empty.pdf"));
    QCOMPARE(PrintDocumentOutput::writePdf(document, path),
             PrintDocumentOutput::nothingToPrintMessage());
    QVERIFY(!QFile::exists(path));
    // Not even a temporary or half-written file may be left behind.
    QVERIFY(QDir(folder.path()).isEmpty());

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The scope destroys the writer before the buffer is checked, so anything it writes while
        // closing would show too.
        QPdfWriter writer(&buffer);
        QCOMPARE(PrintDocumentOutput::print(document, writer),
                 PrintDocumentOutput::nothingToPrintMessage());
    }
    // Nothing may be written at all, so print has to see that there are no pages before it begins
    // painting on the writer.
    QVERIFY(buffer.data().isEmpty());
}

QTEST_MAIN(tst_PrintDocument)
#include "tst_printdocument.moc"
