#pragma once

#include "engine/TableDef.h"
#include "schema/SchemaField.h"

#include <QList>
#include <QStringList>

// The expected layout of a current database file: 21 tables, 369 columns, the
// tables in a fixed order and each table's columns in ordinal order.

inline constexpr int SchemaFieldCount = 369;
inline constexpr char PrimaryKeyIndexName[] = "PrimaryKey";

// Empties and refills the program-wide expected schema. Date initial values are
// today's date at the moment of the call.
void InitDatabaseSchema();
// The program-wide expected schema; filled on first use when nobody filled it yet.
const QList<SchemaField> &SchemaFields();

// The expected tables in schema order.
QStringList ExpectedTableNames();
// The column as the engine creates it.
FieldDef ExpectedFieldDef(const SchemaField &field);
// A column's own index (named after it) as the expected schema asks for it.
IndexDef ExpectedFieldIndex(const SchemaField &field);
// The table's "PrimaryKey" index over a key column.
IndexDef ExpectedPrimaryKeyIndex(const QString &fieldName);
// The complete definition of one expected table: its columns, their own indexes
// and its "PrimaryKey" index. Raises NoSuchObject for a table the schema lacks.
TableDef ExpectedTableDef(const QString &table);
// Every expected table's definition, in schema order.
QList<TableDef> ExpectedTableDefs();
