#pragma once

#include "engine/RepairReport.h"

#include <QList>
#include <QString>

struct sqlite3;

// Rebuilds a damaged database into an empty file from what can still be read:
// every table, index and other object by its own definition, each table's
// readable rows (TableSalvage), the autonumber sequences at their old values
// (never below a key the table is known to have held), and the file's marks.
// Returns the tables that lost rows and those whose numbering had to be set
// from their keys. The damaged file is only read.
RepairReport RebuildDatabase(sqlite3 *damaged, const QString &emptyFile);
