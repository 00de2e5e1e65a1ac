#include "engine/DefinitionsRead.h"

#include "common/NumberedError.h"
#include "engine/RawConnection.h"
#include "engine/SqliteStatement.h"

#include <sqlite3.h>

bool DefinitionsRead(const QString &path, const QStringList &tables, const QString &source)
{
    HandleGuard check;
    if (RawConnection::open(path, SQLITE_OPEN_READONLY, &check.db) != SQLITE_OK)
        return false;
    try {
        QStringList defined;
        SqliteStatement read(check.db,
                             QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"),
                             source);
        while (read.step())
            defined.append(read.value(0).toString());
        for (const QString &table : tables) {
            if (!defined.contains(table, Qt::CaseInsensitive))
                return false;
        }
        return true;
    } catch (const NumberedError &) {
        return false;
    }
}
