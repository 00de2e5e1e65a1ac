#include "model/logs/TeamLogData.h"

#include "engine/RowCursor.h"
#include "engine/SplitRead.h"
#include "model/logs/SheetClass.h"
#include "model/logs/SheetGroups.h"
#include "model/organisation/EntityRow.h"

#include <algorithm>

namespace TeamLogData {

namespace {

// The columns every read of rows takes, in this order.
const QString Columns = QStringLiteral("SELECT HistorySheetID, HistoryID, HistoryValue, "
                                       "HistoryDate, HistoryBadTest, HistoryNeedRetest "
                                       "FROM History WHERE ");
// The sheets of one run of consecutive SheetIDs.
const QString RunOfSheets = QStringLiteral("HistorySheetID BETWEEN ? AND ?");
// Booleans stored before the columns had defaults may be Null: Null is False.
const QString NotBadTest = QStringLiteral(" AND COALESCE(HistoryBadTest, 0) = 0");
const QString NotRetest = QStringLiteral(" AND COALESCE(HistoryNeedRetest, 0) = 0");

QString filterOf(bool includeRetests, bool includeIgnored)
{
    return (includeRetests ? QString() : NotRetest) + (includeIgnored ? QString() : NotBadTest);
}

// Sheets with consecutive IDs, read with one run of a statement.
struct Run
{
    int first;
    int last;
};
using Runs = std::vector<Run>;

Runs runsOf(const QList<int> &sheetIDs)
{
    std::vector<int> ids(sheetIDs.cbegin(), sheetIDs.cend());
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    Runs runs;
    for (const int id : ids) {
        if (!runs.empty() && qint64(runs.back().last) + 1 == id)
            runs.back().last = id;
        else
            runs.push_back({id, id});
    }
    return runs;
}

qint64 sheetsIn(const Runs &runs)
{
    qint64 sheets = 0;
    for (const Run &run : runs)
        sheets += qint64(run.last) - run.first + 1;
    return sheets;
}

// A read is split into a part for each this many of its sheets, within
// MostParts: a read of fewer than twice as many is read whole.
constexpr qint64 SheetsPerPart = 2500;
constexpr int MostParts = 4;

// The runs split into `parts` parts of about as many sheets each; a run may
// be cut in two.
std::vector<Runs> splitRuns(const Runs &runs, int parts)
{
    const qint64 sheets = sheetsIn(runs);
    std::vector<Runs> split(std::size_t(std::max(parts, 1)));
    qint64 taken = 0;
    std::size_t part = 0;
    for (Run run : runs) {
        while (true) {
            // The sheets that still belong in this part.
            const qint64 room = sheets * qint64(part + 1) / qint64(split.size()) - taken;
            const qint64 size = qint64(run.last) - run.first + 1;
            if (size <= room || part + 1 == split.size()) {
                split[part].push_back(run);
                taken += size;
                break;
            }
            if (room > 0) {
                split[part].push_back({run.first, int(run.first + room - 1)});
                taken += room;
                run.first = int(run.first + room);
            }
            ++part;
        }
    }
    return split;
}

int partsFor(const Runs &runs)
{
    const int wanted = int(std::clamp<qint64>(sheetsIn(runs) / SheetsPerPart, 1, MostParts));
    return SplitRead::partsFor(EntityRow::database(), wanted);
}

// Runs a statement for each run with its first and last SheetID bound, and
// hands over the rows; `sql` has the runs' condition for %1.
template <typename Read>
void eachRowOfRuns(const ReadSource &source, const Runs &runs, const QString &sql, Read read)
{
    if (runs.empty())
        return;
    RowCursor rows(source, sql.arg(RunOfSheets), {runs.front().first, runs.front().last});
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (i > 0)
            rows.rerun({runs[i].first, runs[i].last});
        while (rows.next())
            read(rows);
    }
}

// The rows of one sheet among those of a block, side by side; a sheet with a
// row the views could not order or read as the database and the views do is
// not `readable`, and is read again in the database's order.
struct Stretch
{
    int sheet;
    std::size_t first;
    std::size_t count = 0;
    bool readable = true;
};

// The rows of many sheets, each sheet's in one stretch, with the stored values
// their value order is decided by (before they are made single precision).
struct Block
{
    std::vector<Entry> entries;
    std::vector<double> numbers;
    std::vector<Stretch> stretches;
    bool inDatabaseOrder = false;

    void add(const Entry &entry, double number)
    {
        entries.push_back(entry);
        numbers.push_back(number);
    }
    void startSheet(int sheet) { stretches.push_back({sheet, entries.size()}); }
    // Works out the stretches' lengths once every row is in.
    void close()
    {
        for (std::size_t i = 0; i < stretches.size(); ++i)
            stretches[i].count =
                (i + 1 < stretches.size() ? stretches[i + 1].first : entries.size()) -
                stretches[i].first;
    }
    // Puts a stretch's rows in date order (or value order); equal keys keep
    // the HistoryID order they were read in. They almost always are in order
    // already.
    void putInOrder(const Stretch &stretch, int sortBy)
    {
        const auto before = [&](std::size_t a, std::size_t b) {
            return sortBy == SheetClass::ValueOrder ? numbers[a] < numbers[b]
                                                    : entries[a].date < entries[b].date;
        };
        bool sorted = true;
        for (std::size_t i = stretch.first + 1; sorted && i < stretch.first + stretch.count; ++i)
            sorted = !before(i, i - 1);
        if (sorted)
            return;
        std::vector<std::size_t> order(stretch.count);
        for (std::size_t i = 0; i < stretch.count; ++i)
            order[i] = stretch.first + i;
        std::stable_sort(order.begin(), order.end(), before);
        std::vector<Entry> sortedEntries;
        std::vector<double> sortedNumbers;
        for (const std::size_t i : order) {
            sortedEntries.push_back(entries[i]);
            sortedNumbers.push_back(numbers[i]);
        }
        std::copy(sortedEntries.cbegin(), sortedEntries.cend(),
                  entries.begin() + qsizetype(stretch.first));
        std::copy(sortedNumbers.cbegin(), sortedNumbers.cend(),
                  numbers.begin() + qsizetype(stretch.first));
    }
};

// The day of a date stored as ISO text ("2024-03-05"), whose order is that of
// its text; invalid for any other text.
QDate isoDay(QByteArrayView text)
{
    if (text.size() != 10 || text.at(4) != '-' || text.at(7) != '-')
        return {};
    int fields[3] = {0, 0, 0};
    int field = 0;
    for (int i = 0; i < 10; ++i) {
        if (i == 4 || i == 7) {
            ++field;
            continue;
        }
        const char c = text.at(i);
        if (c < '0' || c > '9')
            return {};
        fields[field] = fields[field] * 10 + (c - '0');
    }
    return QDate(fields[0], fields[1], fields[2]);
}

// A flag stored as a whole number or Null, as the views read it; nullopt for
// a flag stored otherwise.
std::optional<bool> plainFlag(const RowCursor &rows, int column)
{
    switch (rows.stored(column)) {
    case RowCursor::Stored::Null:
        return false;
    case RowCursor::Stored::Integer:
        return rows.integer(column) != 0;
    default:
        return std::nullopt;
    }
}

// Reads the rows of the runs' sheets that pass the filter in the index's
// order (by HistoryID within a sheet), which needs no sorting by the
// database, and puts each sheet's rows in date order (or value order); they
// almost always are already.
Block readPart(const ReadSource &source, const Runs &runs, const QString &filter, int sortBy)
{
    Block block;
    const qint64 sheets = sheetsIn(runs);
    block.entries.reserve(std::size_t(sheets) * 8);
    block.numbers.reserve(std::size_t(sheets) * 8);
    block.stretches.reserve(std::size_t(sheets));
    eachRowOfRuns(source, runs,
                  Columns + QStringLiteral("%1") + filter +
                      QStringLiteral(" ORDER BY HistorySheetID, HistoryID"),
                  [&](const RowCursor &rows) {
                      const int id = int(rows.integer(0));
                      if (block.stretches.empty() || block.stretches.back().sheet != id)
                          block.startSheet(id);
                      Stretch &stretch = block.stretches.back();
                      if (!stretch.readable)
                          return;
                      const QDate date = rows.stored(3) == RowCursor::Stored::Text
                                             ? isoDay(rows.utf8(3))
                                             : QDate();
                      const std::optional<bool> badTest = plainFlag(rows, 4);
                      const std::optional<bool> needRetest = plainFlag(rows, 5);
                      if (rows.stored(2) != RowCursor::Stored::Real || !date.isValid() ||
                          !badTest || !needRetest) {
                          stretch.readable = false;
                          return;
                      }
                      const double number = rows.real(2);
                      block.add({float(number), date, *badTest, *needRetest}, number);
                  });
    block.close();
    for (const Stretch &stretch : block.stretches)
        if (stretch.readable)
            block.putInOrder(stretch, sortBy);
    return block;
}

// Reads the rows of the sheets that pass the filter in date order (or value
// order) as SheetClass::GetLogData does, the values converted as the views
// convert its.
Block readInDatabaseOrder(const QList<int> &sheetIDs, const QString &filter, int sortBy)
{
    const QString order = sortBy == SheetClass::ValueOrder
                              ? QStringLiteral(" ORDER BY HistorySheetID, HistoryValue, HistoryID")
                              : QStringLiteral(" ORDER BY HistorySheetID, HistoryDate, HistoryID");
    Block block;
    block.inDatabaseOrder = true;
    ForEachSheetGroup(
        sheetIDs,
        [&](const QString &sheets) -> QString { return Columns + sheets + filter + order; }, {},
        [&](const QString &sql, const QVariantList &bound) {
            RowCursor rows(EntityRow::database(), sql, bound);
            while (rows.next()) {
                const int id = int(rows.integer(0));
                if (block.stretches.empty() || block.stretches.back().sheet != id)
                    block.startSheet(id);
                const QVariant value = rows.value(2);
                block.add({value.toFloat(), rows.value(3).toDate(), rows.value(4).toInt() != 0,
                           rows.value(5).toInt() != 0},
                          value.toDouble());
            }
        });
    block.close();
    return block;
}

// Reads the sheets' rows in date order (or value order), in parts read at
// once; the sheets no part could read are read by the database in order.
std::vector<Block> readInOrder(const QList<int> &sheetIDs, const QString &filter, int sortBy)
{
    const Runs runs = runsOf(sheetIDs);
    const int parts = partsFor(runs);
    const std::vector<Runs> split = splitRuns(runs, parts);
    std::vector<Block> blocks = SplitRead::run<Block>(
        EntityRow::database(), parts, [&](int part, const ReadSource &source) {
            return readPart(source, split[std::size_t(part)], filter, sortBy);
        });
    QList<int> unordered;
    for (const Block &block : blocks)
        for (const Stretch &stretch : block.stretches)
            if (!stretch.readable)
                unordered.append(stretch.sheet);
    if (!unordered.isEmpty())
        blocks.push_back(readInDatabaseOrder(unordered, filter, sortBy));
    return blocks;
}

} // namespace

std::span<const Entry> SheetEntries::of(int sheetID) const
{
    const auto found = m_sheets.constFind(sheetID);
    if (found == m_sheets.cend())
        return {};
    return {m_blocks[found->block].data() + found->first, found->count};
}

SheetEntries entries(const QList<int> &sheetIDs, int sortBy, bool includeRetests,
                     bool includeIgnored)
{
    std::vector<Block> blocks =
        readInOrder(sheetIDs, filterOf(includeRetests, includeIgnored), sortBy);
    SheetEntries found;
    qsizetype sheets = 0;
    for (const Block &block : blocks)
        sheets += qsizetype(block.stretches.size());
    found.m_sheets.reserve(sheets);
    for (Block &block : blocks) {
        for (const Stretch &stretch : block.stretches)
            if (stretch.readable)
                found.m_sheets.insert(stretch.sheet,
                                      {found.m_blocks.size(), stretch.first, stretch.count});
        found.m_blocks.push_back(std::move(block.entries));
        found.m_inDatabaseOrder = found.m_inDatabaseOrder || block.inDatabaseOrder;
    }
    return found;
}

QHash<int, QList<Entry>> rows(const QList<int> &sheetIDs, int sortBy, bool includeRetests,
                              bool includeIgnored)
{
    const SheetEntries all = entries(sheetIDs, sortBy, includeRetests, includeIgnored);
    QHash<int, QList<Entry>> found;
    for (const int sheet : all.sheets()) {
        const std::span<const Entry> entries = all.of(sheet);
        found.insert(sheet, QList<Entry>(entries.begin(), entries.end()));
    }
    return found;
}

QHash<int, Entry> chosenRows(const QList<int> &sheetIDs, int sortBy, bool last)
{
    const std::vector<Block> blocks = readInOrder(sheetIDs, filterOf(false, false), sortBy);
    QHash<int, Entry> found;
    for (const Block &block : blocks)
        for (const Stretch &stretch : block.stretches)
            if (stretch.readable && stretch.count > 0)
                found.insert(
                    stretch.sheet,
                    block.entries[last ? stretch.first + stretch.count - 1 : stretch.first]);
    return found;
}

QHash<int, double> averages(const QList<int> &sheetIDs)
{
    QHash<int, double> found;
    eachRowOfRuns(EntityRow::database(), runsOf(sheetIDs),
                  QStringLiteral("SELECT HistorySheetID, avg(HistoryValue) FROM History WHERE %1 "
                                 "GROUP BY HistorySheetID"),
                  [&](const RowCursor &rows) {
                      if (rows.stored(1) != RowCursor::Stored::Null)
                          found.insert(int(rows.integer(0)), rows.value(1).toDouble());
                  });
    return found;
}

QHash<int, int> counts(const QList<int> &sheetIDs)
{
    QHash<int, int> found;
    eachRowOfRuns(
        EntityRow::database(), runsOf(sheetIDs),
        QStringLiteral("SELECT HistorySheetID, count(*) FROM History WHERE %1 "
                       "GROUP BY HistorySheetID"),
        [&](const RowCursor &rows) { found.insert(int(rows.integer(0)), int(rows.integer(1))); });
    return found;
}

} // namespace TeamLogData
