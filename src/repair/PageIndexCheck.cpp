#include "repair/PageIndexCheck.h"

#include "engine/ColumnType.h"
#include "engine/FieldType.h"
#include "engine/RawConnection.h"
#include "engine/SqliteStatement.h"
#include "engine/WorkApart.h"
#include "repair/IndexComparison.h"
#include "repair/IndexPlace.h"
#include "repair/ListedKeys.h"

#include <QList>
#include <QSet>

#include <algorithm>
#include <array>
#include <bit>
#include <future>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace {

const QString Source = QStringLiteral("DBEngine.RepairDatabase");

using Kind = PageReader::Value::Kind;
// Indexes held against the copy in one pass: one bit of what is held of a
// key is left to mark the keys of the copy's rows.
constexpr int MostHeld = ListedKeys::MostIndexes - 1;
constexpr int CopiedBit = MostHeld;

// The index's name within its table: a file's index is stored as
// "<table>|<name>|<flags>".
QString nameWithin(const QString &stored, const QString &table)
{
    const QString prefix = table + QLatin1Char('|');
    if (!stored.startsWith(prefix, Qt::CaseInsensitive))
        return {};
    const QString rest = stored.mid(prefix.size());
    const qsizetype flags = rest.lastIndexOf(QLatin1Char('|'));
    return flags < 0 ? rest : rest.left(flags);
}

// A stretch of an index's order, between two entries read (none: from its
// start, or to its end).
struct Stretch
{
    std::optional<IndexPlace> after;
    std::optional<IndexPlace> before;

    // Whether the entry of `row`'s values (`count` columns from `first` on,
    // its key in 0) would stand within it.
    bool holds(const SqliteStatement &row, int first, int count) const
    {
        const qint64 key = row.integer(0);
        return (!after || after->compare(row, first, count, key) > 0) &&
               (!before || before->compare(row, first, count, key) < 0);
    }
};

// An index of the table as its own pages read.
struct IndexRead
{
    quint32 firstPage = 0;
    int first = 0;       // its first column in the row of the copy read
    int count = 0;       // its columns
    bool placed = false; // its columns sort as stored
    QList<Stretch> lost; // where pages or entries do not read
    bool listsTwice = false;
    bool whole() const { return lost.isEmpty(); }
};

// Reads the entries of an index of `columns` columns from its first page
// down, giving each to `take` as its row's key and the fingerprint of its
// values; returns the stretches of its order on pages that do not read.
template <typename Take>
QList<Stretch> readIndex(PageReader &reader, quint32 firstPage, int columns, Take &&take)
{
    QList<Stretch> lost;
    QList<std::pair<quint32, Stretch>> toRead{{firstPage, {}}};
    QSet<quint32> seen{firstPage};
    while (!toRead.isEmpty()) {
        const quint32 number = toRead.last().first;
        const Stretch stretch = toRead.takeLast().second;
        const PageReader::Page page = reader.parse(number);
        if (page.kind != PageReader::PageKind::IndexPage || page.entries.isEmpty()) {
            lost.append(stretch);
            continue;
        }
        // The entries that read: the index's values in its columns' order,
        // then their row's key. Each is taken as its key and the fingerprint
        // of its values, without a copy of them.
        QList<bool> reads;
        reads.reserve(page.entries.size());
        reader.readIndexEntries(number, page, [&](std::optional<PageReader::EntryValues> entry) {
            reads.append(entry && qsizetype(entry->size()) == columns + 1 &&
                         entry->back().kind == Kind::Integer);
            if (!reads.last())
                return;
            size_t print = 0;
            for (int c = 0; c < columns; ++c) {
                const PageReader::ValueView &v = (*entry)[size_t(c)];
                print = IndexComparison::withValue(print, IndexPlace::storedAs(v.kind), v.integer,
                                                   v.real, v.bytes);
            }
            take(entry->back().integer, quint64(print));
        });
        // The places of the entries that bound a stretch: on an interior
        // page, or one with an entry that does not read.
        const bool bounds = !page.children.isEmpty() || reads.contains(false);
        const QList<std::optional<PageReader::Row>> entries =
            bounds ? reader.indexEntries(number) : QList<std::optional<PageReader::Row>>();
        // The stretch from the entry read last before `i` to the first read
        // from `i` on: that of child `i`, or that an entry lost lay in.
        const auto between = [&](qsizetype i) {
            Stretch part = stretch;
            for (qsizetype e = i - 1; e >= 0; --e) {
                if (reads.at(e)) {
                    part.after = IndexPlace(*entries.at(e));
                    break;
                }
            }
            for (qsizetype e = i; e < reads.size(); ++e) {
                if (reads.at(e)) {
                    part.before = IndexPlace(*entries.at(e));
                    break;
                }
            }
            return part;
        };
        for (qsizetype e = 0; e < reads.size(); ++e) {
            if (!reads.at(e))
                lost.append(between(e));
        }
        for (qsizetype i = 0; i < page.children.size(); ++i) {
            const quint32 child = page.children.at(i);
            // A page reached twice, or none, is a stretch that does not read.
            if (child < 1 || child > reader.pageCount() || seen.contains(child)) {
                lost.append(between(i));
                continue;
            }
            seen.insert(child);
            toRead.append({child, between(i)});
        }
    }
    return lost;
}

// Reads the entries of `index` into `keys`, as index `i` of those held.
void readInto(PageReader &reader, IndexRead &index, int i, ListedKeys &keys)
{
    index.lost = readIndex(reader, index.firstPage, index.count, [&](qint64 key, quint64 print) {
        if (!keys.add(key, i, print))
            index.listsTwice = true;
    });
}

// Whether an index of these columns sorts its entries as stored: numbers,
// where texts sort without regard to case.
bool sortsAsStored(const TableDef &table, const QStringList &fields)
{
    return std::none_of(fields.cbegin(), fields.cend(), [&table](const QString &field) {
        const int type = table.field(field)->type;
        return type == FieldType::Text || type == FieldType::Memo;
    });
}

// What the copy of a table gives against some of its indexes (at most
// MostHeld), read from their pages into `keys`.
struct Held
{
    QSet<qint64> toCheck;
    // Whole indexes (that list no key twice), and the keys every one of them
    // lists that the copy lacks, in order.
    int whole = 0;
    QList<qint64> lacked;
};

// A row's fingerprints of the columns of each index, made once for indexes
// of the same columns.
class RowPrints
{
public:
    explicit RowPrints(std::span<const IndexRead> indexes) : m_indexes(indexes)
    {
        for (size_t i = 0; i < indexes.size(); ++i) {
            m_same[i] = i;
            for (size_t j = 0; j < i; ++j) {
                if (indexes[j].first == indexes[i].first) {
                    m_same[i] = j;
                    break;
                }
            }
        }
    }

    // The fingerprint index `i` makes of `row`'s values, mixed apart from
    // another index's; made anew for each row once `next()` is called.
    quint64 of(const SqliteStatement &row, size_t i)
    {
        const size_t same = m_same[i];
        if (!(m_printed & ListedKeys::bitOf(int(same)))) {
            m_prints[same] =
                IndexComparison::fingerprint(row, m_indexes[same].first, m_indexes[same].count);
            m_printed |= ListedKeys::bitOf(int(same));
        }
        return ListedKeys::mixed(int(i), m_prints[same]);
    }
    // The sum of every index's.
    quint64 sum(const SqliteStatement &row)
    {
        quint64 all = 0;
        for (size_t i = 0; i < m_indexes.size(); ++i)
            all += of(row, i);
        return all;
    }
    void next() { m_printed = 0; }

private:
    std::span<const IndexRead> m_indexes;
    std::array<size_t, MostHeld> m_same{};
    std::array<quint64, MostHeld> m_prints{};
    quint16 m_printed = 0;
};

Held heldAgainstIndexes(PageReader &reader, sqlite3 *to, const QString &table,
                        std::span<IndexRead> indexes, const QString &columns, ListedKeys &keys)
{
    // Each index read on a thread of its own, with a reader of its own,
    // while the copy is read here in key order: each row's fingerprints of
    // every index are taken from what the indexes list of its key, its key
    // marked as the copy's.
    std::vector<std::future<void>> apart;
    const int count = int(indexes.size());
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<PageReader> own = reader.indexReader();
        if (!own) {
            readInto(reader, indexes[size_t(i)], i, keys);
            continue;
        }
        apart.push_back(StartWorkApart(
            [own, indexes, i, &keys] { readInto(*own, indexes[size_t(i)], i, keys); }));
    }
    const QString sql = QStringLiteral("SELECT rowid,") + columns + QStringLiteral(" FROM ") +
                        ColumnType::quoted(table) + QStringLiteral(" ORDER BY rowid");
    RowPrints prints(indexes);
    {
        SqliteStatement copied(to, sql, Source);
        while (copied.step()) {
            prints.next();
            keys.takeFromDigest(copied.integer(0), prints.sum(copied), CopiedBit);
        }
    }
    for (std::future<void> &done : apart)
        done.get();
    // An index that lists a key twice tells nothing: what it added is taken
    // back.
    quint16 every = 0; // the indexes held against the copy
    quint16 whole = 0;
    for (int i = 0; i < count; ++i) {
        IndexRead &index = indexes[size_t(i)];
        if (index.listsTwice) {
            readIndex(reader, index.firstPage, index.count,
                      [&](qint64 key, quint64 print) { keys.takeBack(key, i, print); });
            continue;
        }
        every |= ListedKeys::bitOf(i);
        if (index.whole())
            whole |= ListedKeys::bitOf(i);
    }
    Held held;
    // Where every index lists every row of the copy, a row is listed with its
    // own values where nothing is left of its digest.
    const quint16 all = quint16(ListedKeys::bitOf(count) - 1);
    const quint16 copiedBit = ListedKeys::bitOf(CopiedBit);
    bool listedByAll = every == all;
    if (listedByAll) {
        keys.forEachHeld([&](qint64 key, const ListedKeys::Held &listed) {
            if (!(listed.listed & copiedBit))
                return;
            listedByAll = listedByAll && (listed.listed & all) == all;
            if (listed.digest != 0)
                held.toCheck.insert(key);
        });
    }
    if (!listedByAll) {
        held.toCheck.clear();
        // The copy in key order again, against each index that lists a key
        // once.
        SqliteStatement copied(to, sql, Source);
        while (copied.step()) {
            const qint64 key = copied.integer(0);
            const ListedKeys::Held listed = keys.held(key);
            prints.next();
            // What the indexes list of it, before the copy's fingerprints
            // were taken.
            const quint64 digest = listed.digest + prints.sum(copied);
            quint64 expected = 0;
            // A row an index does not list is one it lists otherwise where
            // its entry would stand where the index reads; where its pages
            // are damaged, in an order this reading can tell.
            bool unlisted = false;
            for (int i = 0; i < count; ++i) {
                const IndexRead &index = indexes[size_t(i)];
                if (!(every & ListedKeys::bitOf(i)))
                    continue;
                if (listed.listed & ListedKeys::bitOf(i)) {
                    expected += prints.of(copied, size_t(i));
                } else if (!unlisted && (index.whole() || index.placed)) {
                    unlisted = std::none_of(index.lost.cbegin(), index.lost.cend(),
                                            [&](const Stretch &lost) {
                                                return lost.holds(copied, index.first, index.count);
                                            });
                }
            }
            // Listed with other values, or lacked where listed, by one index
            // at least.
            if (unlisted || expected != digest)
                held.toCheck.insert(key);
        }
    }
    held.whole = std::popcount(whole);
    if (whole != 0) {
        const quint16 lacked = whole | copiedBit;
        held.lacked =
            keys.keysListed([whole, lacked](quint16 listed) { return (listed & lacked) == whole; });
    }
    return held;
}

} // namespace

PageIndexCheck::Outcome PageIndexCheck::heldAgainst(PageReader &reader, sqlite3 *to,
                                                    const TableDef &table, const FoundTable &found)
{
    // The indexes held, each with its columns in the copy's row read: where
    // two hold the same columns, read once.
    std::vector<IndexRead> indexes;
    QList<QStringList> columnsRead;
    for (const auto &[stored, firstPage] : found.indexes) {
        const std::optional<IndexDef> def = table.index(nameWithin(stored, table.name));
        if (!def || def->fields.isEmpty() ||
            std::any_of(def->fields.cbegin(), def->fields.cend(),
                        [&table](const QString &field) { return !table.hasField(field); }))
            continue;
        QStringList columns;
        for (const QString &field : def->fields)
            columns.append(ColumnType::quoted(field));
        IndexRead &index = indexes.emplace_back();
        index.firstPage = firstPage;
        index.count = int(columns.size());
        index.placed = sortsAsStored(table, def->fields);
        const qsizetype read = columnsRead.indexOf(columns);
        index.first = 1;
        for (qsizetype c = 0; c < (read < 0 ? columnsRead.size() : read); ++c)
            index.first += int(columnsRead.at(c).size());
        if (read < 0)
            columnsRead.append(columns);
    }
    if (indexes.empty())
        return {};
    QStringList columns;
    for (const QStringList &read : std::as_const(columnsRead))
        columns.append(read);
    const QVariant highest = RawConnection::scalar(
        to, QStringLiteral("SELECT max(rowid) FROM ") + ColumnType::quoted(table.name), Source);
    ListedKeys keys(highest.isNull() ? -1 : highest.toLongLong());
    QSet<qint64> toCheck;
    // Of the indexes that read whole, how many, and the keys each lists that
    // the copy lacks.
    int whole = 0;
    std::optional<QList<qint64>> lacked;
    for (size_t from = 0; from < indexes.size(); from += MostHeld) {
        const std::span<IndexRead> some =
            std::span(indexes).subspan(from, std::min(indexes.size() - from, size_t(MostHeld)));
        keys.clear();
        Held held =
            heldAgainstIndexes(reader, to, table.name, some, columns.join(QLatin1Char(',')), keys);
        toCheck.unite(held.toCheck);
        if (held.whole == 0)
            continue;
        whole += held.whole;
        if (!lacked) {
            lacked = std::move(held.lacked);
            continue;
        }
        QList<qint64> both;
        std::set_intersection(lacked->cbegin(), lacked->cend(), held.lacked.cbegin(),
                              held.lacked.cend(), std::back_inserter(both));
        lacked = std::move(both);
    }
    Outcome outcome;
    outcome.toCheck = std::move(toCheck);
    if (whole >= 2)
        outcome.lost = qint64(lacked->size());
    return outcome;
}
