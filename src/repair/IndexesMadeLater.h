#pragma once

#include <QList>
#include <QString>

struct sqlite3;

// Indexes of an empty file's tables that a bulk of rows goes into faster
// without. Made once the rows are in, from the rows sorted, an index is made
// many times faster than kept up row by row in the rows' order (ten million
// log entries in a large file).
namespace IndexesMadeLater {

// Those that refuse a row (unique, without the row's own key among their
// columns): kept where the rows must meet them as they go in, or taken out
// too where they are made again only once the rows are settled.
enum class Refusing
{
    Kept,
    TakenOut
};

struct Index
{
    QString name;
    QString table;
    QString sql; // the statement that makes it again
};

// Drops the indexes to be made later; returns them, in the file's order.
// Those led by the table's own key stay: rows go in mostly in key order (a
// table's leaves are read in the order of its tree), so they only add to
// their end.
QList<Index> takeOut(sqlite3 *db, Refusing refusing);

} // namespace IndexesMadeLater
