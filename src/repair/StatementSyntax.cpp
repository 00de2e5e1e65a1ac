#include "repair/StatementSyntax.h"

#include "engine/RawConnection.h"

#include <sqlite3.h>

#include <cstring>

bool StatementSyntax::parses(const QByteArray &statement)
{
    HandleGuard memory;
    if (RawConnection::open(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE, &memory.db) !=
        SQLITE_OK)
        return true; // nothing tells otherwise
    sqlite3_stmt *st = nullptr;
    const char *rest = nullptr;
    const int rc = sqlite3_prepare_v2(memory.db, statement.constData(), int(statement.size()),
                                      &st, &rest);
    const bool one = st != nullptr && rest == statement.constData() + statement.size();
    sqlite3_finalize(st);
    if (rc == SQLITE_OK)
        return one;
    // An index or a trigger names a table that is not there: no fault of its text.
    return std::strncmp(sqlite3_errmsg(memory.db), "no such table", 13) == 0;
}
