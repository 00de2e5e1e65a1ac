/*
 * Replays the display items of a recorded page in their stored order, so later items cover earlier
 * ones. Each kind sets the pen, font or brush it depends on, because the settings of the item
 * before it are still in force. Items that move or clip the painter do so between their own save
 * and restore, and the outer pair gives the caller's state back.
 */
#include "platform/PageReplay.h"

#include "platform/GridPainter.h"
#include "platform/PrintPage.h"

#include <QPainter>
#include <QTextDocument>

namespace PageReplay {

namespace {

// Lines and frames are drawn three quarters of a point wide.
constexpr int PenWidth = 15;

} // namespace

void paint(QPainter &painter, const PrintPage &page)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const DisplayItem &item : page.items) {
        switch (item.kind) {
        case DisplayItem::Kind::Text:
            painter.setFont(item.font.toTwipsFont());
            painter.setPen(item.colour);
            painter.drawText(QRectF(item.rect), item.flags, item.text);
            break;
        case DisplayItem::Kind::RichText:
            if (item.richText) {
                painter.save();
                // Puts the slice that begins at richTextTop at the top of the item. For an item at
                // 1440 that shows the text from 5000, the origin moves to -3560.
                painter.translate(item.rect.left(), item.rect.top() - item.richTextTop);
                item.richText->drawContents(
                    &painter, QRectF(0, item.richTextTop, item.rect.width(), item.rect.height()));
                painter.restore();
            }
            break;
        case DisplayItem::Kind::Picture:
            painter.drawImage(QRectF(item.rect), item.picture);
            break;
        case DisplayItem::Kind::Frame:
            painter.setPen(QPen(item.colour, PenWidth));
            // An ellipse leaves its fill colour as the brush, which would otherwise fill this
            // frame.
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(
                QRectF(item.rect.left(), item.rect.top(), item.rect.width(), item.rect.height()));
            break;
        case DisplayItem::Kind::Fill:
            painter.fillRect(item.rect, item.colour);
            break;
        case DisplayItem::Kind::Line:
            painter.setPen(QPen(item.colour, PenWidth));
            painter.drawLine(item.line);
            break;
        case DisplayItem::Kind::Ellipse:
            painter.setPen(QPen(Qt::black, PenWidth));
            painter.setBrush(item.colour);
            painter.drawEllipse(QRectF(item.rect));
            break;
        case DisplayItem::Kind::Grid:
            if (item.grid) {
                painter.save();
                // Intersecting keeps a clip that the caller has set in force.
                painter.setClipRect(item.rect, Qt::IntersectClip);
                // The range names its last row and column, hence one less than the counts.
                GridPainter::paint(painter, *item.grid,
                                   GridRange{0, 0, item.grid->rows - 1, item.grid->columns - 1},
                                   item.rect.topLeft(), TwipsPerGridPixel);
                painter.restore();
            }
            break;
        }
    }
    painter.restore();
}

} // namespace PageReplay
