#pragma once

#include "engine/TableDef.h"

#include <QList>
#include <QString>

// Whether SQLite reads a file's table definitions whole: every definition the
// file holds parses, as it must for the file to open, and `tables` are all
// among them, none with a column name damaged (ColumnNameDamaged). Asked on a
// connection of its own: a repair's connection reads the catalogue with
// writable_schema, which passes over a definition that does not parse as if
// the file did not hold it.
bool DefinitionsRead(const QString &path, const QList<TableDef> &tables, const QString &source);
