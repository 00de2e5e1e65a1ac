#include "repair/TableSalvage.h"

#include "common/NumberedError.h"
#include "engine/ColumnType.h"
#include "engine/RawConnection.h"
#include "engine/SqliteStatement.h"
#include "repair/IndexComparison.h"
#include "repair/IndexEntries.h"
#include "repair/IndexEntriesInBackground.h"
#include "repair/IndexNeighbours.h"
#include "repair/IndexPlace.h"
#include "repair/RowsAside.h"

#include <QHash>

#include <sqlite3.h>

#include <algorithm>
#include <exception>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

namespace {

const QString Source = QStringLiteral("DBEngine.RepairDatabase");

constexpr qint64 LowestKey = std::numeric_limits<qint64>::min();
constexpr qint64 HighestKey = std::numeric_limits<qint64>::max();
// Without an index, at most this many reads per table look for where rows
// read again; past that the rest of a failing stretch is given up (its rows
// are still taken from the pages).
constexpr int MostLooks = 1 << 16;
// Rows copied in bulk by one statement: a part that fails is read again one
// row at a time.
constexpr int BulkRows = 1 << 16;
// A stretch known to hold fewer rows than this is read one by one: where a
// read fails again and again (a lost page above many leaves), a try in bulk
// for each small stretch costs more than it saves.
constexpr qsizetype FewestBulkRows = 1 << 10;

// Runs a statement of the copy's connection as a transaction of its own,
// between two of the copy's: SQLite holds a connection that met a damaged
// page inside a transaction to reading until that transaction is undone,
// where a statement of its own is undone alone.
class OutsideTransaction
{
public:
    explicit OutsideTransaction(sqlite3 *db) : m_db(db), m_within(!sqlite3_get_autocommit(db))
    {
        if (m_within)
            RawConnection::run(m_db, QStringLiteral("COMMIT"), Source);
    }
    ~OutsideTransaction() noexcept(false)
    {
        if (m_within && std::uncaught_exceptions() == 0)
            RawConnection::run(m_db, QStringLiteral("BEGIN"), Source);
    }
    OutsideTransaction(const OutsideTransaction &) = delete;
    OutsideTransaction &operator=(const OutsideTransaction &) = delete;

private:
    sqlite3 *m_db;
    bool m_within;
};

// A statement of the copy's connection; none where it does not prepare.
sqlite3_stmt *preparedOrNone(sqlite3 *db, const QString &sql)
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return nullptr;
    }
    return st;
}

} // namespace

TableSalvage::TableSalvage(sqlite3 *from, sqlite3 *to, const QString &table, const Sources &sources)
    : m_from(from), m_to(to), m_table(table), m_look(sources.look),
      m_check(from, table, sources.check, sources.pages, sources.definition)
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
    // Where the damaged file is attached to the copy's connection (as
    // "damaged"), SQLite copies the rows itself; each statement's rows are
    // written whole or not at all. The keys it wrote are then read by the
    // same read of the damaged file: had it given them back as it wrote
    // them, each would have been held in a table of its own first, a third
    // of the statement's time.
    // Both read the table's own tree: an index holding the keys alone
    // would do for the second, and may list others. SQLite seeks the first
    // key and reads on until a key passes the last: a damaged cell met on
    // the way under a key below the first would come along, had the first
    // not been asked of each row again (a term it cannot seek by).
    const QString rowsRead = QStringLiteral(" FROM damaged.") + name +
                             QStringLiteral(" NOT INDEXED WHERE rowid BETWEEN ?1 AND ?2 AND "
                                            "+rowid >= ?1 ORDER BY rowid LIMIT ?3");
    m_bulk = preparedOrNone(to, QStringLiteral("INSERT INTO main.") + name + QLatin1String(" (") +
                                    columns.join(QLatin1Char(',')) +
                                    QStringLiteral(") SELECT rowid, *") + rowsRead);
    if (m_bulk)
        m_bulkKeys = preparedOrNone(to, QStringLiteral("SELECT rowid") + rowsRead);
    if (!m_bulkKeys) {
        sqlite3_finalize(m_bulk);
        m_bulk = nullptr;
    }
}

TableSalvage::~TableSalvage()
{
    sqlite3_finalize(m_read);
    sqlite3_finalize(m_write);
    sqlite3_finalize(m_bulk);
    sqlite3_finalize(m_bulkKeys);
}

TableSalvage::Scan TableSalvage::scan(const Stretch &stretch, bool inBulk)
{
    // Part by part in key order: the rows to look at one by one, and those
    // between them in bulk.
    Scan result;
    auto oneByOne =
        std::lower_bound(m_oneByOne.cbegin(), m_oneByOne.cend(), stretch.first,
                         [](const KeyRange &range, qint64 key) { return range.last < key; });
    qint64 previousFirst = stretch.first;
    std::optional<qint64> previousRead;
    for (qint64 at = stretch.first;;) {
        Stretch part{at, stretch.last};
        Scan read;
        if (oneByOne == m_oneByOne.cend() || oneByOne->first > at) {
            if (oneByOne != m_oneByOne.cend())
                part.last = std::min(part.last, oneByOne->first - 1);
            read =
                inBulk && m_bulk && m_contested.isEmpty() ? scanInBulk(part) : scanOneByOne(part);
        } else {
            part.last = std::min(part.last, oneByOne->last);
            ++oneByOne;
            // Two cells under one key are read one after the other only by a
            // read that comes to them in order: a look-up of their key finds
            // one. The read begins where the part before it did, or on the
            // last row that part read (on a sound leaf, its key its alone),
            // passed over.
            read = previousRead ? scanOneByOne({*previousRead, part.last}, *previousRead)
                                : scanOneByOne({previousFirst, part.last});
        }
        if (read.lastRead)
            result.lastRead = std::max(*read.lastRead, result.lastRead.value_or(*read.lastRead));
        if (!read.complete)
            return result;
        if (part.last >= stretch.last) {
            result.complete = true;
            return result;
        }
        previousFirst = part.first;
        previousRead = read.lastRead;
        at = part.last + 1;
    }
}

TableSalvage::Scan TableSalvage::scanInBulk(const Stretch &stretch)
{
    Scan result;
    for (qint64 first = stretch.first;;) {
        sqlite3_bind_int64(m_bulk, 1, first);
        sqlite3_bind_int64(m_bulk, 2, stretch.last);
        sqlite3_bind_int(m_bulk, 3, BulkRows);
        int rc = SQLITE_DONE;
        int rows = 0;
        {
            const OutsideTransaction own(m_to);
            rc = sqlite3_step(m_bulk);
            sqlite3_reset(m_bulk);
            if (rc == SQLITE_DONE) {
                rows = sqlite3_changes(m_to);
                sqlite3_bind_int64(m_bulkKeys, 1, first);
                sqlite3_bind_int64(m_bulkKeys, 2, stretch.last);
                sqlite3_bind_int(m_bulkKeys, 3, rows);
                int read = SQLITE_ROW;
                while ((read = sqlite3_step(m_bulkKeys)) == SQLITE_ROW) {
                    const qint64 key = sqlite3_column_int64(m_bulkKeys, 0);
                    result.lastRead = std::max(key, result.lastRead.value_or(key));
                    m_copied.append(key);
                }
                sqlite3_reset(m_bulkKeys);
                // The pages the statement read a moment ago: only a stop
                // asked for ends this read early.
                if (read != SQLITE_DONE)
                    throwSqliteError(m_to, read, Source);
            }
        }
        if (rc != SQLITE_DONE) {
            // A row that does not read, or a second cell under a key: the
            // statement wrote nothing, and the part is read row by row.
            // It is read on from the last row copied, passed over, as above.
            const Scan rest = result.lastRead
                                  ? scanOneByOne({*result.lastRead, stretch.last}, result.lastRead)
                                  : scanOneByOne(stretch);
            if (rest.lastRead)
                result.lastRead =
                    std::max(*rest.lastRead, result.lastRead.value_or(*rest.lastRead));
            result.complete = rest.complete;
            return result;
        }
        if (rows < BulkRows || *result.lastRead >= stretch.last) {
            result.complete = true;
            return result;
        }
        first = *result.lastRead + 1;
    }
}

TableSalvage::Scan TableSalvage::scanOneByOne(const Stretch &stretch,
                                              std::optional<qint64> passOver)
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
        // A cell whose key is damaged may lie among higher keys: the read
        // goes on, where it fails, past the highest key read.
        result.lastRead = std::max(key, result.lastRead.value_or(key));
        if (passOver && key == *passOver) {
            passOver.reset(); // copied already
            continue;
        }
        if (m_check.damaged().contains(key) || m_check.cellLost(key))
            continue;
        if (m_contested.contains(key)) {
            m_contested.add(key, m_to, m_table, m_read);
            continue;
        }
        for (int c = 0; c <= m_columns; ++c)
            sqlite3_bind_value(m_write, c + 1, sqlite3_column_value(m_read, c));
        const int written = sqlite3_step(m_write);
        sqlite3_reset(m_write);
        if (written == SQLITE_CONSTRAINT_PRIMARYKEY || written == SQLITE_CONSTRAINT_ROWID) {
            // A second cell under a key copied already.
            if (m_contested.add(key, m_to, m_table, m_read))
                m_copied.removeAt(m_copied.lastIndexOf(key));
            continue;
        }
        if (written != SQLITE_DONE) {
            sqlite3_reset(m_read);
            throwSqliteError(m_to, written, Source);
        }
        m_copied.append(key);
    }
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

void TableSalvage::keepOwnRows(const QSet<qint64> &fromPages)
{
    // The check of the whole file compared a sound table's rows with its
    // indexes already; with no row copied there is nothing to compare.
    const bool whole = m_check.sound() && !m_narrowed;
    if (m_copied.isEmpty() || (whole && m_check.indexesAgree() && fromPages.isEmpty())) {
        m_toCheck = copiedWithAPageCopied();
        return;
    }
    QSet<qint64> foreign;
    QSet<qint64> toCheck;
    QSet<qint64> toCheckByDamaged; // rows what reads of a damaged index lists otherwise
    QHash<qint64, int> otherwise;  // by how many indexes
    const QList<std::optional<IndexComparison::Agreement>> agreements =
        entries().compare(m_from, m_to, whole);
    const QStringList indexes = m_check.soundIndexes() + m_check.damagedIndexes();
    // The rows every index that reads whole lists and a table read whole
    // lacks are the table's loss (a leaf put back to an older state of the
    // file), not an index's damage; counted once, where an index lists rows
    // the copy lacks.
    std::optional<qsizetype> lostByTable;
    const auto tableLost = [&]() {
        if (!lostByTable) {
            if (!std::is_sorted(m_copied.cbegin(), m_copied.cend()))
                std::sort(m_copied.begin(), m_copied.end());
            lostByTable = notCopied(entries().listedByEvery()).size();
        }
        return *lostByTable;
    };
    for (qsizetype i = 0; i < agreements.size(); ++i) {
        const QString &index = indexes.at(i);
        const std::optional<IndexComparison::Agreement> &agreement = agreements.at(i);
        if (!agreement)
            continue;
        // An index whose pages took the place of another index's of the table
        // lists the rows with that index's values: it tells nothing of them.
        const bool anothers = IndexComparison::holdsAnothersEntries(
            m_from, m_to, m_table, index, m_check.indexes(), *agreement, whole);
        // One that reads whole, but lists keys twice or another index's values
        // (a leaf of another index in place of one of its own), still tells a
        // row it lacks, or lists with other values, between entries that
        // agree with their rows: such a row is named to check.
        if (!agreement->inPart && (anothers || agreement->listsTwice)) {
            toCheckByDamaged.unite(IndexNeighbours::listedOtherwise(
                m_from, m_to, m_table, index, agreement->otherValues, agreement->unlisted));
            continue;
        }
        if (anothers)
            continue;
        // One whose entries read out of its order, or name keys the table
        // never held (a leaf of another tree, or a damaged entry, in place of
        // its own), is not whole there: a row it
        // lists with other values is named to check, and a row it lacks only
        // between entries that agree with their rows. Its silence elsewhere
        // drops no row.
        if (!agreement->inPart && !readsInOrder(index, *agreement)) {
            toCheckByDamaged.unite(
                QSet<qint64>(agreement->otherValues.cbegin(), agreement->otherValues.cend()));
            toCheckByDamaged.unite(IndexNeighbours::listedOtherwise(m_from, m_to, m_table, index,
                                                                    {}, agreement->unlisted));
            continue;
        }
        // What reads of a damaged index judges no row; a row it lists with
        // other values (as where a leaf of the table was put back to an older
        // state of the file), or lacks where it reads, is named to check,
        // unless it lists keys twice.
        if (agreement->inPart) {
            if (!agreement->listsTwice) {
                for (const QList<qint64> *keys :
                     {&agreement->otherValues, &agreement->lackedWhereRead})
                    toCheckByDamaged.unite(QSet<qint64>(keys->cbegin(), keys->cend()));
            }
            continue;
        }
        // Its rows listed with other values still tell a leaf of another
        // table (below), where a second index lists them so too.
        for (const qint64 key : agreement->otherValues)
            ++otherwise[key];
        // An index that lists rows a table read whole lacks beyond the
        // table's own loss is wrong itself: it judges no row alone.
        if (agreement->damaged && (!whole || agreement->notCopied > tableLost()))
            continue;
        // A whole index that does not list a row tells a leaf of another
        // table too: one under keys past this table's own.
        for (const qint64 key : agreement->unlisted)
            ++otherwise[key];
        for (const QList<qint64> *keys : {&agreement->otherValues, &agreement->unlisted}) {
            for (const qint64 key : *keys) {
                if (m_check.suspect(key) || fromPages.contains(key))
                    foreign.insert(key);
                else
                    toCheck.insert(key);
            }
        }
    }
    // A leaf most of whose rows two indexes or more list with other values,
    // or two whole ones do not list, is another table's, reached through a
    // page of its tree moved into this one: none of its rows is this
    // table's. (Where one index alone does, the indexes' own leaves may
    // have been moved.)
    QSet<qint64> byTwo;
    for (auto key = otherwise.cbegin(); key != otherwise.cend(); ++key) {
        if (key.value() >= 2)
            byTwo.insert(key.key());
    }
    const TableCheck::OtherLeaves otherLeaves = m_check.leavesListedOtherwise(byTwo);
    foreign.unite(otherLeaves.keys);
    toCheck.subtract(otherLeaves.keys);
    // Those leaves, and any other most of whose rows are not this table's as
    // its indexes tell (where one index alone lists values, the others keys
    // alone), go to the tables that lack those rows.
    for (const quint32 leaf : m_check.leavesListedOtherwise(foreign).pages) {
        if (!m_leavesOfOthers.contains(leaf))
            m_leavesOfOthers.append(leaf);
    }
    remove(QList<qint64>(foreign.cbegin(), foreign.cend()));
    toCheck.unite(toCheckByDamaged.subtract(foreign));
    toCheck.unite(copiedWithAPageCopied());
    m_toCheck = std::move(toCheck);
}

QSet<qint64> TableSalvage::copiedWithAPageCopied()
{
    if (!std::is_sorted(m_copied.cbegin(), m_copied.cend()))
        std::sort(m_copied.begin(), m_copied.end());
    QSet<qint64> keys;
    for (const qint64 key : m_check.pageCopied()) {
        if (std::binary_search(m_copied.cbegin(), m_copied.cend(), key))
            keys.insert(key);
    }
    return keys;
}

qint64 TableSalvage::countLost(const std::optional<QList<qint64>> &known)
{
    // Copied in key order but for a few rows (those read again, or added
    // from the pages).
    if (!std::is_sorted(m_copied.cbegin(), m_copied.cend()))
        std::sort(m_copied.begin(), m_copied.end());
    m_highestKnown = m_copied.isEmpty() ? 0 : m_copied.last();
    // A sound table read whole is the table: what one of its indexes lists
    // otherwise is that index's to lose. Only rows that every index that
    // reads whole lists (two at least; a damaged one is left out) are the
    // table's rows lost with a leaf another tree took, or put back to an
    // older state of the file.
    m_missing.clear();
    if (m_check.sound() && !m_narrowed) {
        if (!m_check.indexesAgree())
            m_missing = notCopied(entries().listedByEvery());
        return m_missing.size();
    }
    if (!known)
        return -1;
    // A key one index alone lists, where another reads whole without it, may
    // be no row: it counts no row, nor raises the table's next number.
    const IndexEntries &listed = entries();
    const auto undisputed = std::find_if(known->crbegin(), known->crend(),
                                         [&listed](qint64 key) { return !listed.disputed(key); });
    if (undisputed != known->crend())
        m_highestKnown = std::max(m_highestKnown, *undisputed);
    m_missing = notCopied(*known);
    if (std::any_of(m_missing.cbegin(), m_missing.cend(),
                    [&listed](qint64 key) { return listed.disputed(key); }))
        return -1;
    return m_missing.size();
}

QSet<qint64> TableSalvage::notCopied(const QList<qint64> &keys) const
{
    QList<qint64> lost;
    std::set_difference(keys.cbegin(), keys.cend(), m_copied.cbegin(), m_copied.cend(),
                        std::back_inserter(lost));
    return QSet<qint64>(lost.cbegin(), lost.cend());
}

const IndexEntries &TableSalvage::entries()
{
    readEntries();
    return m_entries->wait(m_look);
}

void TableSalvage::readEntries()
{
    if (!m_entries)
        m_entries = std::make_unique<IndexEntriesInBackground>(
            m_from, m_table, m_check.soundIndexes(), m_check.damagedIndexes(), m_highestAtStart);
}

double TableSalvage::copiedShare() const
{
    if (m_copied.isEmpty() || m_highestAtStart <= 0)
        return 0;
    return std::clamp(double(m_copied.constLast()) / double(m_highestAtStart), 0.0, 1.0);
}

std::optional<qint64> TableSalvage::keyOf(const QString &sql, const QVariantList &params) const
{
    try {
        const QVariant key = RawConnection::scalar(m_from, sql, Source, params);
        if (key.isValid() && !key.isNull())
            return key.toLongLong();
    } catch (const NumberedError &) {
    }
    return std::nullopt;
}

qint64 TableSalvage::highestKey() const
{
    return keyOf(QStringLiteral("SELECT max(rowid) FROM ") + ColumnType::quoted(m_table), {})
        .value_or(m_sequence);
}

LostRows TableSalvage::copy(const FromPages &fromPages)
{
    LostRows lost{m_table, 0};
    // An autonumber table never held a key above its sequence.
    m_sequence = keyOf(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {m_table})
                     .value_or(HighestKey);
    m_highestAtStart = highestKey();
    // Needed once a read fails or the copy is done: read meanwhile.
    readEntries();
    m_oneByOne = m_check.readOneByOne();
    // A tree another definition names too is read from the pages alone,
    // where its rows are told apart, and kept as far as the indexes agree.
    std::vector<Stretch> todo;
    if (!m_check.sharesFirstPage())
        todo.push_back({LowestKey, HighestKey});
    std::optional<QList<qint64>> known; // from the first failed read on
    int looks = 0;
    while (!todo.empty()) {
        Stretch stretch = todo.back();
        todo.pop_back();
        const bool many =
            !known || std::upper_bound(known->cbegin(), known->cend(), stretch.last) -
                              std::lower_bound(known->cbegin(), known->cend(), stretch.first) >=
                          FewestBulkRows;
        const Scan scanned = scan(stretch, many);
        if (scanned.complete || (scanned.lastRead && *scanned.lastRead >= stretch.last))
            continue;
        // The rows from `first` on could not all be read.
        stretch.first = scanned.lastRead ? *scanned.lastRead + 1 : stretch.first;
        if (!m_narrowed) {
            m_narrowed = true;
            known = entries().keys();
            if (!known)
                stretch.last = std::min(stretch.last, m_highestAtStart);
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
            const Scan looked = scan({at, stretch.last}, false);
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
    const QList<qint64> contested = m_contested.keys();
    if (!m_contested.isEmpty()) {
        const QList<qint64> left =
            m_contested.settle(m_from, m_to, m_table, m_check.soundIndexes(), m_write);
        for (const qint64 key : std::as_const(contested)) {
            if (!std::binary_search(left.cbegin(), left.cend(), key))
                m_copied.append(key);
        }
        m_undecided = left;
    }
    // A key two cells of a leaf hold that the copy read once (a look-up of
    // the key alone, where a failing read was narrowed down): which of the
    // two it read is not told, and neither is kept.
    QList<qint64> readOnce;
    for (const qint64 key : m_check.heldTwice()) {
        if (!std::binary_search(contested.cbegin(), contested.cend(), key))
            readOnce.append(key);
    }
    remove(readOnce);
    m_undecided.append(readOnce);
    if (!m_narrowed)
        known = entries().keys();
    m_known = std::move(known);
    keepOwnRows({});
    lost.rows = countLost(m_known);
    m_lost = addFromPages(fromPages, lost.rows);
    return {m_table, m_lost};
}

LostRows TableSalvage::takeBack(const FromPages &fromPages)
{
    m_lost = addFromPages(fromPages, m_lost);
    giveWay(fromPages);
    return {m_table, m_lost};
}

void TableSalvage::giveWay(const FromPages &fromPages)
{
    if (m_toCheck.isEmpty() || !fromPages)
        return;
    QList<qint64> keys(m_toCheck.cbegin(), m_toCheck.cend());
    std::sort(keys.begin(), keys.end());
    // The rows to check stand aside while the pages' rows under their keys
    // are held against the indexes.
    const RowsAside aside(m_to, m_table, keys);
    remove(keys);
    if (!std::is_sorted(m_copied.cbegin(), m_copied.cend()))
        std::sort(m_copied.begin(), m_copied.end());
    QList<qint64> damaged(m_check.damaged().cbegin(), m_check.damaged().cend());
    damaged.append(m_undecided);
    const QList<qint64> added = fromPages(KeySet(m_copied, damaged), m_toCheck);
    QSet<qint64> taken;
    if (!added.isEmpty()) {
        m_copied.append(added);
        const std::optional<QSet<qint64>> otherwise = listedOtherwiseByAny();
        QList<qint64> refused;
        for (const qint64 key : added) {
            if (otherwise && !otherwise->contains(key))
                taken.insert(key);
            else
                refused.append(key);
        }
        remove(refused);
    }
    QList<qint64> back;
    for (const qint64 key : std::as_const(keys)) {
        if (!taken.contains(key))
            back.append(key);
    }
    m_copied.append(aside.putBack(m_to, m_write, back));
    std::sort(m_copied.begin(), m_copied.end());
    for (const quint32 leaf : m_check.leavesHolding(taken)) {
        if (!m_leavesOfOthers.contains(leaf))
            m_leavesOfOthers.append(leaf);
    }
    m_toCheck.subtract(taken);
}

std::optional<QSet<qint64>> TableSalvage::listedOtherwiseByAny()
{
    const QStringList &indexes = m_check.soundIndexes();
    if (indexes.isEmpty() || indexes.size() != m_check.indexes().size())
        return std::nullopt;
    const QList<std::optional<IndexComparison::Agreement>> agreements =
        entries().compare(m_from, m_to, false);
    QSet<qint64> keys;
    for (qsizetype i = 0; i < agreements.size(); ++i) {
        const std::optional<IndexComparison::Agreement> &agreement = agreements.at(i);
        if (!agreement || agreement->damaged ||
            IndexComparison::holdsAnothersEntries(m_from, m_to, m_table, indexes.at(i),
                                                  m_check.indexes(), *agreement, false) ||
            !readsInOrder(indexes.at(i), *agreement))
            return std::nullopt;
        for (const QList<qint64> *listed : {&agreement->otherValues, &agreement->unlisted})
            keys.unite(QSet<qint64>(listed->cbegin(), listed->cend()));
    }
    return keys;
}

bool TableSalvage::readsInOrder(const QString &index,
                                const IndexComparison::Agreement &agreement) const
{
    return (agreement.otherValues.isEmpty() && agreement.unlisted.isEmpty()) ||
           IndexPlace::readsInOrder(m_from, m_table, index, m_sequence);
}

qint64 TableSalvage::addFromPages(const FromPages &fromPages, qint64 lost)
{
    if (lost == 0 || !fromPages)
        return lost;
    // The keys copied are in order (countLost): those known to be damaged go
    // in among them, and those two cells claim alike (the pages hold both
    // cells, and the first is not more the row's own than the other).
    QList<qint64> damaged(m_check.damaged().cbegin(), m_check.damaged().cend());
    damaged.append(m_undecided);
    const QList<qint64> added = fromPages(KeySet(m_copied, damaged), m_missing);
    if (added.isEmpty())
        return lost;
    m_copied.append(added);
    keepOwnRows(QSet<qint64>(added.cbegin(), added.cend()));
    return countLost(m_known);
}
