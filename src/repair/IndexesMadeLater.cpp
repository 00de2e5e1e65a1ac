#include "repair/IndexesMadeLater.h"

#include "engine/ColumnType.h"
#include "engine/RawConnection.h"
#include "engine/SqliteStatement.h"
#include "repair/KeyColumn.h"

#include <QHash>

namespace {

const QString Source = QStringLiteral("DBEngine.RepairDatabase");

// The columns of one index after another, in order, by one statement.
class IndexColumns
{
public:
    explicit IndexColumns(sqlite3 *db)
        : m_columns(db, QStringLiteral("SELECT name FROM pragma_index_info(?)"), Source)
    {}

    QStringList of(const QString &index)
    {
        m_columns.reset();
        m_columns.bind({index});
        QStringList names;
        while (m_columns.step())
            names.append(m_columns.value(0).toString());
        return names;
    }

private:
    SqliteStatement m_columns;
};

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
        // Each asked once: a table's key for each of its indexes, and every
        // statement here, cost more than the drops themselves.
        IndexColumns columnsOf(db);
        QHash<QString, QString> keys; // by table
        while (indexes.step()) {
            const QString name = indexes.value(0).toString();
            const QString table = indexes.value(3).toString();
            const QStringList columns = columnsOf.of(name);
            auto known = keys.constFind(table);
            if (known == keys.cend())
                known = keys.insert(table, KeyColumn::of(db, table));
            const QString &key = *known;
            const bool keyLed = !key.isEmpty() && columns.value(0) == key;
            // A unique index with the row's own key (which no two rows share)
            // among its columns refuses nothing.
            const bool refuses =
                indexes.value(2).toInt() != 0 && (key.isEmpty() || !columns.contains(key));
            if (keyLed || (refuses && refusing == Refusing::Kept))
                continue;
            later.append({name, table, indexes.value(1).toString()});
        }
    }
    for (const Index &index : std::as_const(later))
        RawConnection::run(db, QStringLiteral("DROP INDEX ") + ColumnType::quoted(index.name),
                           Source);
    return later;
}
