/*
 * Opens a database file with SQLite, reads the names of one table's indexes from its schema, then
 * drops them one by one and returns only the names whose drop succeeded.
 */
#include "support/DroppedIndexes.h"

#include <QFile>
#include <QScopeGuard>

#include <sqlite3.h>

QStringList DropIndexes(const QString &path, const QString &table)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, so it is closed here too.
        sqlite3_close(db);
        return {};
    }
    const auto closing = qScopeGuard([db] { sqlite3_close(db); });
    QStringList indexes;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 "
                       "AND sql IS NOT NULL",
                       -1, &st, nullptr);
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW)
        indexes.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))));
    // Finalized before the first drop, since SQLite refuses to drop an index while a SELECT is
    // still running on the connection.
    sqlite3_finalize(st);
    QStringList dropped;
    for (const QString &index : std::as_const(indexes)) {
        const QByteArray drop = "DROP INDEX \"" + index.toUtf8().replace('"', "\"\"") + '"';
        if (sqlite3_exec(db, drop.constData(), nullptr, nullptr, nullptr) == SQLITE_OK)
            dropped.append(index);
    }
    return dropped;
}
