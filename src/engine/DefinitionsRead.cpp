/*
 * Opens the file read-only, gathers the names of its tables and compares the column names of each
 * expected table with those SQLite reports. A failed open, a missing table, a damaged column name
 * and an SQL error all give the same false.
 */
#include "engine/DefinitionsRead.h"

#include "common/NumberedError.h"
#include "engine/DamagedDefinition.h"
#include "engine/RawConnection.h"
#include "engine/SqliteStatement.h"

#include <sqlite3.h>

bool DefinitionsRead(const QString &path, const QList<TableDef> &tables, const QString &source)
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
        for (const TableDef &table : tables) {
            if (!defined.contains(table.name, Qt::CaseInsensitive))
                return false;
            // The names of its columns are all the comparison needs.
            TableDef names{table.name, {}, {}};
            SqliteStatement columns(check.db,
                                    QStringLiteral("SELECT name FROM pragma_table_info(?)"),
                                    source);
            columns.bind({table.name});
            while (columns.step())
                names.fields.append({.name = columns.value(0).toString()});
            if (ColumnNameDamaged(names, table))
                return false;
        }
        return true;
    } catch (const NumberedError &) {
        // A catalogue that does not parse raises its error while the statements run; here that is
        // an answer, not a failure to pass on.
        return false;
    }
}
