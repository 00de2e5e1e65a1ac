/*
 * Each constructor sets just one of the two pointers, so a null m_db means a reader.
 */
#include "engine/ReadSource.h"

#include "engine/Database.h"
#include "engine/ReadLock.h"
#include "engine/ReaderConnection.h"

sqlite3 *ReadSource::handle() const
{
    return m_db ? m_db->handle() : m_reader->handle();
}

void ReadSource::beforeRead() const
{
    if (m_db)
        ReadLock::beforeRead(m_db->handle(), m_db->transactionDepth());
}
