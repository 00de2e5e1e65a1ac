/*
 * Builds grids, saves and reloads them as text, and paints them into images and a PDF to check
 * that contents, layout and colours come out as set. everySetting supplies one filled contents
 * value that the save, edit and PDF tests start from; the image tests build their own small or
 * very large grids. No state passes between tests, so they can run in any order. The image tests
 * run at 1 and at 15 units per pixel with the painter scaled by the inverse, so one set of pixel
 * positions serves both runs.
 */
#include "platform/Grid.h"
#include "platform/GridPainter.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every cell setting on one cell, texts that need escaping, and every
// grid-wide setting away from its default.
GridContents everySetting()
{
    GridContents grid;
    grid.rows = 5;
    grid.columns = 4;
    grid.defaultRowHeight = 22;
    grid.defaultColumnWidth = 70;
    // A height of 0 has to survive as an entry of its own. If saving dropped it as empty, row 0
    // would read back with the default height of 22.
    grid.rowHeights = {{0, 0}, {2, 44}};
    grid.columnWidths = {{0, 30}, {3, 120}};
    grid.showGridLines = false;
    grid.gridLineColour = 255;
    grid.selectionBackColour = 65280;
    grid.selectionForeColour = 0;
    grid.extendLastColumn = true;
    grid.showRowHeadings = false;

    GridCell cell;
    // Holds markup characters, a CR LF and an ampersand that already begins an entity. Loading
    // must undo exactly one level of escaping, or the last part would come back as a bare
    // ampersand.
    cell.text = QStringLiteral("<b>&</b> [[Bench]]\r\n&amp;");
    cell.note = QStringLiteral("note <1> & \"2\"");
    cell.fontName = QStringLiteral("Liberation Serif");
    cell.fontSize = 13.5f;
    cell.bold = cell.italic = cell.underline = true;
    cell.alignment = 4 * 3 + 1;
    cell.textColour = 16711680;
    cell.fillColour = 65535;
    cell.wordWrap = true;
    cell.contentsShown = false;
    // None of the eight entries is 0, so losing any one of them shows in the comparison.
    cell.borders = {1, 2, 3, 1, 2, 3, 1, 2};
    grid.setCell(2, 1, cell);
    // First row, first column, last row, last column: rows 3 to 4 and columns 1 to 2. Rows count
    // from 0, so row 4 is the last of the five.
    grid.merges.push_back({3, 1, 4, 2});
    return grid;
}

QColor pixel(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

// Whether a pixel of the colour lies within one pixel of (x, y), for lines
// whose rounding may fall either way.
bool colourNear(const QImage &image, int x, int y, const QColor &colour)
{
    // Tries the nine pixels round the point and wants the exact colour, so a blended edge pixel
    // does not count. Keep the point at least one pixel inside the image, as QImage::pixelColor
    // warns about positions outside it.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (image.pixelColor(x + dx, y + dy) == colour)
                return true;
    return false;
}

} // namespace

class TestGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void savedContentsLoadUnchanged()
    {
        Grid grid;
        grid.contents() = everySetting();
        const QString saved = grid.SaveContents();
        // Pins the saved form itself: the ampersand of an existing entity is escaped again, while
        // square brackets and the CR LF stay as they are.
        QVERIFY(saved.contains(QStringLiteral("&lt;b&gt;&amp;&lt;/b&gt; [[Bench]]\r\n&amp;amp;")));

        Grid loaded;
        // LoadContents returns an empty string on success and a message otherwise.
        QCOMPARE(loaded.LoadContents(saved), QString());
        QVERIFY(loaded.contents() == everySetting());
        // Saving what was loaded must give the same text, so repeated load and save cycles do not
        // change a stored grid.
        QCOMPARE(loaded.SaveContents(), saved);
        QCOMPARE(loaded.CellAt(2, 1).DisplayText(), QStringLiteral("<b>&</b> [[Bench]]\r\n&amp;"));
        QCOMPARE(loaded.CellAt(2, 1).SecondaryText(), QStringLiteral("note <1> & \"2\""));
        QVERIFY(!loaded.CellAt(2, 1).ContentsShown());
        QVERIFY(loaded.CellAt(1, 1).ContentsShown());
    }

    void cellsAndRowsChangeThroughTheGrid()
    {
        Grid grid;
        grid.LoadContents(WriteGridContents(everySetting()));
        QCOMPARE(grid.GridRowCount(), 5);
        QCOMPARE(grid.GridColumnCount(), 4);
        QCOMPARE(grid.RowPixelHeight(0), 0);
        QCOMPARE(grid.RowPixelHeight(2), 44);
        QCOMPARE(grid.ColumnWidth(3), 120);

        grid.CellAt(1, 2).setDisplayText(QStringLiteral("x"));
        grid.CellAt(1, 2).setSecondaryText(QStringLiteral("header"));
        grid.CellAt(1, 2).setContentsShown(false);
        // Cell (9, 9) lies outside the 5 by 4 grid. The write must be ignored and must not enlarge
        // the grid; reading the cell back below gives an empty text.
        grid.CellAt(9, 9).setDisplayText(QStringLiteral("outside"));
        grid.setRowPixelHeight(0, 25);
        QCOMPARE(grid.CellAt(1, 2).DisplayText(), QStringLiteral("x"));
        QCOMPARE(grid.RowPixelHeight(0), 25);
        QCOMPARE(grid.CellAt(9, 9).DisplayText(), QString());

        // The range names columns 1 to 3, but whole rows 1 and 2 go, leaving 5 - 2 = 3 rows. The
        // merge over rows 3 to 4 moves up by two to rows 1 to 2 and keeps its columns.
        grid.CellRange(1, 1, 2, 3).DeleteRows();
        QCOMPARE(grid.GridRowCount(), 3);
        QCOMPARE(grid.CellAt(1, 2).DisplayText(), QString());
        QCOMPARE(grid.contents().merges, (std::vector<GridMerge>{{1, 1, 2, 2}}));

        Grid again;
        QCOMPARE(again.LoadContents(grid.SaveContents()), QString());
        QVERIFY(again.contents() == grid.contents());
    }

    void damagedContentsKeepWhatWasRead()
    {
        Grid grid;
        // The second cell carries an attribute the reader does not accept. Loading reports the
        // problem, yet the row count and the cell read before it stay in the grid, while the
        // failing cell leaves no text.
        const QString problem = grid.LoadContents(QStringLiteral(
            "<grid version=1 rows=4 columns=3>\n<cell row=1 column=1><text>kept</text></cell>\n"
            "<cell row=2 column=1 glow=1><text>lost</text></cell>\n"));
        QVERIFY(problem.startsWith(QStringLiteral("The grid contents cannot be read")));
        QCOMPARE(grid.GridRowCount(), 4);
        QCOMPARE(grid.CellAt(1, 1).DisplayText(), QStringLiteral("kept"));
        QCOMPARE(grid.CellAt(2, 1).DisplayText(), QString());
    }

    void paintsIntoAnImage_data()
    {
        QTest::addColumn<qreal>("unitsPerPixel");
        QTest::newRow("screen pixels") << 1.0;
        QTest::newRow("twips") << 15.0;
    }

    void paintsIntoAnImage()
    {
        QFETCH(qreal, unitsPerPixel);
        GridContents grid;
        grid.rows = 4;
        grid.columns = 4;
        grid.defaultRowHeight = 20;
        grid.defaultColumnWidth = 40;
        grid.rowHeights[1] = 30;
        GridCell filled;
        filled.fillColour = 255; // red
        filled.text = QStringLiteral("hidden");
        filled.contentsShown = false;
        grid.setCell(2, 2, filled);
        GridCell framed;
        framed.borders[0] = 2;
        framed.borders[6] = 1;
        framed.borders[4] = 1; // the inside line it shares with the next cell
        grid.setCell(1, 1, framed);
        GridCell text;
        text.text = QStringLiteral("Bench");
        grid.setCell(1, 2, text);
        GridCell merged;
        // Colour numbers hold red in the lowest byte and blue in the third: 255 is red, and 255 *
        // 65536 = 16711680 is blue.
        merged.fillColour = 16711680; // blue
        grid.setCell(3, 1, merged);
        grid.merges.push_back({3, 1, 3, 2});

        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(1 / unitsPerPixel, 1 / unitsPerPixel);
        // The range starts at row 1 and column 1, so cell (1, 1) has its corner at (10, 5); row 0
        // and column 0 take up no space.
        GridPainter::paint(painter, grid, {1, 1, 3, 3}, QPointF(10, 5) * unitsPerPixel,
                           unitsPerPixel);
        painter.end();
        // Saves the picture for viewing only when the variable names a folder. The units are part
        // of the file name, so the two data rows do not overwrite each other.
        if (const QString folder = qEnvironmentVariable("VANTREL_TEST_GRABS"); !folder.isEmpty())
            image.save(
                QStringLiteral("%1/platform_tst_grid-%2.png").arg(folder).arg(unitsPerPixel));

        // Row 1 is 30 high from y 5, row 2 20 from y 35, row 3 from y 55;
        // column 1 from x 10, column 2 from 50, column 3 from 90.
        QCOMPARE(pixel(image, 70, 45), QColor(Qt::red));
        QCOMPARE(pixel(image, 62, 40), QColor(Qt::red)); // the hidden text leaves the fill
        QVERIFY(colourNear(image, 10, 20, Qt::black));   // thick left border
        QVERIFY(colourNear(image, 50, 20, Qt::black));   // not covered by the next cell
        // Cell (1, 1) covers x 10 to 50 and y 5 to 35. Eight pixels in, the rising diagonal is at
        // 35 - 8 * 30 / 40 = 29, and a falling one would be at 5 + 6 = 11.
        QVERIFY(colourNear(image, 18, 29, Qt::black));   // the rising diagonal
        QVERIFY(!colourNear(image, 18, 11, Qt::black));  // no falling diagonal
        QCOMPARE(pixel(image, 30, 65), QColor(Qt::blue));
        QCOMPARE(pixel(image, 70, 65), QColor(Qt::blue)); // the merged block spans column 2
        QCOMPARE(pixel(image, 5, 5), QColor(Qt::white));  // outside the range
        QCOMPARE(pixel(image, 140, 40), QColor(Qt::white));
        // Three columns of 40 make 120, and rows of 30, 20 and 20 make 70, both times 15 units per
        // pixel.
        QCOMPARE(GridPainter::size(grid, {1, 1, 3, 3}, 15), QSizeF(120 * 15, 70 * 15));
    }

    // The largest grid the editor makes, scrolled far down and right: only
    // the cells that show are drawn, each where the rows and columns before
    // it put it.
    void paintsTheVisibleCellsOfTheLargestGrid_data()
    {
        QTest::addColumn<qreal>("unitsPerPixel");
        QTest::newRow("screen pixels") << 1.0;
        QTest::newRow("twips") << 15.0;
    }
    void paintsTheVisibleCellsOfTheLargestGrid()
    {
        QFETCH(qreal, unitsPerPixel);
        GridContents grid;
        grid.rows = GridContents::MaxRows;
        grid.columns = GridContents::MaxColumns;
        grid.rowHeights[5] = 100;
        grid.rowHeights[29999] = 0; // hidden
        grid.columnWidths[0] = 10;
        GridCell red;
        red.fillColour = 255;
        grid.setCell(30000, 700, red);
        GridCell blue;
        blue.fillColour = 16711680;
        grid.setCell(29000, 701, blue);
        // The block's first cell is about a thousand rows outside the view, so the painter cannot
        // find merges by looking only at the cells that show.
        grid.merges.push_back({29000, 701, 30001, 701}); // begins far above the view

        // Row 30000 starts at 30000 * 20 + 80 - 20 pixels, column 700 at
        // 10 + 699 * 64.
        const QPointF cell(10 + 699 * 64, 30000 * 20 + 80 - 20);
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(1 / unitsPerPixel, 1 / unitsPerPixel);
        // The whole grid is passed, with its origin moved far up and left so that cell (30000,
        // 700) begins at (20, 10). It covers x 20 to 84 and y 10 to 30; column 701 follows from x
        // 84, and the merged block ends with row 30001 at y 50.
        GridPainter::paint(painter, grid, {0, 0, grid.rows - 1, grid.columns - 1},
                           (QPointF(20, 10) - cell) * unitsPerPixel, unitsPerPixel);
        painter.end();

        QCOMPARE(pixel(image, 50, 20), QColor(Qt::red));   // the cell, 64 by 20
        QCOMPARE(pixel(image, 50, 35), QColor(Qt::white)); // the row below
        QCOMPARE(pixel(image, 120, 20), QColor(Qt::blue)); // the merged block
        QCOMPARE(pixel(image, 120, 45), QColor(Qt::blue));
        QCOMPARE(pixel(image, 120, 60), QColor(Qt::white)); // below the block
    }

    void paintsVectorsIntoAPdf()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("grid.pdf"));
        Grid grid;
        grid.contents() = everySetting();
        // The cell that everySetting fills hides its contents, so this one supplies the text that
        // the font check below needs.
        grid.CellAt(1, 1).setDisplayText(QStringLiteral("Bench Press"));
        {
            // The inner scope ends the painter first and then the writer, which completes the file
            // before it is read back.
            QPdfWriter writer(path);
            // At 1440 dots per inch one device unit is a twip, which fits the 15 units per pixel
            // passed to paint.
            writer.setResolution(1440);
            QPainter painter(&writer);
            grid.paint(painter, {0, 0, 4, 3}, QPointF(720, 720), 15);
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF"));
        // An image object would mean the grid was rasterised; an embedded font file shows that its
        // text was written as text.
        QVERIFY(!pdf.contains("/Subtype /Image") && !pdf.contains("/Subtype/Image"));
        QVERIFY(pdf.contains("/FontFile"));
    }
};

QTEST_MAIN(TestGrid)
#include "tst_grid.moc"
