#pragma once

#include "repair/IndexesMadeLater.h"
#include "engine/TableDef.h"

#include <QList>
#include <QString>

#include <memory>

class Database;

// A new file holding tables without rows, open, and the indexes it was made
// without, to be made once a bulk of rows is in.
struct EmptyTablesFile
{
    std::unique_ptr<Database> db;
    QList<IndexesMadeLater::Index> madeLater;
};

// Makes a new database file at `path`, which must not exist yet, holding
// `tables` without rows, as Database::create and createTable make them, and
// opens it; the indexes IndexesMadeLater takes out (those that refuse a row
// kept) are left out of it and returned. Making a whole schema and taking
// those indexes out again is most of the work of rebuilding a small file, so
// the empty file is made once per process for a set of definitions and its
// bytes are copied afterwards: the file is the same whatever was made before
// it.
EmptyTablesFile CreateWithEmptyTables(const QString &path, const QList<TableDef> &tables);
