#pragma once

#include "common/GridSource.h"

#include <QList>

class QTableWidget;

// A table widget as the text copy reads it: hidden rows and columns count as
// zero-sized, the given leading rows as headings and the given columns as
// merged.
class TableWidgetGrid : public GridSource
{
public:
    explicit TableWidgetGrid(const QTableWidget &table, int fixedRows = 0,
                             QList<int> mergedColumns = {})
        : m_table(table), m_fixedRows(fixedRows), m_merged(std::move(mergedColumns))
    {}

    int rowCount() const override;
    int columnCount() const override;
    int columnWidth(int column) const override;
    int rowHeight(int row) const override;
    QString text(int row, int column) const override;
    int fixedRows() const override { return m_fixedRows; }
    bool mergeColumn(int column) const override { return m_merged.contains(column); }

private:
    const QTableWidget &m_table;
    int m_fixedRows;
    QList<int> m_merged;
};
