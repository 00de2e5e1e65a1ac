#pragma once

#include <QList>
#include <QSet>
#include <QString>

struct sqlite3;

// What an index whose pages are mixed with another index's still tells of
// a table's copy: a leaf of another index read in place of one of its own
// reads without an error, and the index then lists keys twice, or rows with
// the other index's values. An entry the copy holds its row with is
// confirmed. Between two confirmed entries that follow each other in the
// index's order, the index is whole: a row whose entry would stand there and
// that it lacks, or a row it lists there with other values, is one the
// index lists otherwise. Next to an entry not confirmed (of the other
// index's leaf), out of order, or at either end, nothing is told: the
// index's own entries there may be lost.
namespace IndexNeighbours {

// Of `otherValues` (copied rows the index lists with other values) and
// `unlisted` (copied rows it does not list), those it tells so between two
// confirmed entries: `from` is the damaged file, `to` the copy. None where
// its columns do not sort as stored or it does not read whole.
QSet<qint64> listedOtherwise(sqlite3 *from, sqlite3 *to, const QString &table, const QString &index,
                             const QList<qint64> &otherValues, const QList<qint64> &unlisted);

} // namespace IndexNeighbours
