#pragma once

#include <functional>

class Database;
struct sqlite3;

// While it lives, a statement of the connection calls `meanwhile` at
// intervals (every few thousand of SQLite's steps, a fraction of a
// millisecond): a long statement (the delete of a template's results for every
// athlete, a check of the whole file, a table copied or an index made in a
// repair) lets a window paint meanwhile. `meanwhile` decides itself how often
// it does anything, and must not use the connection.
class StatementWatch
{
public:
    StatementWatch(const Database &db, std::function<void()> meanwhile);
    StatementWatch(sqlite3 *db, std::function<void()> meanwhile);
    ~StatementWatch();
    StatementWatch(const StatementWatch &) = delete;
    StatementWatch &operator=(const StatementWatch &) = delete;

private:
    sqlite3 *m_db;
    std::function<void()> m_meanwhile;
};
