#pragma once

#include "engine/TableDef.h"
#include "repair/FoundTable.h"
#include "repair/KeySet.h"
#include "repair/PageReader.h"

#include <QList>

#include <functional>

struct sqlite3;

// What CopyPageRows wrote.
struct PageRowsCopied
{
    QList<qint64> keys; // of the rows written, in the order they were
    qint64 refused = 0; // rows of its tree that do not read, fit or go in as they stand
    qint64 highestKey = 0;
};

// Copies the rows a page salvage found for one table into the same table of
// another connection, each under its own key: first the rows of the tree its
// definition leads to, then those of stray pages that fill in keys the tree
// has lost. A row that cannot be read whole, does not fit the
// table, lies in a cell of a damaged leaf not to be trusted, or is refused by
// its checks is left out and counted; a key already `present` or already
// written is not written again. `leavesDone`, where given, is told before
// each leaf how many it has gone through.
PageRowsCopied CopyPageRows(PageReader &reader, sqlite3 *to, const TableDef &table,
                            const FoundTable &found, KeySet present = {},
                            const std::function<void(qsizetype)> &leavesDone = {});
