/*
 * Draws an athlete's history into a LineGraphWidget and checks single pixels of the picture, then
 * redraws with more lines and saves a grab.
 */
#include "model/logs/HistoryFixture.h"

#include "platform/LineGraphPainter.h"
#include "platform/ui/LineGraphWidget.h"
#include "support/WindowGrabs.h"
#include "views/HistoryGraph.h"

#include <QTest>

// An athlete's history graph as the graph widget draws it.
class TestHistoryGraphWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void drawsOwnValuesAndTheDarkerHistoricalAverage()
    {
        const HistoryFixture f;
        LineGraphWidget widget;
        widget.resize(507, 231);
        HistoryGraphOptions options{.ShowHistoricalAverage = true,
                                    .PassedSheetID = f.sheetID(*f.ann, *f.bench)};
        DrawHistoryGraph(*f.ann, widget.graph(), options);
        widget.drawGraph();
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));

        // The average on Jan 19 is drawn over Ann's own value there.
        const QImage picture = widget.picture();
        // Built from the widget's own rectangle, so dates and values map to the pixels just
        // painted. The own value, 200 on Jan 5, must be pure red; the average, 190 on Jan 19, the
        // darker 204, 0, 0.
        const auto g = LineGraphPainter::geometry(widget.graph(), QRectF(widget.rect()));
        QCOMPARE(picture.pixelColor(g.toPixel(HistoryFixture::Jan5, 200).toPoint()),
                 QColor(Qt::red));
        QCOMPARE(picture.pixelColor(g.toPixel(HistoryFixture::Jan19, 190).toPoint()),
                 QColor(204, 0, 0));

        // This second drawing is only saved as a picture; nothing about it is compared.
        options.ShowTeamAverage = options.ShowPositionAverage = options.ShowDataValues = true;
        DrawHistoryGraph(*f.ann, widget.graph(), options);
        widget.drawGraph();
        WindowGrabs::save(widget, QStringLiteral("athlete"));
    }
};

QTEST_MAIN(TestHistoryGraphWidget)
#include "tst_historygraphwidget.moc"
