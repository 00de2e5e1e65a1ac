#pragma once

#include <QStringList>

struct sqlite3;

// Indexes of an empty file's tables that a bulk of rows goes into faster
// without: those whose entries refuse no row (not unique, or unique with the
// row's own key among their columns). Made once the rows are in, from the rows sorted, an
// index is made many times faster than kept up row by row in the rows'
// order (ten million log entries in a large file).
namespace IndexesMadeLater {

// Drops such indexes; returns the statements that make them again.
QStringList takeOut(sqlite3 *db);

} // namespace IndexesMadeLater
