#include "engine/Recordset.h"

#include "common/NumberedError.h"
#include "engine/DbErrors.h"

Recordset::Recordset(QStringList columns, QList<QVariantList> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows))
{
    for (int i = 0; i < m_columns.size(); ++i)
        m_index.insert(m_columns.at(i).toLower(), i);
}

bool Recordset::hasColumn(const QString &name) const
{
    return m_index.contains(name.toLower());
}

QVariant Recordset::value(const QString &column) const
{
    const auto it = m_index.constFind(column.toLower());
    if (it == m_index.constEnd())
        throw NumberedError(DbErrors::NoSuchObject, QStringLiteral("Recordset.Fields"),
                            QStringLiteral("Item not found in this collection: %1.").arg(column));
    return value(it.value());
}

QVariant Recordset::value(int columnIndex) const
{
    if (m_pos < 0 || m_pos >= m_rows.size())
        throw NumberedError(3021, QStringLiteral("Recordset.Fields"),
                            QStringLiteral("No current record."));
    if (columnIndex < 0 || columnIndex >= m_columns.size())
        throw NumberedError(DbErrors::NoSuchObject, QStringLiteral("Recordset.Fields"),
                            QStringLiteral("Item not found in this collection."));
    return m_rows.at(m_pos).at(columnIndex);
}
