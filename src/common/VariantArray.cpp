/*
 * Keeps a one- or two-dimensional array in one flat list, two-dimensional cells row by row. The at
 * methods and swapRows go through index, which turns subscripts into a position or throws, while
 * fromValues and arrangeRows reach the list directly.
 */
#include "common/VariantArray.h"

#include "common/NumberedError.h"

#include <utility>

namespace {

NumberedError subscriptOutOfRange()
{
    return RuntimeErrors::make(RuntimeErrors::SubscriptOutOfRange, QStringLiteral("VariantArray"));
}

} // namespace

VariantArray::VariantArray(int rowUpper) : m_rowUpper(std::max(rowUpper, -1))
{
    m_cells.resize(m_rowUpper + 1);
}

VariantArray::VariantArray(int rowUpper, int columnUpper)
    : m_rowUpper(std::max(rowUpper, -1)), m_columnUpper(std::max(columnUpper, 0))
{
    m_cells.resize(qsizetype(m_rowUpper + 1) * (m_columnUpper + 1));
}

// Values start at subscript 1 and cell 0 stays an invalid QVariant, so three values make four
// cells.
VariantArray VariantArray::fromValues(const QVariantList &values)
{
    VariantArray array(int(values.size()));
    for (int i = 0; i < values.size(); ++i)
        array.m_cells[i + 1] = values.at(i);
    return array;
}

qsizetype VariantArray::index(int row, int column) const
{
    // A column of -1 marks one-dimensional access, which must match the array's kind. With
    // m_columnUpper 3, row 2 and column 1 give 2 * 4 + 1 = 9.
    const bool twoDimensional = column >= 0;
    if (twoDimensional != isTwoDimensional() || row < 0 || row > m_rowUpper ||
        column > m_columnUpper)
        throw subscriptOutOfRange();
    return twoDimensional ? qsizetype(row) * (m_columnUpper + 1) + column : row;
}

QVariant &VariantArray::at(int row)
{
    return m_cells[index(row, -1)];
}

const QVariant &VariantArray::at(int row) const
{
    return m_cells[index(row, -1)];
}

QVariant &VariantArray::at(int row, int column)
{
    // Otherwise -1 would pass in index as one-dimensional access.
    if (column < 0)
        throw subscriptOutOfRange();
    return m_cells[index(row, column)];
}

const QVariant &VariantArray::at(int row, int column) const
{
    if (column < 0)
        throw subscriptOutOfRange();
    return m_cells[index(row, column)];
}

void VariantArray::swapRows(int a, int b)
{
    if (!isTwoDimensional()) {
        std::swap(at(a), at(b));
        return;
    }
    // Column 0 does not move with its row.
    for (int column = 1; column <= m_columnUpper; ++column)
        std::swap(at(a, column), at(b, column));
}

void VariantArray::arrangeRows(std::span<const int> order)
{
    // Rows are read from a copy, since one may be overwritten before it is needed. Row 0 stays,
    // and order counts from 0: {2, 0, 1} puts old row 3 into row 1. It must hold at most
    // m_rowUpper entries, each from 0 to m_rowUpper - 1, as index is not asked here.
    const QList<QVariant> before = m_cells;
    const qsizetype width = isTwoDimensional() ? m_columnUpper + 1 : 1;
    const qsizetype first = isTwoDimensional() ? 1 : 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const qsizetype to = qsizetype(k + 1) * width;
        const qsizetype from = qsizetype(order[k] + 1) * width;
        for (qsizetype column = first; column < width; ++column)
            m_cells[to + column] = before[from + column];
    }
}
