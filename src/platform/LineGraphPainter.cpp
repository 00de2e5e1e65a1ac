#include "platform/LineGraphPainter.h"

#include "common/DecimalText.h"
#include "common/Today.h"
#include "platform/ColourNumberToQColor.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace LineGraphPainter {

namespace {

constexpr int MaxTicks = 6;
constexpr double Gap = 6;

QFont titleFont(const LineGraph &graph)
{
    QFont font;
    font.setPointSizeF(std::max(1.0, graph.titleSize));
    font.setBold(graph.titleBold);
    return font;
}

QFont axisFont()
{
    QFont font;
    font.setPointSizeF(8);
    return font;
}

QFont textFont(const LineGraph &graph)
{
    QFont font;
    font.setPointSizeF(std::max(1.0, graph.textSize));
    return font;
}

// 1, 2 or 5 times a power of ten, at least raw.
double niceStep(double raw)
{
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double fraction = raw / power;
    const double nice = fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10;
    return nice * power;
}

void setYAxis(const LineGraph &graph, Geometry &g)
{
    double low = 0;
    double high = 0;
    bool any = false;
    auto widen = [&](double y) {
        if (!std::isfinite(y))
            return;
        low = std::min(low, y);
        high = any ? std::max(high, y) : std::max(0.0, y);
        any = true;
    };
    for (const LineGraph::Point &p : graph.points)
        widen(p.y);
    for (const LineGraph::Text &t : graph.texts)
        widen(t.y);
    const bool fixedTop = graph.yTop > 0 && std::isfinite(graph.yTop);
    if (fixedTop)
        high = graph.yTop;
    if (high <= low)
        high = low + 1;
    const double step = niceStep((high - low) / (MaxTicks - 1));
    low = std::floor(low / step) * step;
    if (!fixedTop)
        high = std::ceil(high / step - 1e-9) * step;
    g.yBottom = low;
    g.yTop = high;
    for (int i = 0; low + i * step <= high + step * 1e-9; ++i)
        g.yTicks << low + i * step;
}

void setXAxis(const LineGraph &graph, Geometry &g)
{
    QDate first, last;
    for (const LineGraph::Point &p : graph.points) {
        if (!p.x.isValid())
            continue;
        if (!first.isValid() || p.x < first)
            first = p.x;
        if (!last.isValid() || p.x > last)
            last = p.x;
    }
    g.xEnd = graph.xEnd.isValid() ? graph.xEnd : last.isValid() ? last : Today();
    g.xStart = graph.xStart.isValid() ? graph.xStart : first.isValid() ? first : g.xEnd;
    if (g.xStart >= g.xEnd)
        g.xStart = g.xEnd.addDays(-365);

    const qint64 span = g.xStart.daysTo(g.xEnd);
    for (const int days : {1, 2, 7, 14}) {
        if (span / days <= MaxTicks) {
            for (QDate d = g.xStart; d <= g.xEnd; d = d.addDays(days))
                g.xTicks << d;
            g.xTickFormat = QStringLiteral("d MMM");
            return;
        }
    }
    int months = 1;
    for (const int m : {1, 2, 3, 6, 12, 24, 60, 120, 240, 600}) {
        months = m;
        if (span / (30.44 * m) <= MaxTicks)
            break;
    }
    QDate d(g.xStart.year(), g.xStart.month(), 1);
    while (((d.year() * 12 + d.month() - 1) % months) != 0 || d < g.xStart)
        d = d.addMonths(1);
    for (; d <= g.xEnd; d = d.addMonths(months))
        g.xTicks << d;
    g.xTickFormat = months < 12 ? QStringLiteral("MMM yyyy") : QStringLiteral("yyyy");
}

QString valueText(double value)
{
    return GeneralNumberText(float(value));
}

} // namespace

QPointF Geometry::toPixel(const QDate &x, double y) const
{
    const double days = std::max<qint64>(1, xStart.daysTo(xEnd));
    const double px = plot.left() + plot.width() * double(xStart.daysTo(x)) / days;
    const double py = plot.bottom() - plot.height() * (y - yBottom) / (yTop - yBottom);
    return {px, py};
}

Geometry geometry(const LineGraph &graph, const QRectF &area)
{
    Geometry g;
    setYAxis(graph, g);
    setXAxis(graph, g);

    const QFontMetricsF axis(axisFont());
    double labelWidth = 0;
    for (const double tick : g.yTicks)
        labelWidth = std::max(labelWidth, axis.horizontalAdvance(valueText(tick)));
    const QLocale locale;
    const double lastLabel =
        g.xTicks.isEmpty()
            ? 0
            : axis.horizontalAdvance(locale.toString(g.xTicks.last(), g.xTickFormat));

    double legendWidth = 0;
    const QFontMetricsF legendMetrics(textFont(graph));
    for (const LineGraph::Line &line : graph.lines())
        legendWidth = std::max(legendWidth, legendMetrics.horizontalAdvance(line.legend) + 24);
    legendWidth = std::min(legendWidth, area.width() * 0.4);

    const double top =
        area.top() + (graph.title.isEmpty() ? 0 : QFontMetricsF(titleFont(graph)).height()) + Gap;
    const double left = area.left() + labelWidth + 2 * Gap;
    const double right = area.right() - legendWidth - std::max(Gap, lastLabel / 2) - Gap;
    const double bottom = area.bottom() - axis.height() - 2 * Gap;
    g.plot =
        QRectF(QPointF(left, top), QPointF(std::max(left + 1, right), std::max(top + 1, bottom)));
    g.legend = QRectF(area.right() - legendWidth, top, legendWidth, g.plot.height());
    return g;
}

void paint(QPainter &painter, const LineGraph &graph, const QRectF &area)
{
    const Geometry g = geometry(graph, area);
    const QPalette palette;
    const QLocale locale;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    if (!graph.title.isEmpty()) {
        painter.setFont(titleFont(graph));
        painter.setPen(Qt::black);
        painter.drawText(
            QRectF(g.plot.left(), area.top(), g.plot.width(), g.plot.top() - area.top()),
            Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, graph.title);
    }

    // An emptied graph shows nothing to read: no axes, no grid, no dates
    // left from what it showed before.
    if (graph.points.isEmpty() && graph.texts.isEmpty()) {
        painter.restore();
        return;
    }

    painter.setFont(axisFont());
    const QFontMetricsF axis(axisFont());
    const QColor grid = ColourNumberToQColor(graph.gridColour, palette);
    for (const double tick : g.yTicks) {
        const double y = g.toPixel(g.xStart, tick).y();
        if (graph.showGrid) {
            painter.setPen(QPen(grid, 0));
            painter.drawLine(QPointF(g.plot.left(), y), QPointF(g.plot.right(), y));
        }
        painter.setPen(Qt::black);
        painter.drawText(QRectF(area.left(), y - axis.height() / 2,
                                g.plot.left() - area.left() - Gap, axis.height()),
                         Qt::AlignRight | Qt::AlignVCenter, valueText(tick));
    }
    for (const QDate &tick : g.xTicks) {
        const double x = g.toPixel(tick, g.yBottom).x();
        if (graph.showGrid) {
            painter.setPen(QPen(grid, 0));
            painter.drawLine(QPointF(x, g.plot.top()), QPointF(x, g.plot.bottom()));
        }
        painter.setPen(Qt::black);
        const QString label = locale.toString(tick, g.xTickFormat);
        const double width = axis.horizontalAdvance(label);
        painter.drawText(QRectF(x - width / 2, g.plot.bottom() + Gap, width, axis.height()),
                         Qt::AlignCenter, label);
    }
    painter.setPen(QPen(Qt::black, 0));
    painter.drawLine(g.plot.bottomLeft(), g.plot.topLeft());
    painter.drawLine(g.plot.bottomLeft(), g.plot.bottomRight());

    const QList<LineGraph::Line> lines = graph.lines();
    painter.save();
    painter.setClipRect(g.plot.adjusted(-graph.pointSize - 1, -graph.pointSize - 1,
                                        graph.pointSize + 1, graph.pointSize + 1));
    for (const LineGraph::Line &line : lines) {
        const QColor colour = ColourNumberToQColor(line.colour, palette);
        QPainterPath path;
        for (const LineGraph::Point &p : line.points) {
            const QPointF at = g.toPixel(p.x, p.y);
            if (path.elementCount() == 0)
                path.moveTo(at);
            else
                path.lineTo(at);
        }
        painter.setPen(QPen(colour, std::max(1, graph.lineWidth)));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        for (const LineGraph::Point &p : line.points)
            painter.drawEllipse(g.toPixel(p.x, p.y), graph.pointSize, graph.pointSize);
    }
    painter.restore();
    painter.setFont(textFont(graph));
    painter.setPen(Qt::black);
    for (const LineGraph::Text &t : graph.texts)
        painter.drawText(g.toPixel(t.x, t.y) + QPointF(graph.pointSize + 2, -graph.pointSize - 2),
                         t.text);

    if (!lines.isEmpty()) {
        const QFontMetricsF metrics(textFont(graph));
        painter.setFont(textFont(graph));
        double y = g.legend.top();
        for (const LineGraph::Line &line : lines) {
            const QColor colour = ColourNumberToQColor(line.colour, palette);
            const double middle = y + metrics.height() / 2;
            painter.setPen(QPen(colour, 2));
            painter.drawLine(QPointF(g.legend.left() + 2, middle),
                             QPointF(g.legend.left() + 18, middle));
            painter.setPen(Qt::black);
            painter.drawText(
                QRectF(g.legend.left() + 22, y, g.legend.width() - 22, metrics.height()),
                Qt::AlignLeft | Qt::AlignVCenter,
                metrics.elidedText(line.legend, Qt::ElideRight, g.legend.width() - 22));
            y += metrics.height() + 2;
        }
        if (graph.showLegendBox) {
            painter.setPen(QPen(Qt::black, 0));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(g.legend.left(), g.legend.top() - 2, g.legend.width() - 1,
                                    y - g.legend.top() + 2));
        }
    }
    painter.restore();
}

QImage picture(const LineGraph &graph, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter, graph, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

} // namespace LineGraphPainter
