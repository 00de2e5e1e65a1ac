#pragma once

#include "engine/Database.h"
#include "engine/ReadLock.h"

// Keeps one read transaction open on the database while it lives, so that the
// many small reads of a view fill, a calculation or a rendering take the
// file's shared lock once rather than once per statement. Guards nest; inside
// a write transaction one does nothing. A write made while one lives ends the
// read transaction first, so the write commits as it would without it, and
// the next read begins a new one. Without a database it does nothing.
class ReadTransaction
{
public:
    explicit ReadTransaction(Database *db) : m_db(db ? db->handle() : nullptr)
    {
        if (m_db)
            ReadLock::enter(m_db);
    }
    ~ReadTransaction()
    {
        if (m_db)
            ReadLock::leave(m_db);
    }
    ReadTransaction(const ReadTransaction &) = delete;
    ReadTransaction &operator=(const ReadTransaction &) = delete;

private:
    sqlite3 *m_db;
};
