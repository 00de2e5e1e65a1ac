#pragma once

#include "common/LineGraph.h"

#include <QImage>
#include <QList>
#include <QRectF>

class QPainter;

// Draws a line graph: title, a date X axis and a value Y axis with ticks, grid,
// lines with point markers, texts at points, and a legend on the right. A
// graph without points or texts shows its title alone.
namespace LineGraphPainter {

// Where a graph's parts go within an area, and the axes' ranges and ticks.
struct Geometry
{
    QRectF plot;
    QRectF legend;
    // The legend's entries run down columns of legendRows entries each.
    int legendRows = 0;
    int legendColumns = 1;
    double legendColumnWidth = 0;
    QDate xStart, xEnd;
    double yBottom = 0, yTop = 1;
    QList<double> yTicks;
    QList<QDate> xTicks;
    QString xTickFormat;

    QPointF toPixel(const QDate &x, double y) const;
};

Geometry geometry(const LineGraph &graph, const QRectF &area);
void paint(QPainter &painter, const LineGraph &graph, const QRectF &area);
// The graph drawn on white, for the clipboard and for printing.
QImage picture(const LineGraph &graph, const QSize &size);

} // namespace LineGraphPainter
