/*
 * Tells whether a file's catalogue still gives the listed tables with sound column names and
 * types. It lists the file's tables once over a read-only connection of its own, then builds a
 * bare definition of each wanted table for the checks of DamagedDefinition. The first table that
 * is absent or damaged ends the search.
 */
#include "repair/DefinitionsRead.h"

#include "common/NumberedError.h"
#include "engine/ColumnType.h"
#include "engine/RawConnection.h"
#include "engine/SqliteStatement.h"
#include "repair/DamagedDefinition.h"
#include "repair/DamagedFileConnection.h"

#include <sqlite3.h>

bool DefinitionsRead(const QString &path, const QList<TableDef> &tables, const QString &source)
{
    HandleGuard check;
    if (DamagedFileConnection::open(path, SQLITE_OPEN_READONLY, &check.db) != SQLITE_OK)
        return false;
    try {
        QStringList defined;
        SqliteStatement read(check.db,
                             QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"),
                             source);
        while (read.step())
            defined.append(read.value(0).toString());
        for (const TableDef &table : tables) {
            // SQLite's table names ignore case, so a name differing only in case still counts as
            // found.
            if (!defined.contains(table.name, Qt::CaseInsensitive))
                return false;
            // The names and types of its columns are all the comparison needs.
            TableDef held{table.name, {}, {}};
            SqliteStatement columns(
                check.db, QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), source);
            columns.bind({table.name});
            while (columns.step())
                held.fields.append(ColumnType::fieldFromCatalogue(
                    columns.value(0).toString(), columns.value(1).toString(), false, false, 0));
            if (ColumnNameDamaged(held, table) || ColumnTypeDamaged(held, table))
                return false;
        }
        return true;
    } catch (const NumberedError &) {
        // A catalogue SQLite cannot read is an answer here, so the error becomes false.
        return false;
    }
}
