#include "engine/RowCursor.h"

#include "engine/Database.h"
#include "engine/ReadLock.h"

RowCursor::RowCursor(Database &db, const QString &sql, const QVariantList &params)
    : m_statement(std::make_unique<SqliteStatement>(db.handle(), sql,
                                                    QStringLiteral("Database.OpenRecordset")))
{
    ReadLock::beforeRead(db.handle(), db.transactionDepth());
    m_statement->bind(params);
    for (int c = 0; c < m_statement->columnCount(); ++c)
        m_columns.append(m_statement->columnName(c));
}

RowCursor::~RowCursor() = default;

bool RowCursor::next()
{
    return m_statement->step();
}

QVariant RowCursor::value(int column) const
{
    return m_statement->value(column);
}
