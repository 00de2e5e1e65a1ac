#pragma once

#include <QString>

// Times File Maintenance's repair of a copy of the file at `path` with one page
// damaged as `damage` names it ("history-leaf": a History leaf in the middle of
// its tree zeroed; "catalogue-leaf": the last leaf of the table definitions
// overwritten with seeded random bytes), and prints the time, what the repair
// told and the peak memory. Run in a process of its own, so that the peak
// memory is the repair's alone. Returns the process's exit status.
int MeasureRepairOfOneDamage(const QString &path, const QString &damage);

// The two yardsticks of a repair of the file at `path`, printed: SQLite's
// check of the whole file and a plain copy of it (VACUUM INTO).
void MeasureRepairYardsticks(const QString &path);
