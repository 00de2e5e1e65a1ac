#pragma once

#include "engine/TableDef.h"

#include <QString>

class Database;

// Exact, case-sensitive look-ups in a file's catalogue.

bool TableExists(const Database &db, const QString &table);
bool FieldExists(const TableDef &table, const QString &field);
bool IndexExists(const TableDef &table, const QString &index);
// The fields of an index as text, without the leading sign: the bare field name
// for a one-field index, "A;+B" for two. "False" when the table has no such index.
QString GetIndexFields(const TableDef &table, const QString &index);
