/*
 * Passes a cursor's calls on to one prepared statement, which steps through the rows.
 */
#include "engine/RowCursor.h"

RowCursor::RowCursor(const ReadSource &source, const QString &sql, const QVariantList &params)
    : m_statement(std::make_unique<SqliteStatement>(source.handle(), sql,
                                                    QStringLiteral("Database.OpenRecordset")))
{
    source.beforeRead();
    m_statement->bind(params);
    for (int c = 0; c < m_statement->columnCount(); ++c)
        m_columns.append(m_statement->columnName(c));
}

RowCursor::~RowCursor() = default;

bool RowCursor::next()
{
    return m_statement->step();
}

void RowCursor::rerun(const QVariantList &params)
{
    // SQLite refuses to bind values to a statement that has been stepped and not reset, so the
    // reset comes first.
    m_statement->reset();
    m_statement->bind(params);
}

QVariant RowCursor::value(int column) const
{
    return m_statement->value(column);
}
