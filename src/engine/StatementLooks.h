#pragma once

#include <functional>

struct sqlite3;

// While SQLite runs statements on a connection, calls `look` between its
// steps, every few thousand of them: a long statement (a check of the whole
// file, a table copied, an index made) gives its progress again through it, so
// that the window keeps painting. The look decides itself how often it does
// anything. Ends with the scope.
class StatementLooks
{
public:
    StatementLooks(sqlite3 *db, std::function<void()> look);
    ~StatementLooks();
    StatementLooks(const StatementLooks &) = delete;
    StatementLooks &operator=(const StatementLooks &) = delete;

private:
    sqlite3 *m_db;
    std::function<void()> m_look;
};
