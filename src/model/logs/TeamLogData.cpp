#include "model/logs/TeamLogData.h"

#include "engine/RowCursor.h"
#include "model/logs/SheetClass.h"
#include "model/logs/SheetGroups.h"
#include "model/organisation/EntityRow.h"

#include <QSet>

#include <algorithm>

namespace TeamLogData {

namespace {

// The columns every read takes, in this order.
const QString Columns = QStringLiteral("SELECT HistorySheetID, HistoryID, HistoryValue, "
                                       "HistoryDate, HistoryBadTest, HistoryNeedRetest "
                                       "FROM History WHERE ");
// Booleans stored before the columns had defaults may be Null: Null is False.
const QString NotBadTest = QStringLiteral(" AND COALESCE(HistoryBadTest, 0) = 0");
const QString NotRetest = QStringLiteral(" AND COALESCE(HistoryNeedRetest, 0) = 0");

QString filterOf(bool includeRetests, bool includeIgnored)
{
    return (includeRetests ? QString() : NotRetest) + (includeIgnored ? QString() : NotBadTest);
}

// Runs a statement for the sheets, a group at a time, and hands over each row.
void eachRow(const QList<int> &sheetIDs, const std::function<QString(const QString &)> &statement,
             const std::function<void(const RowCursor &)> &read)
{
    ForEachSheetGroup(sheetIDs, statement, {}, [&](const QString &sql, const QVariantList &bound) {
        RowCursor rows(EntityRow::database(), sql, bound);
        while (rows.next())
            read(rows);
    });
}

// A row as read, with what its order within the sheet is decided by.
struct Row
{
    Entry entry;
    double number = 0; // the stored value, before it is made single precision
};

// Each sheet's rows, kept apart by sheet in the order read.
using Sheets = QHash<int, QList<Row>>;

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

// Reads the rows of the sheets that pass the filter in the index's order (by
// HistoryID within a sheet), which needs no sorting by the database. A sheet
// with a row the views could not order or read as the database and the
// views do (a Null or text value, a date that is not plain ISO text, a flag
// that is not a whole number) is put in `unordered` instead.
Sheets readInIndexOrder(const QList<int> &sheetIDs, const QString &filter, QSet<int> &unordered)
{
    Sheets found;
    QList<Row> *current = nullptr;
    int sheet = 0;
    eachRow(
        sheetIDs,
        [&](const QString &sheets) -> QString {
            return Columns + sheets + filter +
                   QStringLiteral(" ORDER BY HistorySheetID, HistoryID");
        },
        [&](const RowCursor &rows) {
            const int id = int(rows.integer(0));
            if (!current || id != sheet) {
                sheet = id;
                current = &found[sheet];
            }
            const QDate date =
                rows.stored(3) == RowCursor::Stored::Text ? isoDay(rows.utf8(3)) : QDate();
            const std::optional<bool> badTest = plainFlag(rows, 4);
            const std::optional<bool> needRetest = plainFlag(rows, 5);
            if (rows.stored(2) != RowCursor::Stored::Real || !date.isValid() || !badTest ||
                !needRetest) {
                unordered.insert(sheet);
                return;
            }
            const double number = rows.real(2);
            current->append({{float(number), date, *badTest, *needRetest}, number});
        });
    return found;
}

// Reads the rows of the sheets that pass the filter in date order (or value
// order) as SheetClass::GetLogData does, the values converted as the views
// convert its.
Sheets readInDatabaseOrder(const QList<int> &sheetIDs, const QString &filter, int sortBy)
{
    const QString order = sortBy == SheetClass::ValueOrder
                              ? QStringLiteral(" ORDER BY HistorySheetID, HistoryValue, HistoryID")
                              : QStringLiteral(" ORDER BY HistorySheetID, HistoryDate, HistoryID");
    Sheets found;
    eachRow(
        sheetIDs,
        [&](const QString &sheets) -> QString { return Columns + sheets + filter + order; },
        [&](const RowCursor &rows) {
            const QVariant value = rows.value(2);
            found[int(rows.integer(0))].append(
                {{value.toFloat(), rows.value(3).toDate(), rows.value(4).toInt() != 0,
                  rows.value(5).toInt() != 0},
                 value.toDouble()});
        });
    return found;
}

// Reads the sheets' rows in date order (or value order): those read in the
// index's order are put in order here, the rest by the database.
Sheets readInOrder(const QList<int> &sheetIDs, const QString &filter, int sortBy)
{
    QSet<int> unordered;
    Sheets found = readInIndexOrder(sheetIDs, filter, unordered);
    // Equal keys keep the HistoryID order they were read in.
    const auto before = [sortBy](const Row &a, const Row &b) {
        return sortBy == SheetClass::ValueOrder ? a.number < b.number : a.entry.date < b.entry.date;
    };
    for (auto it = found.begin(); it != found.end(); ++it)
        if (!std::is_sorted(it->cbegin(), it->cend(), before))
            std::stable_sort(it->begin(), it->end(), before);
    if (!unordered.isEmpty()) {
        for (const int sheet : std::as_const(unordered))
            found.remove(sheet);
        found.insert(
            readInDatabaseOrder(QList<int>(unordered.cbegin(), unordered.cend()), filter, sortBy));
    }
    return found;
}

} // namespace

QHash<int, QList<Entry>> rows(const QList<int> &sheetIDs, int sortBy, bool includeRetests,
                              bool includeIgnored)
{
    const Sheets sheets = readInOrder(sheetIDs, filterOf(includeRetests, includeIgnored), sortBy);
    QHash<int, QList<Entry>> found;
    found.reserve(sheets.size());
    for (auto it = sheets.cbegin(); it != sheets.cend(); ++it) {
        QList<Entry> &entries = found[it.key()];
        entries.reserve(it->size());
        for (const Row &row : *it)
            entries.append(row.entry);
    }
    return found;
}

QHash<int, Entry> chosenRows(const QList<int> &sheetIDs, int sortBy, bool last)
{
    const Sheets sheets = readInOrder(sheetIDs, filterOf(false, false), sortBy);
    QHash<int, Entry> found;
    found.reserve(sheets.size());
    for (auto it = sheets.cbegin(); it != sheets.cend(); ++it)
        if (!it->isEmpty())
            found.insert(it.key(), (last ? it->constLast() : it->constFirst()).entry);
    return found;
}

QHash<int, double> averages(const QList<int> &sheetIDs)
{
    QHash<int, double> found;
    eachRow(
        sheetIDs,
        [](const QString &sheets) -> QString {
            return QStringLiteral("SELECT HistorySheetID, avg(HistoryValue) FROM History WHERE ") +
                   sheets + QStringLiteral(" GROUP BY HistorySheetID");
        },
        [&](const RowCursor &rows) {
            if (rows.stored(1) != RowCursor::Stored::Null)
                found.insert(int(rows.integer(0)), rows.value(1).toDouble());
        });
    return found;
}

QHash<int, int> counts(const QList<int> &sheetIDs)
{
    QHash<int, int> found;
    eachRow(
        sheetIDs,
        [](const QString &sheets) -> QString {
            return QStringLiteral("SELECT HistorySheetID, count(*) FROM History WHERE ") + sheets +
                   QStringLiteral(" GROUP BY HistorySheetID");
        },
        [&](const RowCursor &rows) { found.insert(int(rows.integer(0)), int(rows.integer(1))); });
    return found;
}

} // namespace TeamLogData
