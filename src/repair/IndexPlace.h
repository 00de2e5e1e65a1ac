#pragma once

#include "engine/SqliteStatement.h"
#include "repair/PageReader.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct sqlite3;

// Where an entry stands in an index whose columns sort as stored: its values,
// then its row's key. Tells where the entry of a row would stand against one
// read, as where a damaged index was read up to a place and no further.
class IndexPlace
{
public:
    // The entry `entry` reads: its row's key in column 0, the index's `count`
    // values from column 1 on.
    IndexPlace(const SqliteStatement &entry, int count);
    // An entry read from the index's page: its values, then its row's key.
    explicit IndexPlace(const PageReader::Row &entry);

    // How SQLite stores a value of this kind read from a page.
    static SqliteStatement::Stored storedAs(PageReader::Value::Kind kind);

    // Whether every column of the index sorts as stored (ascending, values
    // compared byte by byte): the order compare() tells.
    static bool sortsAsStored(sqlite3 *from, const QString &index);

    // Whether the index of `table` reads without an error, lists no key
    // above `highestKey`, and lists every entry after the one before it
    // where its columns sort as stored. A page of another tree read in place
    // of one of its own lists rows the table never held, or entries out of
    // order: there the index is not whole, and a row it does not list tells
    // nothing.
    static bool readsInOrder(sqlite3 *from, const QString &table, const QString &index,
                             qint64 highestKey);

    // Below 0, 0 or above 0 as the entry of `row`'s values (`count` columns
    // from `first` on) and the key `key` stands before this one, at it, or
    // after it.
    int compare(const SqliteStatement &row, int first, int count, qint64 key) const;
    // Whether this entry stands before `other` (of the same index).
    bool standsBefore(const IndexPlace &other) const;

private:
    struct Value
    {
        SqliteStatement::Stored kind;
        qint64 integer = 0;
        double real = 0;
        QByteArray bytes = {};
    };
    static Value valueOf(const SqliteStatement &row, int column);
    // SQLite's order of values: none, then numbers, then texts, then blobs.
    static int compare(const Value &a, const Value &b);

    QList<Value> m_values;
    qint64 m_key;
};
