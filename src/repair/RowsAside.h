#pragma once

#include <QList>
#include <QString>

#include "repair/HeldRow.h"

#include <map>

struct sqlite3;
struct sqlite3_stmt;

// Rows of a table's copy kept aside under their keys, as they stand, while
// other rows under those keys are tried in their place; those that do not
// stay give the kept rows back.
class RowsAside
{
public:
    // Keeps the rows the table `table` of `to` holds under `keys` (it is left
    // as it is).
    RowsAside(sqlite3 *to, const QString &table, const QList<qint64> &keys);

    // Writes with `write` (bound as the key, then the columns) the rows kept
    // under `keys`; returns the keys written.
    QList<qint64> putBack(sqlite3 *to, sqlite3_stmt *write, const QList<qint64> &keys) const;

private:
    std::map<qint64, HeldRow> m_rows;
};
