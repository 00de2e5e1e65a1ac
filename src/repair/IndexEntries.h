#pragma once

#include "repair/IndexComparison.h"
#include "repair/IndexPlace.h"
#include "repair/ListedKeys.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>

class SqliteStatement;
struct sqlite3;

// The entries of a table's indexes in a damaged file, each index read once
// and alone, held by the key of the row each names: which indexes list the
// key, and one fingerprint of the values they list it with. A copy of the
// table is then held against every index in one pass over it, where a
// comparison index by index would sort each index's entries by key (ten
// million of a large file's log table) and read the copy once for each.
class IndexEntries
{
public:
    // `highestKey`: the highest key the table is thought to hold, where its
    // keys are held most compactly; keys above it are held too. Once `stop`
    // is set, what is left is not read (what was read is then of no use).
    // `damaged`: indexes whose own pages are damaged, read after the others
    // as far as they read, from their start and from their end: what of them
    // reads is compared with the copy (compare()), and lists no key. One of
    // `indexes` that does not read whole is read so too.
    IndexEntries(sqlite3 *from, const QString &table, const QStringList &indexes, qint64 highestKey,
                 const std::atomic<bool> *stop = nullptr, const QStringList &damaged = {});
    IndexEntries(const IndexEntries &) = delete;
    IndexEntries &operator=(const IndexEntries &) = delete;

    // The keys the indexes list, in order, each once: those of every index
    // that reads whole, but for a key one of them alone lists where two
    // others or more read whole without it and list the same keys as each
    // other (an entry of its own damaged); nothing where none reads.
    std::optional<QList<qint64>> keys() const;
    // Whether one index alone lists the key, where another reads whole
    // without it: an entry of one of them is damaged, and nothing tells
    // which, so nothing tells whether the table held a row under the key.
    bool disputed(qint64 key) const;
    // The keys every index that reads whole lists, in order, where two or
    // more do; where one alone does, those of its keys that what reads of a
    // damaged one lists too; none otherwise.
    QList<qint64> listedByEvery() const;
    // The copy in `to` (the same table) against each index of `from` (the
    // damaged file), in the order the indexes were given, the damaged ones
    // last: nothing for one that reads not at all or holds an expression.
    QList<std::optional<IndexComparison::Agreement>> compare(sqlite3 *from, sqlite3 *to,
                                                             bool complete) const;

private:
    // How far an index read in part read in its order: from its start up to
    // `upTo`, and from its end back to `downTo` (none where nothing read), or
    // `whole` (to its end). An entry that would stand before the one or after
    // the other stands where the index reads.
    struct PartRead
    {
        bool whole = false;
        std::optional<IndexPlace> upTo = {};
        std::optional<IndexPlace> downTo = {};
    };
    struct Index
    {
        QString name;
        std::optional<QStringList> columns = {}; // none where it holds an expression
        bool reads = false;                      // it read whole
        bool inPart = false;                     // its pages are damaged: read as far as it reads
        bool listsTwice = false;                 // it lists a key twice
        qint64 keys = 0;                         // the keys it lists, each once
        // Of one read in part whose columns sort as stored: how far it read.
        std::optional<PartRead> partRead = {};
    };
    // Reads one index into what is held; takes back what it added where it
    // does not read whole.
    void read(sqlite3 *from, int i);
    // Calls `with` with each entry of a damaged index as far as it reads:
    // from its start up to where it fails, then from its end back to there;
    // returns how far that is, where `placed`.
    PartRead readInPart(sqlite3 *from, const Index &index,
                        const std::function<void(const SqliteStatement &)> &with,
                        bool placed = false) const;
    // Whether the entry of `row`'s values (the index's columns from `first`
    // on) and key `key` would stand where the index read in part reads.
    static bool standsWhereRead(const Index &index, const SqliteStatement &row, int first,
                                qint64 key);
    // The bits of the indexes that read whole.
    quint16 readingWhole() const;
    // Adds (or, with `sign` -1, takes back) an entry of index `i`.
    void add(qint64 key, int i, quint64 fingerprint, int sign);
    // Each key's fingerprint from index `i` alone, of the keys in `wanted`.
    QHash<qint64, quint64> entriesOf(sqlite3 *from, const Index &index,
                                     const QSet<qint64> &wanted) const;
    bool stopped() const { return m_stop && m_stop->load(std::memory_order_relaxed); }

    QString m_table;
    const std::atomic<bool> *m_stop;
    QList<Index> m_indexes;
    ListedKeys m_listed;
};
