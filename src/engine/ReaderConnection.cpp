/*
 * Opens a second, read-only connection to a Database's file and keeps a transaction open on it for
 * its whole life. The constructor either finishes every step or throws with the handle closed.
 */
#include "engine/ReaderConnection.h"

#include "common/NumberedError.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "engine/RawConnection.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace {

const QString Source = QStringLiteral("DBEngine.OpenDatabase");

} // namespace

ReaderConnection::ReaderConnection(const Database &db)
{
    HandleGuard handle;
    if (const int rc =
            RawConnection::open(db.path(), SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, &handle.db);
        rc != SQLITE_OK)
        throw NumberedError(
            rc == SQLITE_CANTOPEN ? DbErrors::FileNotFound : DbErrors::UnrecognizedFormat, Source,
            QStringLiteral("Could not open '%1': %2.")
                .arg(QFileInfo(db.path()).fileName(), QString::fromUtf8(sqlite3_errstr(rc))));
    // The same waiting and error codes as the Database's own connection.
    sqlite3_busy_timeout(handle.db, 250);
    sqlite3_extended_result_codes(handle.db, 1);
    RawConnection::run(handle.db, QStringLiteral("PRAGMA query_only=ON"), Source);
    // A plain BEGIN is deferred: SQLite takes the shared lock only at the first read.
    RawConnection::run(handle.db, QStringLiteral("BEGIN"), Source);
    // Released last: if a step above throws, this class's destructor does not run, and the guard
    // closes the handle instead.
    m_db = handle.release();
}

ReaderConnection::~ReaderConnection()
{
    // A read transaction keeps nothing: ending it cannot lose a change.
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(m_db);
}
