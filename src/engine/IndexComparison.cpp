#include "engine/IndexComparison.h"

#include "common/NumberedError.h"
#include "engine/ColumnType.h"
#include "engine/SqliteStatement.h"

#include <algorithm>

namespace {

const QString Source = QStringLiteral("DBEngine.RepairDatabase");

// Whether two values read are the same value; an integer and a real of the
// same number are (SQLite stores a whole real as an integer).
bool sameValue(const SqliteStatement &a, int ca, const SqliteStatement &b, int cb)
{
    using Stored = SqliteStatement::Stored;
    const Stored x = a.stored(ca);
    const Stored y = b.stored(cb);
    const auto number = [](Stored kind) { return kind == Stored::Integer || kind == Stored::Real; };
    if (number(x) && number(y)) {
        if (x == Stored::Integer && y == Stored::Integer)
            return a.integer(ca) == b.integer(cb);
        return (x == Stored::Integer ? double(a.integer(ca)) : a.real(ca)) ==
               (y == Stored::Integer ? double(b.integer(cb)) : b.real(cb));
    }
    if (x != y)
        return false;
    switch (x) {
    case Stored::Text:
        return a.utf8(ca) == b.utf8(cb);
    case Stored::Blob:
        return a.blob(ca) == b.blob(cb);
    default:
        return true;
    }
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

} // namespace

std::optional<QList<qint64>> IndexComparison::keysOf(sqlite3 *from, const QString &table,
                                                     const QStringList &indexes)
{
    // Each index is read alone: one that fails adds nothing, and one that
    // reads may still have lost entries that another holds. Of a large
    // table, the keys are held once: an index after the first adds only the
    // keys the others lack.
    std::optional<QList<qint64>> keys;
    for (const QString &index : indexes) {
        try {
            SqliteStatement read(from,
                                 QStringLiteral("SELECT rowid FROM ") + ColumnType::quoted(table) +
                                     QStringLiteral(" INDEXED BY ") + ColumnType::quoted(index),
                                 Source);
            QList<qint64> found;
            while (read.step()) {
                const qint64 key = read.integer(0);
                if (!keys || !std::binary_search(keys->cbegin(), keys->cend(), key))
                    found.append(key);
            }
            std::sort(found.begin(), found.end());
            found.erase(std::unique(found.begin(), found.end()), found.end());
            if (!keys)
                keys = std::move(found);
            else
                mergeInto(*keys, found);
        } catch (const NumberedError &) {
            // A damaged index; the next one may read.
        }
    }
    return keys;
}

std::optional<IndexComparison::Agreement> IndexComparison::compare(sqlite3 *from, sqlite3 *to,
                                                                   const QString &table,
                                                                   const QString &index,
                                                                   bool complete)
{
    QStringList columns;
    {
        SqliteStatement info(from,
                             QStringLiteral("PRAGMA index_info(") + ColumnType::quoted(index) +
                                 QLatin1Char(')'),
                             Source);
        while (info.step()) {
            if (info.value(2).isNull())
                return std::nullopt; // an expression: nothing to compare with
            columns.append(ColumnType::quoted(info.value(2).toString()));
        }
    }
    const QString quoted = ColumnType::quoted(table);
    const QString values = columns.join(QLatin1Char(','));
    Agreement agreement;
    QList<qint64> listed;
    try {
        // Read from the index alone: it holds every column asked for.
        SqliteStatement entries(from,
                                QStringLiteral("SELECT rowid, ") + values +
                                    QStringLiteral(" FROM ") + quoted +
                                    QStringLiteral(" INDEXED BY ") + ColumnType::quoted(index),
                                Source);
        SqliteStatement copied(to,
                               QStringLiteral("SELECT ") + values + QStringLiteral(" FROM ") +
                                   quoted + QStringLiteral(" WHERE rowid = ?"),
                               Source);
        while (entries.step()) {
            const qint64 key = entries.integer(0);
            listed.append(key);
            copied.reset();
            copied.bindInteger(1, key);
            if (!copied.step()) {
                agreement.damaged = agreement.damaged || complete;
                continue;
            }
            for (int c = 0; c < columns.size(); ++c) {
                if (!sameValue(entries, c + 1, copied, c)) {
                    agreement.otherValues.append(key);
                    break;
                }
            }
        }
    } catch (const NumberedError &) {
        return std::nullopt; // the index does not read whole
    }
    std::sort(listed.begin(), listed.end());
    agreement.damaged =
        agreement.damaged || std::adjacent_find(listed.cbegin(), listed.cend()) != listed.cend();
    // Both in key order: the copy's rows the index lacks.
    SqliteStatement all(to, QStringLiteral("SELECT rowid FROM ") + quoted +
                                QStringLiteral(" ORDER BY rowid"),
                        Source);
    auto at = listed.cbegin();
    while (all.step()) {
        const qint64 key = all.integer(0);
        at = std::lower_bound(at, listed.cend(), key);
        if (at == listed.cend() || *at != key)
            agreement.unlisted.append(key);
    }
    return agreement;
}
