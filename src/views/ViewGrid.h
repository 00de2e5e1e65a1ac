#pragma once

#include "common/GridSource.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <Qt>

#include <functional>

// The contents of a view's grid as plain data: what the grid widget shows and
// what printing and copying read. Rows and columns are numbered from 0; the
// first fixedRows() rows are headings. Sizes are in twips; colours are colour
// numbers (red + 256 x green + 65536 x blue), -1 for the grid's default.
// Equal neighbouring cells merge down a column whose merge flag is on, and
// across a row whose merge flag is on (the spans come from MergedSpans).
class ViewGrid : public GridSource
{
public:
    static constexpr qint64 DefaultColour = -1;
    static constexpr int DefaultRowHeight = 255;

    struct Cell
    {
        QString text;
        Qt::Alignment alignment = {}; // none: the column's alignment
        qint64 backColour = DefaultColour;
        qint64 foreColour = DefaultColour;
        bool bold = false;
        bool operator==(const Cell &) const = default;
    };

    // Empties the grid and gives it the size; every size, flag and datum
    // returns to its default.
    void reset(int rows, int columns, int fixedRows = 1, int fixedColumns = 0);
    // Changes the size, keeping what stays inside it.
    void setRowCount(int rows);
    void setColumnCount(int columns);
    // Appends a row and returns its index.
    int addRow();
    // Reorders the rows from `firstRow` on, each row whole (cells, height,
    // data): `before(a, b)` tells by the rows' indexes before the sort whether
    // row a goes before row b. Rows it holds equal keep their order.
    void sortRows(int firstRow, const std::function<bool(int a, int b)> &before);

    int rowCount() const override { return int(m_rows.size()); }
    int columnCount() const override { return m_columnCount; }
    int fixedRows() const override { return m_fixedRows; }
    int fixedColumns() const { return m_fixedColumns; }
    void setFixedRows(int rows) { m_fixedRows = rows; }
    void setFixedColumns(int columns) { m_fixedColumns = columns; }

    QString text(int row, int column) const override;
    void setText(int row, int column, const QString &text);
    const Cell &cell(int row, int column) const;
    Cell &cell(int row, int column);

    // Row heights default to defaultRowHeight(); a height of 0 hides the row.
    int rowHeight(int row) const override;
    void setRowHeight(int row, int twips);
    int defaultRowHeight() const { return m_defaultRowHeight; }
    void setDefaultRowHeight(int twips) { m_defaultRowHeight = twips; }
    // A width of 0 hides the column (the views keep record IDs there).
    int columnWidth(int column) const override;
    void setColumnWidth(int column, int twips);

    Qt::Alignment columnAlignment(int column) const;
    void setColumnAlignment(int column, Qt::Alignment alignment);
    // The alignment a cell shows: its own, else its column's.
    Qt::Alignment alignment(int row, int column) const;

    // The column's print code: alignment digit x 10000 + print width
    // (1 centred, 2 left, 3 right); 0 when not set.
    int columnData(int column) const;
    void setColumnData(int column, int printCode);
    QVariant rowData(int row) const;
    void setRowData(int row, const QVariant &data);

    // Whether the other grid has the same size and the same text in every
    // cell (colours, alignments, sizes and data aside).
    bool sameTexts(const ViewGrid &other) const;

    bool mergeColumn(int column) const override;
    void setMergeColumn(int column, bool merge);
    bool mergeRow(int row) const;
    void setMergeRow(int row, bool merge);

private:
    struct Row
    {
        QList<Cell> cells;
        int height = -1; // -1: the default
        QVariant data;
        bool merge = false;
        bool operator==(const Row &) const = default;
    };
    struct Column
    {
        int width = 1000;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        int data = 0;
        bool merge = false;
        bool operator==(const Column &) const = default;
    };

    QList<Row> m_rows;
    QList<Column> m_columns;
    int m_columnCount = 0;
    int m_fixedRows = 0;
    int m_fixedColumns = 0;
    int m_defaultRowHeight = DefaultRowHeight;
};
