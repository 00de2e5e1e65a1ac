#pragma once

#include "repair/IndexesMadeLater.h"
#include "engine/TableDef.h"

#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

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
// kept) are left out of it and returned. With `filled`, only those of the
// tables named there: a table no row goes into keeps its indexes, and the
// rebuild does not make them one by one. Making a whole schema and taking
// those indexes out again is most of the work of rebuilding a small file, so
// the empty file is made once per process for a set of definitions, and once
// for each set of tables filled from that one; its bytes are copied
// afterwards: the file is the same whatever was made before it.
EmptyTablesFile CreateWithEmptyTables(const QString &path, const QList<TableDef> &tables,
                                      const std::optional<QSet<QString>> &filled = std::nullopt);
