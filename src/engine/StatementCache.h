#pragma once

#include <QHashFunctions>
#include <QString>

#include <memory>
#include <unordered_map>

class SqliteStatement;
struct sqlite3;

// The prepared statements of one connection, kept by their text so that a
// statement run again (an insert in a loop, a read per row of a grid) is not
// prepared again. A statement is taken out while it runs and given back
// reset, so a nested run of the same text simply prepares its own. SQLite
// prepares a kept statement afresh by itself when the schema has changed.
class StatementCache
{
public:
    // Statements kept at most; past that the cache starts over.
    static constexpr std::size_t Limit = 64;

    StatementCache();
    ~StatementCache();
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;

    // The kept statement of that text and source, or a newly prepared one.
    std::unique_ptr<SqliteStatement> take(sqlite3 *db, const QString &sql, const QString &source);
    // Keeps a statement that ran to its end for the next run of the same text.
    void giveBack(const QString &sql, const QString &source,
                  std::unique_ptr<SqliteStatement> statement);
    // Finalizes every kept statement.
    void clear();

private:
    struct KeyHash
    {
        std::size_t operator()(const QString &key) const noexcept { return qHash(key); }
    };
    std::unordered_map<QString, std::unique_ptr<SqliteStatement>, KeyHash> m_statements;
};
