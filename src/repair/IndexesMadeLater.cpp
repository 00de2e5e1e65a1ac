#include "repair/IndexesMadeLater.h"

#include "engine/ColumnType.h"
#include "engine/RawConnection.h"
#include "engine/SqliteStatement.h"

namespace {

const QString Source = QStringLiteral("DBEngine.RepairDatabase");

// The column that holds a table's own key (its rowid), where one does.
QString keyColumn(sqlite3 *db, const QString &table)
{
    SqliteStatement key(db,
                        QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 AND "
                                       "upper(type) = 'INTEGER' AND (SELECT count(*) FROM "
                                       "pragma_table_info(?) WHERE pk > 0) = 1"),
                        Source);
    key.bind({table, table});
    return key.step() ? key.value(0).toString() : QString();
}

// The columns an index holds, in order.
QStringList columnsOf(sqlite3 *db, const QString &index)
{
    SqliteStatement columns(db, QStringLiteral("SELECT name FROM pragma_index_info(?)"), Source);
    columns.bind({index});
    QStringList names;
    while (columns.step())
        names.append(columns.value(0).toString());
    return names;
}

} // namespace

QList<IndexesMadeLater::Index> IndexesMadeLater::takeOut(sqlite3 *db, Refusing refusing)
{
    QList<Index> later;
    {
        SqliteStatement indexes(
            db,
            QStringLiteral("SELECT m.name, m.sql, l.\"unique\", m.tbl_name FROM "
                           "sqlite_master m JOIN pragma_index_list(m.tbl_name) "
                           "l ON l.name = m.name WHERE m.type = 'index' AND "
                           "m.sql IS NOT NULL ORDER BY m.rowid"),
            Source);
        while (indexes.step()) {
            const QString name = indexes.value(0).toString();
            const QStringList columns = columnsOf(db, name);
            const QString key = keyColumn(db, indexes.value(3).toString());
            const bool keyLed = !key.isEmpty() && columns.value(0) == key;
            // A unique index with the row's own key (which no two rows share)
            // among its columns refuses nothing.
            const bool refuses =
                indexes.value(2).toInt() != 0 && (key.isEmpty() || !columns.contains(key));
            if (keyLed || (refuses && refusing == Refusing::Kept))
                continue;
            later.append({name, indexes.value(3).toString(), indexes.value(1).toString()});
        }
    }
    for (const Index &index : std::as_const(later))
        RawConnection::run(db, QStringLiteral("DROP INDEX ") + ColumnType::quoted(index.name),
                           Source);
    return later;
}
