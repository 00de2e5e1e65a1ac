#pragma once

#include "engine/RepairReport.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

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
// Where rows are missing, the rows of the table's leaf pages that SQLite can
// no longer reach (their interior pages lost) are added from `fromPages`.
class TableSalvage
{
public:
    TableSalvage(sqlite3 *from, sqlite3 *to, const QString &table);
    ~TableSalvage();
    TableSalvage(const TableSalvage &) = delete;
    TableSalvage &operator=(const TableSalvage &) = delete;

    // Writes the rows SQLite cannot reach that the pages still hold, other
    // than those already copied (in key order); returns their keys.
    using FromPages = std::function<QList<qint64>(const QList<qint64> &copied)>;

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
        std::optional<qint64> lastCopied;
    };

    // Copies the rows of a stretch in key order until the stretch ends or a
    // row cannot be read.
    Scan scan(const Stretch &stretch);
    // The keys the table's indexes list, in order: those of every index that
    // reads whole; none when none does.
    std::optional<QList<qint64>> keysFromIndexes() const;
    // The highest key the table can hold, as far as it can be told.
    qint64 highestKey() const;
    // Whether the table and its indexes pass SQLite's integrity check.
    bool passesIntegrityCheck();
    // Counts the rows lost, from the keys copied.
    qint64 countLost(const std::optional<QList<qint64>> &known);
    std::optional<bool> m_sound; // the integrity check's answer, once asked

    sqlite3 *m_from;
    sqlite3 *m_to;
    QString m_table;
    sqlite3_stmt *m_read = nullptr;
    sqlite3_stmt *m_write = nullptr;
    int m_columns = 0;
    QList<qint64> m_copied; // the keys copied, in the order they were
    qint64 m_highestKnown = 0;
};
