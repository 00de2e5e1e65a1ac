#pragma once

#include "engine/RepairReport.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class PageReader;
struct sqlite3;
struct sqlite3_stmt;

// Copies the rows of one table of a damaged file into the same, empty table of
// another connection, saving every row that can still be read. A table reads
// whole in most cases; where a read fails, the copy goes on in stretches of
// keys (rowids) and narrows each failing stretch down to the rows that cannot
// be read: a damaged page costs the rows on it and no others.
//
// A damaged page can also hide rows without any error, so a read that ends
// well proves nothing. The rows lost are the keys the table's indexes still
// list and the copy lacks, counted over every index that reads whole: exact.
// A table no index of which reads has lost none when its own pages pass the
// integrity check, and an unknown number otherwise.
//
// A row can also read without an error and yet not be whole: SQLite reads
// only as much of an overflow chain as the row needs, so a damaged overflow
// page gives random bytes. Rows whose cells SQLite's check of the table finds
// damaged are therefore not copied, and count as lost. Nor is a row kept
// that is not the table's own (a damaged page number leading into another
// table's pages): where the check finds nothing wrong but single rows, the
// table's indexes are its own, and a row is kept only where an index that
// reads lists its key with the row's values. A first page that another
// definition names too is neither's as SQLite reads it: such a table's rows
// come from `fromPages` alone, and a table of them no index of which reads has
// lost an unknown number.
//
// Where rows are missing, the rows of the table's leaf pages that SQLite can
// no longer reach (their interior pages lost) are added from `fromPages`.
class TableSalvage
{
public:
    // `pages` reads the damaged file's pages, to tell the keys of the rows
    // whose cells SQLite's check finds damaged; without it no row is known
    // to be damaged but those SQLite cannot read.
    TableSalvage(sqlite3 *from, sqlite3 *to, const QString &table, PageReader *pages = nullptr);
    ~TableSalvage();
    TableSalvage(const TableSalvage &) = delete;
    TableSalvage &operator=(const TableSalvage &) = delete;

    // Writes the rows SQLite cannot reach that the pages still hold, other
    // than those under the keys of `skip` (the rows copied, and those known
    // to be damaged); returns their keys.
    using FromPages = std::function<QList<qint64>(const QList<qint64> &skip)>;

    // The map of the file's pages finds the table's tree leading to pages
    // not its own: its rows come from `fromPages` alone, as for a shared
    // first page.
    void readFromPagesAlone() { m_shared = true; }
    // Rows the map of the file's pages finds damaged (cells of a damaged
    // leaf not to be trusted): not copied, and counted as lost.
    void leaveOut(const QSet<qint64> &keys) { m_damaged.unite(keys); }

    // Copies what can be read; returns the rows that could not be (0 when all
    // were copied). A failure to write raises the engine's error.
    LostRows copy(const FromPages &fromPages = {});
    // After copy(): the highest key the table is known to have held, copied
    // or listed by an index; 0 when it held none.
    qint64 highestKnownKey() const { return m_highestKnown; }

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
    Scan scan(const Stretch &stretch);
    // The table's indexes that hold every row (no partial ones). Asked once.
    const QStringList &indexes() const;
    // The keys the table's indexes list, in order: those of every index that
    // reads whole; none when none does.
    std::optional<QList<qint64>> keysFromIndexes() const;
    // The highest key the table can hold, as far as it can be told.
    qint64 highestKey() const;
    // Whether another definition names the table's first page.
    bool sharesFirstPage() const;
    // SQLite's check of the table's pages and its indexes' (quick: without
    // comparing them): its messages, "ok" alone where it passes, nothing
    // where it cannot run. Asked once.
    const QStringList &check();
    // Whether the table and its indexes pass SQLite's check.
    bool passesIntegrityCheck();
    // The keys of the rows on cells the check finds damaged, and whether the
    // check finds nothing else wrong (the indexes are then the table's own).
    void findDamagedRows();
    // Takes out of the copy the rows that are not the table's own: where the
    // indexes are the table's, a row whose key no index that reads lists, or
    // which an index lists with other values.
    void keepOwnRows(const std::optional<QList<qint64>> &known);
    // The rows of the copy whose values differ from those the index holds for
    // their keys; nothing where the index does not read whole.
    std::optional<QList<qint64>> disagreeingRows(const QString &index) const;
    void remove(const QList<qint64> &keys);
    // Counts the rows lost, from the keys copied.
    qint64 countLost(const std::optional<QList<qint64>> &known);
    std::optional<QStringList> m_check;
    mutable std::optional<QStringList> m_indexes;

    sqlite3 *m_from;
    sqlite3 *m_to;
    QString m_table;
    PageReader *m_pages;
    QSet<qint64> m_damaged;    // keys of rows on cells the check finds damaged
    bool m_ownIndexes = false; // the check finds nothing wrong but single rows
    bool m_shared = false;     // another definition names its first page
    sqlite3_stmt *m_read = nullptr;
    sqlite3_stmt *m_write = nullptr;
    int m_columns = 0;
    QList<qint64> m_copied; // the keys copied, in the order they were
    qint64 m_highestKnown = 0;
};
