/*
 * Checks the arithmetic that places thumbnails of width 2445, each under a caption band of 240, in
 * rows across a viewport. Each data row gives the viewport width, thumbnail height, count and row
 * rule, and the expected counts, scroll height and last position; the test function builds one
 * layout from them and also checks captions and neighbours.
 */
#include "views/ThumbnailLayout.h"

#include <QTest>

// Lets the row rule be stored in and fetched from a test data column.
Q_DECLARE_METATYPE(ThumbnailLayout::Rows)

class tst_ThumbnailLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placesThumbnailsInRows_data();
    void placesThumbnailsInRows();
};

void tst_ThumbnailLayout::placesThumbnailsInRows_data()
{
    QTest::addColumn<int>("viewportWidth");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("count");
    QTest::addColumn<ThumbnailLayout::Rows>("rule");
    QTest::addColumn<int>("perRow");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("scrollableHeight");
    QTest::addColumn<QPoint>("lastThumbnail");

    using R = ThumbnailLayout::Rows;
    // A sport's report templates folder, design thumbnails 2445 x 3015.
    QTest::newRow("folder, one") << 7875 << 3015 << 1 << R::WholeRowsPlusOne << 3 << 1 << 3255
                                 << QPoint(0, 240);
    // 7875 / 2445 gives 3 per row, and 5 / 3 + 1 gives 2 rows of 3015 + 240, so 6510. The fifth
    // thumbnail is second in row two: x 2445, y 3015 + 2 * 240 = 3495.
    QTest::newRow("folder, five") << 7875 << 3015 << 5 << R::WholeRowsPlusOne << 3 << 2 << 6510
                                  << QPoint(2445, 3495);
    QTest::newRow("folder, six: an empty row more")
        << 7875 << 3015 << 6 << R::WholeRowsPlusOne << 3 << 3 << 9765 << QPoint(4890, 3495);
    QTest::newRow("folder, none") << 7875 << 3015 << 0 << R::WholeRowsPlusOne << 3 << 1 << 3255
                                  << QPoint();
    // Report thumbnails of 2445 x 2805 that fill their rows.
    QTest::newRow("seven in rows of three")
        << 7615 << 2805 << 7 << R::Filled << 3 << 3 << 9135 << QPoint(0, 2 * 2805 + 3 * 240);
    // 9779 is one short of four widths (9780), so only three fit.
    QTest::newRow("fourth starts row two")
        << 9779 << 2805 << 4 << R::Filled << 3 << 2 << 6090 << QPoint(0, 2805 + 2 * 240);
    QTest::newRow("none") << 7615 << 2805 << 0 << R::Filled << 3 << 0 << 0 << QPoint();
    // A viewport narrower than one thumbnail still holds one per row.
    QTest::newRow("narrow") << 1000 << 2805 << 3 << R::Filled << 1 << 3 << 9135
                            << QPoint(0, 2 * 2805 + 3 * 240);
    QTest::newRow("narrow folder")
        << 0 << 3015 << 2 << R::WholeRowsPlusOne << 1 << 3 << 9765 << QPoint(0, 3015 + 2 * 240);
    // 13 thumbnails at 12 per row need a second row.
    QTest::newRow("wide") << 30000 << 2805 << 13 << R::Filled << 12 << 2 << 6090
                          << QPoint(0, 2805 + 2 * 240);
}

void tst_ThumbnailLayout::placesThumbnailsInRows()
{
    QFETCH(int, viewportWidth);
    QFETCH(int, height);
    QFETCH(int, count);
    QFETCH(ThumbnailLayout::Rows, rule);
    const ThumbnailLayout layout(viewportWidth, 2445, height, 240, count, rule);
    QTEST(layout.perRow(), "perRow");
    QTEST(layout.rows(), "rows");
    QTEST(layout.scrollableHeight(), "scrollableHeight");
    // Without thumbnails there is no last position to ask for.
    if (count == 0)
        return;
    QTEST(layout.thumbnailAt(count), "lastThumbnail");
    // Each caption stands in the band just above its thumbnail.
    QCOMPARE(layout.captionAt(count), layout.thumbnailAt(count) - QPoint(0, 240));
    // Thumbnails are numbered from 1.
    QCOMPARE(layout.thumbnailAt(1), QPoint(0, 240));
    // Thumbnails touch side by side along the first row.
    if (layout.perRow() > 1 && count > 1)
        QCOMPARE(layout.thumbnailAt(2), QPoint(2445, 240));
}

QTEST_APPLESS_MAIN(tst_ThumbnailLayout)
#include "tst_thumbnaillayout.moc"
