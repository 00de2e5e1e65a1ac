#include "engine/RepairHold.h"

#include "common/NumberedError.h"
#include "engine/DbErrors.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

#include <fcntl.h>
#include <sqlite3.h>

namespace {

// As long as the program's connections wait for a lock another one holds.
constexpr int WaitMs = 250;
constexpr int RetryMs = 2;
// The header: the change counter every commit raises, the number of pages.
constexpr int HeaderBytes = 100;
// Where SQLite locks a file on this system: the bytes that readers lock and
// a commit locks whole, past the pending and the reserved byte.
constexpr off_t SharedFirst = 0x40000000 + 2;
constexpr off_t SharedSize = 510;

// A read lock on the readers' bytes that belongs to the open file `fd`
// refers to: kept until that descriptor is closed, however many others of
// the same file this process closes meanwhile. Where the system has no such
// locks, the check before the rename stands alone.
void lockOpenFileForReading(int fd)
{
    struct flock lock = {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = SharedFirst;
    lock.l_len = SharedSize;
    ::fcntl(fd, F_OFD_SETLK, &lock);
}

// Tries until the attempt succeeds or the wait is over.
template <typename Attempt> bool within(Attempt attempt)
{
    const QDeadlineTimer deadline(WaitMs);
    for (;;) {
        if (attempt())
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(RetryMs);
    }
}

} // namespace

RepairHold::RepairHold(const QString &path, const QString &source)
    : m_path(path), m_source(source), m_openFile(path)
{
    if (RawConnection::open(path, SQLITE_OPEN_READWRITE, &m_connection.db) != SQLITE_OK)
        throw NumberedError(DbErrors::FileNotFound, source,
                            QStringLiteral("Could not find file '%1'.").arg(path));
    sqlite3 *db = m_connection.db;
    // A first read through SQLite, which keeps its read lock from here on,
    // and first rolls back what a writer cut short left in its journal, as
    // every connection does. A damaged file may fail it: the lock is taken
    // below all the same.
    sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; PRAGMA schema_version", nullptr, nullptr,
                 nullptr);
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &m_file) != SQLITE_OK ||
        !m_file || !m_file->pMethods)
        throw NumberedError(DbErrors::FileNotFound, source,
                            QStringLiteral("Could not find file '%1'.").arg(path));
    // A file this program may only read (a write lock needs a writable
    // handle) is checked for writers only.
    m_writable = sqlite3_db_readonly(db, "main") == 0;
    const sqlite3_io_methods &io = *m_file->pMethods;
    const bool alone = within([&] {
        if (io.xLock(m_file, SQLITE_LOCK_SHARED) != SQLITE_OK)
            return false;
        if (!m_writable) {
            int reserved = 0;
            return io.xCheckReservedLock(m_file, &reserved) == SQLITE_OK && reserved == 0;
        }
        // The lock of a commit is had only when no other connection holds
        // any; it is let go at once, before anything is written.
        const bool had = io.xLock(m_file, SQLITE_LOCK_RESERVED) == SQLITE_OK &&
                         io.xLock(m_file, SQLITE_LOCK_EXCLUSIVE) == SQLITE_OK;
        io.xUnlock(m_file, SQLITE_LOCK_SHARED);
        return had;
    });
    if (!alone)
        refuse();
    // Taken under the read lock above, which keeps any commit out meanwhile.
    if (m_openFile.open(QIODevice::ReadOnly))
        lockOpenFileForReading(m_openFile.handle());
    m_state = state();
}

void RepairHold::beforeReplace()
{
    const sqlite3_io_methods &io = *m_file->pMethods;
    const bool noWriter = within([&] {
        if (!m_writable) {
            int reserved = 0;
            return io.xCheckReservedLock(m_file, &reserved) == SQLITE_OK && reserved == 0;
        }
        return io.xLock(m_file, SQLITE_LOCK_RESERVED) == SQLITE_OK;
    });
    int moved = 0;
    sqlite3_file_control(m_connection.db, "main", SQLITE_FCNTL_HAS_MOVED, &moved);
    if (!noWriter || moved != 0 || state() != m_state)
        refuse();
}

QByteArray RepairHold::state() const
{
    QByteArray bytes(HeaderBytes, '\0');
    const int read = m_file->pMethods->xRead(m_file, bytes.data(), HeaderBytes, 0);
    sqlite3_int64 size = -1;
    m_file->pMethods->xFileSize(m_file, &size);
    return bytes + ' ' + QByteArray::number(read) + ' ' + QByteArray::number(size);
}

void RepairHold::refuse() const
{
    throw NumberedError(DbErrors::FileInUse, m_source,
                        QStringLiteral("Could not use '%1'; file already in use.")
                            .arg(QFileInfo(m_path).fileName()));
}
