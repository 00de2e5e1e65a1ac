/*
 * Collects a graph's points and texts and groups the points into lines afresh on each lines()
 * call, so no grouping has to be kept in step with them.
 */
#include "common/LineGraph.h"

void LineGraph::clearData()
{
    points.clear();
    texts.clear();
}

void LineGraph::addPoint(const QDate &x, double y, qint64 colour, const QString &legend)
{
    points << Point{x, y, colour, legend};
}

void LineGraph::addText(const QString &text, const QDate &x, double y)
{
    texts << Text{text, x, y};
}

QList<LineGraph::Line> LineGraph::lines() const
{
    QList<Line> result;
    for (const Point &point : points) {
        // Colour and legend must both match, and lines keep the order of their first points.
        auto line = std::find_if(result.begin(), result.end(), [&](const Line &l) {
            return l.colour == point.colour && l.legend == point.legend;
        });
        if (line == result.end())
            line = result.insert(result.end(), Line{point.colour, point.legend, {}});
        line->points << point;
    }
    return result;
}
