/*
 * Collects differing rows that claim the same rowid of a table and uses the table's indexes to
 * pick one. add() takes the first copied row out of the target database and holds it with its
 * rivals in m_rows. When all rows have been added, settle() writes the rivals back by turns,
 * compares them with the source's indexes and keeps a row only where exactly one agrees. It then
 * empties m_rows and returns the undecided keys, which have no row left in the target.
 */
#include "repair/ContestedKeys.h"

#include "engine/ColumnType.h"
#include "engine/RawConnection.h"
#include "engine/SqliteStatement.h"
#include "repair/IndexComparison.h"

#include <QHash>
#include <QSet>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace {

const QString Source = QStringLiteral("DBEngine.RepairDatabase");

} // namespace

// Compares strictly by storage class, so integer 1 and float 1.0 differ, while two NULLs are
// equal. Text and blobs are compared byte by byte; memcmp is skipped at length 0, where the blob
// pointer may be null.
bool ContestedKeys::same(const Row &a, const Row &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t c = 0; c < a.size(); ++c) {
        sqlite3_value *x = a.at(c).get();
        sqlite3_value *y = b.at(c).get();
        const int type = sqlite3_value_type(x);
        if (type != sqlite3_value_type(y))
            return false;
        if (type == SQLITE_INTEGER && sqlite3_value_int64(x) != sqlite3_value_int64(y))
            return false;
        if (type == SQLITE_FLOAT && sqlite3_value_double(x) != sqlite3_value_double(y))
            return false;
        if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
            const int bytes = sqlite3_value_bytes(x);
            if (bytes != sqlite3_value_bytes(y) ||
                (bytes > 0 &&
                 std::memcmp(sqlite3_value_blob(x), sqlite3_value_blob(y), size_t(bytes)) != 0))
                return false;
        }
    }
    return true;
}

// Returns true if the row joins the contested ones, false if an equal row is already there. `read`
// has to deliver the rowid first and then the table's columns, as the query below does, because
// same() compares by column position.
bool ContestedKeys::add(qint64 key, sqlite3 *to, const QString &table, sqlite3_stmt *read)
{
    Row row = HeldRowOf(read);
    std::vector<Row> &rows = m_rows[key];
    if (rows.empty()) {
        // The row copied first under the key.
        sqlite3_stmt *copied = RawConnection::prepare(to,
                                                      QStringLiteral("SELECT rowid, * FROM ") +
                                                          ColumnType::quoted(table) +
                                                          QStringLiteral(" WHERE rowid = ?"),
                                                      Source);
        sqlite3_bind_int64(copied, 1, key);
        if (sqlite3_step(copied) == SQLITE_ROW)
            rows.push_back(HeldRowOf(copied));
        sqlite3_finalize(copied);
        // The key is not contested after all. Its entry, created by the m_rows[key] above, must
        // go, or keys() would list it.
        if (rows.size() == 1 && same(rows.front(), row)) {
            m_rows.erase(key);
            return false;
        }
        remove(to, table, key);
    } else if (std::any_of(rows.cbegin(), rows.cend(),
                           [&row](const Row &kept) { return same(kept, row); })) {
        return false;
    }
    rows.push_back(std::move(row));
    return true;
}

QList<qint64> ContestedKeys::keys() const
{
    QList<qint64> keys;
    for (const auto &[key, rows] : m_rows)
        keys.append(key);
    return keys;
}

void ContestedKeys::remove(sqlite3 *to, const QString &table, qint64 key)
{
    RawConnection::run(to,
                       QStringLiteral("DELETE FROM ") + ColumnType::quoted(table) +
                           QStringLiteral(" WHERE rowid = ?"),
                       Source, {key});
}

QList<qint64> ContestedKeys::settle(sqlite3 *from, sqlite3 *to, const QString &table,
                                    const QStringList &indexes, sqlite3_stmt *write)
{
    // Each key's rows are tried in turns, the first of every key together,
    // then the second: each turn costs one reading of every index.
    size_t turns = 0;
    for (const auto &[key, rows] : m_rows)
        turns = std::max(turns, rows.size());
    QHash<qint64, QList<size_t>> agreeing; // each key's rows that agree with every index
    bool compared = false;
    for (size_t turn = 0; turn < turns; ++turn) {
        for (const auto &[key, rows] : m_rows) {
            // Clears the row of the previous turn. A key with fewer rows than turns then stays
            // absent, and the size check below keeps it from counting as agreeing.
            remove(to, table, key);
            if (turn < rows.size())
                WriteHeldRow(to, write, rows.at(turn), Source);
        }
        QSet<qint64> disagree;
        for (const QString &index : indexes) {
            // An index that gives no comparison or is damaged has no say. If that holds for all of
            // them, `compared` stays false and no key is decided, although no row was found to
            // disagree.
            const auto agreement = IndexComparison::compare(from, to, table, index, false);
            if (!agreement || agreement->damaged)
                continue;
            compared = true;
            for (const QList<qint64> *keys : {&agreement->otherValues, &agreement->unlisted}) {
                for (const qint64 key : *keys)
                    disagree.insert(key);
            }
        }
        for (const auto &[key, rows] : m_rows) {
            if (turn < rows.size() && !disagree.contains(key))
                agreeing[key].append(turn);
        }
    }
    QList<qint64> left;
    for (const auto &[key, rows] : m_rows) {
        remove(to, table, key);
        const QList<size_t> agreed = agreeing.value(key);
        // With three rows under key 7 of which only the second agrees, agreeing[7] is {1} and that
        // row is written. With none or two agreeing, key 7 is returned instead.
        if (compared && agreed.size() == 1)
            WriteHeldRow(to, write, rows.at(agreed.first()), Source);
        else
            left.append(key);
    }
    m_rows.clear();
    return left;
}
