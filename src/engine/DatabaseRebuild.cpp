#include "engine/DatabaseRebuild.h"

#include "common/NumberedError.h"
#include "engine/DbErrors.h"
#include "engine/RawConnection.h"
#include "engine/SqliteStatement.h"
#include "engine/TableSalvage.h"

#include <sqlite3.h>

namespace {

const QString Source = QStringLiteral("DBEngine.RepairDatabase");

struct SchemaObject
{
    QString type;
    QString name;
    QString sql;
};

// The objects of the damaged file with their own statements; SQLite's own
// (the sequence table, automatic indexes) come back by themselves.
QList<SchemaObject> schemaObjects(sqlite3 *db)
{
    QList<SchemaObject> objects;
    SqliteStatement st(db,
                       QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT "
                                      "NULL AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY "
                                      "rowid"),
                       Source);
    while (st.step())
        objects.append({st.value(0).toString(), st.value(1).toString(), st.value(2).toString()});
    return objects;
}

// Sets each table's autonumber to where it stood, once: a rebuilt table's own
// sequence only reaches its highest saved row, and the keys of rows deleted or
// lost since are never given again.
void carrySequences(sqlite3 *damaged, sqlite3 *rebuilt)
{
    try {
        SqliteStatement old(damaged, QStringLiteral("SELECT name, seq FROM sqlite_sequence"),
                            Source);
        while (old.step()) {
            const QVariantList values{old.value(1), old.value(0)};
            RawConnection::run(rebuilt,
                               QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?1) "
                                              "WHERE name = ?2"),
                               Source, values);
            if (sqlite3_changes(rebuilt) == 0)
                RawConnection::run(
                    rebuilt,
                    QStringLiteral("INSERT INTO sqlite_sequence (seq, name) VALUES (?1, ?2)"),
                    Source, values);
        }
    } catch (const NumberedError &e) {
        if (e.number() != DbErrors::UnrecognizedFormat && e.number() != DbErrors::StatementFailed)
            throw;
        // An unreadable (or missing) sequence table: the rebuilt tables keep
        // their own sequences.
    }
}

} // namespace

QList<LostRows> RebuildDatabase(sqlite3 *damaged, const QString &emptyFile)
{
    const QList<SchemaObject> objects = schemaObjects(damaged);
    const QVariant applicationId =
        RawConnection::scalar(damaged, QStringLiteral("PRAGMA application_id"), Source);
    const QVariant userVersion =
        RawConnection::scalar(damaged, QStringLiteral("PRAGMA user_version"), Source);

    HandleGuard rebuilt;
    if (RawConnection::open(emptyFile, SQLITE_OPEN_READWRITE, &rebuilt.db) != SQLITE_OK)
        throw NumberedError(DbErrors::CannotWrite, Source,
                            QStringLiteral("Could not write '%1'.").arg(emptyFile));
    sqlite3_extended_result_codes(rebuilt.db, 1);
    // The file is discarded whole if anything fails, and made durable before
    // it replaces the damaged one; it needs no journal of its own.
    RawConnection::run(rebuilt.db, QStringLiteral("PRAGMA journal_mode=OFF"), Source);
    RawConnection::run(rebuilt.db, QStringLiteral("PRAGMA synchronous=OFF"), Source);
    RawConnection::run(rebuilt.db, QStringLiteral("BEGIN"), Source);

    // Each statement runs as it stands: no name is cut out of it or pasted in.
    for (const SchemaObject &o : objects) {
        if (o.type == QLatin1String("table"))
            RawConnection::run(rebuilt.db, o.sql, Source);
    }
    QList<LostRows> lost;
    for (const SchemaObject &o : objects) {
        if (o.type != QLatin1String("table"))
            continue;
        const LostRows rows = TableSalvage(damaged, rebuilt.db, o.name).copy();
        if (rows.rows != 0)
            lost.append(rows);
    }
    carrySequences(damaged, rebuilt.db);
    // Indexes, made afresh from the saved rows, and any other objects.
    for (const SchemaObject &o : objects) {
        if (o.type != QLatin1String("table"))
            RawConnection::run(rebuilt.db, o.sql, Source);
    }
    RawConnection::run(rebuilt.db,
                       QStringLiteral("PRAGMA application_id=%1").arg(applicationId.toLongLong()),
                       Source);
    RawConnection::run(
        rebuilt.db, QStringLiteral("PRAGMA user_version=%1").arg(userVersion.toLongLong()), Source);
    RawConnection::run(rebuilt.db, QStringLiteral("COMMIT"), Source);
    return lost;
}
