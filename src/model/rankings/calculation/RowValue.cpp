/*
 * Computes the value one ranking row yields for a log sheet, from that sheet's History rows inside
 * the row's time frame: a statistic or, for a ranked row, the athlete's place in the team by that
 * statistic. CalculateRowValue does this for a single sheet through RowQuery;
 * CalculateTeamRowValues does it for many sheets with grouped statements through TeamRowQuery, and
 * reuses RowQuery for the places. Both check for pending retests before handing out a value, and
 * both must give the same result for the same sheet, so a change to a statistic belongs in
 * ownValue and ownValues alike.
 */
#include "model/rankings/calculation/RowValue.h"

#include "common/ArraySorts.h"
#include "common/NumberedError.h"
#include "common/Variant.h"
#include "engine/Database.h"
#include "model/logs/BookClass.h"
#include "model/logs/Books.h"
#include "model/logs/LogClass.h"
#include "model/logs/SheetClass.h"
#include "model/logs/SheetGroups.h"
#include "model/logs/Sheets.h"
#include "model/logs/SkillClass.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/TeamClass.h"
#include "model/rankings/ComponentClass.h"
#include "model/rankings/RankingClass.h"
#include "model/rankings/calculation/PlaceWalk.h"
#include "model/rankings/calculation/TimeFrameCondition.h"

#include <QSet>

#include <functional>
#include <optional>

namespace {

// A row's SourceType is compared with these numbers. Any other number reaches the default
// branches, which give 0 as a sheet's own value and no entries for a team.
enum SourceTypes : qint16
{
    MostRecent = 1,
    Average = 2,
    Improvement = 3,
    ImprovementPercent = 4,
    Best = 5,
    Worst = 6
};

// Both conditions start with AND, so they must follow an existing WHERE condition and stand before
// any GROUP BY or ORDER BY. COALESCE lets a Null flag count as not set.
const QString NotBadTest = QStringLiteral(" AND COALESCE(HistoryBadTest, 0) = 0");
const QString NotRetest = QStringLiteral(" AND COALESCE(HistoryNeedRetest, 0) = 0");

// Whether more is better for the log template; a direction other than "less is
// better" counts as "more is better".
bool moreIsBetter(qint16 direction)
{
    return direction != SkillClass::LessIsBetter;
}

float numberOf(const QVariant &value)
{
    // A deciding value that is Null or empty raises an error here instead of passing as 0, which
    // toFloat would return for it.
    if (Variant::isNull(value) || Variant::isEmpty(value))
        throw RuntimeErrors::make(RuntimeErrors::InvalidUseOfNull,
                                  QStringLiteral("CalculateRowValue"));
    return value.toFloat();
}

// Newest against oldest, oriented so that larger is better; in percent of the
// oldest value (0 when that is not above 0).
float improvement(float oldest, float newest, bool moreBetter, bool percent)
{
    // With less is better, going from 12.5 to 12.0 gives 12.5 - 12.0 = 0.5, a positive gain, and
    // as a percentage 0.5 / 12.5 * 100 = 4.
    const float gain = moreBetter ? newest - oldest : oldest - newest;
    if (!percent)
        return gain;
    // A zero oldest value would divide by zero, and a negative one would turn the sign of the
    // percentage around.
    if (!(oldest > 0))
        return 0;
    return gain / oldest * 100;
}

// The reads of one row for one sheet.
class RowQuery
{
public:
    RowQuery(const ComponentRow &row, const SheetClass &sheet, TimeFrameCondition frame)
        : m_row(row), m_sheet(sheet), m_frame(std::move(frame)),
          m_moreBetter(moreIsBetter(sheet.Skill ? sheet.Skill->ImprovementDirection : 0))
    {}

    // Rows marked as bad tests are counted too, because NotBadTest is not part of this statement.
    bool needsRetest() const
    {
        return open(QStringLiteral("SELECT count(*) AS n FROM History WHERE HistorySheetID = ?"
                                   " AND COALESCE(HistoryNeedRetest, 0) <> 0"),
                    {m_sheet.ID})
                   .value(QStringLiteral("n"))
                   .toInt() > 0;
    }

    float ownValue() const;
    float teamPlace(qint16 tieRule) const;
    // The place of every athlete of the sheet's team, by athlete ID; an
    // athlete not listed has none (Missing).
    QHash<int, float> teamPlaces(qint16 tieRule) const;

private:
    Recordset open(const QString &sql, QVariantList params, const QString &tail = {}) const
    {
        // Parameters bind by position, so the placeholders in sql come first and those of the time
        // frame after them. The tail carries GROUP BY, ORDER BY or LIMIT, which SQL accepts only
        // after the whole WHERE clause, and it must hold no placeholders of its own.
        params += m_frame.params;
        return EntityRow::database().openRecordset(sql + m_frame.sql + tail, params);
    }

    Recordset ownRows(const QString &order) const
    {
        return open(QStringLiteral("SELECT HistoryValue AS ThisValue FROM History"
                                   " WHERE HistorySheetID = ?") +
                        NotBadTest,
                    {m_sheet.ID}, order);
    }

    // The statistic's value per athlete of the sheet's team, in athlete order,
    // with 99999 for an athlete whose deciding row is flagged.
    struct Entry
    {
        int athleteID = 0;
        float value = 0;
    };
    QList<Entry> teamList() const;

    // The row and the sheet are held by reference and must outlive the query; the time frame is
    // the query's own copy.
    const ComponentRow &m_row;
    const SheetClass &m_sheet;
    TimeFrameCondition m_frame;
    bool m_moreBetter;
};

// Tells two cases apart: without counted rows the result is Missing, while a Null in a row that
// decides the newest value or an improvement throws through numberOf.
float RowQuery::ownValue() const
{
    switch (m_row.SourceType) {
    case MostRecent: {
        // HistoryID settles the order of rows sharing a date, so the one with the highest ID
        // counts as the newest.
        const Recordset rows =
            ownRows(QStringLiteral(" ORDER BY HistoryDate DESC, HistoryID DESC LIMIT 1"));
        return rows.recordCount() == 0 ? RowValue::Missing
                                       : numberOf(rows.value(QStringLiteral("ThisValue")));
    }
    case Average: {
        // An avg without GROUP BY returns one row even when nothing matches, and its value is then
        // Null; that Null is what becomes Missing below.
        const QVariant average =
            open(QStringLiteral("SELECT avg(HistoryValue) AS ThisValue FROM History"
                                " WHERE HistorySheetID = ?") +
                     NotBadTest + NotRetest,
                 {m_sheet.ID})
                .value(QStringLiteral("ThisValue"));
        return Variant::isNull(average) ? RowValue::Missing : average.toFloat();
    }
    case Improvement:
    case ImprovementPercent: {
        Recordset rows = ownRows(QStringLiteral(" ORDER BY HistoryDate ASC, HistoryID ASC"));
        // A single row would be oldest and newest at once and show a gain of 0, so two rows are
        // required.
        if (rows.recordCount() < 2)
            return RowValue::Missing;
        const float oldest = numberOf(rows.value(QStringLiteral("ThisValue")));
        rows.moveLast();
        const float newest = numberOf(rows.value(QStringLiteral("ThisValue")));
        return improvement(oldest, newest, m_moreBetter, m_row.SourceType == ImprovementPercent);
    }
    case Best:
    case Worst: {
        // Best with more is better and Worst with less is better both need the maximum; the other
        // two pairings need the minimum.
        const bool highest = (m_row.SourceType == Best) == m_moreBetter;
        const Recordset rows =
            open(QStringLiteral("SELECT %1(HistoryValue) AS ThisValue, count(*) AS n"
                                " FROM History WHERE HistorySheetID = ?")
                         .arg(highest ? QStringLiteral("max") : QStringLiteral("min")) +
                     NotBadTest,
                 {m_sheet.ID});
        // The count separates a sheet without counted rows, which is Missing, from one whose rows
        // hold only Null values, which gives 0 further down.
        if (rows.value(QStringLiteral("n")).toInt() == 0)
            return RowValue::Missing;
        const QVariant value = rows.value(QStringLiteral("ThisValue"));
        return Variant::isNull(value) ? 0 : value.toFloat();
    }
    default:
        return 0;
    }
}

// Reads the team's rows sorted by athlete and folds each run of equal IDs into one Entry. For rows
// (3, 10), (3, 12), (8, 9) the change to ID 8 closes athlete 3 with last value 12, and the end of
// the loop closes athlete 8 with 9.
QList<RowQuery::Entry> RowQuery::teamList() const
{
    // The callers rely on this check: teamPlace and CalculateTeamRowValues follow Book, Athlete
    // and Team without testing them once the list has been built.
    const AthleteClass *athlete = m_sheet.Book ? m_sheet.Book->Athlete : nullptr;
    if (!athlete || !athlete->Team || !m_sheet.Skill)
        throw NumberedError(91, QStringLiteral("CalculateRowValue"),
                            QStringLiteral("Object variable not set"));
    const QString select =
        QStringLiteral("SELECT AthleteID AS ThisID, HistoryValue AS ThisValue,"
                       " COALESCE(HistoryBadTest, 0) <> 0 OR COALESCE(HistoryNeedRetest, 0) <> 0"
                       " AS ThisFlagged"
                       " FROM History JOIN Sheets ON HistorySheetID = SheetID"
                       " JOIN Books ON SheetBookID = BookID"
                       " JOIN Athletes ON BookAthleteID = AthleteID"
                       " WHERE AthleteTeamID = ? AND SheetSkillID = ?") +
        NotBadTest;
    const QVariantList ids{athlete->Team->ID, m_sheet.Skill->ID};
    const bool highest = (m_row.SourceType == Best) == m_moreBetter;
    Recordset rows;
    switch (m_row.SourceType) {
    case MostRecent:
    case Improvement:
    case ImprovementPercent:
        rows = open(select, ids, QStringLiteral(" ORDER BY AthleteID, HistoryDate, HistoryID"));
        break;
    case Best:
    case Worst:
        // Each athlete's last row holds the deciding value.
        rows = open(select, ids,
                    QStringLiteral(" ORDER BY AthleteID, HistoryValue %1, HistoryDate, HistoryID")
                        .arg(highest ? QStringLiteral("ASC") : QStringLiteral("DESC")));
        break;
    case Average:
        // Equal values of one athlete count once in the team average.
        rows = open(select + NotRetest, ids,
                    QStringLiteral(" GROUP BY AthleteID, HistoryValue ORDER BY AthleteID"));
        break;
    default:
        // Without entries there are no places, so a ranked row with an unknown statistic ends as
        // Missing.
        return {};
    }

    QList<Entry> entries;
    int count = 0;
    double sum = 0;
    float firstValue = 0;
    bool firstFlagged = false;
    float lastValue = 0;
    bool lastFlagged = false;
    int current = 0;
    // Works on the running variables by reference, so it must be called before they are reset for
    // the next athlete, and only with count above 0, since the average divides by it.
    const auto close = [&] {
        Entry entry{current, 0};
        switch (m_row.SourceType) {
        case Average:
            entry.value = float(sum / count);
            break;
        case Improvement:
        case ImprovementPercent:
            // An athlete with one row enters the list with an improvement of 0 and can be placed,
            // unlike in ownValue, where fewer than two rows give Missing. A flag on either end
            // overrides the number; flags on rows in between have no effect.
            entry.value = count < 2 ? 0
                                    : improvement(firstValue, lastValue, m_moreBetter,
                                                  m_row.SourceType == ImprovementPercent);
            if (firstFlagged || lastFlagged)
                entry.value = RowValue::Missing;
            break;
        default:
            entry.value = lastFlagged ? RowValue::Missing : lastValue;
        }
        entries.append(entry);
    };
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const int id = rows.value(QStringLiteral("ThisID")).toInt();
        const float value = numberOf(rows.value(QStringLiteral("ThisValue")));
        const bool flagged = rows.value(QStringLiteral("ThisFlagged")).toInt() != 0;
        // Testing count as well as the ID makes the first row open an athlete whatever its ID is,
        // even 0, the starting value of current.
        if (count == 0 || id != current) {
            if (count > 0)
                close();
            current = id;
            count = 0;
            sum = 0;
            firstValue = value;
            firstFlagged = flagged;
        }
        lastValue = value;
        lastFlagged = flagged;
        sum += value;
        ++count;
    }
    // No change of ID follows the last athlete, so that entry is closed here; with no rows at all
    // nothing is appended.
    if (count > 0)
        close();
    return entries;
}

float RowQuery::teamPlace(qint16 tieRule) const
{
    // An athlete without counted rows is not in the hash and gets Missing.
    return teamPlaces(tieRule).value(m_sheet.Book->Athlete->ID, RowValue::Missing);
}

// Sorts the team's entries so that the best comes first and lets PlaceWalk turn the sorted values
// into places under the tie rule.
QHash<int, float> RowQuery::teamPlaces(qint16 tieRule) const
{
    const QList<Entry> entries = teamList();
    // Rows and columns are addressed from 1, hence the i + 1: column 1 holds the athlete ID,
    // column 2 the value that is sorted.
    VariantArray list(int(entries.size()), 2);
    for (int i = 0; i < entries.size(); ++i) {
        list.at(i + 1, 1) = entries[i].athleteID;
        list.at(i + 1, 2) = entries[i].value;
    }
    int order = m_moreBetter ? SortOrder::Descending : SortOrder::Ascending;
    // With less is better, 12.1 is placed ahead of 12.4; Reverse swaps the order and puts 12.4
    // first.
    if (m_row.Reverse)
        order = order == SortOrder::Descending ? SortOrder::Ascending : SortOrder::Descending;
    if (!entries.isEmpty())
        SortArrayByColumn(list, true, 2, order);

    // An athlete whose deciding row is flagged has no place; a missing value
    // walks to the place 99999 (Missing) as well.
    QHash<int, float> places;
    // One walk serves the whole list, and its values must be passed in sorted order, one call per
    // entry.
    PlaceWalk walk(tieRule);
    for (int r = 1; r <= list.rowUpper(); ++r)
        places.insert(list.at(r, 1).toInt(), float(walk.place(list.at(r, 2).toDouble())));
    return places;
}

// The direction handed back with a computed value.
qint16 sortDirection(const ComponentClass &component, const ComponentRow &row, bool moreBetter)
{
    const qint16 d = moreBetter ? SortOrder::Descending : SortOrder::Ascending;
    // In rows mode the component's own setting applies, whatever the log template says; modes
    // other than rows and single source have no direction and return 0.
    if (component.Mode == ComponentClass::RowsMode)
        return component.ResultSort;
    if (component.Mode != ComponentClass::SingleSourceMode)
        return 0;
    // The template's direction plays no part for an unranked improvement, because improvement()
    // has already turned the gain so that larger is better.
    if (!row.RankIt && (row.SourceType == Improvement || row.SourceType == ImprovementPercent))
        return 1;
    return d;
}

} // namespace

RowValue CalculateRowValue(const ComponentClass &component, const SheetClass &sheet, int rowNumber,
                           const QDate &today)
{
    return CalculateRowValue(component, component.Row(rowNumber), sheet, today);
}

RowValue CalculateRowValue(const ComponentClass &component, const ComponentRow &row,
                           const SheetClass &sheet, const QDate &today)
{
    // Rows with another source are not computed from History and return 0 before any query is
    // built.
    if (row.Source != ComponentClass::LogTemplateSource)
        return {0, 0};
    const SportClass *sport = component.Ranking ? component.Ranking->Sport : nullptr;
    const RowQuery query(row, sheet, TimeFrameCondition::of(row, sport, today));
    // One row awaiting a retest inside the time frame withholds the result altogether, even if
    // that row would not have decided the statistic or the place.
    if (query.needsRetest())
        return {RowValue::Missing, 0};
    const float value = row.RankIt ? query.teamPlace(component.ResultTie) : query.ownValue();
    const bool moreBetter = moreIsBetter(sheet.Skill ? sheet.Skill->ImprovementDirection : 0);
    return {value, sortDirection(component, row, moreBetter)};
}

namespace {

// The reads of one row for many sheets at once. Each statement takes the
// sheets in groups small enough for SQLite's bound parameters.
class TeamRowQuery
{
public:
    // Row and time frame are kept by reference and must outlive this object; of the sheets only
    // the IDs are copied.
    TeamRowQuery(const ComponentRow &row, const QList<const SheetClass *> &sheets,
                 const TimeFrameCondition &frame)
        : m_row(row), m_frame(frame)
    {
        for (const SheetClass *sheet : sheets)
            m_ids.append(sheet->ID);
    }

    // The sheets with a row needing a retest inside the time frame.
    QSet<int> needingRetest() const
    {
        QSet<int> found;
        // The condition matches RowQuery::needsRetest, so bad tests count here too; GROUP BY
        // reduces the result to one row per sheet.
        each(QStringLiteral("SELECT HistorySheetID AS ThisSheet FROM History WHERE %1"
                            " AND COALESCE(HistoryNeedRetest, 0) <> 0%2 GROUP BY HistorySheetID"),
             [&](const Recordset &rows) { found.insert(sheetOf(rows)); });
        return found;
    }

    // The statistic of each sheet's own History as RowQuery::ownValue gives
    // it; a sheet whose deciding value is Null, which fails there, is left out.
    QHash<int, float> ownValues(bool moreBetter) const;

private:
    static int sheetOf(const Recordset &rows)
    {
        return rows.value(QStringLiteral("ThisSheet")).toInt();
    }
    static bool readable(const QVariant &value)
    {
        // The same test as in numberOf, but reported instead of thrown, so one unreadable sheet
        // does not stop the others.
        return !Variant::isNull(value) && !Variant::isEmpty(value);
    }

    // Runs the statement (%1 stands for the sheets' condition, %2 for the time
    // frame's) for each group of sheets and hands the reader every row.
    void each(const QString &sql, const std::function<void(const Recordset &)> &read) const
    {
        ForEachSheetGroup(
            m_ids, [&](const QString &sheets) { return sql.arg(sheets, m_frame.sql); },
            m_frame.params,
            [&](const QString &statement, const QVariantList &bound) {
                Recordset rows = EntityRow::database().openRecordset(statement, bound);
                for (rows.moveFirst(); !rows.eof(); rows.moveNext())
                    read(rows);
            });
    }

    const ComponentRow &m_row;
    const TimeFrameCondition &m_frame;
    QList<int> m_ids;
};

// Each sheet ends in one of three ways: with its statistic, with Missing when it has no counted
// rows, or absent from the result when its deciding value cannot be read.
QHash<int, float> TeamRowQuery::ownValues(bool moreBetter) const
{
    QHash<int, float> values;
    QSet<int> unreadable;
    const QString value = QStringLiteral("ThisValue");
    switch (m_row.SourceType) {
    case MostRecent:
        // LIMIT 1 would return one row for the whole group of sheets, so rows are numbered per
        // sheet and number 1 is kept. The filters stand inside the subquery because the numbering
        // must run over counted rows only.
        each(QStringLiteral("SELECT ThisSheet, ThisValue FROM (SELECT HistorySheetID AS ThisSheet,"
                            " HistoryValue AS ThisValue, ROW_NUMBER() OVER (PARTITION BY"
                            " HistorySheetID ORDER BY HistoryDate DESC, HistoryID DESC) AS n"
                            " FROM History WHERE %1") +
                 NotBadTest + QStringLiteral("%2) WHERE n = 1"),
             [&](const Recordset &rows) {
                 const QVariant v = rows.value(value);
                 if (readable(v))
                     values.insert(sheetOf(rows), v.toFloat());
                 else
                     unreadable.insert(sheetOf(rows));
             });
        break;
    case Average:
        each(QStringLiteral("SELECT HistorySheetID AS ThisSheet, avg(HistoryValue) AS ThisValue"
                            " FROM History WHERE %1") +
                 NotBadTest + NotRetest + QStringLiteral("%2 GROUP BY HistorySheetID"),
             [&](const Recordset &rows) {
                 const QVariant v = rows.value(value);
                 // A sheet without counted rows produces no group and is filled in at the end;
                 // Null appears here only when every counted value is Null.
                 values.insert(sheetOf(rows), Variant::isNull(v) ? RowValue::Missing : v.toFloat());
             });
        break;
    case Improvement:
    case ImprovementPercent: {
        struct Ends
        {
            int count = 0;
            QVariant oldest;
            QVariant newest;
        };
        QHash<int, Ends> ends;
        each(QStringLiteral("SELECT HistorySheetID AS ThisSheet, HistoryValue AS ThisValue"
                            " FROM History WHERE %1") +
                 NotBadTest +
                 QStringLiteral("%2 ORDER BY HistorySheetID, HistoryDate ASC, HistoryID ASC"),
             [&](const Recordset &rows) {
                 // The first access creates an entry with count 0, so the first row sets oldest
                 // and every row overwrites newest. Values 20, 22, 25 leave count 3, oldest 20 and
                 // newest 25: a gain of 5, or 25 percent, when more is better. This depends on the
                 // date order of the statement.
                 Ends &e = ends[sheetOf(rows)];
                 if (e.count++ == 0)
                     e.oldest = rows.value(value);
                 e.newest = rows.value(value);
             });
        for (auto it = ends.cbegin(); it != ends.cend(); ++it) {
            const Ends &e = it.value();
            // The count is tested before readability, as in ownValue, so a sheet with a single
            // Null row is Missing and not left out.
            if (e.count < 2)
                values.insert(it.key(), RowValue::Missing);
            else if (readable(e.oldest) && readable(e.newest))
                values.insert(it.key(),
                              improvement(e.oldest.toFloat(), e.newest.toFloat(), moreBetter,
                                          m_row.SourceType == ImprovementPercent));
            else
                unreadable.insert(it.key());
        }
        break;
    }
    case Best:
    case Worst: {
        const bool highest = (m_row.SourceType == Best) == moreBetter;
        each(QStringLiteral("SELECT HistorySheetID AS ThisSheet, ") +
                 (highest ? QStringLiteral("max") : QStringLiteral("min")) +
                 QStringLiteral("(HistoryValue) AS ThisValue FROM History WHERE %1") + NotBadTest +
                 QStringLiteral("%2 GROUP BY HistorySheetID"),
             [&](const Recordset &rows) {
                 const QVariant v = rows.value(value);
                 // A group exists only where rows were counted, so Null means that all their
                 // values are Null, which gives 0 as in ownValue.
                 values.insert(sheetOf(rows), Variant::isNull(v) ? 0.0f : v.toFloat());
             });
        break;
    }
    default:
        // An unknown statistic gives 0 for every sheet, with or without rows, so the step that
        // fills in Missing is skipped.
        for (const int id : m_ids)
            values.insert(id, 0.0f);
        return values;
    }
    // A sheet without a counted row has no value.
    for (const int id : m_ids)
        if (!values.contains(id) && !unreadable.contains(id))
            values.insert(id, RowValue::Missing);
    return values;
}

} // namespace

// The result may lack some of the given sheets: those with a different log template than the
// first, those of another team in a ranked row, and those whose deciding value is unreadable. A
// caller must treat an absent ID as not computed, which is different from Missing.
QHash<int, RowValue> CalculateTeamRowValues(const ComponentClass &component,
                                            const ComponentRow &row,
                                            const QList<const SheetClass *> &sheets,
                                            const QDate &today)
{
    QHash<int, RowValue> values;
    if (row.Source != ComponentClass::LogTemplateSource) {
        for (const SheetClass *sheet : sheets)
            values.insert(sheet->ID, {0, 0});
        return values;
    }
    // The code below takes sheets.first(), which requires a list that is not empty.
    if (sheets.isEmpty())
        return values;
    const SportClass *sport = component.Ranking ? component.Ranking->Sport : nullptr;
    const TimeFrameCondition frame = TimeFrameCondition::of(row, sport, today);
    const TeamRowQuery query(row, sheets, frame);
    const QSet<int> retest = query.needingRetest();

    // Every sheet is one of the row's log template; a ranked row places the
    // athletes of the first sheet's team.
    const SheetClass &first = *sheets.first();
    const bool moreBetter = moreIsBetter(first.Skill ? first.Skill->ImprovementDirection : 0);
    const qint16 direction = sortDirection(component, row, moreBetter);
    QHash<int, float> own;
    QHash<int, float> places;
    const TeamClass *team = nullptr;
    if (row.RankIt) {
        // The team's places are read once and shared by all sheets. This call throws if the first
        // sheet lacks a book, athlete, team or skill, so the next line can follow those pointers.
        places = RowQuery(row, first, frame).teamPlaces(component.ResultTie);
        team = first.Book->Athlete->Team;
    } else {
        own = query.ownValues(moreBetter);
    }
    for (const SheetClass *sheet : sheets) {
        // Tested before the template comparison because a pending retest gives Missing whatever
        // the direction, so it holds for sheets of another template too.
        if (retest.contains(sheet->ID)) {
            values.insert(sheet->ID, {RowValue::Missing, 0});
            continue;
        }
        if (sheet->Skill != first.Skill)
            continue; // computed alone
        if (row.RankIt) {
            const AthleteClass *athlete = sheet->Book ? sheet->Book->Athlete : nullptr;
            // The places cover only the first sheet's team, so an athlete of another team is left
            // out, while a team member without a place gets Missing.
            if (athlete && athlete->Team == team)
                values.insert(sheet->ID, {places.value(athlete->ID, RowValue::Missing), direction});
        } else if (const auto found = own.constFind(sheet->ID); found != own.cend()) {
            values.insert(sheet->ID, {*found, direction});
        }
    }
    return values;
}

// Finds the athlete's sheet by the row's log ID and then its template ID. The first match wins; if
// a matching book has no such sheet, later books are still searched, and null means there is none.
SheetClass *RowSheet(const AthleteClass &athlete, const ComponentRow &row)
{
    for (const BookClass &book : athlete.Books()) {
        if (!book.Log || book.Log->ID != row.SourceParentID)
            continue;
        for (SheetClass &sheet : book.Sheets())
            if (sheet.Skill && sheet.Skill->ID == row.SourceChildID)
                return &sheet;
    }
    return nullptr;
}
