#include "repair/IndexEntries.h"

#include "common/NumberedError.h"
#include "engine/ColumnType.h"
#include "engine/SqliteStatement.h"

#include <QVarLengthArray>

#include <algorithm>
#include <bit>

namespace {

const QString Source = QStringLiteral("DBEngine.RepairDatabase");

// Rows held against every index at once whose sums disagree, at most: each
// is then looked up index by index. Past this (a whole index listing other
// values) each index is compared alone.
constexpr qsizetype MostDisagreeing = 1 << 16;
// Indexes one table can have held at once: a bit each.
constexpr qsizetype MostIndexes = ListedKeys::MostIndexes;

} // namespace

IndexEntries::IndexEntries(sqlite3 *from, const QString &table, const QStringList &indexes,
                           qint64 highestKey, const std::atomic<bool> *stop,
                           const QStringList &damaged)
    : m_table(table), m_stop(stop), m_listed(highestKey)
{
    for (const QString &index : indexes.first(std::min(indexes.size(), MostIndexes)))
        m_indexes.append({index, IndexComparison::columnsOf(from, index)});
    // The damaged ones last: an index read again from the start (read())
    // comes before them.
    for (const QString &index :
         damaged.first(std::clamp(MostIndexes - m_indexes.size(), qsizetype(0), damaged.size()))) {
        m_indexes.append({index});
        m_indexes.last().inPart = true;
        try {
            m_indexes.last().columns = IndexComparison::columnsOf(from, index);
        } catch (const NumberedError &) {
            // Not even its columns read: nothing of it is compared.
        }
    }
    for (int i = 0; i < m_indexes.size() && !stopped(); ++i)
        read(from, i);
}

IndexEntries::PartRead
IndexEntries::readInPart(sqlite3 *from, const Index &index,
                         const std::function<void(const SqliteStatement &)> &with,
                         bool placed) const
{
    PartRead read;
    const int count = index.columns ? int(index.columns->size()) : 0;
    // How far it reads in order: an entry out of order (a damaged page read
    // as another) ends what is known to read.
    const auto reach = [count](std::optional<IndexPlace> &far, bool &ended,
                               const SqliteStatement &entry, int direction) {
        ended = ended || (far && far->compare(entry, 1, count, entry.integer(0)) * direction <= 0);
        if (!ended)
            far.emplace(entry, count);
    };
    bool ended = !placed;
    const QString sql = IndexComparison::listing(m_table, index.name, index.columns);
    try {
        SqliteStatement listed(from, sql, Source);
        while (listed.step()) {
            with(listed);
            reach(read.upTo, ended, listed, 1);
        }
        read.whole = !ended;
        return read;
    } catch (const NumberedError &) {
    }
    // In the index's order backwards, which it gives without sorting.
    QStringList order = index.columns.value_or(QStringList());
    order.append(QStringLiteral("rowid"));
    try {
        SqliteStatement back(from,
                             sql + QStringLiteral(" ORDER BY ") +
                                 order.join(QStringLiteral(" DESC,")) + QStringLiteral(" DESC"),
                             Source);
        ended = !placed;
        while (!stopped() && back.step()) {
            with(back);
            reach(read.downTo, ended, back, -1);
        }
    } catch (const NumberedError &) {
    }
    return read;
}

bool IndexEntries::standsWhereRead(const Index &index, const SqliteStatement &row, int first,
                                   qint64 key)
{
    if (!index.partRead || !index.columns)
        return false;
    const PartRead &read = *index.partRead;
    const int count = int(index.columns->size());
    return read.whole || (read.upTo && read.upTo->compare(row, first, count, key) < 0) ||
           (read.downTo && read.downTo->compare(row, first, count, key) > 0);
}

quint16 IndexEntries::readingWhole() const
{
    quint16 every = 0;
    for (int i = 0; i < m_indexes.size(); ++i) {
        if (m_indexes.at(i).reads)
            every |= ListedKeys::bitOf(i);
    }
    return every;
}

void IndexEntries::read(sqlite3 *from, int i)
{
    Index &index = m_indexes[i];
    const int count = index.columns ? int(index.columns->size()) : 0;
    if (index.inPart) {
        if (!index.columns)
            return; // nothing of it is compared
        // What reads from both ends; an entry read from both is taken once.
        const bool placed = IndexPlace::sortsAsStored(from, index.name);
        const PartRead read = readInPart(
            from, index,
            [&](const SqliteStatement &entry) {
                const qint64 key = entry.integer(0);
                if (!(m_listed.held(key).listed & ListedKeys::bitOf(i)))
                    add(key, i, IndexComparison::fingerprint(entry, 1, count), 1);
            },
            placed);
        if (placed && !stopped())
            index.partRead = read;
        return;
    }
    const QString sql = IndexComparison::listing(m_table, index.name, index.columns);
    qint64 added = 0;
    try {
        SqliteStatement listed(from, sql, Source);
        while (listed.step()) {
            add(listed.integer(0), i, IndexComparison::fingerprint(listed, 1, count), 1);
            ++added;
        }
        index.reads = true;
        return;
    } catch (const NumberedError &) {
        // A damaged index: what it added is taken back, read again in the
        // same order up to where it failed.
    }
    if (stopped())
        return;
    index.keys = 0;
    index.listsTwice = false;
    // What of it reads is then compared, as of an index the check finds
    // damaged.
    index.inPart = true;
    try {
        SqliteStatement again(from, sql, Source);
        for (qint64 n = 0; n < added && again.step(); ++n)
            add(again.integer(0), i, IndexComparison::fingerprint(again, 1, count), -1);
        read(from, i);
        return;
    } catch (const NumberedError &) {
    }
    // It failed sooner the second time: the indexes before it are read anew.
    m_listed.clear();
    for (int before = 0; before <= i; ++before) {
        Index &earlier = m_indexes[before];
        if (earlier.reads) {
            earlier = {earlier.name, earlier.columns};
            read(from, before);
        } else if (earlier.inPart) {
            earlier.keys = 0;
            earlier.listsTwice = false;
            read(from, before);
        }
    }
}

void IndexEntries::add(qint64 key, int i, quint64 fingerprint, int sign)
{
    if (sign < 0) {
        m_listed.takeBack(key, i, fingerprint);
    } else if (m_listed.add(key, i, fingerprint)) {
        ++m_indexes[i].keys;
    } else {
        m_indexes[i].listsTwice = true;
    }
}

std::optional<QList<qint64>> IndexEntries::keys() const
{
    const quint16 every = readingWhole();
    const int reading = std::popcount(every);
    if (reading == 0)
        return std::nullopt;
    // A key one index alone lists, where two others or more read whole
    // without it and agree on every key with each other, is an entry of that
    // index damaged, not a row of the table.
    quint16 alone = 0; // the indexes whose keys listed alone are no rows
    if (reading >= 3) {
        alone = every;
        m_listed.forEachListed([every, &alone](quint16 all) {
            const quint16 listed = all & every;
            if (listed == every || listed == 0)
                return;
            for (int i = 0; alone != 0 && i < MostIndexes; ++i) {
                const quint16 others = every & quint16(~ListedKeys::bitOf(i));
                if ((alone & ListedKeys::bitOf(i)) && (listed & others) != 0 &&
                    (listed & others) != others)
                    alone &= quint16(~ListedKeys::bitOf(i));
            }
        });
    }
    return m_listed.keysListed([every, alone](quint16 all) {
        const quint16 listed = all & every;
        return listed != 0 && !((listed & (listed - 1)) == 0 && (listed & alone) != 0);
    });
}

bool IndexEntries::disputed(qint64 key) const
{
    const quint16 every = readingWhole();
    const quint16 listed = m_listed.held(key).listed & every;
    return std::popcount(every) >= 2 && std::popcount(listed) == 1;
}

QList<qint64> IndexEntries::listedByEvery() const
{
    const quint16 every = readingWhole();
    if (std::popcount(every) >= 2)
        return m_listed.keysListed([every](quint16 listed) { return (listed & every) == every; });
    // One index alone reads whole: a key it lists that what reads of a
    // damaged one lists too is listed by two, and none that reads whole
    // lacks it.
    quint16 inPart = 0;
    for (int i = 0; i < m_indexes.size(); ++i) {
        if (m_indexes.at(i).inPart)
            inPart |= ListedKeys::bitOf(i);
    }
    if (std::popcount(every) != 1 || inPart == 0)
        return {};
    return m_listed.keysListed([every, inPart](quint16 listed) {
        return (listed & every) != 0 && (listed & inPart) != 0;
    });
}

QHash<qint64, quint64> IndexEntries::entriesOf(sqlite3 *from, const Index &index,
                                               const QSet<qint64> &wanted) const
{
    QHash<qint64, quint64> prints;
    const int count = index.columns ? int(index.columns->size()) : 0;
    const auto take = [&](const SqliteStatement &listed) {
        const qint64 key = listed.integer(0);
        if (wanted.contains(key))
            prints.insert(key, IndexComparison::fingerprint(listed, 1, count));
    };
    if (index.inPart) {
        readInPart(from, index, take);
        return prints;
    }
    SqliteStatement listed(from, IndexComparison::listing(m_table, index.name, index.columns), Source);
    while (listed.step())
        take(listed);
    return prints;
}

QList<std::optional<IndexComparison::Agreement>> IndexEntries::compare(sqlite3 *from, sqlite3 *to,
                                                                       bool complete) const
{
    QList<std::optional<IndexComparison::Agreement>> agreements(m_indexes.size());
    // The copy's values of each index's columns, in a run of their own.
    QStringList columns;
    QList<int> firsts(m_indexes.size(), 0);
    QList<int> reading;
    for (int i = 0; i < m_indexes.size(); ++i) {
        const Index &index = m_indexes.at(i);
        if (!index.reads && !(index.inPart && index.keys > 0))
            continue; // it reads not at all
        reading.append(i);
        firsts[i] = int(columns.size()) + 1;
        if (index.columns) {
            columns.append(*index.columns);
            agreements[i].emplace();
        }
    }
    if (columns.isEmpty())
        return agreements;
    QList<qint64> listedCopied(m_indexes.size(), 0);
    // The rows whose sum disagrees, with each index's fingerprint of them.
    QHash<qint64, QVarLengthArray<quint64, MostIndexes>> disagreeing;
    QList<qint64> disagreeingKeys;
    SqliteStatement copied(to,
                           QStringLiteral("SELECT rowid,") + columns.join(QLatin1Char(',')) +
                               QStringLiteral(" FROM ") + ColumnType::quoted(m_table) +
                               QStringLiteral(" ORDER BY rowid"),
                           Source);
    QVarLengthArray<quint64, MostIndexes> prints(m_indexes.size());
    while (copied.step() && disagreeingKeys.size() <= MostDisagreeing) {
        const qint64 key = copied.integer(0);
        const ListedKeys::Held held = m_listed.held(key);
        quint64 expected = 0;
        for (const int i : std::as_const(reading)) {
            const Index &index = m_indexes.at(i);
            const int count = index.columns ? int(index.columns->size()) : 0;
            prints[i] = IndexComparison::fingerprint(copied, firsts.at(i), count);
            if (held.listed & ListedKeys::bitOf(i)) {
                expected += ListedKeys::mixed(i, prints.at(i));
                ++listedCopied[i];
            } else if (agreements.at(i) && !index.inPart) {
                // What a damaged index does not list, it may have lost.
                agreements[i]->unlisted.append(key);
            } else if (agreements.at(i) && standsWhereRead(index, copied, firsts.at(i), key)) {
                // Unless it would stand where the index reads.
                agreements[i]->lackedWhereRead.append(key);
            }
        }
        if (expected != held.digest) {
            disagreeingKeys.append(key);
            disagreeing.insert(key, prints);
        }
    }
    if (disagreeingKeys.size() > MostDisagreeing) {
        // Most rows disagree: each index alone, its entries in key order (a
        // damaged one does not read whole, and is left out).
        for (const int i : std::as_const(reading)) {
            if (!agreements.at(i))
                continue;
            agreements[i] =
                IndexComparison::compare(from, to, m_table, m_indexes.at(i).name, complete);
            if (agreements.at(i) && m_indexes.at(i).inPart) {
                agreements[i]->inPart = agreements[i]->damaged = true;
                agreements[i]->unlisted.clear();
            }
        }
        return agreements;
    }
    const QSet<qint64> wanted(disagreeingKeys.cbegin(), disagreeingKeys.cend());
    for (const int i : std::as_const(reading)) {
        const Index &index = m_indexes.at(i);
        if (!agreements.at(i))
            continue;
        IndexComparison::Agreement &agreement = *agreements[i];
        // An index that lists a key twice, or (where the copy holds every
        // row) rows the copy lacks, is damaged itself.
        agreement.listsTwice = index.listsTwice;
        agreement.inPart = index.inPart;
        agreement.notCopied = index.keys - listedCopied.at(i);
        agreement.damaged =
            index.listsTwice || index.inPart || (complete && agreement.notCopied > 0);
        if (wanted.isEmpty())
            continue;
        const QHash<qint64, quint64> listed = entriesOf(from, index, wanted);
        for (const qint64 key : std::as_const(disagreeingKeys)) {
            const auto entry = listed.constFind(key);
            if (entry != listed.cend() && *entry != disagreeing.value(key).at(i))
                agreement.otherValues.append(key);
        }
    }
    return agreements;
}
