#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct sqlite3;

// The rows a repair copied from a damaged file held against the file's
// indexes of their table, each index read alone from the damaged file.
namespace IndexComparison {

// The keys the indexes list, in order, without repeats: those of every index
// that reads whole, but for a key one of them alone lists where two others or
// more read whole without it and list the same keys as each other (an entry
// of its own damaged); nothing where none reads.
std::optional<QList<qint64>> keysOf(sqlite3 *from, const QString &table,
                                    const QStringList &indexes);

// How the copy of a table stands against one index.
struct Agreement
{
    QList<qint64> otherValues; // copied rows the index lists with other values
    QList<qint64> unlisted;    // copied rows the index does not list
    // The index lists a key twice, or more entries than the copy has rows
    // where `complete` (the copy holds every row of the table): its own
    // entries are damaged.
    bool damaged = false;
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
