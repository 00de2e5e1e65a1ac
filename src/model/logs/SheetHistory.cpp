// The History operations of a sheet: reads of its dated rows and the writes
// that add, change, re-date, delete and copy them.
#include "model/logs/SheetClass.h"

#include "common/NumberedError.h"
#include "engine/Database.h"
#include "model/logs/BookClass.h"
#include "model/logs/HistoryDate.h"
#include "model/logs/SkillClass.h"
#include "model/organisation/EntityRow.h"
#include "model/rankings/AthleteRankingUpdate.h"

namespace {

// Raised by GetLogValue and GetLogDate when the sheet has no row to choose; GetLogRecordID answers
// 0 instead.
constexpr int NoCurrentRecord = 3021;
// Used both when the sheet's own row is no longer there and when a History write changes no row.
constexpr int NotUpdated = 4001;

// Booleans stored before the columns had defaults may be Null: Null is False.
const QString NotBadTest = QStringLiteral(" AND COALESCE(HistoryBadTest, 0) = 0");
const QString NotRetest = QStringLiteral(" AND COALESCE(HistoryNeedRetest, 0) = 0");
// date() drops a time of day on both sides, so a row stored as 2024-03-05 14:30 is found for
// 2024-03-05. A row with a Null date matches no day. Like the two conditions above, it begins with
// AND and must follow another condition; its day is bound after that condition's values.
const QString OnDay = QStringLiteral(" AND date(HistoryDate) = date(?)");

// The writers call this before their commit, so an operation that changed no row ends without
// storing anything.
[[noreturn]] void raiseNotUpdated(const QString &operation)
{
    throw NumberedError(NotUpdated, QStringLiteral("SheetsCol.") + operation,
                        QStringLiteral("Could not update history file."));
}

} // namespace

// count(*) gives one row even for an empty sheet, so the value can be read without testing for the
// end. Flagged rows are counted too.
int SheetClass::GetLogDataRecordCount() const
{
    return EntityRow::database()
        .openRecordset(QStringLiteral("SELECT count(*) AS ThisCount FROM History "
                                      "WHERE HistorySheetID = ?"),
                       {ID})
        .value(QStringLiteral("ThisCount"))
        .toInt();
}

// Both filters apply to the average as well as to the row lists. A sortBy that is none of the
// three orders gives date order.
Recordset SheetClass::GetLogData(int sortBy, bool includeRetests, bool includeIgnored) const
{
    QString filter;
    if (!includeRetests)
        filter += NotRetest;
    if (!includeIgnored)
        filter += NotBadTest;
    Database &db = EntityRow::database();
    // The one column is the average and is not called HistoryValue, so it has to be read by its
    // index. The result has a row even when nothing was averaged: test the value for Null, not the
    // record count.
    if (sortBy == Average)
        return db.openRecordset(
            QStringLiteral("SELECT avg(HistoryValue) FROM History WHERE HistorySheetID = ?") +
                filter,
            {ID});
    // HistoryID settles ties, so that rows of the same day or the same value come in a fixed
    // order.
    const QString order = sortBy == ValueOrder
                              ? QStringLiteral(" ORDER BY HistoryValue ASC, HistoryID ASC")
                              : QStringLiteral(" ORDER BY HistoryDate ASC, HistoryID ASC");
    return db.openRecordset(
        QStringLiteral("SELECT * FROM History WHERE HistorySheetID = ?") + filter + order, {ID});
}

std::optional<Recordset> SheetClass::GetLogDataForDate(const QDate &date) const
{
    HistoryDate::require(date, QStringLiteral("Sheet.GetLogDataForDate"));
    Recordset rows = EntityRow::database().openRecordset(
        QStringLiteral("SELECT * FROM History WHERE HistorySheetID = ?") + OnDay +
            QStringLiteral(" ORDER BY HistoryID"),
        {ID, date});
    // An empty result becomes nullopt, so a caller that gets a recordset can read its first row at
    // once, as GetLogRecordID does.
    if (rows.recordCount() == 0)
        return std::nullopt;
    return rows;
}

namespace {

// The row a selection chooses among all of a sheet's rows, flagged or not:
// the most recent (latest day, then the later row), the best or the worst by
// the template's direction (among equal values the later row for the highest,
// the earlier row for the lowest).
Recordset chosenRow(int sheetID, int selection, qint16 direction)
{
    // For values 5, 9, 9 where more is better, Best is the later 9 and Worst is 5; where less is
    // better, Best is 5 and Worst the later 9. A direction that is neither of the two takes the
    // ascending order for Best and Worst alike.
    const bool moreIsBetter = direction == SkillClass::MoreIsBetter;
    const bool lessIsBetter = direction == SkillClass::LessIsBetter;
    QString order = QStringLiteral("HistoryDate DESC, HistoryID DESC");
    if ((selection == SheetClass::Best && moreIsBetter) ||
        (selection == SheetClass::Worst && lessIsBetter))
        order = QStringLiteral("HistoryValue DESC, HistoryID DESC");
    else if (selection == SheetClass::Best || selection == SheetClass::Worst)
        order = QStringLiteral("HistoryValue ASC, HistoryID ASC");
    // With LIMIT 1 the record count is 0 or 1, and the callers take 0 to mean a sheet without
    // rows.
    return EntityRow::database().openRecordset(
        QStringLiteral("SELECT * FROM History WHERE HistorySheetID = ? ORDER BY ") + order +
            QStringLiteral(" LIMIT 1"),
        {sheetID});
}

} // namespace

// Only Best and AverageOfAll are told apart here; any other selection, Worst included, gives the
// most recent row. Rows flagged as bad tests or retests take part in both the choice and the
// average.
float SheetClass::GetLogValue(int selection) const
{
    if (selection == AverageOfAll) {
        const QVariant average =
            EntityRow::database()
                .openRecordset(QStringLiteral("SELECT avg(HistoryValue) FROM History "
                                              "WHERE HistorySheetID = ?"),
                               {ID})
                .value(0);
        // avg() is Null when there is no value to average, so an empty sheet raises
        // InvalidUseOfNull on this path, not NoCurrentRecord as below.
        if (average.isNull())
            throw RuntimeErrors::make(RuntimeErrors::InvalidUseOfNull,
                                      QStringLiteral("Sheet.GetLogValue"));
        return average.toFloat();
    }
    // A sheet without a template passes direction 0; the direction matters only for Best, as the
    // most recent row is chosen by date alone.
    const Recordset row = chosenRow(ID, selection == Best ? Best : MostRecent,
                                    Skill ? Skill->ImprovementDirection : 0);
    if (row.recordCount() == 0)
        throw NumberedError(NoCurrentRecord, QStringLiteral("Sheet.GetLogValue"),
                            QStringLiteral("No current record."));
    return row.value(QStringLiteral("HistoryValue")).toFloat();
}

// Chooses the row as GetLogValue does, so for MostRecent and Best the two describe the same row.
// An average has no day of its own: AverageOfAll gives the date of the most recent row.
QDate SheetClass::GetLogDate(int selection) const
{
    const Recordset row = chosenRow(ID, selection == Best ? Best : MostRecent,
                                    Skill ? Skill->ImprovementDirection : 0);
    if (row.recordCount() == 0)
        throw NumberedError(NoCurrentRecord, QStringLiteral("Sheet.GetLogDate"),
                            QStringLiteral("No current record."));
    return row.value(QStringLiteral("HistoryDate")).toDate();
}

int SheetClass::GetLogRecordID(int selection) const
{
    // Worst is honoured here, unlike in GetLogValue and GetLogDate. AverageOfAll and unknown
    // selections name no single row and fall back to the most recent one.
    if (selection != Best && selection != Worst)
        selection = MostRecent;
    const Recordset row = chosenRow(ID, selection, Skill ? Skill->ImprovementDirection : 0);
    return row.recordCount() == 0 ? 0 : row.value(QStringLiteral("HistoryID")).toInt();
}

// When the day has several rows, the one with the lowest HistoryID is returned, since
// GetLogDataForDate sorts by it.
int SheetClass::GetLogRecordID(const QDate &date) const
{
    const std::optional<Recordset> rows = GetLogDataForDate(date);
    return rows ? rows->value(QStringLiteral("HistoryID")).toInt() : 0;
}

bool SheetClass::AddTargetToHistory(float target, bool badTest, bool needRetest, const QDate &date,
                                    bool updateRanking)
{
    const QString operation = QStringLiteral("AddTargetToHistory");
    HistoryDate::require(date, QStringLiteral("SheetsCol.") + operation);
    Database &db = EntityRow::database();
    Transaction transaction(db);
    // Checked inside the transaction, so that no result is stored for a sheet whose row is gone.
    EntityRow::requireRow(QStringLiteral("Sheets"), QStringLiteral("SheetID"), ID, NotUpdated,
                          QStringLiteral("SheetsCol.") + operation,
                          Skill ? Skill->Description : QString());
    // Whether the day already has a row decides between UPDATE and INSERT below. Both steps share
    // the transaction, so the answer still holds when the write runs.
    const bool dayStored = db.openRecordset(QStringLiteral("SELECT HistoryID FROM History "
                                                           "WHERE HistorySheetID = ?") +
                                                OnDay,
                                            {ID, date})
                               .recordCount() > 0;
    // The UPDATE reaches all rows of the day: if AddTargetToHistory2 has stored two, both stay and
    // both take the new value and flags. The stored dates are not touched. The values are bound in
    // the order of each statement's placeholders, which differs between the two.
    const int written =
        dayStored
            ? db.execute(QStringLiteral("UPDATE History SET HistoryValue = ?, HistoryBadTest = ?, "
                                        "HistoryNeedRetest = ? WHERE HistorySheetID = ?") +
                             OnDay,
                         {target, badTest, needRetest, ID, date})
            : db.execute(QStringLiteral("INSERT INTO History (HistorySheetID, HistoryDate, "
                                        "HistoryValue, HistoryBadTest, HistoryNeedRetest) "
                                        "VALUES (?, ?, ?, ?, ?)"),
                         {ID, date, target, badTest, needRetest});
    if (written == 0)
        raiseNotUpdated(operation);
    // Runs before the commit, so a ranking update that throws takes the History write back with
    // it.
    if (updateRanking)
        updateRankings(true);
    transaction.commit();
    return true;
}

// Unlike AddTargetToHistory it does not look for rows of the same day, stores both flags as false,
// and updates the rankings without a choice and without clearing flags. A second call for one day
// therefore gives that day two rows.
bool SheetClass::AddTargetToHistory2(float target, const QDate &date)
{
    // Errors carry the name AddTargetToHistory, so their source does not tell which of the two
    // methods raised them.
    const QString operation = QStringLiteral("AddTargetToHistory");
    HistoryDate::require(date, QStringLiteral("SheetsCol.") + operation);
    Database &db = EntityRow::database();
    Transaction transaction(db);
    EntityRow::requireRow(QStringLiteral("Sheets"), QStringLiteral("SheetID"), ID, NotUpdated,
                          QStringLiteral("SheetsCol.") + operation,
                          Skill ? Skill->Description : QString());
    if (db.execute(QStringLiteral("INSERT INTO History (HistorySheetID, HistoryDate, HistoryValue, "
                                  "HistoryBadTest, HistoryNeedRetest) VALUES (?, ?, ?, ?, ?)"),
                   {ID, date, target, false, false}) == 0)
        raiseNotUpdated(operation);
    updateRankings(false);
    transaction.commit();
    return true;
}

// The row is found by its HistoryID alone, while the rankings updated are those of this sheet's
// athlete. Callers must therefore pass a record of this very sheet; the same holds for
// DeleteHistoryRecord and EditHistoryDate.
bool SheetClass::EditHistoryValue(float newValue, bool badTest, bool needRetest,
                                  int historyRecordID, bool updateRanking)
{
    Database &db = EntityRow::database();
    Transaction transaction(db);
    if (db.execute(QStringLiteral("UPDATE History SET HistoryValue = ?, HistoryBadTest = ?, "
                                  "HistoryNeedRetest = ? WHERE HistoryID = ?"),
                   {newValue, badTest, needRetest, historyRecordID}) == 0)
        raiseNotUpdated(QStringLiteral("EditHistoryValue"));
    if (updateRanking)
        updateRankings(true);
    transaction.commit();
    return true;
}

// A record that is already gone deletes no row and raises 4001, so deleting twice is reported and
// not passed over. The rankings are updated after the delete, so they are worked out without the
// row.
bool SheetClass::DeleteHistoryRecord(int historyRecordID, bool updateRanking)
{
    Database &db = EntityRow::database();
    Transaction transaction(db);
    if (db.execute(QStringLiteral("DELETE FROM History WHERE HistoryID = ?"), {historyRecordID}) ==
        0)
        raiseNotUpdated(QStringLiteral("DeleteHistoryRecord"));
    if (updateRanking)
        updateRankings(true);
    transaction.commit();
    return true;
}

// The new day is not compared with the sheet's other rows, so a re-dated row may join one already
// stored for that day. Value and flags stay as they are.
bool SheetClass::EditHistoryDate(const QDate &newDate, int historyRecordID, bool updateRanking)
{
    const QString operation = QStringLiteral("EditHistoryDate");
    HistoryDate::require(newDate, QStringLiteral("SheetsCol.") + operation);
    Database &db = EntityRow::database();
    Transaction transaction(db);
    if (db.execute(QStringLiteral("UPDATE History SET HistoryDate = ? WHERE HistoryID = ?"),
                   {newDate, historyRecordID}) == 0)
        raiseNotUpdated(operation);
    if (updateRanking)
        updateRankings(true);
    transaction.commit();
    return true;
}

// Neither path updates the rankings; a caller that needs them current has to see to that itself.
int SheetClass::CopyHistory(int sourceSheetID, bool checkForDuplicates)
{
    Database &db = EntityRow::database();
    // A single statement is stored whole or not at all, so this path opens no transaction. The
    // count of rows inserted equals the count of source rows, which keeps the return value the
    // same in meaning on both paths.
    if (!checkForDuplicates)
        // The rows as stored, in their order, in one statement.
        return db.execute(QStringLiteral("INSERT INTO History (HistorySheetID, HistoryDate, "
                                         "HistoryValue, HistoryBadTest, HistoryNeedRetest) "
                                         "SELECT ?, HistoryDate, HistoryValue, HistoryBadTest, "
                                         "HistoryNeedRetest FROM History WHERE HistorySheetID = ? "
                                         "ORDER BY HistoryID"),
                          {ID, sourceSheetID});
    Transaction transaction(db);
    // Another program may have deleted this sheet with its athlete.
    EntityRow::requireRow(QStringLiteral("Sheets"), QStringLiteral("SheetID"), ID, NotUpdated,
                          QStringLiteral("SheetsCol.CopyHistory"),
                          Skill ? Skill->Description : QString());
    Recordset source = db.openRecordset(
        QStringLiteral("SELECT * FROM History WHERE HistorySheetID = ? ORDER BY HistoryID"),
        {sourceSheetID});
    // Each check also sees the rows this loop has just inserted, so of two source rows for one day
    // only the one with the lower HistoryID is copied. With source days 1, 1 and 2 March and 2
    // March already here, one row is inserted and 3 is returned. A row with a Null date matches
    // nothing and is copied each time.
    for (source.moveFirst(); !source.eof(); source.moveNext()) {
        const QVariant day = source.value(QStringLiteral("HistoryDate"));
        if (db.openRecordset(QStringLiteral("SELECT HistoryID FROM History "
                                            "WHERE HistorySheetID = ?") +
                                 OnDay,
                             {ID, day})
                .recordCount() > 0)
            continue;
        // The value and flags are passed on as stored, so a Null flag stays Null and still reads
        // as False in the filters above.
        db.execute(QStringLiteral("INSERT INTO History (HistorySheetID, HistoryDate, HistoryValue, "
                                  "HistoryBadTest, HistoryNeedRetest) VALUES (?, ?, ?, ?, ?)"),
                   {ID, day, source.value(QStringLiteral("HistoryValue")),
                    source.value(QStringLiteral("HistoryBadTest")),
                    source.value(QStringLiteral("HistoryNeedRetest"))});
    }
    transaction.commit();
    return source.recordCount();
}

// Rankings belong to the athlete, reached through the book; a sheet without a book or athlete has
// none to update, and the History write still goes ahead. Callers run this inside their open
// transaction, after the write, so that the new rows are taken into account.
void SheetClass::updateRankings(bool clearFlags) const
{
    if (Book && Book->Athlete)
        UpdateRankingsOfAthlete(*Book->Athlete, clearFlags);
}
