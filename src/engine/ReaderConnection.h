#pragma once

#include <QString>

class Database;
struct sqlite3;

// A read-only connection of its own to the file an open Database has, for a
// part of a large read run on another thread. It holds one read transaction
// from its first statement until it is destroyed, and closes with it. Errors
// are raised as the Database's own statements raise them.
class ReaderConnection
{
public:
    // Opens the file `db` has open, read-only.
    explicit ReaderConnection(const Database &db);
    ~ReaderConnection();
    ReaderConnection(const ReaderConnection &) = delete;
    ReaderConnection &operator=(const ReaderConnection &) = delete;

    sqlite3 *handle() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
};
