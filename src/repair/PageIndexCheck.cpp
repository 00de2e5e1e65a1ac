#include "repair/PageIndexCheck.h"

#include "engine/ColumnType.h"
#include "engine/FieldType.h"
#include "engine/SqliteStatement.h"
#include "repair/IndexComparison.h"
#include "repair/IndexPlace.h"

#include <QList>
#include <QSet>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace {

const QString Source = QStringLiteral("DBEngine.RepairDatabase");

using Kind = PageReader::Value::Kind;
using Entry = std::pair<qint64, quint64>; // a row's key and the fingerprint of its values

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

    // Whether the entry of `row`'s values (`count` columns from 1 on, its key
    // in 0) would stand within it.
    bool holds(const SqliteStatement &row, int count) const
    {
        const qint64 key = row.integer(0);
        return (!after || after->compare(row, 1, count, key) > 0) &&
               (!before || before->compare(row, 1, count, key) < 0);
    }
};

struct IndexRead
{
    std::vector<Entry> entries; // by key
    QList<Stretch> lost;        // where pages or entries do not read
    bool listsTwice = false;
    bool whole() const { return lost.isEmpty(); }
};

// How many entries the pages of an index hold, from its first page down: the
// most it can list. Its entries are held at once, sorted, and a list grown
// as they are read would take half as much again as they do.
qsizetype entriesHeld(PageReader &reader, quint32 firstPage)
{
    qsizetype held = 0;
    QList<quint32> toRead{firstPage};
    QSet<quint32> seen{firstPage};
    while (!toRead.isEmpty()) {
        const PageReader::Page page = reader.parse(toRead.takeLast());
        if (page.kind != PageReader::PageKind::IndexPage)
            continue;
        held += page.entries.size();
        for (const quint32 child : page.children) {
            if (child >= 1 && child <= reader.pageCount() && !seen.contains(child)) {
                seen.insert(child);
                toRead.append(child);
            }
        }
    }
    return held;
}

// The entries of an index of `columns` columns, from its first page down,
// and the stretches of its order on pages that do not read.
IndexRead readIndex(PageReader &reader, quint32 firstPage, qsizetype columns)
{
    IndexRead index;
    index.entries.reserve(size_t(entriesHeld(reader, firstPage)));
    QList<std::pair<quint32, Stretch>> toRead{{firstPage, {}}};
    QSet<quint32> seen{firstPage};
    while (!toRead.isEmpty()) {
        const quint32 number = toRead.last().first;
        const Stretch stretch = toRead.takeLast().second;
        const PageReader::Page page = reader.parse(number);
        if (page.kind != PageReader::PageKind::IndexPage || page.entries.isEmpty()) {
            index.lost.append(stretch);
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
            for (qsizetype c = 0; c < columns; ++c) {
                const PageReader::ValueView &v = (*entry)[size_t(c)];
                print = IndexComparison::withValue(print, IndexPlace::storedAs(v.kind), v.integer,
                                                   v.real, v.bytes);
            }
            index.entries.emplace_back(entry->back().integer, print);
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
                index.lost.append(between(e));
        }
        for (qsizetype i = 0; i < page.children.size(); ++i) {
            const quint32 child = page.children.at(i);
            // A page reached twice, or none, is a stretch that does not read.
            if (child < 1 || child > reader.pageCount() || seen.contains(child)) {
                index.lost.append(between(i));
                continue;
            }
            seen.insert(child);
            toRead.append({child, between(i)});
        }
    }
    std::sort(index.entries.begin(), index.entries.end());
    index.listsTwice = std::adjacent_find(index.entries.cbegin(), index.entries.cend(),
                                          [](const Entry &a, const Entry &b) {
                                              return a.first == b.first;
                                          }) != index.entries.cend();
    return index;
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

} // namespace

PageIndexCheck::Outcome PageIndexCheck::heldAgainst(PageReader &reader, sqlite3 *to,
                                                    const TableDef &table, const FoundTable &found)
{
    QSet<qint64> toCheck;
    // Of the indexes that read whole, the keys each lists that the copy lacks.
    QList<std::vector<qint64>> unlisted;
    for (const auto &[stored, firstPage] : found.indexes) {
        const std::optional<IndexDef> def = table.index(nameWithin(stored, table.name));
        if (!def || def->fields.isEmpty() ||
            std::any_of(def->fields.cbegin(), def->fields.cend(),
                        [&table](const QString &field) { return !table.hasField(field); }))
            continue;
        QStringList columns;
        for (const QString &field : def->fields)
            columns.append(ColumnType::quoted(field));
        const IndexRead index = readIndex(reader, firstPage, columns.size());
        if (index.listsTwice)
            continue;
        // A row it does not list is one it lists otherwise where its entry
        // would stand where the index reads; where its pages are damaged, in
        // an order this reading can tell.
        const bool placed = index.whole() || sortsAsStored(table, def->fields);
        // The copy in key order against the entries in key order.
        SqliteStatement copied(to,
                               QStringLiteral("SELECT rowid, ") + columns.join(QLatin1Char(',')) +
                                   QStringLiteral(" FROM ") + ColumnType::quoted(table.name) +
                                   QStringLiteral(" ORDER BY rowid"),
                               Source);
        std::vector<qint64> lacked;
        auto at = index.entries.cbegin();
        while (copied.step()) {
            const qint64 key = copied.integer(0);
            for (; at != index.entries.cend() && at->first < key; ++at)
                lacked.push_back(at->first);
            if (at == index.entries.cend() || at->first != key) {
                if (placed &&
                    std::none_of(index.lost.cbegin(), index.lost.cend(), [&](const Stretch &lost) {
                        return lost.holds(copied, int(columns.size()));
                    }))
                    toCheck.insert(key);
                continue;
            }
            if (at->second != IndexComparison::fingerprint(copied, 1, int(columns.size())))
                toCheck.insert(key);
            ++at;
        }
        for (; at != index.entries.cend(); ++at)
            lacked.push_back(at->first);
        if (index.whole())
            unlisted.append(std::move(lacked));
    }
    Outcome outcome;
    outcome.toCheck = toCheck.size();
    if (unlisted.size() >= 2) {
        std::vector<qint64> every = unlisted.takeFirst();
        for (const std::vector<qint64> &keys : std::as_const(unlisted)) {
            std::vector<qint64> both;
            std::set_intersection(every.cbegin(), every.cend(), keys.cbegin(), keys.cend(),
                                  std::back_inserter(both));
            every = std::move(both);
        }
        outcome.lost = qint64(every.size());
    }
    return outcome;
}
