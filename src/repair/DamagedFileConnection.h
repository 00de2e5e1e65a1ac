#pragma once

#include <QString>

struct sqlite3;

// A further connection that reads a damaged file beside the repair's own,
// reading it as that one does: each page's cells checked as the page is
// read, so that a cell that points outside its page's cells is an error, the
// same in every run, where SQLite would otherwise read it from wherever it
// points (past the page's end, from whatever lies in memory there).
namespace DamagedFileConnection {

// Opens the file (`flags` as RawConnection::open takes them); on failure
// returns SQLite's code and leaves *db null.
int open(const QString &path, int flags, sqlite3 **db);

} // namespace DamagedFileConnection
