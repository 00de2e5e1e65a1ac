/*
 * Copies rows into memory by rowid and later writes chosen ones back through the caller's
 * statement. The object must be built before the rows are replaced, as the constructor reads the
 * table as it then stands.
 */
#include "repair/RowsAside.h"

#include "engine/ColumnType.h"
#include "engine/RawConnection.h"
#include "engine/SqliteStatement.h"

#include <sqlite3.h>

namespace {

const QString Source = QStringLiteral("DBEngine.RepairDatabase");

} // namespace

RowsAside::RowsAside(sqlite3 *to, const QString &table, const QList<qint64> &keys)
{
    sqlite3_stmt *read =
        RawConnection::prepare(to,
                               QStringLiteral("SELECT rowid, * FROM main.") +
                                   ColumnType::quoted(table) + QStringLiteral(" WHERE rowid = ?"),
                               Source);
    // Finalizes the statement however the constructor is left, by an exception too.
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> finalize(read,
                                                                              &sqlite3_finalize);
    for (const qint64 key : keys) {
        // SQLite refuses to bind to a statement that has been stepped and not reset.
        sqlite3_reset(read);
        sqlite3_bind_int64(read, 1, key);
        const int rc = sqlite3_step(read);
        // A key without a row is simply not kept, and putBack later skips it.
        if (rc == SQLITE_DONE)
            continue;
        if (rc != SQLITE_ROW)
            throwSqliteError(to, rc, Source);
        m_rows.emplace(key, HeldRowOf(read));
    }
}

QList<qint64> RowsAside::putBack(sqlite3 *to, sqlite3_stmt *write, const QList<qint64> &keys) const
{
    QList<qint64> written;
    for (const qint64 key : keys) {
        const auto kept = m_rows.find(key);
        if (kept == m_rows.cend())
            continue;
        WriteHeldRow(to, write, kept->second, Source);
        written.append(key);
    }
    return written;
}
