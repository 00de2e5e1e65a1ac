#pragma once

#include "model/reports/GridEdits.h"

#include <QPalette>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QPainter;

// Draws a block of stored grid contents with QPainter: fills, grid lines,
// texts in their fonts, colours and alignments, borders and merged blocks.
// Sizes are the grid's pixels times unitsPerPixel, so the same drawing goes
// to the screen (1), into a page laid out in twips (15) or into any other
// device, and stays vector graphics wherever the device keeps them.
namespace GridPainter {

// The size of the range: the sum of its row heights and column widths.
QSizeF size(const GridContents &grid, const GridRange &range, qreal unitsPerPixel);

// The rectangle of a cell or merged block, relative to the range's corner.
QRectF cellRect(const GridContents &grid, const GridRange &range, const GridRange &block,
                qreal unitsPerPixel);

// Draws the range with its top left corner at origin, clipped to the range.
// System colour numbers take the palette's colours.
void paint(QPainter &painter, const GridContents &grid, const GridRange &range,
           const QPointF &origin, qreal unitsPerPixel, const QPalette &palette = QPalette());

// Draws only the border lines of the range's cells, as paint() does last: for
// a view that draws its cells one by one, each over its neighbours' lines.
void paintEdges(QPainter &painter, const GridContents &grid, const GridRange &range,
                const QPointF &origin, qreal unitsPerPixel);

} // namespace GridPainter
