#pragma once

#include <QString>

struct sqlite3;

// Sets how a repair writes the file it rebuilds: the file is discarded whole
// if anything fails, and made durable before it replaces the damaged one, so
// nothing is synced as it is written, and its journal, in memory, only takes
// back a statement that fails midway (the pages it adds are not kept in it).
void WriteAsRebuiltFile(sqlite3 *db, const QString &source);
