#include "engine/SqliteLibrary.h"

#include <sqlite3.h>

void SetUpSqliteLibrary()
{
    // Refused once the library is in use; it then keeps its statistics.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
}
