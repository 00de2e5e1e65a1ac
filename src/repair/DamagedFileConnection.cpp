/*
 * Turns on SQLite's cell check before the caller can read anything; a failure there fails the
 * whole opening.
 */
#include "repair/DamagedFileConnection.h"

#include "engine/RawConnection.h"

#include <sqlite3.h>

int DamagedFileConnection::open(const QString &path, int flags, sqlite3 **db)
{
    int rc = RawConnection::open(path, flags, db);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(*db, "PRAGMA cell_size_check=ON", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(*db);
        *db = nullptr;
    }
    return rc;
}
