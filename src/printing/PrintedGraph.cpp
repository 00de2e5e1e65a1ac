#include "printing/PrintedGraph.h"

#include "platform/LineGraphPainter.h"
#include "platform/PrintDocument.h"
#include "platform/PrintPage.h"

#include <QPainter>

namespace {

// Device pixels per screen pixel of the printed picture.
constexpr int Fineness = 3;

} // namespace

QImage PrintedGraph::picture() const
{
    const QSize size(std::max(1, width / TwipsPerGridPixel),
                     std::max(1, height / TwipsPerGridPixel));
    QImage image(size * Fineness, QImage::Format_RGB32);
    image.setDevicePixelRatio(Fineness);
    image.fill(Qt::white);
    QPainter painter(&image);
    LineGraphPainter::paint(painter, graph, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

void PrintedGraph::printAt(PrintDocument &document, int x, int y, int w, int h) const
{
    document.setPictureLeft(x);
    document.setPictureTop(y);
    document.setPictureRight(x + w);
    document.setPictureBottom(y + h);
    document.drawPicture(picture());
}
