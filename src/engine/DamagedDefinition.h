#pragma once

#include "engine/TableDef.h"

// Whether a table's definition as a file holds it has a column name damaged:
// in the place of a column of `own` (the program's definition of the table)
// that it lacks, a column of a name `own` does not know, as long as the one
// it replaces. A file of another version of the program lacks columns or
// holds them elsewhere, but every name it holds is known; a changed letter
// keeps the name's length.
bool ColumnNameDamaged(const TableDef &read, const TableDef &own);

// Whether a column `own` defines is held with a type no version of the
// program writes (a changed letter of its declared type, which SQLite still
// reads): every version writes its columns with the types of FieldType.
bool ColumnTypeDamaged(const TableDef &read, const TableDef &own);
