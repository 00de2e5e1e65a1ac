/*
 * Builds the snapshot from a flat cell list and resolves column names through one hash that holds
 * both spellings. Reading by name goes through columnIndex() to the positional value(), which
 * checks the current row before the column.
 */
#include "engine/Recordset.h"

#include "common/NumberedError.h"
#include "engine/DbErrors.h"

// The row count reads the members, since the parameters are moved from by then, so m_columns and
// m_cells must stay declared before m_rows. Without columns there are no rows and no division by
// zero.
Recordset::Recordset(QStringList columns, QList<QVariant> cells)
    : m_columns(std::move(columns)), m_cells(std::move(cells)),
      m_rows(m_columns.isEmpty() ? 0 : m_cells.size() / m_columns.size())
{
    // Names are looked up as written first, so that the usual lookup needs no
    // lower-casing; the first of two columns of one name wins.
    for (int i = m_columns.size() - 1; i >= 0; --i) {
        // With "Name" and "NAME", "NAME" finds column 1, but "name" finds column 0.
        m_index.insert(m_columns.at(i), i);
        m_index.insert(m_columns.at(i).toLower(), i);
    }
}

bool Recordset::hasColumn(const QString &name) const
{
    return m_index.contains(name) || m_index.contains(name.toLower());
}

int Recordset::columnIndex(const QString &name) const
{
    auto it = m_index.constFind(name);
    if (it == m_index.constEnd())
        it = m_index.constFind(name.toLower());
    if (it == m_index.constEnd())
        throw NumberedError(DbErrors::NoSuchObject, QStringLiteral("Recordset.Fields"),
                            QStringLiteral("Item not found in this collection: %1.").arg(name));
    return it.value();
}

QVariant Recordset::value(const QString &column) const
{
    return value(columnIndex(column));
}

QVariant Recordset::value(int columnIndex) const
{
    // moveNext() does not stop at the end, and an empty snapshot stands at 0, so both end here.
    if (m_pos < 0 || m_pos >= m_rows)
        throw NumberedError(3021, QStringLiteral("Recordset.Fields"),
                            QStringLiteral("No current record."));
    if (columnIndex < 0 || columnIndex >= m_columns.size())
        throw NumberedError(DbErrors::NoSuchObject, QStringLiteral("Recordset.Fields"),
                            QStringLiteral("Item not found in this collection."));
    return cell(m_pos, columnIndex);
}

Recordset Recordset::rowAt(qsizetype row) const
{
    const qsizetype width = m_columns.size();
    Recordset one(m_columns, m_cells.mid(row * width, width));
    return one;
}
