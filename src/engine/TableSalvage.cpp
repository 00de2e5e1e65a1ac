#include "engine/TableSalvage.h"

#include "common/NumberedError.h"
#include "engine/ColumnType.h"
#include "engine/PageReader.h"
#include "engine/RawConnection.h"
#include "engine/SqliteStatement.h"

#include <QRegularExpression>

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

} // namespace

TableSalvage::TableSalvage(sqlite3 *from, sqlite3 *to, const QString &table, PageReader *pages)
    : m_from(from), m_to(to), m_table(table), m_pages(pages)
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
        const qint64 key = sqlite3_column_int64(m_read, 0);
        result.lastRead = key;
        if (m_damaged.contains(key))
            continue;
        for (int c = 0; c <= m_columns; ++c)
            sqlite3_bind_value(m_write, c + 1, sqlite3_column_value(m_read, c));
        const int written = sqlite3_step(m_write);
        sqlite3_reset(m_write);
        if (written != SQLITE_DONE) {
            sqlite3_reset(m_read);
            throwSqliteError(m_to, written, Source);
        }
        m_copied.append(key);
    }
}

const QStringList &TableSalvage::indexes() const
{
    if (!m_indexes) {
        QStringList indexes;
        SqliteStatement list(m_from,
                             QStringLiteral("PRAGMA index_list(") + ColumnType::quoted(m_table) +
                                 QLatin1Char(')'),
                             Source);
        while (list.step()) {
            if (list.value(4).toInt() == 0) // a partial index holds only some rows
                indexes.append(list.value(1).toString());
        }
        m_indexes = indexes;
    }
    return *m_indexes;
}

std::optional<QList<qint64>> TableSalvage::keysFromIndexes() const
{
    // Each index is read alone: one that fails adds nothing, and one that
    // reads may still have lost entries that another holds.
    std::optional<QList<qint64>> keys;
    for (const QString &index : indexes()) {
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

const QStringList &TableSalvage::check()
{
    if (!m_check) {
        QStringList messages;
        try {
            SqliteStatement quick(m_from,
                                  QStringLiteral("PRAGMA quick_check(") +
                                      ColumnType::quoted(m_table) + QLatin1Char(')'),
                                  Source);
            // The first message of a damaged file begins with a line that names
            // the database.
            while (quick.step()) {
                for (const QString &line : quick.value(0).toString().split(QLatin1Char('\n'))) {
                    if (!line.startsWith(QLatin1String("*** in database ")))
                        messages.append(line);
                }
            }
        } catch (const NumberedError &) {
            messages.clear(); // too damaged even to be checked
        }
        m_check = messages;
    }
    return *m_check;
}

bool TableSalvage::passesIntegrityCheck()
{
    return check() == QStringList{QStringLiteral("ok")};
}

void TableSalvage::findDamagedRows()
{
    // A message on a cell names its page and the cell's place on it, as
    // "On tree page 7 cell 3: ..." (or "Tree 2 page 7 cell 3: ..."). A key
    // out of order is not the row's own damage: the row under a key that two
    // cells hold may be whole.
    static const QRegularExpression onCell(
        QStringLiteral("^(?:On tree page|Tree \\d+ page) (\\d+) cell (\\d+): (?!Rowid )"));
    m_ownIndexes = passesIntegrityCheck();
    if (m_ownIndexes || check().isEmpty())
        return;
    bool rowsAlone = true;
    for (const QString &message : check()) {
        const QRegularExpressionMatch cell = onCell.match(message);
        const quint32 page = cell.hasMatch() ? cell.captured(1).toUInt() : 0;
        if (!m_pages || page == 0 || m_pages->parse(page).kind != PageReader::PageKind::TableLeaf) {
            rowsAlone = false;
            continue;
        }
        // A cell whose key does not read, SQLite cannot read either.
        const std::optional<qint64> key = m_pages->leafKeys(page).value(cell.captured(2).toInt());
        if (key)
            m_damaged.insert(*key);
        else
            rowsAlone = false;
    }
    m_ownIndexes = rowsAlone;
}

std::optional<QList<qint64>> TableSalvage::disagreeingRows(const QString &index) const
{
    QStringList columns;
    {
        SqliteStatement info(m_from,
                             QStringLiteral("PRAGMA index_info(") + ColumnType::quoted(index) +
                                 QLatin1Char(')'),
                             Source);
        while (info.step()) {
            if (info.value(2).isNull())
                return std::nullopt; // an expression: nothing to compare with
            columns.append(ColumnType::quoted(info.value(2).toString()));
        }
    }
    const QString table = ColumnType::quoted(m_table);
    const QString values = columns.join(QLatin1Char(','));
    QList<qint64> disagreeing;
    try {
        // Read from the index alone: it holds every column asked for.
        SqliteStatement listed(m_from,
                               QStringLiteral("SELECT rowid, ") + values +
                                   QStringLiteral(" FROM ") + table +
                                   QStringLiteral(" INDEXED BY ") + ColumnType::quoted(index),
                               Source);
        SqliteStatement copied(m_to,
                               QStringLiteral("SELECT ") + values + QStringLiteral(" FROM ") +
                                   table + QStringLiteral(" WHERE rowid = ?"),
                               Source);
        while (listed.step()) {
            const qint64 key = listed.integer(0);
            copied.reset();
            copied.bindInteger(1, key);
            if (!copied.step())
                continue;
            for (int c = 0; c < columns.size(); ++c) {
                if (!sameValue(listed, c + 1, copied, c)) {
                    disagreeing.append(key);
                    break;
                }
            }
        }
    } catch (const NumberedError &) {
        return std::nullopt; // the index does not read whole
    }
    return disagreeing;
}

void TableSalvage::remove(const QList<qint64> &keys)
{
    if (keys.isEmpty())
        return;
    SqliteStatement drop(m_to,
                         QStringLiteral("DELETE FROM ") + ColumnType::quoted(m_table) +
                             QStringLiteral(" WHERE rowid = ?"),
                         Source);
    for (const qint64 key : keys) {
        drop.reset();
        drop.bindInteger(1, key);
        drop.step();
    }
    const QSet<qint64> removed(keys.cbegin(), keys.cend());
    m_copied.removeIf([&removed](qint64 key) { return removed.contains(key); });
}

void TableSalvage::keepOwnRows(const std::optional<QList<qint64>> &known)
{
    // With no row copied there is nothing to take out, nor values to compare.
    if (!m_ownIndexes || !known || m_copied.isEmpty())
        return;
    QList<qint64> foreign;
    for (const qint64 key : std::as_const(m_copied)) {
        if (!std::binary_search(known->cbegin(), known->cend(), key))
            foreign.append(key);
    }
    for (const QString &index : indexes()) {
        if (const std::optional<QList<qint64>> rows = disagreeingRows(index))
            foreign.append(*rows);
    }
    remove(foreign);
}

qint64 TableSalvage::countLost(const std::optional<QList<qint64>> &known)
{
    std::sort(m_copied.begin(), m_copied.end());
    m_highestKnown = m_copied.isEmpty() ? 0 : m_copied.last();
    if (!known)
        return passesIntegrityCheck() && !m_shared && m_damaged.isEmpty() ? 0 : -1;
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

bool TableSalvage::sharesFirstPage() const
{
    try {
        return RawConnection::scalar(m_from,
                                     QStringLiteral("SELECT count(*) FROM sqlite_master WHERE "
                                                    "rootpage = (SELECT rootpage FROM "
                                                    "sqlite_master WHERE type = 'table' AND name "
                                                    "= ?)"),
                                     Source, {m_table})
                   .toLongLong() > 1;
    } catch (const NumberedError &) {
        return false;
    }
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
    findDamagedRows();
    // A tree another definition names too is read from the pages alone,
    // where its rows are told apart, and kept as far as the indexes agree.
    m_shared = m_shared || sharesFirstPage();
    std::vector<Stretch> todo;
    if (!m_shared)
        todo.push_back({LowestKey, HighestKey});
    bool narrowing = false; // a read has failed: keys are known from here on
    std::optional<QList<qint64>> known;
    int looks = 0;
    while (!todo.empty()) {
        Stretch stretch = todo.back();
        todo.pop_back();
        const Scan scanned = scan(stretch);
        if (scanned.complete || (scanned.lastRead && *scanned.lastRead >= stretch.last))
            continue;
        // The rows from `first` on could not all be read.
        stretch.first = scanned.lastRead ? *scanned.lastRead + 1 : stretch.first;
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
            if (looked.complete || looked.lastRead) {
                if (!looked.complete && *looked.lastRead < stretch.last)
                    todo.push_back({*looked.lastRead + 1, stretch.last});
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
    keepOwnRows(known);
    lost.rows = countLost(known);
    if (lost.rows != 0 && fromPages) {
        const QList<qint64> added =
            fromPages(m_copied + QList<qint64>(m_damaged.cbegin(), m_damaged.cend()));
        if (!added.isEmpty()) {
            m_copied.append(added);
            keepOwnRows(known);
            lost.rows = countLost(known);
        }
    }
    return lost;
}
