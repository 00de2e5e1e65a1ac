#pragma once

#include "engine/RepairReport.h"

#include <QList>
#include <QString>

#include <optional>

struct sqlite3;
struct sqlite3_stmt;

// Copies the rows of one table of a damaged file into the same, empty table of
// another connection, saving every row that can still be read. A table reads
// whole in most cases; where a read fails, the copy goes on in stretches of
// keys (rowids) and narrows each failing stretch down to the rows that cannot
// be read: a damaged page costs the rows on it and no others. Which rows the
// table held is taken from one of its indexes where one can be read, so that
// the count of lost rows is exact; otherwise every key of an unreadable
// stretch counts, an upper bound.
class TableSalvage
{
public:
    TableSalvage(sqlite3 *from, sqlite3 *to, const QString &table);
    ~TableSalvage();
    TableSalvage(const TableSalvage &) = delete;
    TableSalvage &operator=(const TableSalvage &) = delete;

    // Copies what can be read; returns the rows that could not be (0 when all
    // were copied). A failure to write raises the engine's error.
    LostRows copy();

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
    // The keys of the table by the first of its indexes that reads whole.
    std::optional<QList<qint64>> keysFromAnIndex() const;
    // The highest key the table can hold, as far as it can be told.
    qint64 highestKey() const;

    sqlite3 *m_from;
    sqlite3 *m_to;
    QString m_table;
    sqlite3_stmt *m_read = nullptr;
    sqlite3_stmt *m_write = nullptr;
    int m_columns = 0;
};
