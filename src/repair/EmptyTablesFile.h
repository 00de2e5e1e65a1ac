#pragma once

#include "engine/TableDef.h"

#include <QList>
#include <QString>

#include <memory>

class Database;

// Makes a new database file at `path`, which must not exist yet, holding
// `tables` without rows, as Database::create and createTable make them, and
// opens it. Making a whole schema is most of the work of rebuilding a small
// file, so the empty file is made once per process for a set of definitions
// and its bytes are copied afterwards: the file is the same whatever was made
// before it.
std::unique_ptr<Database> CreateWithEmptyTables(const QString &path, const QList<TableDef> &tables);
