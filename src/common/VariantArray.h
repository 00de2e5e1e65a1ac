#pragma once

#include <QList>
#include <QVariant>

#include <span>

// An array of values for the array sorts, with rows 0 to rowUpper() and, when
// two-dimensional, columns 0 to columnUpper(). Row 0 and column 0 exist for
// callers that leave them empty; the sorts never touch them. Every element
// starts Empty.
class VariantArray
{
public:
    VariantArray() = default; // no elements at all
    explicit VariantArray(int rowUpper);
    VariantArray(int rowUpper, int columnUpper);
    // A one-dimensional array whose rows 1 to n hold the values (row 0 Empty).
    static VariantArray fromValues(const QVariantList &values);

    bool isEmpty() const { return m_cells.isEmpty(); }
    bool isTwoDimensional() const { return m_columnUpper >= 0; }
    int rowUpper() const { return m_rowUpper; }
    int columnUpper() const { return m_columnUpper; } // -1 when one-dimensional

    // Elements; an index outside the bounds, or the wrong count of indexes,
    // raises NumberedError(SubscriptOutOfRange).
    QVariant &at(int row);
    const QVariant &at(int row) const;
    QVariant &at(int row, int column);
    const QVariant &at(int row, int column) const;

    // Exchanges two rows: the elements, or columns 1 to columnUpper() of both rows.
    void swapRows(int a, int b);
    // Puts rows 1 to n in a new order: row k + 1 receives the row that stood at
    // order[k] + 1 (order is a permutation of 0 to n - 1). Row 0 and column 0
    // stay where they are.
    void arrangeRows(std::span<const int> order);

private:
    qsizetype index(int row, int column) const;

    QList<QVariant> m_cells;
    int m_rowUpper = -1;
    int m_columnUpper = -1;
};
