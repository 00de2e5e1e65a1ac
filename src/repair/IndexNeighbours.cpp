#include "repair/IndexNeighbours.h"

#include "common/NumberedError.h"
#include "engine/ColumnType.h"
#include "engine/SqliteStatement.h"
#include "repair/IndexComparison.h"
#include "repair/IndexPlace.h"
#include "repair/KeyColumn.h"

#include <QHash>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

const QString Source = QStringLiteral("DBEngine.RepairDatabase");

// An entry as read, and whether the copy holds its row with the values it
// lists (looked up once, where a neighbour needs it).
struct Entry
{
    IndexPlace place;
    qint64 key = 0;
    quint64 print = 0;
    std::optional<bool> confirmed = {};
};

} // namespace

QSet<qint64> IndexNeighbours::listedOtherwise(sqlite3 *from, sqlite3 *to, const QString &table,
                                              const QString &index,
                                              const QList<qint64> &otherValues,
                                              const QList<qint64> &unlisted)
{
    if ((otherValues.isEmpty() && unlisted.isEmpty()) || !IndexPlace::sortsAsStored(from, index))
        return {};
    QSet<qint64> told;
    QSet<qint64> agreeing; // listed with the row's own values too
    try {
        const std::optional<QStringList> columns = IndexComparison::columnsOf(from, index);
        if (!columns || columns->isEmpty())
            return {};
        // A column that holds the table's key reads as the key itself: an
        // index of it alone lists no value an entry could be confirmed by.
        const QString key = KeyColumn::of(from, table);
        if (!key.isEmpty() &&
            std::all_of(columns->cbegin(), columns->cend(),
                        [&key](const QString &c) { return c == ColumnType::quoted(key); }))
            return {};
        const int count = int(columns->size());
        const QString values = QStringLiteral("SELECT rowid, ") + columns->join(QLatin1Char(',')) +
                               QStringLiteral(" FROM ") + ColumnType::quoted(table);
        SqliteStatement copied(to, values + QStringLiteral(" WHERE rowid = ?1"), Source);
        const auto seek = [&copied](qint64 key) {
            copied.reset();
            copied.bindInteger(1, key);
            return copied.step();
        };
        // Where the entries of the rows it lacks would stand, in its order.
        std::vector<std::pair<IndexPlace, qint64>> lacked;
        for (const qint64 key : unlisted) {
            if (seek(key))
                lacked.emplace_back(IndexPlace(copied, count), key);
        }
        std::sort(lacked.begin(), lacked.end(),
                  [](const auto &a, const auto &b) { return a.first.standsBefore(b.first); });
        QHash<qint64, quint64> otherPrints;
        for (const qint64 key : otherValues) {
            if (seek(key))
                otherPrints.insert(key, IndexComparison::fingerprint(copied, 1, count));
        }
        const auto confirmed = [&](Entry &entry) {
            if (!entry.confirmed)
                entry.confirmed = seek(entry.key) &&
                                  IndexComparison::fingerprint(copied, 1, count) == entry.print;
            return *entry.confirmed;
        };
        SqliteStatement listed(from, IndexComparison::listing(table, index, columns), Source);
        std::optional<Entry> previous;
        qint64 waiting = 0; // listed otherwise, after a confirmed entry, where `waits`
        bool waits = false;
        auto next = lacked.begin(); // the first lacked entry not passed yet
        while (listed.step()) {
            Entry entry{IndexPlace(listed, count), listed.integer(0),
                        IndexComparison::fingerprint(listed, 1, count)};
            const bool inOrder = previous && previous->place.standsBefore(entry.place);
            if (!inOrder) {
                // Another index's entries before it, or the index's start:
                // what would stand before it is not told.
                next = std::lower_bound(lacked.begin(), lacked.end(), entry.place,
                                        [](const auto &lack, const IndexPlace &place) {
                                            return lack.first.standsBefore(place);
                                        });
            }
            const auto gap = next;
            while (next != lacked.end() && next->first.standsBefore(entry.place))
                ++next;
            if (inOrder && (gap != next || waits) && confirmed(entry)) {
                if (waits)
                    told.insert(waiting);
                if (gap != next && confirmed(*previous)) {
                    for (auto lack = gap; lack != next; ++lack)
                        told.insert(lack->second);
                }
            }
            waits = false;
            if (const auto other = otherPrints.constFind(entry.key); other != otherPrints.cend()) {
                if (*other == entry.print) {
                    agreeing.insert(entry.key);
                } else if (inOrder && confirmed(*previous)) {
                    waiting = entry.key;
                    waits = true;
                }
            }
            previous = std::move(entry);
        }
    } catch (const NumberedError &) {
        return {}; // it does not read whole
    }
    return told.subtract(agreeing);
}
