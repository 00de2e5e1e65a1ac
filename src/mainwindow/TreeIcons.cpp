/*
 * Draws the navigation tree's icons with QPainter and keeps them for reuse. icon looks a number up
 * in its cache and on a miss has build paint it at two sizes; draw picks the picture and puts it
 * together from shared shapes such as the folder, page and bars. The shapes use grid units and
 * paint over one another, so the order of calls decides what stays visible. They also leave their
 * pen and brush set on the painter, so each shape sets its own before drawing.
 */
#include "mainwindow/TreeIcons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Everything is drawn on a 16 by 16 grid and scaled for larger sizes.
constexpr int Grid = 16;

const QColor Outline(60, 60, 60);
const QColor FolderYellow(242, 196, 74);
const QColor PageWhite(250, 250, 250);
const QColor Blue(52, 110, 196);
const QColor Green(58, 160, 74);
const QColor Red(204, 66, 56);
const QColor Brown(150, 96, 52);
const QColor Purple(128, 84, 168);

// The tab reaches down to y 6.5 and the body starts at 5.5, so the body, drawn second, covers the
// tab's lower edge.
void folder(QPainter &p)
{
    p.setPen(QPen(Outline, 0.8));
    p.setBrush(FolderYellow.darker(115));
    p.drawRect(QRectF(1.5, 3.5, 6, 3));
    p.setBrush(FolderYellow);
    p.drawRect(QRectF(1.5, 5.5, 13, 8.5));
}

// Rules a line every 2.5 units and stops short of the lower edge. A page at top 1.5 with height 13
// gets lines at 4, 6.5, 9 and 11.5; the next, at 14, is past the limit of 13.5.
void page(QPainter &p, const QRectF &r, const QColor &lines)
{
    p.setPen(QPen(Outline, 0.8));
    p.setBrush(PageWhite);
    p.drawRect(r);
    p.setPen(QPen(lines, 1));
    for (qreal y = r.top() + 2.5; y < r.bottom() - 1; y += 2.5)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

// Scaling pulls the head and shoulders towards y 8 while the feet stay at 14.5. At scale 0.7 the
// head's centre moves from 5 to 5.9, and the body is 5.88 units wide instead of 8.4.
void person(QPainter &p, qreal x, const QColor &colour, qreal scale = 1)
{
    p.setPen(QPen(Outline, 0.8));
    p.setBrush(colour);
    p.drawEllipse(QPointF(x, 5 * scale + (1 - scale) * 8), 2.6 * scale, 2.6 * scale);
    QPainterPath body;
    const qreal top = 8.5 * scale + (1 - scale) * 8;
    body.moveTo(x - 4.2 * scale, 14.5);
    // The curve does not reach its control points: at full scale they lie at 8.5, but the
    // shoulders peak at 10, below the head's lower edge at 7.6.
    body.cubicTo(x - 4.2 * scale, top, x + 4.2 * scale, top, x + 4.2 * scale, 14.5);
    body.closeSubpath();
    p.drawPath(body);
}

void book(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(Outline, 0.8));
    p.setBrush(Brown);
    p.drawRect(r);
    p.setBrush(PageWhite);
    p.drawRect(QRectF(r.left() + 2, r.top() + 2, r.width() - 4, 2));
    p.setPen(QPen(Brown.darker(140), 1));
    p.drawLine(QPointF(r.left() + 1, r.top()), QPointF(r.left() + 1, r.bottom()));
}

// Splits the width into three and stands the bars on the lower edge. For a width of 12 and a
// height of 12.5, each bar is 3.5 wide with a gap of 0.5, and the heights are 6.25, 12.5 and
// 9.375.
void bars(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(Outline, 0.8));
    const qreal w = r.width() / 3;
    const QColor colours[] = {Red, Blue, Green};
    const qreal heights[] = {0.5, 1.0, 0.75};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(colours[i]);
        const qreal h = r.height() * heights[i];
        p.drawRect(QRectF(r.left() + i * w, r.bottom() - h, w - 0.5, h));
    }
}

// Covers 9.5 to 15.5 both ways, plus half the white pen. It has to be drawn last, over the
// picture.
void assignedMark(QPainter &p)
{
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Green);
    p.drawEllipse(QPointF(12.5, 12.5), 3, 3);
}

// An unknown number paints nothing, so its icon holds two fully transparent pixmaps.
void draw(QPainter &p, int image)
{
    switch (image) {
    case 1: { // the open file
        p.setPen(Qt::NoPen);
        p.setBrush(Blue);
        p.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(4.5, 4.5), QPointF(8, 12), QPointF(11.5, 4.5)}));
        break;
    }
    case 2: // training program: a clipboard
        p.setPen(QPen(Outline, 0.8));
        p.setBrush(Red);
        p.drawRoundedRect(QRectF(2.5, 2, 11, 13), 1.5, 1.5);
        page(p, QRectF(4.5, 4, 7, 9.5), Red);
        p.setBrush(Outline);
        p.drawRect(QRectF(6, 1, 4, 2));
        break;
    case 3: // sport: a ball
        p.setPen(QPen(Outline, 0.8));
        p.setBrush(QColor(238, 138, 48));
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
        // QPainter counts angles in sixteenths of a degree, anticlockwise from three o'clock. This
        // arc is the right side of an ellipse that begins left of the grid, and the next one
        // mirrors it.
        p.drawArc(QRectF(-2, 2, 8, 12), -60 * 16, 120 * 16);
        p.drawArc(QRectF(10, 2, 8, 12), 120 * 16, 120 * 16);
        break;
    // The folder is opaque and so comes before its contents, here and in the other folder
    // pictures.
    case 4: // Report Templates folder
        folder(p);
        page(p, QRectF(7, 7, 6, 7), Blue);
        break;
    case 5: // Teams folder
        folder(p);
        person(p, 10, Blue, 0.7);
        break;
    case 6: // report template
        page(p, QRectF(3, 1.5, 10, 13), Blue);
        break;
    case 7: // team
        person(p, 5.5, Blue.lighter(130));
        person(p, 10.5, Blue);
        break;
    case 8: // athlete
        person(p, 8, Green);
        break;
    case 11: // log group
        book(p, QRectF(3, 1.5, 10, 13));
        break;
    case 13: { // log template
        page(p, QRectF(3, 1.5, 10, 13), QColor(200, 200, 200));
        p.setPen(QPen(Green, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(5, 8), QPointF(7.5, 11), QPointF(11.5, 4.5)}));
        break;
    }
    case 15: // Templates and Log Groups folders
        folder(p);
        break;
    case 17: // Ranking Groups folder
        folder(p);
        bars(p, QRectF(7, 8, 6, 5.5));
        break;
    case 18: // ranking group
        bars(p, QRectF(2, 2, 12, 12.5));
        break;
    case 19: { // ranking template: a medal
        p.setPen(QPen(Outline, 0.8));
        p.setBrush(Red);
        // The ribbon's tip at y 6 is hidden by the disc, which begins at 5.5 and is drawn
        // afterwards.
        p.drawPolygon(QPolygonF({QPointF(5, 1), QPointF(8, 6), QPointF(11, 1)}));
        p.setBrush(QColor(236, 186, 40));
        p.drawEllipse(QPointF(8, 10), 4.5, 4.5);
        break;
    }
    case 23: // report template assigned to a team
        // Pages, books and bars with a mark are smaller or sit further left than the plain ones,
        // to make room for it.
        page(p, QRectF(2, 1.5, 10, 12), Blue);
        assignedMark(p);
        break;
    case 24: // log group assigned to a team
        book(p, QRectF(2, 1.5, 10, 12));
        assignedMark(p);
        break;
    case 25: // ranking group assigned to a team
        bars(p, QRectF(1.5, 2, 11, 11));
        assignedMark(p);
        break;
    case 26: // a team's Reports folder
        folder(p);
        page(p, QRectF(7, 7, 6, 7), Purple);
        break;
    case 27: // a team's Logs folder
        folder(p);
        book(p, QRectF(7, 7, 6, 7));
        break;
    case 28: // a team's Rankings folder
        folder(p);
        bars(p, QRectF(7, 8, 6, 5.5));
        p.setPen(QPen(Purple, 1));
        p.drawLine(QPointF(6.5, 14), QPointF(13.5, 14));
        break;
    default:
        break;
    }
}

QIcon build(int image)
{
    QIcon result;
    for (int size : {16, 32}) {
        QPixmap pixmap(size, size);
        // A new pixmap's contents are undefined, so it must be cleared before painting.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // At 32 pixels the factor is 2, and pen widths grow with it: the 0.8 outline becomes 1.6
        // pixels.
        p.scale(qreal(size) / Grid, qreal(size) / Grid);
        draw(p, image);
        // The painter has to let go of the pixmap before the icon takes it.
        p.end();
        result.addPixmap(pixmap);
    }
    return result;
}

} // namespace

namespace TreeIcons {

QIcon icon(int image)
{
    // Filled on demand and never emptied, so each number is painted once. It has no lock, and
    // QPixmap needs a running GUI application, so call this from the GUI thread.
    static QHash<int, QIcon> cache;
    auto it = cache.find(image);
    if (it == cache.end())
        it = cache.insert(image, build(image));
    return *it;
}

} // namespace TreeIcons
