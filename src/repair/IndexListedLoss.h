#pragma once

#include <QList>
#include <QString>

#include <optional>

struct sqlite3;

// What a damaged file's indexes, as SQLite reads them, tell of a table copied
// from its pages whose tree reads whole: a leaf put back to an older state of
// the file leaves such a tree whole, without the rows written since.
namespace IndexListedLoss {

// The rows of `table` that every index of it that reads whole lists (two at
// least, or one and what reads of a damaged one; partial ones left out
// otherwise) and `copied` (the keys copied) lacks, read
// through `damaged`, a connection to the damaged file; nothing where SQLite
// does not read the file's definitions or its indexes, or there is none.
std::optional<qint64> rowsLost(sqlite3 *damaged, const QString &table, QList<qint64> copied,
                               qint64 highestKey);

} // namespace IndexListedLoss
