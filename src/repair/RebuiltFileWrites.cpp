#include "repair/RebuiltFileWrites.h"

#include "engine/RawConnection.h"

void WriteAsRebuiltFile(sqlite3 *db, const QString &source)
{
    RawConnection::run(db, QStringLiteral("PRAGMA main.journal_mode=MEMORY"), source);
    RawConnection::run(db, QStringLiteral("PRAGMA synchronous=OFF"), source);
}
