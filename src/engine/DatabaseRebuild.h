#pragma once

#include "engine/RepairReport.h"

#include <QList>
#include <QString>

class Database;
class ProgressSink;
class WholeFileCheck;

// Rebuilds a damaged database into an empty file from what can still be read:
// every table, index and other object by its own definition, each table's
// readable rows (TableSalvage, and where SQLite cannot reach them, the rows
// its leaf pages still hold: PageSalvage), the autonumber sequences at their
// old values (never below a key the table is known to have held), and the
// file's marks. `check` is SQLite's check of the whole damaged file. Returns
// the tables that lost rows, those with rows to check, and those whose
// numbering had to be set from their keys. The damaged file is only read.
// Each table and index is counted into `progress`, where one is given, as it
// is done.
RepairReport RebuildDatabase(const Database &damaged, const WholeFileCheck &check,
                             const QString &emptyFile, ProgressSink *progress = nullptr);
