/*
 * Raises a table's entry in sqlite_sequence, adding it if absent, and judges whether a stored
 * number still covers the highest known key.
 */
#include "repair/Autonumbers.h"

#include "engine/RawConnection.h"

#include <sqlite3.h>

void Autonumbers::set(sqlite3 *db, const QString &table, qint64 next, const QString &source)
{
    if (next <= 0)
        return;
    const QVariantList values{next, table};
    RawConnection::run(
        db, QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?1) WHERE name = ?2"), source,
        values);
    // A matched row counts as changed even when max() kept its value, so 0 means no entry.
    if (sqlite3_changes(db) == 0)
        RawConnection::run(
            db, QStringLiteral("INSERT INTO sqlite_sequence (seq, name) VALUES (?1, ?2)"), source,
            values);
}

bool Autonumbers::numberingLost(std::optional<qint64> stored, bool allRead, qint64 highest)
{
    return stored ? *stored < highest : !allRead || highest > 0;
}
