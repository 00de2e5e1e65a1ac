/*
 * Paints a sample block of cells from eight edge codes and two flags for several rows and columns.
 * The edges come first in enum order, then the grey guides, then the texts, so later layers cover
 * earlier ones. Edges and guides are drawn in twips through a scaled painter, the texts in pixels.
 * The public fields are read at each paint, and setting them does not repaint by itself: the
 * caller has to call update().
 */
#include "reports/ui/BordersPreview.h"

#include <QLineF>
#include <QPainter>

#include <cmath>
#include <vector>

namespace {

constexpr int BoxWidth = 2295; // twips
constexpr int BoxHeight = 1545;
constexpr int TwipsPerPixel = 15;
constexpr int Inset = 160;
constexpr int Tick = 80;
constexpr int HalfTick = Tick / 2;

int halfToEven(double value)
{
    return int(std::nearbyint(value));
}

} // namespace

BordersPreview::BordersPreview(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pctPreview"));
    setFixedSize(BoxWidth / TwipsPerPixel, BoxHeight / TwipsPerPixel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void BordersPreview::paintEvent(QPaintEvent *)
{
    // With w = 2245 and h = 1495 the frame runs from 160 to 2085 across and from 160 to 1335 down.
    const int w = BoxWidth - 50;
    const int h = BoxHeight - 50;
    const int midX = halfToEven(w / 2.0);
    const int midY = halfToEven(h / 2.0);
    const QPointF tl(Inset, Inset), tr(w - Inset, Inset), bl(Inset, h - Inset),
        br(w - Inset, h - Inset), tm(midX, Inset), bm(midX, h - Inset), lm(Inset, midY),
        rm(w - Inset, midY), c(midX, midY);

    QPainter painter(this);
    painter.scale(1.0 / TwipsPerPixel, 1.0 / TwipsPerPixel);
    // The entries follow the order of Edge, because one index serves both this array and edges.
    // Each diagonal consists of four segments, one per sample cell.
    const std::array<std::vector<QLineF>, EdgeCount> segments{{
        {{tl, tr}},
        {{bl, br}},
        {{tl, bl}},
        {{tr, br}},
        {{tm, bm}},
        {{lm, rm}},
        {{lm, tm}, {c, tr}, {bl, c}, {bm, rm}},
        {{tl, c}, {tm, rm}, {lm, bm}, {c, br}},
    }};
    for (int edge = 0; edge < EdgeCount; ++edge) {
        QPen pen(Qt::black, 1, Qt::SolidLine);
        switch (edges[std::size_t(edge)]) {
        case 0:
            // Drawn in the background colour, the edge is invisible but still covers pixels of
            // edges drawn before it.
            pen.setColor(palette().color(QPalette::Base));
            break;
        case 1:
            break;
        case 2:
            pen.setWidth(2);
            break;
        case 3:
            pen.setStyle(Qt::DotLine);
            break;
        default:
            // Continues the loop over the edges, so an unknown code skips the drawing below.
            continue;
        }
        // A cosmetic pen keeps its width in pixels; otherwise the scale would shrink width 1 to a
        // fifteenth of a pixel.
        pen.setCosmetic(true);
        painter.setPen(pen);
        for (const QLineF &line : segments[std::size_t(edge)])
            painter.drawLine(line);
    }

    // Guides over the edges, so that a mark covers the middle of an outer edge.
    QPen guide(QColor(128, 128, 128), 1);
    guide.setCosmetic(true);
    painter.setPen(guide);
    const auto line = [&painter](int x1, int y1, int x2, int y2) {
        painter.drawLine(x1, y1, x2, y2);
    };
    line(Inset, Inset, Inset - Tick, Inset);
    line(Inset, Inset, Inset, Inset - Tick);
    line(w - Inset, Inset, w - 65, Inset);
    line(w - Inset, Inset, w - Inset, Inset - Tick);
    line(Inset, h - Inset, Inset - Tick, h - Inset);
    line(Inset, h - Inset, Inset, h - 65);
    line(w - Inset, h - Inset, w - 65, h - Inset);
    line(w - Inset, h - Inset, w - Inset, h - 65);
    if (multiColumns) {
        line(midX - HalfTick, Inset, midX + HalfTick + 20, Inset);
        line(midX, Inset, midX, Inset - Tick);
        line(midX - HalfTick, h - Inset, midX + HalfTick + 20, h - Inset);
        line(midX, h - Inset, midX, h - 65);
    }
    if (multiRows) {
        line(Inset, midY - HalfTick, Inset, midY + HalfTick + 15);
        line(Inset, midY, Inset - Tick, midY);
        line(w - Inset, midY - HalfTick, w - Inset, midY + HalfTick + 15);
        line(w - Inset, midY, w - 65, midY);
    }

    // The sample texts, one per sample cell.
    QList<double> xs{w / 2.0 - 165};
    // One position is used for a single column or row and two for several, so the loops below draw
    // one, two or four texts.
    QList<double> ys{h / 2.0 - 90};
    if (multiColumns)
        xs = {w / 4.0 - 120, 3 * w / 4.0 - 225};
    if (multiRows)
        ys = {h / 4.0 - 15, 3 * h / 4.0 - 135};
    // The scale would shrink the font as well, so the texts are placed in pixels. drawText takes
    // the baseline, hence the ascent added to each top.
    painter.resetTransform();
    painter.setPen(palette().color(QPalette::Text));
    const QFontMetricsF metrics(painter.font(), this);
    for (const double x : xs)
        for (const double y : ys)
            painter.drawText(QPointF(x / TwipsPerPixel, y / TwipsPerPixel + metrics.ascent()),
                             QStringLiteral("Text"));
}
