#pragma once

class Database;

// Hands back the memory of the pages SQLite keeps cached for an open file and
// no statement holds. The cache fills to its size with any long read (a load,
// a copy, an export) and is kept for the connection's life otherwise; the next
// read takes its pages from the system's file cache again.
void ReleaseCachedPages(const Database &db);
