#pragma once

#include <QString>

struct sqlite3;

namespace KeyColumn {

// The column that holds a table's own key (its rowid), where one does: its
// only key column, of type INTEGER; empty otherwise.
QString of(sqlite3 *db, const QString &table);

} // namespace KeyColumn
