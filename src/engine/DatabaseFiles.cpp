// Database's operations on whole files: copies and compaction. Each
// writes a temporary file beside its target (TempFile: owner-only, locked while
// in use, removed when the operation fails) that replaces the target in one
// rename once it is complete, so the target is always either as it was or
// wholly new.

#include "engine/Database.h"

#include "common/DiskWriteback.h"
#include "common/NumberedError.h"
#include "common/ProgressSink.h"
#include "engine/DbErrors.h"
#include "engine/OpenFiles.h"
#include "engine/RawConnection.h"
#include "engine/ReadLock.h"
#include "engine/RepairHold.h"
#include "engine/SqliteStatement.h"
#include "engine/StatementWatch.h"
#include "engine/TempFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <optional>

#include <sqlite3.h>

namespace {

// The file a copy is to replace, held against other programs as a repair
// holds its own (RepairHold) from before the copy to the rename: a
// transaction of another program refuses the copy as in use, and its commits
// meanwhile are refused, so that none it was told of goes with the file the
// copy replaces. Nothing is held where no file has the name yet, nor where
// the file cannot be opened at all (no program reads it either).
class TargetHold
{
public:
    TargetHold(const QString &target, const QString &source)
    {
        if (!QFileInfo::exists(target))
            return;
        try {
            m_hold.emplace(target, source);
        } catch (const NumberedError &e) {
            if (e.number() != DbErrors::FileNotFound)
                throw;
        }
    }
    void beforeReplace()
    {
        if (m_hold)
            m_hold->beforeReplace();
    }

private:
    std::optional<RepairHold> m_hold;
};

// Pages a copy writes between two reports of its progress.
constexpr int PagesPerStep = 256;

// VACUUM INTO syncs the file it writes with one call at its end, which gives no
// progress for a second on a large file: the connection's syncing is off
// meanwhile, and the replace that follows flushes the file on a thread of its
// own before it takes the target's name.
class NoSyncMeanwhile
{
public:
    NoSyncMeanwhile(sqlite3 *db, const QString &source)
        : m_db(db), m_source(source),
          m_was(RawConnection::scalar(db, QStringLiteral("PRAGMA synchronous"), source).toInt())
    {
        RawConnection::run(db, QStringLiteral("PRAGMA synchronous=OFF"), source);
    }
    ~NoSyncMeanwhile()
    {
        try {
            RawConnection::run(m_db, QStringLiteral("PRAGMA synchronous=%1").arg(m_was), m_source);
        } catch (const NumberedError &) {
            // A setting SQLite refuses to take back leaves the connection as it is.
        }
    }
    NoSyncMeanwhile(const NoSyncMeanwhile &) = delete;
    NoSyncMeanwhile &operator=(const NoSyncMeanwhile &) = delete;

private:
    sqlite3 *const m_db;
    const QString m_source;
    const int m_was;
};

// Rewrites the database into the file at the path without free space. With a
// sink, the pages of the new file are counted while it grows (SQLite cannot
// say how far a VACUUM is): its size is looked at a few times a second
// between the statement's steps.
void vacuumInto(sqlite3 *db, const QString &path, const QString &source, ProgressSink *progress)
{
    const NoSyncMeanwhile noSync(db, source);
    if (!progress) {
        RawConnection::run(db, QStringLiteral("VACUUM INTO ?"), source, {path});
        return;
    }
    const auto number = [&](const char *pragma) {
        return RawConnection::scalar(db, QLatin1String(pragma), source).toLongLong();
    };
    struct Watch
    {
        QString path;
        qint64 pageSize;
        int pages;
        ProgressScope scope;
        QElapsedTimer since;
    };
    const int pages =
        int(qMax<qint64>(number("PRAGMA page_count") - number("PRAGMA freelist_count"), 1));
    Watch watch{path,
                qMax<qint64>(number("PRAGMA page_size"), 1),
                pages,
                {*progress, QString(), pages},
                {}};
    watch.since.start();
    constexpr int MillisecondsPerLook = 50;
    const StatementWatch looks(db, [&watch] {
        if (watch.since.elapsed() >= MillisecondsPerLook) {
            watch.since.restart();
            watch.scope.setValue(
                int(qMin<qint64>(QFileInfo(watch.path).size() / watch.pageSize, watch.pages)));
        }
    });
    RawConnection::run(db, QStringLiteral("VACUUM INTO ?"), source, {path});
    watch.scope.setValue(watch.pages);
}

} // namespace

bool Database::isOpen(const QString &path)
{
    return OpenFiles::isOpen(path);
}

void Database::refuseIfOpen(const QString &path, const QString &source)
{
    if (OpenFiles::isOpen(path))
        throw NumberedError(DbErrors::FileInUse, source,
                            QStringLiteral("Could not use '%1'; file already in use. Close it "
                                           "first.")
                                .arg(QFileInfo(path).fileName()));
}

void Database::copyTo(const QString &destination, ProgressSink *progress) const
{
    const QString source = QStringLiteral("Database.Copy");
    refuseIfOpen(destination, source);
    TempFile temp(destination, TempFile::Purpose::Copy);
    TargetHold hold(temp.target(), source);
    {
        HandleGuard target;
        if (RawConnection::open(temp.path(), SQLITE_OPEN_READWRITE, &target.db) != SQLITE_OK)
            throw NumberedError(DbErrors::CannotWrite, source,
                                QStringLiteral("Could not create '%1'.").arg(destination));
        // A copy cut short is thrown away whole; it needs no journal.
        RawConnection::run(target.db, QStringLiteral("PRAGMA journal_mode=OFF"), source);
        sqlite3_backup *backup = sqlite3_backup_init(target.db, "main", m_db, "main");
        if (!backup)
            throwSqliteError(target.db, sqlite3_errcode(target.db), source);
        // In steps, so that the progress shows between them. The copy's
        // pages go on their way to the disk after each step, so that the
        // sync at its end, after the last count, waits for little.
        QFile written(temp.path());
        const bool writtenOpen = written.open(QIODevice::ReadOnly);
        std::optional<ProgressScope> scope;
        int rc = SQLITE_OK;
        while (rc == SQLITE_OK) {
            rc = sqlite3_backup_step(backup, progress ? PagesPerStep : -1);
            if (writtenOpen)
                StartDiskWriteback(written.handle());
            if (progress && (rc == SQLITE_OK || rc == SQLITE_DONE)) {
                const int pages = sqlite3_backup_pagecount(backup);
                if (!scope)
                    scope.emplace(*progress, QString(), pages);
                scope->setValue(pages - sqlite3_backup_remaining(backup));
            }
        }
        sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE)
            throw NumberedError(DbErrors::CannotWrite, source,
                                QStringLiteral("Could not copy the database to '%1': %2.")
                                    .arg(destination, QString::fromUtf8(sqlite3_errstr(rc))));
    }
    // Its pages went on their way to the disk as they were copied.
    hold.beforeReplace();
    temp.replaceTarget();
}

void Database::compactTo(const QString &destination, ProgressSink *progress)
{
    ReadLock::beforeWrite(m_db); // VACUUM runs outside any transaction
    const QString source = QStringLiteral("Database.Compact");
    refuseIfOpen(destination, source);
    TempFile temp(destination, TempFile::Purpose::Compact);
    TargetHold hold(temp.target(), source);
    vacuumInto(m_db, temp.path(), source, progress);
    hold.beforeReplace();
    temp.replaceTarget(progress);
}

void Database::compact(const QString &path, const QString &password, ProgressSink *progress)
{
    const QString source = QStringLiteral("DBEngine.CompactDatabase");
    refuseIfOpen(path, source);
    std::unique_ptr<Database> db = open(path, {true, false, password});
    TempFile temp(db->path(), TempFile::Purpose::Compact);
    vacuumInto(db->m_db, temp.path(), source, progress);
    // The open's exclusive lock stays until the compacted file has taken the
    // name: a commit of another program in between would go with the file
    // the rename replaces.
    temp.replaceTarget(progress);
}
