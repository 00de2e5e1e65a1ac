#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "repair/HeldRow.h"

#include <map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// Rows a damaged table reads twice under one key: two cells of its leaves
// claim the key (a bit of one cell's key changed names another row), and at
// most one of them is the row's own. Each row read is kept aside until the
// copy is done; then the one row that alone agrees with every sound index is
// kept under the key, and where none or several do, none is: nothing tells
// which is the row's own.
class ContestedKeys
{
public:
    // Keeps aside, under `key`, the row the copy in `to` holds under it and
    // the row `read` is on (its columns from the first, the key), and takes
    // the key out of the copy; false, and nothing done, where the row read
    // is one kept already (the same cell read again).
    bool add(qint64 key, sqlite3 *to, const QString &table, sqlite3_stmt *read);
    bool contains(qint64 key) const { return m_rows.count(key) > 0; }
    bool isEmpty() const { return m_rows.empty(); }
    // In order.
    QList<qint64> keys() const;

    // Puts back under each key the one row that alone agrees with every index
    // of `indexes` (those that read whole and list no key twice); writes with
    // `write`, bound as `read` was. Returns the keys left without a row.
    QList<qint64> settle(sqlite3 *from, sqlite3 *to, const QString &table,
                         const QStringList &indexes, sqlite3_stmt *write);

private:
    using Row = HeldRow;

    static bool same(const Row &a, const Row &b);
    static void remove(sqlite3 *to, const QString &table, qint64 key);

    std::map<qint64, std::vector<Row>> m_rows; // each key's rows, in the order read
};
