#pragma once

#include <QDate>
#include <QHash>
#include <QList>

#include <span>
#include <vector>

// The History of many sheets read at once, for views that show each sheet's
// rows as SheetClass::GetLogData gives them one sheet at a time: the same
// filters, orders and values, in a few statements rather than one per sheet.
// A large read is split into parts read at once (see SplitRead); the results
// do not depend on how it was split.
namespace TeamLogData {

// One History row as the views read it.
struct Entry
{
    float value = 0;
    QDate date;
    bool badTest = false;
    bool needRetest = false;
};

// Each sheet's rows, held side by side in a few blocks.
class SheetEntries
{
public:
    // A sheet's rows; none for a sheet without any.
    std::span<const Entry> of(int sheetID) const;
    // The sheets that have rows, in no particular order.
    QList<int> sheets() const { return m_sheets.keys(); }
    // Whether some sheet had a date stored otherwise than as ISO text or a
    // value not stored as a real number, and was read in the database's
    // order: dates of such rows may order otherwise than the stored values.
    bool readInDatabaseOrder() const { return m_inDatabaseOrder; }

private:
    friend SheetEntries entries(const QList<int> &sheetIDs, int sortBy, bool includeRetests,
                                bool includeIgnored);
    struct Where
    {
        std::size_t block;
        std::size_t first;
        std::size_t count;
    };
    std::vector<std::vector<Entry>> m_blocks;
    QHash<int, Where> m_sheets;
    bool m_inDatabaseOrder = false;
};

// Each sheet's rows in date order (or value order), flagged rows left out
// unless included; a sheet without such rows has none in the result.
SheetEntries entries(const QList<int> &sheetIDs, int sortBy, bool includeRetests,
                     bool includeIgnored);
// The same, a list per sheet.
QHash<int, QList<Entry>> rows(const QList<int> &sheetIDs, int sortBy, bool includeRetests,
                              bool includeIgnored);
// The first or the last row of each sheet in date order (or value order),
// among its unflagged rows; a sheet without one has none in the result.
QHash<int, Entry> chosenRows(const QList<int> &sheetIDs, int sortBy, bool last);
// The average of each sheet's values, flagged rows included; a sheet without
// rows has none in the result.
QHash<int, double> averages(const QList<int> &sheetIDs);
// The number of each sheet's rows; a sheet without rows has none in the result.
QHash<int, int> counts(const QList<int> &sheetIDs);

} // namespace TeamLogData
