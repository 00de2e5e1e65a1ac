/*
 * Draws a line graph into an image finer than the screen and places it in a box on the page, whose
 * size the caller can get from sizeWithin beforehand.
 */
#include "printing/PrintedGraph.h"

#include "platform/LineGraphPainter.h"
#include "platform/PrintDocument.h"
#include "platform/PrintPage.h"

#include <QPainter>

#include <cmath>

namespace {

// Device pixels per screen pixel of the printed picture.
constexpr int Fineness = 3;

} // namespace

QImage PrintedGraph::picture() const
{
    const QSize size(std::max(1, width / TwipsPerGridPixel),
                     std::max(1, height / TwipsPerGridPixel));
    QImage image(size * Fineness, QImage::Format_RGB32);
    // The painter now works in screen pixels, while the image holds 3 x 3 device pixels for each.
    image.setDevicePixelRatio(Fineness);
    image.fill(Qt::white);
    QPainter painter(&image);
    LineGraphPainter::paint(painter, graph, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

QSize PrintedGraph::sizeWithin(int maxWidth) const
{
    if (width <= maxWidth || width <= 0)
        return QSize(width, height);
    // Keeps the proportions: 9000 x 4500 within 6000 becomes 6000 x 3000. The test above also
    // keeps a width of 0 out of the division.
    return QSize(maxWidth, int(std::lround(double(height) * maxWidth / width)));
}

void PrintedGraph::printAt(PrintDocument &document, int x, int y, int w, int h) const
{
    document.setPictureLeft(x);
    document.setPictureTop(y);
    document.setPictureRight(x + w);
    document.setPictureBottom(y + h);
    document.drawPicture(picture());
}
