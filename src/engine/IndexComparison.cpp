#include "engine/IndexComparison.h"

#include "common/NumberedError.h"
#include "engine/ColumnType.h"
#include "engine/RawConnection.h"
#include "engine/SqliteStatement.h"

#include <QBitArray>
#include <QHash>
#include <QHashFunctions>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

const QString Source = QStringLiteral("DBEngine.RepairDatabase");

// A fingerprint of a row's values in `count` columns from `first` on. Equal
// values give equal fingerprints, an integer and a real of the same number
// among them (SQLite stores a whole real as an integer); rows with other
// values give the same one by chance once in 2^64.
quint64 fingerprint(const SqliteStatement &row, int first, int count)
{
    using Stored = SqliteStatement::Stored;
    size_t seed = 0;
    for (int c = first; c < first + count; ++c) {
        Stored kind = row.stored(c);
        qint64 number = 0;
        if (kind == Stored::Integer) {
            number = row.integer(c);
        } else if (kind == Stored::Real) {
            const double real = row.real(c);
            // As a whole number where it is one.
            if (real >= -0x1p63 && real < 0x1p63 && real == std::trunc(real)) {
                kind = Stored::Integer;
                number = qint64(real);
            } else {
                std::memcpy(&number, &real, sizeof number);
            }
        }
        seed = qHashMulti(seed, int(kind));
        switch (kind) {
        case Stored::Integer:
        case Stored::Real:
            seed = qHash(number, seed);
            break;
        case Stored::Text:
            seed = qHash(row.utf8(c), seed);
            break;
        case Stored::Blob:
            seed = qHash(row.blob(c), seed);
            break;
        case Stored::Null:
            break;
        }
    }
    return seed;
}

// Adds the keys of `more` (in order, none of them in `keys`) to `keys`, in
// order, without a second copy of `keys`.
void mergeInto(QList<qint64> &keys, const QList<qint64> &more)
{
    if (more.isEmpty())
        return;
    qsizetype from = keys.size();
    keys.resize(keys.size() + more.size());
    qsizetype to = keys.size();
    for (qsizetype m = more.size(); m > 0;) {
        if (from > 0 && keys.at(from - 1) > more.at(m - 1))
            keys[--to] = keys.at(--from);
        else
            keys[--to] = more.at(--m);
    }
}

// The columns an index holds; none where it holds an expression.
std::optional<QStringList> columnsOf(sqlite3 *from, const QString &index)
{
    QStringList columns;
    SqliteStatement info(
        from, QStringLiteral("PRAGMA index_info(") + ColumnType::quoted(index) + QLatin1Char(')'),
        Source);
    while (info.step()) {
        if (info.value(2).isNull())
            return std::nullopt; // an expression: nothing to compare with
        columns.append(ColumnType::quoted(info.value(2).toString()));
    }
    return columns;
}

// The copy in `to` against the index of `from`: the index's entries of
// `listedColumns` (its own) held against the copy's values of `heldColumns`.
std::optional<IndexComparison::Agreement> heldAgainst(sqlite3 *from, sqlite3 *to,
                                                      const QString &table, const QString &index,
                                                      const QStringList &listedColumns,
                                                      const QStringList &heldColumns, bool complete)
{
    const QString quoted = ColumnType::quoted(table);
    const QString values = listedColumns.join(QLatin1Char(','));
    const int count = int(listedColumns.size());
    // The index's entries are read in its own order, then held against the
    // copy in key order: one pass over each, where a look-up of each entry
    // in the copy costs a seek.
    struct Entry
    {
        qint64 key;
        quint64 values;
    };
    std::vector<Entry> entries;
    // Room for an entry of each row copied and a few more (rows the copy
    // lacks): made once, where a vector grown by doubling holds for a while
    // three times what it needs.
    const auto copiedRows =
        size_t(RawConnection::scalar(to, QStringLiteral("SELECT count(*) FROM ") + quoted, Source)
                   .toLongLong());
    entries.reserve(copiedRows + copiedRows / 32 + 1024);
    try {
        // Read from the index alone: it holds every column asked for.
        SqliteStatement listed(from,
                               QStringLiteral("SELECT rowid, ") + values +
                                   QStringLiteral(" FROM ") + quoted +
                                   QStringLiteral(" INDEXED BY ") + ColumnType::quoted(index),
                               Source);
        while (listed.step())
            entries.push_back({listed.integer(0), fingerprint(listed, 1, count)});
    } catch (const NumberedError &) {
        return std::nullopt; // the index does not read whole
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry &a, const Entry &b) { return a.key < b.key; });
    IndexComparison::Agreement agreement;
    // An index that lists a key twice is damaged itself.
    agreement.damaged =
        std::adjacent_find(entries.cbegin(), entries.cend(), [](const Entry &a, const Entry &b) {
            return a.key == b.key;
        }) != entries.cend();
    SqliteStatement copied(to,
                           QStringLiteral("SELECT rowid, ") + heldColumns.join(QLatin1Char(',')) +
                               QStringLiteral(" FROM ") + quoted +
                               QStringLiteral(" ORDER BY rowid"),
                           Source);
    auto at = entries.cbegin();
    while (copied.step()) {
        const qint64 key = copied.integer(0);
        for (; at != entries.cend() && at->key < key; ++at) {
            // An entry of a row the copy lacks, where it holds every row.
            agreement.damaged = agreement.damaged || complete;
        }
        if (at == entries.cend() || at->key != key) {
            agreement.unlisted.append(key);
            continue;
        }
        if (at->values != fingerprint(copied, 1, count))
            agreement.otherValues.append(key);
        while (at != entries.cend() && at->key == key)
            ++at;
    }
    agreement.damaged = agreement.damaged || (complete && at != entries.cend());
    return agreement;
}

} // namespace

std::optional<QList<qint64>> IndexComparison::keysOf(sqlite3 *from, const QString &table,
                                                     const QStringList &indexes)
{
    // Each index is read alone: one that fails adds nothing, and one that
    // reads may still have lost entries that another holds. Of a large
    // table, the keys are held once: an index after the first adds only the
    // keys the others lack.
    std::optional<QList<qint64>> keys;
    // The keys not every index read so far lists, each with those that do
    // (one bit an index, in the order read).
    QHash<qint64, quint32> disputed;
    int whole = 0;     // the indexes read
    quint32 every = 0; // their bits
    for (const QString &index : indexes) {
        try {
            SqliteStatement read(from,
                                 QStringLiteral("SELECT rowid FROM ") + ColumnType::quoted(table) +
                                     QStringLiteral(" INDEXED BY ") + ColumnType::quoted(index),
                                 Source);
            QList<qint64> found;
            QBitArray listed(keys ? keys->size() : 0);
            while (read.step()) {
                const qint64 key = read.integer(0);
                const auto at = keys ? std::lower_bound(keys->cbegin(), keys->cend(), key)
                                     : QList<qint64>::const_iterator();
                if (keys && at != keys->cend() && *at == key)
                    listed.setBit(at - keys->cbegin());
                else
                    found.append(key);
            }
            std::sort(found.begin(), found.end());
            found.erase(std::unique(found.begin(), found.end()), found.end());
            const quint32 bit = whole < 32 ? 1U << whole : 0;
            if (keys) {
                for (qsizetype k = 0; k < keys->size(); ++k) {
                    const qint64 key = keys->at(k);
                    if (!listed.testBit(k))
                        disputed.insert(key, disputed.value(key, every));
                    else if (disputed.contains(key))
                        disputed[key] |= bit;
                }
                for (const qint64 key : std::as_const(found))
                    disputed.insert(key, bit);
            }
            ++whole;
            every |= bit;
            if (!keys)
                keys = std::move(found);
            else
                mergeInto(*keys, found);
        } catch (const NumberedError &) {
            // A damaged index; the next one may read.
        }
    }
    // A key one index alone lists, where two others or more read whole
    // without it and agree on every key with each other, is an entry of
    // that index damaged, not a row of the table.
    if (!keys || disputed.isEmpty() || whole < 3 || whole > 32)
        return keys;
    QSet<qint64> alone;
    for (int i = 0; i < whole; ++i) {
        const quint32 bit = 1U << i;
        const quint32 others = every & ~bit;
        const bool agree =
            std::all_of(disputed.cbegin(), disputed.cend(), [others](quint32 listedBy) {
                return (listedBy & others) == 0 || (listedBy & others) == others;
            });
        if (!agree)
            continue;
        for (auto key = disputed.cbegin(); key != disputed.cend(); ++key) {
            if (key.value() == bit)
                alone.insert(key.key());
        }
    }
    keys->removeIf([&alone](qint64 key) { return alone.contains(key); });
    return keys;
}

std::optional<IndexComparison::Agreement> IndexComparison::compare(sqlite3 *from, sqlite3 *to,
                                                                   const QString &table,
                                                                   const QString &index,
                                                                   bool complete)
{
    const std::optional<QStringList> columns = columnsOf(from, index);
    if (!columns)
        return std::nullopt;
    return heldAgainst(from, to, table, index, *columns, *columns, complete);
}

bool IndexComparison::holdsAnothersEntries(sqlite3 *from, sqlite3 *to, const QString &table,
                                           const QString &index, const QStringList &others,
                                           const Agreement &own, bool complete)
{
    if (own.otherValues.isEmpty())
        return false;
    const std::optional<QStringList> listed = columnsOf(from, index);
    if (!listed)
        return false;
    QList<QStringList> tried{*listed}; // each set of columns once
    for (const QString &other : others) {
        const std::optional<QStringList> held = columnsOf(from, other);
        if (!held || held->size() != listed->size() || tried.contains(*held))
            continue;
        tried.append(*held);
        const std::optional<Agreement> against =
            heldAgainst(from, to, table, index, *listed, *held, complete);
        // Every row it lists with values other than the row's own, it lists
        // with the values the other's columns hold (both lists in key order).
        if (against &&
            std::none_of(own.otherValues.cbegin(), own.otherValues.cend(), [&against](qint64 key) {
                return std::binary_search(against->otherValues.cbegin(),
                                          against->otherValues.cend(), key);
            }))
            return true;
    }
    return false;
}
