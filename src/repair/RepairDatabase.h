#pragma once

#include "engine/TableDef.h"
#include "repair/RepairReport.h"

#include <QList>
#include <QString>

class ProgressSink;

// Checks a file's integrity and that every definition it holds parses; a
// damaged file, one cut short too, is rebuilt from every row that can still
// be read and replaced atomically, the damaged file kept beside it
// (owner-only). The report tells what could not be saved. A rebuilt file that
// lost its password is given `password` again. A rebuilt file that does not
// open as Database::open opens it, or lacks one of `requiredTables` (its
// definition lost with the damage), is not taken: the error is raised and the
// file stays as it was. A file whose definition of one of them has a column
// name damaged (ColumnNameDamaged), or whose definition of a table has its
// type damaged, is refused so too, before anything is written: its rows would
// be kept under the damaged name, or not at all. Each table and index of a
// rebuild is counted into `progress`, where one is given.
//
// RepairWithExpectedTables, the repair's entry, tries it first.
RepairReport RepairDatabase(const QString &path, const QString &password = {},
                            const QList<TableDef> &requiredTables = {},
                            ProgressSink *progress = nullptr);
