/*
 * Reads tables with the SQLite C library and turns each row into a string of bytes that can be
 * compared. forEach runs one SELECT per table, builds every row in the same buffer and hands it to
 * the callback with its rowid. of() is forEach with a callback that collects the rows in a hash.
 */
#include "support/TableRows.h"

#include <QFile>

#include <sqlite3.h>

namespace {

// Copies the value as it lies in memory, so T must be trivially copyable and the result suits
// comparisons on one machine, not storage.
template <typename T> void appendBytes(QByteArray &to, const T &value)
{
    to.append(reinterpret_cast<const char *>(&value), sizeof value);
}

// Appends a value of a row: its kind, then the value, a text or blob after
// its length so that no two rows run together alike.
void appendValue(QByteArray &row, sqlite3_stmt *st, int column)
{
    // The kind is asked for before the value is read, since a read that converts the value makes
    // the reported type undefined. It also keeps the integer 1 apart from the real 1.0.
    const int kind = sqlite3_column_type(st, column);
    row.append(char(kind));
    switch (kind) {
    case SQLITE_INTEGER:
        appendBytes(row, sqlite3_column_int64(st, column));
        break;
    case SQLITE_FLOAT:
        appendBytes(row, sqlite3_column_double(st, column));
        break;
    case SQLITE_NULL:
        break;
    default: {
        // The pointer is fetched before the size, the order SQLite asks for. An empty blob gives a
        // null pointer and size 0, and adds only its length.
        const void *bytes = sqlite3_column_blob(st, column);
        const int size = sqlite3_column_bytes(st, column);
        appendBytes(row, size);
        row.append(static_cast<const char *>(bytes), size);
        break;
    }
    }
}

} // namespace

void TableRows::forEach(const QString &path, const QStringList &tables, const EachRow &each)
{
    sqlite3 *raw = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    QByteArray row;
    for (const QString &table : tables) {
        sqlite3_stmt *st = nullptr;
        const QByteArray sql = "SELECT rowid, * FROM \"" + table.toUtf8() + '"';
        // A table the file lacks fails here; `st` is then still null, so there is nothing to
        // finalize.
        if (sqlite3_prepare_v2(raw, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
            continue;
        const int columns = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            // A QByteArray the callback copied keeps its content, because changing a shared buffer
            // detaches it first.
            row.resize(0);
            // Column 0 is the rowid put in front of the table's own columns; it goes to the
            // callback as the key.
            for (int c = 1; c < columns; ++c)
                appendValue(row, st, c);
            each(table, sqlite3_column_int64(st, 0), row);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(raw);
}

QHash<QString, TableRows::Rows> TableRows::of(const QString &path, const QStringList &tables)
{
    QHash<QString, Rows> found;
    // Entered up front, so that a table without rows, or missing from the file, still has an
    // entry.
    for (const QString &table : tables)
        found.insert(table, {});
    forEach(path, tables, [&found](const QString &table, qint64 key, const QByteArray &row) {
        found[table].insert(key, row);
    });
    return found;
}
