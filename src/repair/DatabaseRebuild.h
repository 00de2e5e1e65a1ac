#pragma once

#include "repair/RepairReport.h"

#include <QList>
#include <QString>

#include "engine/TableDef.h"

class Database;
class PagesInBackground;
class ProgressSink;
class WholeFileCheck;

// The tables a rebuild of the damaged file makes, in its order: each with its
// columns where its definition reads, by name alone otherwise (the engine's
// own). The map of the file's pages is read by them (PagesInBackground).
QList<TableDef> TablesToRebuild(const Database &damaged);

// Rebuilds a damaged database into an empty file from what can still be read:
// every table, index and other object by its own definition, each table's
// readable rows (TableSalvage, and where SQLite cannot reach them, the rows
// its leaf pages still hold: PageSalvage), the autonumber sequences at their
// old values (never below a key the table is known to have held), and the
// file's marks. `check` is SQLite's check of the whole damaged file, `pages`
// the map of its pages read by TablesToRebuild. Returns
// the tables that lost rows, those with rows to check, and those whose
// numbering had to be set from their keys. The damaged file is only read.
// Each table and index is counted into `progress`, where one is given, as it
// is done.
RepairReport RebuildDatabase(const Database &damaged, const WholeFileCheck &check,
                             PagesInBackground &pages, const QString &emptyFile,
                             ProgressSink *progress = nullptr);
