#pragma once

class Database;
class ReaderConnection;
struct sqlite3;

// The connection a read runs its statements on: an open Database's own (in
// the read transaction a ReadTransaction guard asks for), or a
// ReaderConnection that reads one part of a split read.
class ReadSource
{
public:
    // Implicit, so that reads on the Database as before need no change.
    ReadSource(Database &db) : m_db(&db) {}
    explicit ReadSource(ReaderConnection &reader) : m_reader(&reader) {}

    sqlite3 *handle() const;
    // Before a statement runs: begins the Database's read transaction when a
    // guard asks for one; a reader's is open already.
    void beforeRead() const;

private:
    Database *m_db = nullptr;
    ReaderConnection *m_reader = nullptr;
};
