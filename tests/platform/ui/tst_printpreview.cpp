/*
 * Shows a two-page document in a preview and checks page sizes, single pixels, scroll ranges and
 * signals. The preview works on a document it is given by pointer, and the page on view is shared
 * by both: changing it on either side shows on the other. The page size in pixels follows from the
 * zoom, and the scroll bars follow from that size and the widget's own.
 */
#include "platform/PrintDocument.h"
#include "platform/ui/PrintPreview.h"

#include "support/WindowGrabs.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

class tst_PrintPreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsThePageOnViewAtItsZoom();
    void followsTheDocument();
    void largePagesScroll();
    void thumbnailShowsTheWholePage();
    void mouseAndPropertiesOfAnElement();
};

namespace {

// Two Letter pages: a table and a red square on the first, a rectangle on the second.
void fill(PrintDocument &document)
{
    document.startDocument();
    document.setHeaderText(QStringLiteral("Varsity|Squat Cards|Week 1"));
    document.addTable(QStringLiteral("<3000|^1500|^1500;Name|Squat|Bench;Ann Lee|300|200;"
                                     "Bo Chen|280|190;"));
    QTextDocument text;
    text.setHtml(QStringLiteral("<p>Rich <b>text</b> within the indents.</p>"));
    document.addRichText(text);
    // Measured in twips, 1440 to an inch. At zoom 100 the square starts 1440 / 15 = 96 pixels
    // across and 7200 / 15 = 480 down, and is 96 pixels wide.
    document.fillRect(QRect(1440, 7200, 1440, 1440), Qt::red);
    document.newPage();
    document.drawRectangle(1440, 1440, 6000, 4000);
    document.endDocument();
}

} // namespace

void tst_PrintPreview::showsThePageOnViewAtItsZoom()
{
    // Declared before the preview, which is given its address, so it is destroyed after the
    // preview.
    PrintDocument document;
    fill(document);
    PrintPreview preview;
    // Without a frame, no border pixels shift the positions checked below.
    preview.setFrameShape(QFrame::NoFrame);
    preview.resize(900, 1200);
    preview.setDocument(&document);
    preview.setZoom(100);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    // Letter paper is 12240 x 15840 twips, and dividing by 15 gives 816 x 1056.
    QCOMPARE(preview.pageSizeInPixels(), QSize(816, 1056)); // 15 twips a pixel
    const QImage shown = preview.viewport()->grab().toImage();
    // The page is centred across; the red square sits an inch in, five inches down.
    const int left = (preview.viewport()->width() - 816) / 2;
    // The 4 is the gap above the page, and adding 48 both ways reaches the middle of the square.
    QCOMPARE(shown.pixelColor(left + 96 + 48, 4 + 480 + 48), QColor(Qt::red));
    QCOMPARE(shown.pixelColor(left + 20, 4 + 1000), QColor(Qt::white));
    WindowGrabs::save(preview, QStringLiteral("page1"));

    preview.setZoom(50);
    QCOMPARE(preview.pageSizeInPixels(), QSize(408, 528));
    // A zoom above the limit is cut down to 200.
    preview.setZoom(1000);
    QCOMPARE(preview.zoom(), 200);
}

void tst_PrintPreview::followsTheDocument()
{
    PrintDocument document;
    fill(document);
    PrintPreview preview;
    preview.setDocument(&document);
    document.setShownPage(2);
    QCOMPARE(preview.shownPage(), 2);
    // Page 7 doesn't exist, so the document stays on its last page, 2.
    preview.setShownPage(7);
    QCOMPARE(document.shownPage(), 2);
    // Starting the document anew puts the preview back on page 1.
    document.startDocument();
    QCOMPARE(preview.shownPage(), 1);
    // Without a document there is no page, and the size is the invalid QSize().
    preview.setDocument(nullptr);
    QCOMPARE(preview.pageSizeInPixels(), QSize());
}

void tst_PrintPreview::largePagesScroll()
{
    PrintDocument document;
    fill(document);
    PrintPreview preview;
    preview.resize(400, 300);
    preview.setDocument(&document);
    // The page is now 1632 x 2112 pixels in a widget of 400 x 300, which leaves at least 1232 to
    // scroll across and 1812 down. The limits below stay under these numbers.
    preview.setZoom(200);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    QVERIFY(preview.verticalScrollBar()->maximum() > 1500);
    QVERIFY(preview.horizontalScrollBar()->maximum() > 1000);
    preview.verticalScrollBar()->setValue(preview.verticalScrollBar()->maximum());
    WindowGrabs::save(preview, QStringLiteral("zoomed-bottom"));
}

void tst_PrintPreview::thumbnailShowsTheWholePage()
{
    PrintDocument document;
    fill(document);
    // The zoom is set on the document and taken over by the preview: 81.6 x 105.6 pixels, rounded
    // to 82 x 106.
    document.setZoom(10);
    PrintPreview preview;
    preview.setFrameShape(QFrame::NoFrame);
    // Leaves 4 pixels on each side of the 82 x 106 page, so nothing needs to scroll.
    preview.resize(90, 114);
    preview.setDocument(&document);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    QCOMPARE(preview.pageSizeInPixels(), QSize(82, 106));
    QCOMPARE(preview.verticalScrollBar()->maximum(), 0);
    WindowGrabs::save(preview, QStringLiteral("thumbnail"));
}

void tst_PrintPreview::mouseAndPropertiesOfAnElement()
{
    PrintDocument document;
    fill(document);
    PrintPreview preview;
    preview.setDocument(&document);
    // This number is what both click signals carry, so a receiver can tell which preview was
    // clicked.
    preview.setIndex(4);
    preview.setTag(QStringLiteral("17"));
    preview.setBorderColour(Qt::blue);
    preview.resize(200, 260);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    QCOMPARE(preview.tag(), QStringLiteral("17"));
    QCOMPARE(preview.borderColour(), QColor(Qt::blue));
    // The line around the preview is drawn in the border colour.
    QCOMPARE(preview.grab().toImage().pixelColor(0, 100), QColor(Qt::blue));

    // Clicks tell the element number; a disabled preview ignores the mouse.
    QSignalSpy clicked(&preview, &PrintPreview::clicked);
    QSignalSpy doubleClicked(&preview, &PrintPreview::doubleClicked);
    QTest::mouseClick(preview.viewport(), Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.first().first().toInt(), 4);
    QTest::mouseDClick(preview.viewport(), Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(doubleClicked.size(), 1);
    QCOMPARE(doubleClicked.first().first().toInt(), 4);
    preview.setEnabled(false);
    // The double click may have added clicks of its own, so the count is taken afresh here.
    const qsizetype clicks = clicked.size();
    QTest::mouseClick(preview.viewport(), Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseDClick(preview.viewport(), Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(clicked.size(), clicks);
    QCOMPARE(doubleClicked.size(), 1);

    // A page beyond the last shows the last; the panes count pages by it.
    QCOMPARE(preview.pageCount(), 2);
    preview.setShownPage(1);
    // Goes from page 1 to 2; the next step asks for 3 and stays on 2.
    preview.setShownPage(preview.shownPage() + 1);
    preview.setShownPage(preview.shownPage() + 1);
    QCOMPARE(preview.shownPage(), 2);
    // A page below the first shows the first.
    preview.setShownPage(0);
    QCOMPARE(preview.shownPage(), 1);
}

QTEST_MAIN(tst_PrintPreview)
#include "tst_printpreview.moc"
