#include "engine/StatementSyntax.h"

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
    // A table or index it names that is not there is no fault of its text.
    const char *message = sqlite3_errmsg(memory.db);
    return std::strstr(message, "syntax error") == nullptr &&
           std::strstr(message, "incomplete input") == nullptr &&
           std::strstr(message, "unrecognized token") == nullptr;
}
