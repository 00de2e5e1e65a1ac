#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// A read-only snapshot of the rows a query returned. Values are read by column
// name (without regard to case); a Null column reads as Variant::null().
// The cells are kept row after row in one list.
class Recordset
{
public:
    Recordset() = default;
    // cells holds columns.size() values for each row, row after row.
    Recordset(QStringList columns, QList<QVariant> cells);

    int recordCount() const { return int(m_rows); }
    bool eof() const { return m_pos >= m_rows; }
    bool bof() const { return m_pos < 0; }
    void moveFirst() { m_pos = 0; }
    void moveLast() { m_pos = m_rows == 0 ? 0 : m_rows - 1; }
    void moveNext() { ++m_pos; }

    const QStringList &columns() const { return m_columns; }
    bool hasColumn(const QString &name) const;
    // The position of a column; raises error 3265 for an unknown column.
    int columnIndex(const QString &name) const;
    // The current row's value of a column; raises error 3265 for an unknown column
    // and when there is no current row.
    QVariant value(const QString &column) const;
    QVariant value(int columnIndex) const;
    // Any row's value, without moving the current row; row and column must be
    // in range.
    const QVariant &cell(qsizetype row, int column) const
    {
        return m_cells.at(row * m_columns.size() + column);
    }
    // A snapshot of one row alone, positioned on it.
    Recordset rowAt(qsizetype row) const;

private:
    QStringList m_columns;
    QHash<QString, int> m_index; // column name as given, and lower-cased -> column
    QList<QVariant> m_cells;
    qsizetype m_rows = 0;
    qsizetype m_pos = 0;
};
