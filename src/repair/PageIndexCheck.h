#pragma once

#include "engine/TableDef.h"
#include "repair/FoundTable.h"
#include "repair/PageReader.h"

#include <QSet>
#include <QtGlobal>

struct sqlite3;

// A table copied from a damaged file's pages, held against its indexes read
// from the pages too: a leaf of the table put back to an older state of the
// file leaves its tree whole, with rows of older values and without the rows
// written since, where the indexes' own pages list them as they are, and
// SQLite may read none of them (their definitions among those it cannot
// read). Each index is read from the first page its definition names down;
// one that lists a key twice (its pages mixed with another index's) tells
// nothing.
namespace PageIndexCheck {

struct Outcome
{
    // Rows copied that an index lists with other values: kept as the table
    // holds them, to check.
    QSet<qint64> toCheck;
    // Rows every index that reads whole lists (two at least) that the copy
    // lacks.
    qint64 lost = 0;
};

// The copy of `table` in `to` against the indexes of `found`.
Outcome heldAgainst(PageReader &reader, sqlite3 *to, const TableDef &table,
                    const FoundTable &found);

} // namespace PageIndexCheck
