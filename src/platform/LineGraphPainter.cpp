/*
 * Turns a LineGraph into axis ranges, ticks and rectangles, then draws it with those. The geometry
 * settles both axes first, because the widths of their labels decide how much room is left for the
 * plot, and the legend's layout depends in turn on the plot's height. Painting works the geometry
 * out anew at each call and keeps no state between calls. Fonts and value texts come from the same
 * small helpers in both steps, so what was measured is what gets drawn. The picture is the same
 * painting on a white image.
 */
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

// An aim rather than a hard limit: rounding both ends of the Y axis outward, or counting the tick
// at the start of the X axis, can give seven.
constexpr int MaxTicks = 6;
constexpr double Gap = 6;

// Qt refuses point sizes of zero or less, so the size is held at one point or more.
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
    // Needs raw above zero, since the logarithm has no finite value there; setYAxis sees to that.
    // For raw 37 the power is 10 and the fraction 3.7, which goes up to 5 and gives a step of 50.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double fraction = raw / power;
    const double nice = fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10;
    return nice * power;
}

// The range starts from zero, so the axis includes zero even when all values lie on one side of
// it. Values that are not finite are passed over. For values from -3 to 42 the raw step is 45 / 5
// = 9, the step 10, and the axis runs from -10 to 50.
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
    // A top set in the graph is kept exactly and not rounded to a step: with a top of 7 and a
    // bottom of 0 the step is 2, the last tick is 6 and the axis still ends at 7.
    const bool fixedTop = graph.yTop > 0 && std::isfinite(graph.yTop);
    if (fixedTop)
        high = graph.yTop;
    // Without values, or with zeros alone, the axis runs from 0 to 1. The range must not be empty,
    // as niceStep and toPixel both depend on its length.
    if (high <= low)
        high = low + 1;
    const double step = niceStep((high - low) / (MaxTicks - 1));
    low = std::floor(low / step) * step;
    // The small allowance keeps a top that is already a multiple of the step from being rounded up
    // by one more step through a floating-point remainder.
    if (!fixedTop)
        high = std::ceil(high / step - 1e-9) * step;
    g.yBottom = low;
    g.yTop = high;
    // Each tick is multiplied out from the bottom, so rounding errors do not add up, and the
    // tolerance keeps the tick at the very top.
    for (int i = 0; low + i * step <= high + step * 1e-9; ++i)
        g.yTicks << low + i * step;
}

// An end set in the graph comes first, then the outermost valid date of the points, and for the
// right end today. The right end is settled first because the left one may fall back on it.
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
    // A single date, or ends in the wrong order, shows the year before the right end. From here on
    // the span is at least one day.
    if (g.xStart >= g.xEnd)
        g.xStart = g.xEnd.addDays(-365);

    const qint64 span = g.xStart.daysTo(g.xEnd);
    // Steps of days count from the start of the axis. Ten days give 10 / 2 = 5, so a tick on every
    // second day; spans of up to 97 days find a step here, as 97 / 14 is 6 in whole numbers.
    for (const int days : {1, 2, 7, 14}) {
        if (span / days <= MaxTicks) {
            for (QDate d = g.xStart; d <= g.xEnd; d = d.addDays(days))
                g.xTicks << d;
            g.xTickFormat = QStringLiteral("d MMM");
            return;
        }
    }
    int months = 1;
    // 30.44 days is the mean length of a month. A span of 365 days gives 11.99 for one month and
    // 5.995 for two, so ticks come every two months. A span too long for every step keeps the last
    // one, 600 months.
    for (const int m : {1, 2, 3, 6, 12, 24, 60, 120, 240, 600}) {
        months = m;
        if (span / (30.44 * m) <= MaxTicks)
            break;
    }
    // Ticks stand on the first of a month whose running number is a multiple of the step, so
    // quarters fall on January, April, July and October wherever the axis starts. From 15 February
    // a step of three months begins at 1 April.
    QDate d(g.xStart.year(), g.xStart.month(), 1);
    while (((d.year() * 12 + d.month() - 1) % months) != 0 || d < g.xStart)
        d = d.addMonths(1);
    for (; d <= g.xEnd; d = d.addMonths(months))
        g.xTicks << d;
    // A step of twelve months or more puts each tick in January, so the year says enough.
    g.xTickFormat = months < 12 ? QStringLiteral("MMM yyyy") : QStringLiteral("yyyy");
}

QString valueText(double value)
{
    // Going through float drops the noise of tick arithmetic: 3 * 0.1 is slightly more than 0.3 as
    // a double, but both round to the same float.
    return GeneralNumberText(float(value));
}

} // namespace

// Both axes are linear, and Y is turned over because pixels grow downwards. With a plot 300 wide
// starting at 50 and an axis of 30 days, day 10 lands at 150. Dates and values beyond the axes
// give places outside the plot; nothing is clamped here.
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
    // Date labels are centred on their ticks, so half of the last one may reach past the plot and
    // needs room on the right.
    const double lastLabel =
        g.xTicks.isEmpty()
            ? 0
            : axis.horizontalAdvance(locale.toString(g.xTicks.last(), g.xTickFormat));

    const double top =
        area.top() + (graph.title.isEmpty() ? 0 : QFontMetricsF(titleFont(graph)).height()) + Gap;
    const double bottom = area.bottom() - axis.height() - 2 * Gap;

    // One column of entries where they fit under one another beside the plot;
    // otherwise as many columns as they need, within a wider share of the area.
    const QList<LineGraph::Line> lines = graph.lines();
    const QFontMetricsF legendMetrics(textFont(graph));
    double entryWidth = 0;
    for (const LineGraph::Line &line : lines)
        entryWidth = std::max(entryWidth, legendMetrics.horizontalAdvance(line.legend) + 24);
    const double rowHeight = legendMetrics.height() + 2;
    const qsizetype count = lines.size();
    // The last row needs no spacing below it, hence the 2 added: with rows of 16, a height of 94
    // holds six rows, not five.
    g.legendRows = int(std::max(0.0, std::floor((bottom - top + 2) / rowHeight)));
    double legendWidth = std::min(entryWidth, area.width() * 0.4);
    if (g.legendRows > 0 && count > g.legendRows) {
        const double share = area.width() * 0.5;
        const double narrowest = 24 + 4 * legendMetrics.averageCharWidth();
        // Limits the columns so that each has room for its line sample and about four characters.
        // Within that limit, 25 entries in 10 rows take three columns.
        const int fitting = std::max(1, int(share / narrowest));
        g.legendColumns = std::min(fitting, int((count + g.legendRows - 1) / g.legendRows));
        legendWidth = g.legendColumns * std::min(entryWidth, share / g.legendColumns);
    }
    g.legendColumnWidth = legendWidth / g.legendColumns;

    const double left = area.left() + labelWidth + 2 * Gap;
    const double right = area.right() - legendWidth - std::max(Gap, lastLabel / 2) - Gap;
    // An area too small for its labels still yields a plot of one by one, so the rectangle never
    // turns inside out.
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
        // Centred over the plot; a title wider than the plot widens its place
        // about the plot's middle, kept within the area.
        painter.setFont(titleFont(graph));
        painter.setPen(Qt::black);
        const double advance = QFontMetricsF(titleFont(graph)).horizontalAdvance(graph.title);
        const double width = std::max(g.plot.width(), std::min(advance, area.width()));
        // With an area from 0 to 400, a plot 200 wide centred at 150 and a title of 320, the title
        // would start at -10 and is moved to 0.
        const double left =
            std::max(area.left(), std::min(g.plot.center().x() - width / 2, area.right() - width));
        painter.drawText(QRectF(left, area.top(), width, g.plot.top() - area.top()),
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
            // A pen of width 0 is one device pixel wide at any scale of the painter.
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
    // Points beyond fixed axis ends must not draw over the labels or legend. The margin leaves
    // markers on the plot's edge whole, and the inner save confines the clip to the lines.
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

    // Entries that do not all fit end with an ellipsis in the last place.
    const int places = g.legendRows * g.legendColumns;
    // Without a row there is nothing to place, and the divisions by legendRows below would fail.
    if (!lines.isEmpty() && places > 0) {
        const QFontMetricsF metrics(textFont(graph));
        painter.setFont(textFont(graph));
        const double rowHeight = metrics.height() + 2;
        const double textWidth = g.legendColumnWidth - 22;
        // With six places and eight lines, five entries are shown and the sixth place holds the
        // ellipsis.
        const qsizetype shown = lines.size() <= places ? lines.size() : places - 1;
        const qsizetype entries = std::min<qsizetype>(lines.size(), places);
        for (qsizetype i = 0; i < entries; ++i) {
            // Columns fill from the top: with three rows, entry 7 goes into column 2, row 1, both
            // counted from 0.
            const double x = g.legend.left() + double(i / g.legendRows) * g.legendColumnWidth;
            const double y = g.legend.top() + double(i % g.legendRows) * rowHeight;
            const QRectF text(x + 22, y, textWidth, metrics.height());
            QString legend = QStringLiteral("\u2026");
            if (i < shown) {
                const LineGraph::Line &line = lines.at(i);
                const double middle = y + metrics.height() / 2;
                painter.setPen(QPen(ColourNumberToQColor(line.colour, palette), 2));
                painter.drawLine(QPointF(x + 2, middle), QPointF(x + 18, middle));
                legend = metrics.elidedText(line.legend, Qt::ElideRight, textWidth);
            }
            painter.setPen(Qt::black);
            painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, legend);
        }
        if (graph.showLegendBox) {
            // The first column is the fullest, so its rows give the height of the box.
            const double usedRows = double(std::min<qsizetype>(entries, g.legendRows));
            painter.setPen(QPen(Qt::black, 0));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(g.legend.left(), g.legend.top() - 2, g.legend.width() - 1,
                                    usedRows * rowHeight + 2));
        }
    }
    painter.restore();
}

QImage picture(const LineGraph &graph, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, and painting covers only parts of them.
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter, graph, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

} // namespace LineGraphPainter
