#pragma once

#include "engine/TableDef.h"

// Whether a table's definition as a file holds it has a column name damaged:
// it holds a column of a name `own` (the program's definition of the table)
// does not know, and lacks one of `own`'s. A file of another version of the
// program lacks columns or holds them elsewhere, but every name it holds is
// known; a changed letter renames a column, and a quote or a comma changed
// runs two columns together under a name no version writes.
bool ColumnNameDamaged(const TableDef &read, const TableDef &own);

// Whether a column `own` defines is held with a type no version of the
// program writes (a changed letter of its declared type, which SQLite still
// reads): every version writes its columns with the types of FieldType.
bool ColumnTypeDamaged(const TableDef &read, const TableDef &own);
