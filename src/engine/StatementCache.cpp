/*
 * Lends prepared statements out by moving ownership: take removes the entry it finds, so a
 * statement is held either by the map or by its caller, and giveBack resets it before storing it.
 */
#include "engine/StatementCache.h"

#include "engine/SqliteStatement.h"

namespace {

// The source is part of the key: it names the operation in error texts.
QString cacheKey(const QString &sql, const QString &source)
{
    return source + QLatin1Char('\n') + sql;
}

} // namespace

StatementCache::StatementCache() = default;
StatementCache::~StatementCache() = default;

std::unique_ptr<SqliteStatement> StatementCache::take(sqlite3 *db, const QString &sql,
                                                      const QString &source)
{
    const auto found = m_statements.find(cacheKey(sql, source));
    if (found == m_statements.end())
        return std::make_unique<SqliteStatement>(db, sql, source);
    std::unique_ptr<SqliteStatement> statement = std::move(found->second);
    m_statements.erase(found);
    return statement;
}

void StatementCache::giveBack(const QString &sql, const QString &source,
                              std::unique_ptr<SqliteStatement> statement)
{
    statement->reset();
    // The size is tested before the insert: with 64 kept, the next one given back finalizes them
    // all and is then stored alone, even if its key was among them.
    if (m_statements.size() >= Limit)
        m_statements.clear();
    m_statements.insert_or_assign(cacheKey(sql, source), std::move(statement));
}

void StatementCache::clear()
{
    m_statements.clear();
}
