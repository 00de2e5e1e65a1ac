#include "repair/IndexComparison.h"

#include "common/NumberedError.h"
#include "engine/ColumnType.h"
#include "engine/RawConnection.h"
#include "engine/SqliteStatement.h"

#include <QHashFunctions>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

const QString Source = QStringLiteral("DBEngine.RepairDatabase");

using Stored = SqliteStatement::Stored;

} // namespace

size_t IndexComparison::withValue(size_t seed, Stored kind, qint64 number, double real,
                                  QByteArrayView bytes)
{
    if (kind == Stored::Real) {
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
        return qHash(number, seed);
    case Stored::Text:
    case Stored::Blob:
        return qHash(bytes, seed);
    case Stored::Null:
        break;
    }
    return seed;
}

quint64 IndexComparison::fingerprint(const SqliteStatement &row, int first, int count)
{
    size_t seed = 0;
    for (int c = first; c < first + count; ++c) {
        const Stored kind = row.stored(c);
        seed = withValue(seed, kind, kind == Stored::Integer ? row.integer(c) : 0,
                         kind == Stored::Real ? row.real(c) : 0,
                         kind == Stored::Text   ? row.utf8(c)
                         : kind == Stored::Blob ? row.blob(c)
                                                : QByteArrayView());
    }
    return seed;
}

QString IndexComparison::listing(const QString &table, const QString &index,
                                 const std::optional<QStringList> &columns)
{
    QString sql = QStringLiteral("SELECT rowid");
    if (columns && !columns->isEmpty())
        sql += QLatin1Char(',') + columns->join(QLatin1Char(','));
    return sql + QStringLiteral(" FROM ") + ColumnType::quoted(table) +
           QStringLiteral(" INDEXED BY ") + ColumnType::quoted(index);
}

std::optional<QStringList> IndexComparison::columnsOf(sqlite3 *from, const QString &index)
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

namespace {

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
        SqliteStatement listed(from, IndexComparison::listing(table, index, listedColumns), Source);
        while (listed.step())
            entries.push_back({listed.integer(0), IndexComparison::fingerprint(listed, 1, count)});
    } catch (const NumberedError &) {
        return std::nullopt; // the index does not read whole
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry &a, const Entry &b) { return a.key < b.key; });
    IndexComparison::Agreement agreement;
    // An index that lists a key twice is damaged itself.
    agreement.listsTwice =
        std::adjacent_find(entries.cbegin(), entries.cend(), [](const Entry &a, const Entry &b) {
            return a.key == b.key;
        }) != entries.cend();
    agreement.damaged = agreement.listsTwice;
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
            ++agreement.notCopied;
        }
        if (at == entries.cend() || at->key != key) {
            agreement.unlisted.append(key);
            continue;
        }
        if (at->values != IndexComparison::fingerprint(copied, 1, count))
            agreement.otherValues.append(key);
        while (at != entries.cend() && at->key == key)
            ++at;
    }
    agreement.damaged = agreement.damaged || (complete && at != entries.cend());
    agreement.notCopied += entries.cend() - at;
    return agreement;
}

} // namespace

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
