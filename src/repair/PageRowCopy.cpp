#include "repair/PageRowCopy.h"

#include "repair/RowInsert.h"
#include "repair/RowShapes.h"

#include <algorithm>

namespace {

// Whether every cell's key reads and names a row that is there already.
bool allPresent(const QList<std::optional<qint64>> &keys, const KeySet &present)
{
    return !present.isEmpty() &&
           std::all_of(keys.cbegin(), keys.cend(),
                       [&present](const auto &key) { return key && present.contains(*key); });
}

using KeyedRow = PageReader::KeyedRow;

} // namespace

PageRowsCopied CopyPageRows(PageReader &reader, sqlite3 *to, const TableDef &table,
                            const FoundTable &found, KeySet present,
                            const std::function<void(qsizetype)> &leavesDone)
{
    // Nothing to copy: no statement is prepared (a repair from pages meets
    // most expected tables with no page of their own).
    if (found.leaves.isEmpty() && found.strays.isEmpty())
        return {};
    RowInsert insert(to, table);
    PageRowsCopied copied;
    const auto written = [&](qint64 rowKey) {
        present.insert(rowKey);
        copied.keys.append(rowKey);
        copied.highestKey = std::max(copied.highestKey, rowKey);
    };
    qsizetype goneThrough = 0;
    const auto copyLeaves = [&](const QList<quint32> &leaves, bool stray) {
        for (const quint32 leaf : leaves) {
            if (leavesDone)
                leavesDone(goneThrough++);
            if (allPresent(reader.leafKeys(leaf), present)) {
                // Every row of the leaf is there already: none is read, and
                // its overflow pages are taken for it as reading would.
                reader.claimOverflow(leaf);
                continue;
            }
            const QList<int> unsound = found.unsound.value(leaf);
            const auto rows = reader.leafRows(leaf);
            // What becomes of a cell's row, with the keys held so far.
            enum class Take
            {
                Passed, // there already, or a stray row the table does not miss
                Refused,
                Inserted
            };
            const auto take = [&](qsizetype cell, const auto &held) {
                const auto &row = rows.at(cell);
                if (!row)
                    return stray ? Take::Passed : Take::Refused; // a stray row may be a stale one
                const qint64 rowKey = row->first;
                if (held(rowKey) || (stray && !found.strayKeys.contains(rowKey)))
                    return Take::Passed;
                if (unsound.contains(int(cell)) ||
                    !RowShapes::fits(row->second, table, {.shortRows = !stray}))
                    return Take::Refused;
                return Take::Inserted;
            };
            // The cells are taken a statement's worth at a time, as though
            // every row goes in. Where one is refused, none has: the same
            // cells are taken again one by one, each refusal counted.
            QList<const KeyedRow *> part;
            for (qsizetype cell = 0; cell < rows.size();) {
                const qsizetype from = cell;
                qint64 refused = 0;
                part.clear();
                const auto heldOrInPart = [&](qint64 rowKey) {
                    return present.contains(rowKey) ||
                           std::any_of(part.cbegin(), part.cend(),
                                       [rowKey](const KeyedRow *r) { return r->first == rowKey; });
                };
                for (; cell < rows.size() && part.size() < insert.rowsPerStatement(); ++cell) {
                    const Take t = take(cell, heldOrInPart);
                    if (t == Take::Refused)
                        ++refused;
                    else if (t == Take::Inserted)
                        part.append(&*rows.at(cell));
                }
                if (insert.together(part)) {
                    copied.refused += refused;
                    for (const KeyedRow *r : std::as_const(part))
                        written(r->first);
                    continue;
                }
                const auto held = [&](qint64 rowKey) { return present.contains(rowKey); };
                for (qsizetype c = from; c < cell; ++c) {
                    const Take t = take(c, held);
                    if (t == Take::Refused)
                        ++copied.refused;
                    else if (t == Take::Inserted && insert.one(*rows.at(c)))
                        written(rows.at(c)->first);
                    else if (t == Take::Inserted)
                        ++copied.refused;
                }
            }
        }
    };
    copyLeaves(found.leaves, false);
    copyLeaves(found.strays, true);
    return copied;
}
