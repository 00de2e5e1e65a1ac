/*
 * Finds the column standing for a table's rowid by querying SQLite's own listing of its columns.
 */
#include "repair/KeyColumn.h"

#include "engine/SqliteStatement.h"

namespace {

const QString Source = QStringLiteral("DBEngine.RepairDatabase");

} // namespace

QString KeyColumn::of(sqlite3 *db, const QString &table)
{
    SqliteStatement key(db,
                        QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 AND "
                                       "upper(type) = 'INTEGER' AND (SELECT count(*) FROM "
                                       "pragma_table_info(?) WHERE pk > 0) = 1"),
                        Source);
    // One name for the columns, one for the count, which rules out keys of several columns.
    key.bind({table, table});
    return key.step() ? key.value(0).toString() : QString();
}
