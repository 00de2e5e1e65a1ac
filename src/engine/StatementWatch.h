#pragma once

#include <functional>

class Database;

// While it lives, a statement of the connection calls `meanwhile` at
// intervals (every so many of SQLite's steps): a long statement (the delete
// of a template's results for every athlete) lets a window paint meanwhile.
// `meanwhile` must not use the connection.
class StatementWatch
{
public:
    StatementWatch(const Database &db, std::function<void()> meanwhile);
    ~StatementWatch();
    StatementWatch(const StatementWatch &) = delete;
    StatementWatch &operator=(const StatementWatch &) = delete;

private:
    const Database &m_db;
    std::function<void()> m_meanwhile;
};
