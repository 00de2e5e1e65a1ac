/*
 * Asks SQLite to free the unused cache pages of this connection.
 */
#include "engine/CachedPages.h"

#include "engine/Database.h"

#include <sqlite3.h>

void ReleaseCachedPages(const Database &db)
{
    sqlite3_db_release_memory(db.handle());
}
