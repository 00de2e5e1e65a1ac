#pragma once

#include "engine/TableDef.h"
#include "schema/SchemaField.h"

#include <QString>

class Database;

// Holds one column of a table against its expected definition.
//
// Check mode (fix false) changes nothing: it returns true when the column
// matches and otherwise false, with the differences listed in `text`
// ("change Required from False to True, add index").
//
// Fix mode makes the column match: it creates a missing column (filling rows
// already present with the initial value), deletes an obsolete one, rebuilds one
// whose type, size or attributes differ, corrects position, allow-zero-length
// and required in place, and adds or removes the column's own index and the
// table's "PrimaryKey". It returns false when a repair step failed; engine
// errors of the repairs are caught, errors reading the catalogue are raised.
//
// `table` is the table's definition; fix mode keeps it up to date. A table the
// database does not have yet is built up in `table` alone, for the caller to
// create.
bool VerifyField(Database &db, TableDef &table, const SchemaField &expected, bool fix,
                 QString &text);
