#pragma once

#include "engine/SqliteStatement.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct sqlite3;

// The rows a repair copied from a damaged file held against the file's
// indexes of their table, each index read alone from the damaged file.
namespace IndexComparison {

// A fingerprint of a row's values in `count` columns from `first` on. Equal
// values give equal fingerprints, an integer and a real of the same number
// among them (SQLite stores a whole real as an integer); rows with other
// values give the same one by chance once in 2^64.
quint64 fingerprint(const SqliteStatement &row, int first, int count);
// A fingerprint `seed` with one more value: its kind, and its number (or
// real) or bytes.
size_t withValue(size_t seed, SqliteStatement::Stored kind, qint64 number, double real,
                 QByteArrayView bytes);

// The columns an index holds; none where it holds an expression.
std::optional<QStringList> columnsOf(sqlite3 *from, const QString &index);
// The statement that reads `index` of `table` alone, in its own order: each
// entry's key, then the values of `columns` where given.
QString listing(const QString &table, const QString &index,
                const std::optional<QStringList> &columns);

// How the copy of a table stands against one index.
struct Agreement
{
    QList<qint64> otherValues; // copied rows the index lists with other values
    QList<qint64> unlisted;    // copied rows the index does not list
    // Of an index read in part (`inPart`): copied rows it does not list where
    // it reads, their entries' places among those it read.
    QList<qint64> lackedWhereRead;
    qint64 notCopied = 0;      // rows the index lists that the copy lacks
    // The index lists a key twice, or more entries than the copy has rows
    // where `complete` (the copy holds every row of the table): its own
    // entries are damaged.
    bool damaged = false;
    // It lists a key twice (and is `damaged`): its pages are mixed with
    // another index's, and the values it lists tell nothing of a row.
    bool listsTwice = false;
    // Its own pages are damaged, and it was read as far as it reads (and is
    // `damaged`): a row it does not list tells nothing, and one it lists
    // with other values is kept as the table holds it, to check.
    bool inPart = false;
};

// The copy in `to` (the same table) against the index of `from`; nothing
// where the index does not read whole or holds an expression.
std::optional<Agreement> compare(sqlite3 *from, sqlite3 *to, const QString &table,
                                 const QString &index, bool complete);

// Whether the index holds the entries another of `others` (the table's
// indexes) makes of the copy, its pages having taken the place of the
// other's: every row that `own` (its agreement against its own columns)
// finds listed with other values, it lists with the values of the other's
// columns. Such an index judges no row.
bool holdsAnothersEntries(sqlite3 *from, sqlite3 *to, const QString &table, const QString &index,
                          const QStringList &others, const Agreement &own, bool complete);

} // namespace IndexComparison
