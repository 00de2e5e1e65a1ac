#pragma once

#include "engine/TableDef.h"

#include <QString>

// How a field's type, size and flags are written as a SQLite column and read
// back from the catalogue, so that a field reads back exactly as it was made.
namespace ColumnType {

// The column's clause in CREATE TABLE / ALTER TABLE ADD COLUMN.
QString columnDefinition(const FieldDef &field);
// The field as the catalogue describes it.
FieldDef fieldFromCatalogue(const QString &name, const QString &declaredType, bool notNull,
                            bool autoIncrementKey, int ordinalPosition);
// Quotes a table, column or index name for use in a statement.
QString quoted(const QString &identifier);

} // namespace ColumnType
