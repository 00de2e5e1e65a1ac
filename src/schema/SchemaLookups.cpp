/*
 * Answers what a database file contains. Only the table check asks the database; the others read
 * the TableDef passed in, so the caller must refresh it after a change.
 */
#include "schema/SchemaLookups.h"

#include "engine/Database.h"

bool TableExists(const Database &db, const QString &table)
{
    return db.tableNames().contains(table);
}

bool FieldExists(const TableDef &table, const QString &field)
{
    return table.hasField(field);
}

bool IndexExists(const TableDef &table, const QString &index)
{
    return table.hasIndex(index);
}

QString GetIndexFields(const TableDef &table, const QString &index)
{
    const auto found = table.index(index);
    if (!found)
        return QStringLiteral("False");
    return found->fields.join(QStringLiteral(";+"));
}
