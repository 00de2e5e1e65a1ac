/*
 * Fills a line graph widget with dated points and checks single pixels both in the picture it
 * hands out and in what it paints on screen. The graph is filled through a reference into the
 * widget, and drawGraph() follows once all points are in. A second test checks that a mouse press
 * is told with its button and position.
 */
#include "platform/LineGraphPainter.h"
#include "platform/ui/LineGraphWidget.h"

#include "support/WindowGrabs.h"

#include <QSignalSpy>
#include <QTest>

class tst_LineGraphWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void drawsTheGraphAndHandsOutItsPicture();
    void reportsMouseButtons();
};

void tst_LineGraphWidget::drawsTheGraphAndHandsOutItsPicture()
{
    LineGraphWidget widget;
    widget.resize(507, 231); // a history graph's size on screen
    LineGraph &graph = widget.graph();
    graph.title = QStringLiteral("Ann Lee - Lower Body");
    const QDate start(2025, 9, 1);
    const double squat[] = {225, 245, 250, 265, 280};
    const double bench[] = {155, 160, 170, 175, 185};
    for (int i = 0; i < 5; ++i) {
        const QDate day = start.addDays(i * 30);
        // Colours carry red in the lowest byte: 255 is pure red, and 16711680, which is 255 *
        // 65536, is pure blue. The pixel checks below rely on this.
        graph.addPoint(day, squat[i], 255, QStringLiteral("Squat"));
        graph.addText(QString::number(squat[i]), day, squat[i]);
        graph.addPoint(day, bench[i], 16711680, QStringLiteral("Bench"));
    }
    // Two points at 240, on the first day and on day 120 (4 * 30), make a level line across the
    // whole graph.
    graph.addPoint(start, 240, 26418, QStringLiteral("Squat Avg (Team)"));
    graph.addPoint(start.addDays(120), 240, 26418, QStringLiteral("Squat Avg (Team)"));
    widget.drawGraph();
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));

    const QImage picture = widget.picture();
    QCOMPARE(picture.size(), widget.size());
    // Worked out for the same rectangle as the widget, so a date and a value lead to the pixel
    // where that point is drawn.
    const auto g = LineGraphPainter::geometry(graph, QRectF(widget.rect()));
    QCOMPARE(picture.pixelColor(g.toPixel(start, 225).toPoint()), QColor(Qt::red));
    QCOMPARE(widget.grab().toImage().pixelColor(g.toPixel(start.addDays(120), 185).toPoint()),
             QColor(Qt::blue));
    WindowGrabs::save(widget, QStringLiteral("history"));
}

void tst_LineGraphWidget::reportsMouseButtons()
{
    LineGraphWidget widget;
    widget.resize(300, 200);
    widget.setTag(QStringLiteral("12"));
    QSignalSpy pressed(&widget, &LineGraphWidget::mousePressed);
    QTest::mouseClick(&widget, Qt::RightButton, {}, QPoint(40, 50));
    QCOMPARE(pressed.size(), 1);
    QCOMPARE(pressed.first().first().value<Qt::MouseButton>(), Qt::RightButton);
    QCOMPARE(pressed.first().last().toPoint(), QPoint(40, 50));
    QCOMPARE(widget.tag(), QStringLiteral("12"));
}

QTEST_MAIN(tst_LineGraphWidget)
#include "tst_linegraphwidget.moc"
