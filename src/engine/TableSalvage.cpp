#include "engine/TableSalvage.h"

#include "common/NumberedError.h"
#include "engine/ColumnType.h"
#include "engine/RawConnection.h"
#include "engine/SqliteStatement.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

const QString Source = QStringLiteral("DBEngine.RepairDatabase");

constexpr qint64 LowestKey = std::numeric_limits<qint64>::min();
constexpr qint64 HighestKey = std::numeric_limits<qint64>::max();
// Without an index, at most this many reads per table look for where rows
// read again; past that the rest of a failing stretch is given up (its rows
// are still taken from the pages).
constexpr int MostLooks = 1 << 16;

} // namespace

TableSalvage::TableSalvage(sqlite3 *from, sqlite3 *to, const QString &table)
    : m_from(from), m_to(to), m_table(table)
{
    const QString name = ColumnType::quoted(table);
    m_read =
        RawConnection::prepare(from,
                               QStringLiteral("SELECT rowid, * FROM ") + name +
                                   QStringLiteral(" WHERE rowid BETWEEN ?1 AND ?2 ORDER BY rowid"),
                               Source);
    m_columns = sqlite3_column_count(m_read) - 1;
    // Each row keeps its key: a table without a key column of its own (the
    // key is then SQLite's alone) would otherwise number its rows afresh, and
    // rows added later from its pages under their own keys would meet rows
    // that took those keys.
    QStringList columns{QStringLiteral("rowid")};
    for (int c = 1; c <= m_columns; ++c)
        columns.append(ColumnType::quoted(QString::fromUtf8(sqlite3_column_name(m_read, c))));
    const QStringList marks(columns.size(), QStringLiteral("?"));
    try {
        m_write = RawConnection::prepare(to,
                                         QStringLiteral("INSERT INTO ") + name +
                                             QLatin1String(" (") + columns.join(QLatin1Char(',')) +
                                             QStringLiteral(") VALUES (") +
                                             marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                                         Source);
    } catch (...) {
        sqlite3_finalize(m_read);
        throw;
    }
}

TableSalvage::~TableSalvage()
{
    sqlite3_finalize(m_read);
    sqlite3_finalize(m_write);
}

TableSalvage::Scan TableSalvage::scan(const Stretch &stretch)
{
    Scan result;
    sqlite3_reset(m_read);
    sqlite3_bind_int64(m_read, 1, stretch.first);
    sqlite3_bind_int64(m_read, 2, stretch.last);
    for (;;) {
        const int rc = sqlite3_step(m_read);
        if (rc != SQLITE_ROW) {
            result.complete = rc == SQLITE_DONE;
            sqlite3_reset(m_read);
            return result;
        }
        for (int c = 0; c <= m_columns; ++c)
            sqlite3_bind_value(m_write, c + 1, sqlite3_column_value(m_read, c));
        const int written = sqlite3_step(m_write);
        sqlite3_reset(m_write);
        if (written != SQLITE_DONE) {
            sqlite3_reset(m_read);
            throwSqliteError(m_to, written, Source);
        }
        result.lastCopied = sqlite3_column_int64(m_read, 0);
        m_copied.append(*result.lastCopied);
    }
}

std::optional<QList<qint64>> TableSalvage::keysFromIndexes() const
{
    QStringList indexes;
    {
        SqliteStatement list(m_from,
                             QStringLiteral("PRAGMA index_list(") + ColumnType::quoted(m_table) +
                                 QLatin1Char(')'),
                             Source);
        while (list.step()) {
            if (list.value(4).toInt() == 0) // a partial index holds only some rows
                indexes.append(list.value(1).toString());
        }
    }
    // Each index is read alone: one that fails adds nothing, and one that
    // reads may still have lost entries that another holds.
    std::optional<QList<qint64>> keys;
    for (const QString &index : std::as_const(indexes)) {
        try {
            SqliteStatement read(m_from,
                                 QStringLiteral("SELECT rowid FROM ") +
                                     ColumnType::quoted(m_table) + QStringLiteral(" INDEXED BY ") +
                                     ColumnType::quoted(index),
                                 Source);
            QList<qint64> found;
            while (read.step())
                found.append(read.value(0).toLongLong());
            if (!keys)
                keys.emplace();
            keys->append(found);
        } catch (const NumberedError &) {
            // A damaged index; the next one may read.
        }
    }
    if (keys) {
        std::sort(keys->begin(), keys->end());
        keys->erase(std::unique(keys->begin(), keys->end()), keys->end());
    }
    return keys;
}

bool TableSalvage::passesIntegrityCheck()
{
    if (!m_sound) {
        try {
            m_sound = RawConnection::scalar(m_from,
                                            QStringLiteral("PRAGMA integrity_check(") +
                                                ColumnType::quoted(m_table) + QLatin1Char(')'),
                                            Source)
                          .toString() == QLatin1String("ok");
        } catch (const NumberedError &) {
            m_sound = false;
        }
    }
    return *m_sound;
}

qint64 TableSalvage::countLost(const std::optional<QList<qint64>> &known)
{
    std::sort(m_copied.begin(), m_copied.end());
    m_highestKnown = m_copied.isEmpty() ? 0 : m_copied.last();
    if (!known)
        return passesIntegrityCheck() ? 0 : -1;
    if (!known->isEmpty())
        m_highestKnown = std::max(m_highestKnown, known->last());
    qint64 lost = 0;
    auto copied = m_copied.cbegin();
    for (const qint64 key : *known) {
        copied = std::lower_bound(copied, m_copied.cend(), key);
        if (copied == m_copied.cend() || *copied != key)
            ++lost;
    }
    return lost;
}

qint64 TableSalvage::highestKey() const
{
    const QList<std::pair<QString, QVariantList>> queries = {
        {QStringLiteral("SELECT max(rowid) FROM ") + ColumnType::quoted(m_table), {}},
        // An autonumber table never held a key above its sequence.
        {QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {m_table}}};
    for (const auto &[sql, params] : queries) {
        try {
            const QVariant key = RawConnection::scalar(m_from, sql, Source, params);
            if (key.isValid() && !key.isNull())
                return key.toLongLong();
        } catch (const NumberedError &) {
        }
    }
    return HighestKey;
}

LostRows TableSalvage::copy(const FromPages &fromPages)
{
    LostRows lost{m_table, 0};
    std::vector<Stretch> todo{{LowestKey, HighestKey}};
    bool narrowing = false; // a read has failed: keys are known from here on
    std::optional<QList<qint64>> known;
    int looks = 0;
    while (!todo.empty()) {
        Stretch stretch = todo.back();
        todo.pop_back();
        const Scan scanned = scan(stretch);
        if (scanned.complete || (scanned.lastCopied && *scanned.lastCopied >= stretch.last))
            continue;
        // The rows from `first` on could not all be read.
        stretch.first = scanned.lastCopied ? *scanned.lastCopied + 1 : stretch.first;
        if (!narrowing) {
            narrowing = true;
            known = keysFromIndexes();
            if (!known)
                stretch.last = std::min(stretch.last, highestKey());
            if (stretch.first > stretch.last)
                continue;
        }
        if (known) {
            const auto begin = std::lower_bound(known->cbegin(), known->cend(), stretch.first);
            const auto end = std::upper_bound(begin, known->cend(), stretch.last);
            const qsizetype count = end - begin;
            if (count == 0)
                continue; // no row is known to be there
            if (count == 1) {
                const qint64 key = *begin;
                if (stretch.first == key && stretch.last == key)
                    continue; // the row itself cannot be read
                // The one row on its own, and what lies around it.
                if (key < stretch.last)
                    todo.push_back({key + 1, stretch.last});
                todo.push_back({key, key});
                if (stretch.first < key)
                    todo.push_back({stretch.first, key - 1});
                continue;
            }
            const qint64 split = *(begin + (count - 1) / 2);
            todo.push_back({split + 1, stretch.last});
            todo.push_back({stretch.first, split});
            continue;
        }
        // No key is known. Keys lie close together, so rows are looked for
        // 1, 2, 4 ... keys past the failure, and last at the stretch's end,
        // each look reading on to that end: a damaged page is passed in a few
        // reads, where halving the whole range of keys took a million. The
        // keys passed over before the look that reads are a stretch of their
        // own, as is the rest after a look that reads some rows and fails.
        // Where no look reads, the stretch is given up (its leaves that still
        // read are copied from the pages).
        const quint64 width = quint64(stretch.last) - quint64(stretch.first);
        quint64 distance = 1;
        qint64 failed = stretch.first;
        while (failed < stretch.last && ++looks <= MostLooks) {
            const qint64 at = qint64(quint64(stretch.first) + std::min(distance, width));
            const Scan looked = scan({at, stretch.last});
            if (looked.complete || looked.lastCopied) {
                if (!looked.complete && *looked.lastCopied < stretch.last)
                    todo.push_back({*looked.lastCopied + 1, stretch.last});
                if (failed + 1 < at)
                    todo.push_back({failed + 1, at - 1});
                break;
            }
            failed = at;
            distance = distance > width / 2 ? width : distance * 2;
        }
    }
    if (!narrowing)
        known = keysFromIndexes();
    lost.rows = countLost(known);
    if (lost.rows != 0 && fromPages) {
        m_copied.append(fromPages(m_copied));
        lost.rows = countLost(known);
    }
    return lost;
}
