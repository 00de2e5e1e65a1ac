/*
 * Registers an SQLite VFS in front of the default one, wrapping each file it opens in a
 * CountedFile whose methods pass calls on to the real file. Writes, truncations, syncs and
 * deletions first go through written(), which raises one shared counter and compares it with
 * `killAt` and `failAt`. install() has to come first, before SQLite opens the files to be counted.
 * After that restart() and failOnce() change the shared numbers, and so act on files already open
 * as well.
 */
#include "support/KillAfterWrites.h"

#include <QFile>
#include <QScopeGuard>
#include <QTest>

#include <sqlite3.h>

#include <atomic>
#include <csignal>
#include <string>
#include <unistd.h>

namespace {

sqlite3_vfs *base = nullptr;
sqlite3_vfs layer;
sqlite3_io_methods methods;
// Files may be written from more than one thread.
std::atomic<long> killAt = 0;
std::atomic<long> failAt = 0;
std::atomic<long> writes = 0;
std::atomic<bool> countReads = false;

// Bytes of one file that no longer read, as a failing sector: its path, and
// where they begin and end.
std::string unreadablePath;
std::atomic<sqlite3_int64> unreadableFrom = 0;
std::atomic<sqlite3_int64> unreadableTo = 0;

// SQLite allocates this struct and knows it only as an sqlite3_file, so `file` must stay the first
// member for the casts to hold. The real file's own struct lies directly behind it.
struct CountedFile
{
    sqlite3_file file;
    sqlite3_file *real;
    bool unreadable; // it is the file whose bytes do not all read
};

sqlite3_file *real(sqlite3_file *f)
{
    return reinterpret_cast<CountedFile *>(f)->real;
}

// Counts a write; true when it is to fail.
bool written()
{
    // Numbers start at 1, so a target of 0 never matches. The check comes before the call is
    // passed on, so the chosen write itself never reaches the file.
    const long count = ++writes;
    if (count == killAt)
        ::kill(::getpid(), SIGKILL);
    return count == failAt;
}

int xClose(sqlite3_file *f)
{
    return real(f)->pMethods->xClose(real(f));
}
int xRead(sqlite3_file *f, void *buffer, int amount, sqlite3_int64 offset)
{
    // The order of the test matters: with `countReads` off, written() is not called and the count
    // stays as it is.
    if (countReads && written())
        return SQLITE_IOERR_READ;
    // Fails when the two ranges overlap, their ends excluded. A read of 4096 bytes at 4096 ends at
    // 8192: it passes when the bad bytes begin at 8192 and fails when they begin at 8191.
    if (reinterpret_cast<CountedFile *>(f)->unreadable && unreadableTo > unreadableFrom &&
        offset < unreadableTo && offset + amount > unreadableFrom)
        return SQLITE_IOERR_READ;
    return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
}
int xWrite(sqlite3_file *f, const void *buffer, int amount, sqlite3_int64 offset)
{
    if (written())
        return SQLITE_IOERR_WRITE;
    return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
}
int xTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    if (written())
        return SQLITE_IOERR_TRUNCATE;
    return real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file *f, int flags)
{
    if (written())
        return SQLITE_IOERR_FSYNC;
    return real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    return real(f)->pMethods->xFileSize(real(f), size);
}
int xLock(sqlite3_file *f, int level)
{
    return real(f)->pMethods->xLock(real(f), level);
}
int xUnlock(sqlite3_file *f, int level)
{
    return real(f)->pMethods->xUnlock(real(f), level);
}
int xCheckReservedLock(sqlite3_file *f, int *out)
{
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int xFileControl(sqlite3_file *f, int op, void *arg)
{
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int xSectorSize(sqlite3_file *f)
{
    return real(f)->pMethods->xSectorSize(real(f));
}
int xDeviceCharacteristics(sqlite3_file *f)
{
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int xShmMap(sqlite3_file *f, int region, int size, int extend, void volatile **out)
{
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int xShmLock(sqlite3_file *f, int offset, int n, int flags)
{
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file *f)
{
    real(f)->pMethods->xShmBarrier(real(f));
}
int xShmUnmap(sqlite3_file *f, int deleteFlag)
{
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
int xFetch(sqlite3_file *f, sqlite3_int64 offset, int amount, void **out)
{
    return real(f)->pMethods->xFetch(real(f), offset, amount, out);
}
int xUnfetch(sqlite3_file *f, sqlite3_int64 offset, void *p)
{
    return real(f)->pMethods->xUnfetch(real(f), offset, p);
}

int xOpen(sqlite3_vfs *, const char *name, sqlite3_file *f, int flags, int *outFlags)
{
    auto *counted = reinterpret_cast<CountedFile *>(f);
    counted->real = reinterpret_cast<sqlite3_file *>(counted + 1);
    // Decided once, when the file is opened. SQLite passes a null name for some temporary files,
    // so that is tested before the comparison.
    counted->unreadable = name && unreadableTo > unreadableFrom && unreadablePath == name;
    const int rc = base->xOpen(base, name, counted->real, flags, outFlags);
    // SQLite calls xClose whenever the methods are set, even after a failed open, so this follows
    // what the real file did.
    f->pMethods = counted->real->pMethods ? &methods : nullptr;
    return rc;
}
// Deletions count because removing the rollback journal is what commits a transaction in SQLite's
// default journal mode.
int xDelete(sqlite3_vfs *, const char *name, int syncDir)
{
    if (written())
        return SQLITE_IOERR_DELETE;
    return base->xDelete(base, name, syncDir);
}

} // namespace

void KillAfterWrites::install(long at)
{
    killAt = at;
    // Looked up before the layer is registered as the default. Afterwards the same call would
    // return the layer, which would then forward to itself, so install() may run only once.
    base = sqlite3_vfs_find(nullptr);
    layer = *base;
    layer.zName = "killafterwrites";
    // Room for the wrapper and the real file behind it, where xOpen() places it.
    layer.szOsFile = int(sizeof(CountedFile)) + base->szOsFile;
    layer.xOpen = xOpen;
    layer.xDelete = xDelete;
    // Version 3 makes SQLite use the shared-memory and fetch methods too. The forwarders call them
    // unchecked, so the base's files must have them as well.
    methods = {3,
               xClose,
               xRead,
               xWrite,
               xTruncate,
               xSync,
               xFileSize,
               xLock,
               xUnlock,
               xCheckReservedLock,
               xFileControl,
               xSectorSize,
               xDeviceCharacteristics,
               xShmMap,
               xShmLock,
               xShmBarrier,
               xShmUnmap,
               xFetch,
               xUnfetch};
    // The 1 makes it the default, so connections that name no VFS go through it.
    sqlite3_vfs_register(&layer, 1);
}

// Also drops a failure still pending from failOnce(), but leaves the unreadable range alone.
void KillAfterWrites::restart(long at, bool reads)
{
    writes = 0;
    killAt = at;
    failAt = 0;
    countReads = reads;
}

void KillAfterWrites::failOnce(long at)
{
    // Must come before `failAt` is set, since restart() clears it.
    restart(0);
    failAt = at;
}

void KillAfterWrites::failReadsOf(const QString &path, qint64 from, qint64 length)
{
    unreadablePath = QFile::encodeName(path).toStdString();
    unreadableFrom = from;
    // A length of 0 gives an empty range, which xOpen() and xRead() both take as switched off.
    unreadableTo = from + length;
}

long KillAfterWrites::count()
{
    return writes;
}

long KillAfterWrites::failingAt(long at, const std::function<void()> &operation)
{
    failOnce(at);
    // Runs after the return value is computed, so resetting the counter does not lose the count;
    // it runs too when the operation throws.
    const auto mended = qScopeGuard([] { failOnce(0); });
    operation();
    return count();
}

void KillAfterWrites::addFailingWrites(std::initializer_list<long> writes,
                                       std::initializer_list<std::pair<const char *, long>> named)
{
    QTest::addColumn<long>("failing");
    // `writes` is the parameter here and hides the counter of that name.
    for (const long write : writes)
        QTest::addRow("write %ld", write) << write;
    for (const auto &[name, write] : named)
        QTest::newRow(name) << write;
}
