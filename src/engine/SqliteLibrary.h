#pragma once

// Sets up the SQLite library once, at program start, before any connection:
// it keeps no statistics of its memory, which it would count under a lock
// taken around each of its allocations (a repair's threads reading and
// writing side by side waited on it).
void SetUpSqliteLibrary();
