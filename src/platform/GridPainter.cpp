#include "platform/GridPainter.h"

#include "platform/ColourNumberToQColor.h"

#include <QFont>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace {

// Distance in pixels from the start of line `from` to the start of line `to`
// (negative when `to` comes first).
template <typename SizeOf> int span(int from, int to, SizeOf sizeOf)
{
    int pixels = 0;
    for (int i = from; i < to; ++i)
        pixels += sizeOf(i);
    for (int i = to; i < from; ++i)
        pixels -= sizeOf(i);
    return pixels;
}

QPen borderPen(qint8 style, qreal unitsPerPixel)
{
    QPen pen(Qt::black);
    pen.setWidthF((style == 2 ? 2 : 1) * unitsPerPixel);
    pen.setStyle(style == 3 ? Qt::DashLine : Qt::SolidLine);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void drawEdge(QPainter &painter, qint8 style, const QPointF &from, const QPointF &to,
              qreal unitsPerPixel)
{
    if (style <= 0 || style > 3)
        return;
    painter.setPen(borderPen(style, unitsPerPixel));
    painter.drawLine(from, to);
}

bool looksNumeric(const QString &text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

Qt::Alignment textAlignment(const GridCell &cell)
{
    Qt::Alignment alignment;
    switch (cell.alignment / 4) {
    case 1:
        alignment = Qt::AlignLeft;
        break;
    case 2:
        alignment = Qt::AlignHCenter;
        break;
    case 3:
        alignment = Qt::AlignRight;
        break;
    default:
        alignment = looksNumeric(cell.text) ? Qt::AlignRight : Qt::AlignLeft;
        break;
    }
    switch (cell.alignment % 4) {
    case 1:
        return alignment | Qt::AlignTop;
    case 3:
        return alignment | Qt::AlignBottom;
    default:
        return alignment | Qt::AlignVCenter;
    }
}

QFont cellFont(const GridCell &cell, qreal unitsPerPixel)
{
    QFont font(cell.fontName);
    // A point is 4/3 of a screen pixel (15 twips per pixel, 20 per point).
    font.setPixelSize(std::max(1, qRound(cell.fontSize * 4.0 / 3.0 * unitsPerPixel)));
    font.setBold(cell.bold);
    font.setItalic(cell.italic);
    font.setUnderline(cell.underline);
    return font;
}

void paintBlock(QPainter &painter, const GridContents &grid, const GridRange &block,
                const QRectF &rect, qreal unitsPerPixel, const QPalette &palette)
{
    const GridCell cell = grid.cell(block.firstRow, block.firstColumn);
    painter.fillRect(rect, ColourNumberToQColor(cell.fillColour, palette));
    if (grid.showGridLines) {
        QPen pen(ColourNumberToQColor(grid.gridLineColour, palette));
        pen.setWidthF(unitsPerPixel);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect);
    }
    if (cell.contentsShown && !cell.text.isEmpty()) {
        const qreal padding = 2 * unitsPerPixel;
        painter.setFont(cellFont(cell, unitsPerPixel));
        painter.setPen(ColourNumberToQColor(cell.textColour, palette));
        int flags = int(textAlignment(cell));
        if (cell.wordWrap)
            flags |= Qt::TextWordWrap;
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
        painter.drawText(rect.adjusted(padding, 0, -padding, 0), flags, cell.text);
        painter.restore();
    }

    const auto &topLeft = cell.borders;
    const auto topRight = grid.cell(block.firstRow, block.lastColumn).borders;
    const auto bottomLeft = grid.cell(block.lastRow, block.firstColumn).borders;
    drawEdge(painter, topLeft[0], rect.topLeft(), rect.bottomLeft(), unitsPerPixel);
    drawEdge(painter, std::max(topRight[1], topRight[4]), rect.topRight(), rect.bottomRight(),
             unitsPerPixel);
    drawEdge(painter, topLeft[2], rect.topLeft(), rect.topRight(), unitsPerPixel);
    drawEdge(painter, std::max(bottomLeft[3], bottomLeft[5]), rect.bottomLeft(), rect.bottomRight(),
             unitsPerPixel);
    drawEdge(painter, topLeft[6], rect.bottomLeft(), rect.topRight(), unitsPerPixel);
    drawEdge(painter, topLeft[7], rect.topLeft(), rect.bottomRight(), unitsPerPixel);
}

} // namespace

namespace GridPainter {

QSizeF size(const GridContents &grid, const GridRange &range, qreal unitsPerPixel)
{
    const int width =
        span(range.firstColumn, range.lastColumn + 1, [&](int c) { return grid.columnWidth(c); });
    const int height =
        span(range.firstRow, range.lastRow + 1, [&](int r) { return grid.rowHeight(r); });
    return QSizeF(width, height) * unitsPerPixel;
}

QRectF cellRect(const GridContents &grid, const GridRange &range, const GridRange &block,
                qreal unitsPerPixel)
{
    const auto width = [&](int c) { return grid.columnWidth(c); };
    const auto height = [&](int r) { return grid.rowHeight(r); };
    const int left = span(range.firstColumn, block.firstColumn, width);
    const int top = span(range.firstRow, block.firstRow, height);
    const int right = span(range.firstColumn, block.lastColumn + 1, width);
    const int bottom = span(range.firstRow, block.lastRow + 1, height);
    return QRectF(QPointF(left, top) * unitsPerPixel, QPointF(right, bottom) * unitsPerPixel);
}

void paint(QPainter &painter, const GridContents &grid, const GridRange &range,
           const QPointF &origin, qreal unitsPerPixel, const QPalette &palette)
{
    GridRange inside = range;
    inside.firstRow = std::max(inside.firstRow, 0);
    inside.firstColumn = std::max(inside.firstColumn, 0);
    inside.lastRow = std::min(inside.lastRow, grid.rows - 1);
    inside.lastColumn = std::min(inside.lastColumn, grid.columns - 1);
    if (inside.lastRow < inside.firstRow || inside.lastColumn < inside.firstColumn)
        return;

    painter.save();
    painter.translate(origin);
    painter.setClipRect(QRectF(QPointF(), size(grid, inside, unitsPerPixel)), Qt::IntersectClip);
    for (int row = inside.firstRow; row <= inside.lastRow; ++row) {
        for (int column = inside.firstColumn; column <= inside.lastColumn; ++column) {
            const GridRange block = GridEdits::blockAt(grid, row, column);
            // A block is drawn once, from its first cell within the range; a
            // hidden row or column leaves an empty rectangle.
            if (row != std::max(block.firstRow, inside.firstRow) ||
                column != std::max(block.firstColumn, inside.firstColumn))
                continue;
            const QRectF rect = cellRect(grid, inside, block, unitsPerPixel);
            if (!rect.isEmpty())
                paintBlock(painter, grid, block, rect, unitsPerPixel, palette);
        }
    }
    painter.restore();
}

} // namespace GridPainter
