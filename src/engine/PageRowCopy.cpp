#include "engine/PageRowCopy.h"

#include "engine/ColumnType.h"
#include "engine/RawConnection.h"
#include "engine/RowShapes.h"
#include "engine/SqliteStatement.h"

#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <memory>

namespace {

const QString Source = QStringLiteral("DBEngine.RepairDatabase");

void bindValue(sqlite3_stmt *st, int column, const PageReader::Value &v)
{
    using Kind = PageReader::Value::Kind;
    switch (v.kind) {
    case Kind::Null:
        sqlite3_bind_null(st, column);
        break;
    case Kind::Integer:
        sqlite3_bind_int64(st, column, v.integer);
        break;
    case Kind::Real:
        sqlite3_bind_double(st, column, v.real);
        break;
    case Kind::Text:
        sqlite3_bind_text(st, column, v.bytes.constData(), int(v.bytes.size()), SQLITE_TRANSIENT);
        break;
    case Kind::Blob:
        sqlite3_bind_blob(st, column, v.bytes.constData(), int(v.bytes.size()), SQLITE_TRANSIENT);
        break;
    }
}

// Whether a row's failure to go in is the row's own: a check or a value it
// breaks. Anything else (a full disk, say) ends the copy.
bool refusedRow(int rc)
{
    switch (rc & 0xFF) {
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_TOOBIG:
    case SQLITE_RANGE:
        return true;
    default:
        return false;
    }
}

// Whether every cell's key reads and names a row that is there already.
bool allPresent(const QList<std::optional<qint64>> &keys, const KeySet &present)
{
    return !present.isEmpty() &&
           std::all_of(keys.cbegin(), keys.cend(),
                       [&present](const auto &key) { return key && present.contains(*key); });
}

} // namespace

PageRowsCopied CopyPageRows(PageReader &reader, sqlite3 *to, const TableDef &table,
                            const FoundTable &found, KeySet present)
{
    // Nothing to copy: no statement is prepared (a repair from pages meets
    // most expected tables with no page of their own).
    if (found.leaves.isEmpty() && found.strays.isEmpty())
        return {};
    const qsizetype key = table.autonumberColumn();
    QStringList columns;
    for (const FieldDef &f : table.fields)
        columns.append(ColumnType::quoted(f.name));
    // The row's own key, kept all the same; named last, it wins over the
    // stored null of a key column that stands for it.
    if (key < 0)
        columns.append(QStringLiteral("rowid"));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> insert(
        RawConnection::prepare(to,
                               QStringLiteral("INSERT OR IGNORE INTO ") +
                                   ColumnType::quoted(table.name) + QStringLiteral(" (") +
                                   columns.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                                   QStringList(columns.size(), QStringLiteral("?")).join(',') +
                                   QLatin1Char(')'),
                               Source),
        sqlite3_finalize);
    sqlite3_stmt *st = insert.get();
    PageRowsCopied copied;
    const auto copyLeaves = [&](const QList<quint32> &leaves, bool stray) {
        for (const quint32 leaf : leaves) {
            if (allPresent(reader.leafKeys(leaf), present)) {
                // Every row of the leaf is there already: none is read, and
                // its overflow pages are taken for it as reading would.
                reader.claimOverflow(leaf);
                continue;
            }
            const QList<int> unsound = found.unsound.value(leaf);
            const auto rows = reader.leafRows(leaf);
            for (qsizetype cell = 0; cell < rows.size(); ++cell) {
                const auto &row = rows.at(cell);
                if (!row) {
                    copied.refused += stray ? 0 : 1; // a stray row may be a stale one
                    continue;
                }
                const auto &[rowKey, values] = *row;
                if (present.contains(rowKey) || (stray && !found.strayKeys.contains(rowKey)))
                    continue;
                if (unsound.contains(int(cell)) ||
                    !RowShapes::fits(values, table, {.shortRows = !stray})) {
                    ++copied.refused;
                    continue;
                }
                sqlite3_reset(st);
                for (int c = 0; c < columns.size(); ++c) {
                    if (c == key || c == table.fields.size())
                        sqlite3_bind_int64(st, c + 1, rowKey);
                    else if (c < values.size())
                        bindValue(st, c + 1, values.at(c));
                    else
                        sqlite3_bind_null(st, c + 1); // a column added after the row was written
                }
                if (const int rc = sqlite3_step(st); rc != SQLITE_DONE) {
                    if (!refusedRow(rc))
                        throwSqliteError(to, rc, Source);
                    sqlite3_reset(st);
                    ++copied.refused;
                    continue;
                }
                if (sqlite3_changes(to) == 0) {
                    ++copied.refused;
                    continue;
                }
                present.insert(rowKey);
                copied.keys.append(rowKey);
                copied.highestKey = std::max(copied.highestKey, rowKey);
            }
        }
    };
    copyLeaves(found.leaves, false);
    copyLeaves(found.strays, true);
    return copied;
}
