#pragma once

#include "repair/ContestedKeys.h"
#include "repair/IndexComparison.h"
#include "repair/KeySet.h"
#include "repair/RepairReport.h"
#include "repair/TableCheck.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <limits>
#include <memory>
#include <optional>

class IndexEntries;
class IndexEntriesInBackground;
class PageReader;
class WholeFileCheck;
struct TableDef;
struct sqlite3;
struct sqlite3_stmt;

// Copies the rows of one table of a damaged file into the same, empty table of
// another connection, saving every row that can still be read. A table reads
// whole in most cases; where a read fails, the copy goes on in stretches of
// keys (rowids) and narrows each failing stretch down to the rows that cannot
// be read: a damaged page costs the rows on it and no others.
//
// The table is the primary copy. A table the check finds sound (TableCheck)
// is copied as it reads, and its indexes are made anew from it: damage to an
// index costs no row. Where an index lists such a row with other values, or
// not at all, and its entries are otherwise whole, the row is kept as the
// table holds it and counted among the rows to check.
//
// Of a table that is not sound, rows whose cells are damaged or lost (what
// SQLite reads for a cell whose place on its page is lost is not the row)
// are not copied and count as lost, and a row on a suspect page is kept only where every
// sound index lists its key with its values: not another table's row, nor one
// damaged without a message on its cell. The rows lost are the keys the sound
// indexes list and the copy lacks: exact; unknown where no index reads. A
// first page that another definition names too is neither's as SQLite reads
// it: such a table's rows come from `fromPages` alone.
//
// Where rows are missing, the rows of the table's leaf pages that SQLite can
// no longer reach (their interior pages lost, or moved so that the tree reads
// whole without them) are added from `fromPages`.
class TableSalvage
{
public:
    // What tells the table's rows: the check of the whole damaged file; its
    // pages, where they read, to tell which rows lie on suspect pages and
    // which are damaged; the table's definition, where it reads.
    struct Sources
    {
        const WholeFileCheck &check;
        TableCheck::Pages pages = {};
        const TableDef *definition = nullptr;
        // Called a few times a second while the copy waits for what is read
        // beside it.
        std::function<void()> look = {};
    };
    TableSalvage(sqlite3 *from, sqlite3 *to, const QString &table, const Sources &sources);
    ~TableSalvage();
    TableSalvage(const TableSalvage &) = delete;
    TableSalvage &operator=(const TableSalvage &) = delete;

    // Writes the rows SQLite cannot reach that the pages still hold, other
    // than those under the keys of `skip` (the rows copied, and those known
    // to be damaged); returns their keys. `missing`: the keys the indexes
    // list that the copy lacks, where they are known.
    using FromPages = std::function<QList<qint64>(KeySet skip, const QSet<qint64> &missing)>;

    // The map of the file's pages finds the table's tree leading to pages
    // not its own: its rows come from `fromPages` alone, as for a shared
    // first page.
    void readFromPagesAlone() { m_check.readFromPagesAlone(); }
    // Rows the map of the file's pages finds damaged (cells of a damaged
    // leaf not to be trusted): not copied, and counted as lost.
    void leaveOut(const QSet<qint64> &keys) { m_check.leaveOut(keys); }

    // Copies what can be read; returns the rows that could not be (0 when all
    // were copied). A failure to write raises the engine's error.
    LostRows copy(const FromPages &fromPages = {});
    // After copy(): the leaves of the table's tree that hold another table's
    // rows (a page of the tree moved), left out.
    const QList<quint32> &leavesOfOthers() const { return m_leavesOfOthers; }
    // After copy(): takes from `fromPages` the rows the copy lacks (here,
    // those of leaves that other tables' trees reached and left out as not
    // theirs), kept as far as the sound indexes list them with their values;
    // returns the rows still lost. A row kept to check gives way to the row
    // `fromPages` holds under its key where every index of the table lists
    // that one with its values: the row kept was another table's, and the
    // leaves it lay on are left out (leavesOfOthers()) for the others.
    LostRows takeBack(const FromPages &fromPages);
    // After copy(): the highest key the table is known to have held, copied
    // or listed by an index; 0 when it held none.
    qint64 highestKnownKey() const { return m_highestKnown; }
    // After copy(): the rows kept as the table holds them that an index
    // lists otherwise.
    qint64 rowsToCheck() const { return m_toCheck.size(); }
    // While copy() runs: about how much of the table is copied, from 0 to 1,
    // by the last key copied against the highest the table holds.
    double copiedShare() const;

private:
    struct Stretch
    {
        qint64 first;
        qint64 last;
    };
    struct Scan
    {
        bool complete = false;
        std::optional<qint64> lastRead;
    };

    // Copies the rows of a stretch in key order until the stretch ends or a
    // row cannot be read; a row known to be damaged is read past, not copied.
    // Stretches with nothing to look at row by row go in bulk, where
    // `inBulk`.
    Scan scan(const Stretch &stretch, bool inBulk);
    // `passOver`: the key of a row copied already that the read meets first.
    Scan scanOneByOne(const Stretch &stretch, std::optional<qint64> passOver = {});
    // Copies inside SQLite, from the damaged file attached to the copy's
    // connection, a number of rows at a time; a part that fails writes
    // nothing and is read one by one.
    Scan scanInBulk(const Stretch &stretch);
    // The highest key the table can hold, as far as it can be told.
    qint64 highestKey() const;
    // The key the damaged file's statement `sql` reads; none where it reads none.
    std::optional<qint64> keyOf(const QString &sql, const QVariantList &params) const;
    // Of `keys`, in order, those no copied row holds (those sorted).
    QSet<qint64> notCopied(const QList<qint64> &keys) const;
    // The entries of the indexes, read once, beside the copy: the sound ones
    // whole, the damaged ones as far as they read.
    void readEntries();
    const IndexEntries &entries();
    // Takes out of the copy the suspect rows that the sound indexes do not
    // list with their values, and counts the other rows they list otherwise.
    // `fromPages`: the keys of rows added from the pages, all suspect.
    void keepOwnRows(const QSet<qint64> &fromPages);
    // The rows copied one of whose overflow pages is the same as a page of
    // another row's chain (a page copied over another): kept as they read,
    // to check.
    QSet<qint64> copiedWithAPageCopied();
    // Of the rows kept to check, those whose keys `fromPages` holds rows
    // under that every index lists with their values give way to those.
    void giveWay(const FromPages &fromPages);
    // The keys of copied rows that an index lists with other values, or not
    // at all; none where the indexes cannot all tell (one does not read
    // whole, lists a key twice, holds another index's entries or entries out
    // of its order).
    std::optional<QSet<qint64>> listedOtherwiseByAny();
    // Whether `index`, held against the copy as `agreement` tells, reads in
    // its own order: one that agrees with every row is not read again.
    bool readsInOrder(const QString &index, const IndexComparison::Agreement &agreement) const;
    void remove(const QList<qint64> &keys);
    // Counts the rows lost, from the keys copied.
    qint64 countLost(const std::optional<QList<qint64>> &known);
    // Adds from `fromPages` the rows that the copy lacks, where `lost` are;
    // returns the rows still lost.
    qint64 addFromPages(const FromPages &fromPages, qint64 lost);
    sqlite3 *m_from;
    sqlite3 *m_to;
    QString m_table;
    std::function<void()> m_look;
    TableCheck m_check;
    bool m_narrowed = false; // a read failed: the copy may lack rows
    sqlite3_stmt *m_read = nullptr;
    sqlite3_stmt *m_write = nullptr;
    sqlite3_stmt *m_bulk = nullptr;     // none where the damaged file is not attached
    sqlite3_stmt *m_bulkKeys = nullptr; // the keys of the rows m_bulk wrote
    QList<KeyRange> m_oneByOne;         // the stretches read row by row, in order
    int m_columns = 0;
    QList<qint64> m_copied;               // the keys copied, in the order they were
    ContestedKeys m_contested;            // keys two cells claim, with the rows of each
    QList<qint64> m_undecided;            // of those, the keys left without a row: none tells whose
    QSet<qint64> m_missing;               // after countLost(): the keys known that were not copied
    std::optional<QList<qint64>> m_known; // the keys the indexes list, where they read
    std::unique_ptr<IndexEntriesInBackground> m_entries;
    qint64 m_lost = 0; // after copy(): the rows lost
    QList<quint32> m_leavesOfOthers;
    qint64 m_highestKnown = 0;
    QSet<qint64> m_toCheck; // the rows kept as the table holds them that an index lists otherwise
    // The table's autonumber sequence as copy() begins: no key of its is higher.
    qint64 m_sequence = std::numeric_limits<qint64>::max();
    qint64 m_highestAtStart = 0; // the highest key the table can hold, read as copy() begins
};
