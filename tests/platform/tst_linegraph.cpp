/*
 * Checks the graph palette, the grouping of points into lines, and the painter that lays out and
 * draws a line graph. The drawing tests ask LineGraphPainter::geometry for the plot rectangle and
 * ticks of the same graph and area they paint, then look for colours at positions worked out from
 * it, so they do not depend on fixed coordinates. Graphs start either empty, which leaves the axes
 * automatic, or from yearGraph, which fixes the dates and the top value.
 */
#include "common/ColourNumber.h"
#include "common/GraphColours.h"
#include "common/LineGraph.h"
#include "platform/LineGraphPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QSet>
#include <QTest>

#include <cmath>

namespace {

// Colour numbers with red in the lowest byte and blue in the third, 255 * 65536 = 16711680.
const qint64 Red = 255;
const qint64 Blue = 16711680;

// A year-long axis from 0 to 100 with the given points.
LineGraph yearGraph()
{
    LineGraph graph;
    graph.title = QStringLiteral("Ann Lee");
    // 2025 has 365 days, which is the axis length that the shares in
    // knownPointsLandOnKnownPixels_data divide by.
    graph.xStart = QDate(2025, 1, 1);
    graph.xEnd = QDate(2026, 1, 1);
    graph.yTop = 100;
    return graph;
}

} // namespace

class tst_LineGraph : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest calls a slot ending in _data first and then runs the slot of the same name without the
    // ending once for each row it added.
    void paletteHasTheTwentyOneColours_data();
    void paletteHasTheTwentyOneColours();
    void pointsFormOneLinePerColourAndLegend();
    void clearingRemovesPointsAndTexts();
    void knownPointsLandOnKnownPixels_data();
    void knownPointsLandOnKnownPixels();
    void automaticAxesHaveReadableTicks();
    void axisWithoutDataEndsTodayAYearLong();
    void emptiedGraphShowsNoAxis();
    void legendStaysInsideThePicture_data();
    void legendStaysInsideThePicture();
};

void tst_LineGraph::paletteHasTheTwentyOneColours_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<qint64>("colour");
    QTest::newRow("1 red") << 1 << qint64(255);
    QTest::newRow("2 blue") << 2 << qint64(16711680);
    // 33023 is 255 + 128 * 256, that is red 255 and green 128 without blue.
    QTest::newRow("7 orange") << 7 << qint64(33023);
    QTest::newRow("14 brown") << 14 << qint64(16512);
    QTest::newRow("21 light orange") << 21 << qint64(8438015);
}

void tst_LineGraph::paletteHasTheTwentyOneColours()
{
    QFETCH(int, index);
    QFETCH(qint64, colour);
    QCOMPARE(GraphColours::colour(index), std::optional<qint64>(colour));
    // Indexes count from 1. Both neighbours of the range give an empty optional, not a colour,
    // which pins the palette's end at 21.
    QVERIFY(!GraphColours::colour(0));
    QVERIFY(!GraphColours::colour(22));
}

void tst_LineGraph::pointsFormOneLinePerColourAndLegend()
{
    LineGraph graph;
    graph.addPoint(QDate(2025, 1, 1), 10, Red, QStringLiteral("Squat"));
    graph.addPoint(QDate(2025, 1, 1), 5, Blue, QStringLiteral("Bench"));
    graph.addPoint(QDate(2025, 2, 1), 12, Red, QStringLiteral("Squat"));
    // Shares its colour with the Squat points but not their legend. Colour and legend together
    // make a line, so this starts a third one instead of adding a point to the first.
    graph.addPoint(QDate(2025, 2, 1), 11, Red, QStringLiteral("Squat avg (Hist.)"));
    const QList<LineGraph::Line> lines = graph.lines();
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0).legend, QStringLiteral("Squat"));
    QCOMPARE(lines.at(0).points.size(), 2);
    // The value is 12 and not 11, so the point with the other legend did not slip into this line.
    QCOMPARE(lines.at(0).points.last().y, 12.0);
    QCOMPARE(lines.at(1).colour, Blue);
    QCOMPARE(lines.at(2).legend, QStringLiteral("Squat avg (Hist.)"));
}

void tst_LineGraph::clearingRemovesPointsAndTexts()
{
    LineGraph graph = yearGraph();
    graph.addPoint(QDate(2025, 1, 1), 10, Red, QStringLiteral("Squat"));
    graph.addText(QStringLiteral("10"), QDate(2025, 1, 1), 10);
    graph.clearData();
    QVERIFY(graph.points.isEmpty());
    QVERIFY(graph.texts.isEmpty());
    QCOMPARE(graph.title, QStringLiteral("Ann Lee"));
}

void tst_LineGraph::knownPointsLandOnKnownPixels_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("xShare"); // of the plot's width from the left
    QTest::addColumn<double>("yShare"); // of the plot's height from the bottom
    QTest::newRow("origin") << QDate(2025, 1, 1) << 0.0 << 0.0 << 0.0;
    QTest::newRow("top right") << QDate(2026, 1, 1) << 100.0 << 1.0 << 1.0;
    // 365 / 2 is integer division and gives 182 in both places, so the share is 182 / 365.0, about
    // 0.4986. Writing 0.5 would put the expected pixel beside the point.
    QTest::newRow("middle") << QDate(2025, 1, 1).addDays(365 / 2) << 50.0 << (365 / 2) / 365.0
                            << 0.5;
}

void tst_LineGraph::knownPointsLandOnKnownPixels()
{
    QFETCH(QDate, date);
    QFETCH(double, value);
    QFETCH(double, xShare);
    QFETCH(double, yShare);
    LineGraph graph = yearGraph();
    graph.pointSize = 3;
    graph.addPoint(date, value, Red, QStringLiteral("Squat"));
    const QSize size(480, 320);
    const QImage image = LineGraphPainter::picture(graph, size);
    QCOMPARE(image.size(), size);

    const auto geometry = LineGraphPainter::geometry(graph, QRectF(QPointF(0, 0), QSizeF(size)));
    // Without a lower limit on the plot's size, the share checks could also pass on a plot
    // squeezed to almost nothing.
    QVERIFY(geometry.plot.width() > size.width() / 2);
    QVERIFY(geometry.plot.height() > size.height() / 2);
    // Values grow upwards while pixel rows count downwards, so the y share is taken off the bottom
    // edge.
    const QPoint pixel(qRound(geometry.plot.left() + xShare * geometry.plot.width()),
                       qRound(geometry.plot.bottom() - yShare * geometry.plot.height()));
    QCOMPARE(geometry.toPixel(date, value).toPoint(), pixel);
    QCOMPARE(image.pixelColor(pixel), QColor(Qt::red));
    // Away from the point the plot stays white.
    const QPoint away(qRound(geometry.plot.center().x()) + 7, qRound(geometry.plot.top()) + 7);
    // Skips the check where the point's own mark might reach the chosen pixel, so that a new data
    // row near the top middle does not fail by accident.
    if ((away - pixel).manhattanLength() > 20)
        QCOMPARE(image.pixelColor(away), QColor(Qt::white));
}

void tst_LineGraph::automaticAxesHaveReadableTicks()
{
    LineGraph graph;
    graph.addPoint(QDate(2025, 3, 10), 12, Red, QStringLiteral("Squat"));
    graph.addPoint(QDate(2026, 2, 20), 87, Red, QStringLiteral("Squat"));
    const auto g = LineGraphPainter::geometry(graph, QRectF(0, 0, 480, 320));
    // The values run from 12 to 87. The automatic axis still starts at 0 and rounds the top up to
    // 100, in steps of 20.
    QCOMPARE(g.yTicks, (QList<double>{0, 20, 40, 60, 80, 100}));
    QCOMPARE(g.xStart, QDate(2025, 3, 10));
    QCOMPARE(g.xEnd, QDate(2026, 2, 20));
    // Eleven months begin between these dates, April to February, so a tick at every one would
    // break the limit of seven and some must be left out.
    QVERIFY(g.xTicks.size() >= 3 && g.xTicks.size() <= 7);
    for (const QDate &tick : g.xTicks) {
        QVERIFY(tick >= g.xStart && tick <= g.xEnd);
        QCOMPARE(tick.day(), 1); // months begin
    }
}

void tst_LineGraph::axisWithoutDataEndsTodayAYearLong()
{
    const LineGraph graph;
    const auto g = LineGraphPainter::geometry(graph, QRectF(0, 0, 480, 320));
    QCOMPARE(g.xEnd, QDate::currentDate());
    QCOMPARE(g.xStart, QDate::currentDate().addDays(-365));
    QCOMPARE(g.yBottom, 0.0);
    // Even without data the value axis needs some height, as values are placed by their share of
    // it.
    QVERIFY(g.yTop > 0);
}

void tst_LineGraph::emptiedGraphShowsNoAxis()
{
    // The dates of what was shown before stay set; the picture stays blank.
    LineGraph graph = yearGraph();
    // Without a title, any pixel that is not white has to come from an axis, a label or a leftover
    // point.
    graph.title.clear();
    graph.addPoint(QDate(2025, 6, 1), 40, Red, QStringLiteral("Squat"));
    graph.clearData();
    const QImage image = LineGraphPainter::picture(graph, QSize(240, 160));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(image.pixelColor(x, y), QColor(Qt::white));
}

void tst_LineGraph::legendStaysInsideThePicture_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<bool>("allListed"); // every line's swatch fits
    QTest::newRow("one column") << QSize(500, 230) << 6 << true;
    QTest::newRow("log group with team averages") << QSize(500, 230) << 20 << true;
    QTest::newRow("16 lines, short") << QSize(500, 160) << 16 << true;
    QTest::newRow("printed page") << QSize(700, 320) << 20 << true;
    QTest::newRow("tiny") << QSize(160, 90) << 20 << false;
}

void tst_LineGraph::legendStaysInsideThePicture()
{
    QFETCH(QSize, size);
    QFETCH(int, lineCount);
    QFETCH(bool, allListed);
    LineGraph graph = yearGraph();
    graph.title = QStringLiteral("Ann Lee - Body Composition");
    QList<QColor> colours;
    for (int i = 0; i < lineCount; ++i) {
        // Spreads the hues over 0 to 358 so that the lines differ: with 20 lines they are 0, 17,
        // 35 and so on up to 341. The colours are compared exactly further down, so two lines must
        // not share one.
        const QColor colour = QColor::fromHsv(i * 359 / lineCount, 255, 200);
        colours << colour;
        const qint64 number = ColourNumber::fromRgb(colour.red(), colour.green(), colour.blue());
        const QString legend = QStringLiteral("Grip Strength %1 Avg (Team)").arg(i + 1);
        graph.addPoint(QDate(2025, 3, 1), 10 + i, number, legend);
        graph.addPoint(QDate(2025, 9, 1), 20 + i, number, legend);
    }

    // Painted into a larger canvas: whatever falls outside the graph's area shows.
    const QRectF area(QPointF(0, 0), QSizeF(size));
    QImage canvas(size + QSize(60, 200), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    {
        // The inner scope ends the painter before the canvas is read line by line.
        QPainter painter(&canvas);
        LineGraphPainter::paint(painter, graph, area);
    }
    const QRgb white = QColor(Qt::white).rgb();
    for (int y = 0; y < canvas.height(); ++y) {
        // The canvas stays opaque, and for opaque pixels the premultiplied format holds the same
        // value as a plain QRgb, so direct comparison works.
        const auto *row = reinterpret_cast<const QRgb *>(canvas.constScanLine(y));
        // Rows beside the graph are checked from its right edge on; rows below it are checked from
        // x 0.
        for (int x = y < size.height() ? size.width() : 0; x < canvas.width(); ++x)
            if (row[x] != white)
                QFAIL(qPrintable(QStringLiteral("painted at %1,%2").arg(x).arg(y)));
    }

    // Each line's swatch in the legend, right of the plot's points.
    const auto g = LineGraphPainter::geometry(graph, area);
    // Starts past the plot's edge by the point size and two pixels more, so that a mark on the
    // edge is not taken for a swatch.
    const int legendLeft = int(std::ceil(g.plot.right())) + graph.pointSize + 2;
    QSet<QRgb> inLegend;
    for (int y = 0; y < size.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(canvas.constScanLine(y));
        for (int x = legendLeft; x < size.width(); ++x)
            if (row[x] != white)
                inLegend.insert(row[x]);
    }
    int listed = 0;
    for (int i = 0; i < lineCount; ++i) {
        // Blended edge pixels are in the set too but do not count: a swatch needs at least one
        // pixel of the line's exact colour.
        if (inLegend.contains(colours.at(i).rgb()))
            ++listed;
        else if (allListed)
            QFAIL(qPrintable(QStringLiteral("line %1 has no legend entry").arg(i + 1)));
    }
    // In the tiny picture lines may be missing from the legend, but it must not vanish altogether.
    QVERIFY(listed > 0);

    // The title stays whole over a plot narrowed by the legend.
    QFont titleFont;
    // Measures with the size and weight the graph asks for; with another font the comparison below
    // would mean nothing.
    titleFont.setPointSizeF(graph.titleSize);
    titleFont.setBold(graph.titleBold);
    const double titleWidth = QFontMetricsF(titleFont).horizontalAdvance(graph.title);
    if (titleWidth < size.width()) {
        int first = size.width();
        int last = -1;
        // Looks only above the plot, stopping 7 pixels short of it, so that what is drawn at its
        // upper edge does not widen the measured title.
        for (int y = 0; y < int(g.plot.top()) - 7; ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(canvas.constScanLine(y));
            for (int x = 0; x < size.width(); ++x)
                if (row[x] != white) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        }
        // The ink is last - first + 1 pixels wide and may fall 3 short of the advance width, which
        // includes the space beside the letters: 197 pixels of ink pass for an advance of 200. If
        // nothing was painted, last stays -1 and the check fails.
        QVERIFY2(
            last - first + 4 >= titleWidth,
            qPrintable(
                QStringLiteral("title %1 of %2 pixels").arg(last - first + 1).arg(titleWidth)));
    }
}

QTEST_MAIN(tst_LineGraph)
#include "tst_linegraph.moc"
