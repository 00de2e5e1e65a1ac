#pragma once

#include "engine/Recordset.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

class BookClass;
class Database;
class NavigationTreeSink;
class SkillClass;

// One athlete's sheet for one log template, inside one of the athlete's books:
// one row of Sheets. It owns the athlete's dated History rows for that
// template; nothing of them is held in memory.
class SheetClass
{
public:
    static constexpr bool ItemRaises = false;
    static inline const QString Prefix = QStringLiteral("SH");

    // GetLogData orders.
    enum SortBy
    {
        DateOrder = 1,
        ValueOrder = 2,
        Average = 3
    };
    // Row choices of GetLogValue, GetLogDate and GetLogRecordID.
    enum Selection
    {
        MostRecent = 1,
        Best = 2,
        Worst = 3,
        AverageOfAll = 4
    };

    int ID = 0;
    QString Key;
    SkillClass *Skill = nullptr;
    BookClass *Book = nullptr; // owner

    // Moves the sheet with its History to another book and log template.
    bool Move(BookClass &destinationBook, SkillClass &destinationSkill);
    // Rewrites the row's log template and/or book (at least one must be given);
    // collections are not changed.
    bool Edit(SkillClass *skill, BookClass *book);
    // A new sheet in another book for the log template of the same name in that
    // book's group (copied there when missing), with this sheet's History when
    // copyLogData. One transaction.
    SheetClass &Copy(BookClass &destinationBook, bool copyLogData) const;

    // History reads.
    int GetLogDataRecordCount() const;
    // Rows in date order (or value order), or for Average one row holding the
    // average (Null when no row passes the filter).
    Recordset GetLogData(int sortBy = DateOrder, bool includeRetests = true,
                         bool includeIgnored = true) const;
    // The rows of that day, or none.
    std::optional<Recordset> GetLogDataForDate(const QDate &date) const;
    // The value or date of the most recent or best row (or the average of all
    // values). A sheet without rows raises error 3021.
    float GetLogValue(int selection = MostRecent) const;
    QDate GetLogDate(int selection = MostRecent) const;
    // The HistoryID of the most recent, best or worst row, or 0 when none.
    int GetLogRecordID(int selection = MostRecent) const;
    // The HistoryID of the first row of that day, or 0 when none.
    int GetLogRecordID(const QDate &date) const;

    // History writes. Each runs with its ranking update in one transaction:
    // either all of it is stored or nothing is.
    // Stores the result of a day, replacing every row of that day.
    bool AddTargetToHistory(float target, bool badTest, bool needRetest, const QDate &date,
                            bool updateRanking = true);
    // Adds a row even when the day already has one.
    bool AddTargetToHistory2(float target, const QDate &date);
    bool EditHistoryValue(float newValue, bool badTest, bool needRetest, int historyRecordID,
                          bool updateRanking = true);
    bool DeleteHistoryRecord(int historyRecordID, bool updateRanking = true);
    bool EditHistoryDate(const QDate &newDate, int historyRecordID, bool updateRanking = true);
    // Copies another sheet's rows into this one; with checkForDuplicates a row
    // whose day this sheet already has is skipped, and a sheet that is no
    // longer in the file (another program deleted it) raises 4001 "SheetID <id>
    // could not be located." with nothing written. Returns the number of source
    // rows read, skipped ones included.
    int CopyHistory(int sourceSheetID, bool checkForDuplicates = false);

    // Removal phases (see CascadeChildren): the History rows, then the row.
    void deleteRows(Database &db) const;
    void detach(NavigationTreeSink &tree);

private:
    void updateRankings(bool clearFlags) const;
};
