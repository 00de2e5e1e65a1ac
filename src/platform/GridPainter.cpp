/*
 * Draws a range of grid cells by first turning row heights and column widths into running offsets,
 * then looking up each block's rectangle in them. paint and paintEdges share paintRange, which
 * cuts the range to the grid, works out which cells can show and draws in two passes: fills, grid
 * lines and texts, then borders. Offsets and rectangles are worked out in grid pixels and
 * multiplied by unitsPerPixel only at the end. size and cellRect measure with the same offsets, so
 * their results agree with what is drawn.
 */
#include "platform/GridPainter.h"

#include "platform/ColourNumberToQColor.h"

#include <QFont>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <vector>

namespace {

// The running offsets of the rows or columns first to last: where each line
// starts, in pixels from the start of line first, so that any cell's place is
// one subtraction rather than a sum over the lines before it.
class LineOffsets
{
public:
    // There is one entry more than there are lines, the last being the end of the final line.
    // Heights 20, 0 and 15 give starts 0, 20, 20 and 35. Negative sizes count as 0, which keeps
    // the starts in ascending order as the search in lineAt needs.
    template <typename SizeOf> LineOffsets(int first, int last, SizeOf sizeOf) : m_first(first)
    {
        m_starts.reserve(std::size_t(std::max(last - first + 2, 1)));
        qint64 at = 0;
        m_starts.push_back(at);
        for (int line = first; line <= last; ++line)
            m_starts.push_back(at += std::max(sizeOf(line), 0));
    }

    // The start of the line; a line beyond the last starts where the last ends.
    qint64 start(int line) const
    {
        const qsizetype i =
            std::clamp<qsizetype>(line - m_first, 0, qsizetype(m_starts.size()) - 1);
        return m_starts[std::size_t(i)];
    }
    qint64 end() const { return m_starts.back(); }
    int lastLine() const { return m_first + int(m_starts.size()) - 2; }

    // The line whose span holds the pixel, clamped to the lines.
    int lineAt(qreal pixel) const
    {
        // upper_bound finds the first start beyond the pixel, and the line before it holds the
        // pixel. With starts 0, 20, 20 and 35, pixel 20 gives the third line, passing over the
        // hidden second one. There must be at least one line, or the clamp's bounds would cross;
        // paintRange turns empty ranges away before it gets here.
        const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), qint64(pixel));
        const int line = m_first + int(after - m_starts.begin()) - 1;
        return std::clamp(line, m_first, lastLine());
    }

private:
    int m_first;
    std::vector<qint64> m_starts;
};

// The range widened by every merged block that reaches into it.
GridRange withMerges(const GridContents &grid, GridRange range)
{
    // Each merge is tested against the range as given, not as widened so far, so a merge that only
    // touches the widened part does not stretch it further and the order of the merges does not
    // matter.
    const GridRange given = range;
    for (const GridMerge &merge : grid.merges) {
        if (merge.firstRow > given.lastRow || merge.lastRow < given.firstRow ||
            merge.firstColumn > given.lastColumn || merge.lastColumn < given.firstColumn)
            continue;
        range.firstRow = std::min(range.firstRow, merge.firstRow);
        range.firstColumn = std::min(range.firstColumn, merge.firstColumn);
        range.lastRow = std::max(range.lastRow, merge.lastRow);
        range.lastColumn = std::max(range.lastColumn, merge.lastColumn);
    }
    return range;
}

// The offsets of a range's lines and of every merged block that reaches into
// it, so that any block drawn within the range is measured by them.
struct RangeOffsets
{
    RangeOffsets(const GridContents &grid, const GridRange &range)
        : RangeOffsets(grid, range, withMerges(grid, range))
    {}

    // The block's rectangle in pixels from the range's corner.
    QRectF rect(const GridRange &block) const
    {
        // Offsets count from the widened lines while origin is the corner of the range itself, so
        // a block that begins before the range gets negative coordinates. With columns 10 wide, a
        // range from column 3 and a merge over columns 1 to 3, origin.x is 20 and the block runs
        // from -20 to 10.
        return QRectF(QPointF(qreal(columns.start(block.firstColumn)),
                              qreal(rows.start(block.firstRow))),
                      QPointF(qreal(columns.start(block.lastColumn + 1)),
                              qreal(rows.start(block.lastRow + 1))))
            .translated(-origin);
    }

    LineOffsets rows;
    LineOffsets columns;
    // Must stay declared after rows and columns: members are initialised in order of declaration,
    // and origin is computed from both.
    QPointF origin;

private:
    RangeOffsets(const GridContents &grid, const GridRange &range, const GridRange &lines)
        : rows(lines.firstRow, lines.lastRow, [&](int r) { return grid.rowHeight(r); }),
          columns(lines.firstColumn, lines.lastColumn, [&](int c) { return grid.columnWidth(c); }),
          origin(qreal(columns.start(range.firstColumn)), qreal(rows.start(range.firstRow)))
    {}
};

// Style 2 is two grid pixels wide, the others one, and style 3 is dashed. Flat caps keep a line
// from running past its end points.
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
    // Style 0 means no border, and numbers outside 1 to 3 draw nothing either.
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

// One number holds both directions: the quotient by 4 is the horizontal place, the remainder the
// vertical one. So 9 is 2 * 4 + 1, centred across and at the top. A quotient of 0 lets the text
// decide, numbers to the right and other texts to the left; a remainder of 0 or 2 centres
// vertically.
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

// A 9 point font becomes 12 pixels at scale 1 and 180 units at scale 15. The lower limit of 1 is
// there because QFont does not accept a pixel size of 0.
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

// Fill, text and font all come from the block's first cell, so whatever the other cells of a
// merged block hold is not drawn. The grid line goes round the whole rectangle, leaving no lines
// inside a merge.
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
        // The clip to this block must be undone before the next one is drawn. IntersectClip keeps
        // the range's own clip in force, so a long text stays within both.
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
        painter.drawText(rect.adjusted(padding, 0, -padding, 0), flags, cell.text);
        painter.restore();
    }
}

// The block's border lines; drawn after every block's fill and grid lines,
// which would otherwise cover the lines a block shares with its neighbours.
void paintBlockEdges(QPainter &painter, const GridContents &grid, const GridRange &block,
                     const QRectF &rect, qreal unitsPerPixel)
{
    const GridCell cell = grid.cell(block.firstRow, block.firstColumn);
    // By their use here, entries 0 to 3 are the left, right, top and bottom lines, 4 and 5 a
    // second right and bottom line, 6 the rising and 7 the falling diagonal. The right and bottom
    // lines of a merged block are read from its last column and last row; for a single cell these
    // are all the same cell. Where two entries share an edge the higher style wins, so dashed (3)
    // beats thick (2).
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
    const LineOffsets columns(range.firstColumn, range.lastColumn,
                              [&](int c) { return grid.columnWidth(c); });
    const LineOffsets rows(range.firstRow, range.lastRow, [&](int r) { return grid.rowHeight(r); });
    return QSizeF(qreal(columns.end()), qreal(rows.end())) * unitsPerPixel;
}

// The block may lie partly or wholly outside the range, so offsets are taken over both together
// and then moved to the range's corner. With columns 10 wide, a range from column 2 and a block in
// column 1, the rectangle runs from -10 to 0.
QRectF cellRect(const GridContents &grid, const GridRange &range, const GridRange &block,
                qreal unitsPerPixel)
{
    GridRange lines = range;
    lines.firstRow = std::min(range.firstRow, block.firstRow);
    lines.firstColumn = std::min(range.firstColumn, block.firstColumn);
    lines.lastRow = std::max(range.lastRow, block.lastRow);
    lines.lastColumn = std::max(range.lastColumn, block.lastColumn);
    const RangeOffsets offsets(grid, lines);
    const QPointF corner(qreal(offsets.columns.start(range.firstColumn)),
                         qreal(offsets.rows.start(range.firstRow)));
    const QRectF rect = offsets.rect(block).translated(offsets.origin - corner);
    return QRectF(rect.topLeft() * unitsPerPixel, rect.bottomRight() * unitsPerPixel);
}

namespace {

// The range's blocks: their fills, grid lines and texts (bodies), then their
// border lines (edges).
void paintRange(QPainter &painter, const GridContents &grid, const GridRange &range,
                const QPointF &origin, qreal unitsPerPixel, const QPalette &palette, bool bodies)
{
    // The range is cut to the grid first, and origin then marks the corner of what is left: a
    // range starting at row -1 is drawn with row 0 at origin.
    GridRange inside = range;
    inside.firstRow = std::max(inside.firstRow, 0);
    inside.firstColumn = std::max(inside.firstColumn, 0);
    inside.lastRow = std::min(inside.lastRow, grid.rows - 1);
    inside.lastColumn = std::min(inside.lastColumn, grid.columns - 1);
    if (inside.lastRow < inside.firstRow || inside.lastColumn < inside.firstColumn ||
        unitsPerPixel <= 0)
        return;

    const RangeOffsets offsets(grid, inside);
    const QSizeF rangeSize(qreal(offsets.columns.start(inside.lastColumn + 1)) - offsets.origin.x(),
                           qreal(offsets.rows.start(inside.lastRow + 1)) - offsets.origin.y());
    painter.save();
    painter.translate(origin);
    painter.setClipRect(QRectF(QPointF(), rangeSize * unitsPerPixel), Qt::IntersectClip);

    // Only the cells that can show are drawn: those within the clip and the
    // device, widened by a border's width.
    QRectF visible = painter.clipBoundingRect();
    // The device's rectangle is in device units, so it is mapped back through the inverse
    // transform before it can be intersected with the clip, which is in the painter's logical
    // units.
    if (const QPaintDevice *device = painter.device())
        visible &= painter.combinedTransform().inverted().mapRect(
            QRectF(0, 0, device->width(), device->height()));
    if (visible.isEmpty()) {
        painter.restore();
        return;
    }
    // Counted in grid pixels. The widest border is 2 pixels and lies centred on its edge, so a
    // cell just out of view can still reach into it.
    const qreal margin = 2;
    const QRectF pixels(visible.topLeft() / unitsPerPixel, visible.bottomRight() / unitsPerPixel);
    const auto rowAt = [&](qreal y) { return offsets.rows.lineAt(y + offsets.origin.y()); };
    const auto columnAt = [&](qreal x) { return offsets.columns.lineAt(x + offsets.origin.x()); };
    GridRange shown;
    // The offsets may cover lines outside the range because of merges, so the lines found are held
    // to the range again.
    shown.firstRow = std::max(rowAt(pixels.top() - margin), inside.firstRow);
    shown.lastRow = std::min(rowAt(pixels.bottom() + margin), inside.lastRow);
    shown.firstColumn = std::max(columnAt(pixels.left() - margin), inside.firstColumn);
    shown.lastColumn = std::min(columnAt(pixels.right() + margin), inside.lastColumn);

    // The first pass draws bodies, the second borders; without bodies only the second runs.
    for (const bool edges : {false, true}) {
        if (!edges && !bodies)
            continue;
        for (int row = shown.firstRow; row <= shown.lastRow; ++row) {
            for (int column = shown.firstColumn; column <= shown.lastColumn; ++column) {
                // For a merge over rows 1 to 4 with row 3 the first to show, the block is drawn
                // when the loop reaches row 3, yet with its full rectangle, so its text keeps its
                // place while scrolling.
                const GridRange block = GridEdits::blockAt(grid, row, column);
                // A block is drawn once, from its first cell that shows; a
                // hidden row or column leaves an empty rectangle.
                if (row != std::max(block.firstRow, shown.firstRow) ||
                    column != std::max(block.firstColumn, shown.firstColumn))
                    continue;
                const QRectF rect = offsets.rect(block);
                const QRectF scaled(rect.topLeft() * unitsPerPixel,
                                    rect.bottomRight() * unitsPerPixel);
                if (scaled.isEmpty())
                    continue;
                if (edges)
                    paintBlockEdges(painter, grid, block, scaled, unitsPerPixel);
                else
                    paintBlock(painter, grid, block, scaled, unitsPerPixel, palette);
            }
        }
    }
    painter.restore();
}

} // namespace

void paint(QPainter &painter, const GridContents &grid, const GridRange &range,
           const QPointF &origin, qreal unitsPerPixel, const QPalette &palette)
{
    paintRange(painter, grid, range, origin, unitsPerPixel, palette, true);
}

void paintEdges(QPainter &painter, const GridContents &grid, const GridRange &range,
                const QPointF &origin, qreal unitsPerPixel)
{
    // The palette goes unused here, since only fills, grid lines and texts look up colours.
    paintRange(painter, grid, range, origin, unitsPerPixel, QPalette(), false);
}

} // namespace GridPainter
