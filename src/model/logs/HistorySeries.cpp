// The History series that the history graphs draw and that log data entry and
// athlete sorting read: fixed statements, every value bound.
#include "model/logs/HistorySeries.h"

#include "common/NumberedError.h"
#include "common/PositionList.h"
#include "engine/Database.h"
#include "engine/RowCursor.h"
#include "model/logs/SkillClass.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/PositionClass.h"
#include "model/organisation/TeamClass.h"

#include <QHash>

namespace {

const QString AthleteColumns = QStringLiteral(
    "SELECT HistoryDate, HistoryID, HistoryValue, HistorySheetID, SkillDescription, "
    "SkillLineColor, SkillTeamAvgLineColor, SkillPositionAvgLineColor, SkillPositionList, SkillID");
const QString TeamColumns = QStringLiteral(
    "SELECT HistoryDate, 0 AS HistoryID, HistoryValue, HistorySheetID, SkillDescription, "
    "SkillLineColor, SkillTeamAvgLineColor, SkillPositionAvgLineColor, SkillPositionList, SkillID");
const QString SkillColumns =
    QStringLiteral("SELECT AthleteID, AthleteTeamID, HistoryDate, HistoryValue, HistorySheetID, "
                   "AthleteFirstName, AthleteLastName, AthleteLineColor, AthletePositionID");

// The joins from History to the athlete's team, and on to the sheets of one
// log group or of one log template.
const QString TeamJoins =
    QStringLiteral(" FROM History, Sheets, Skills, Books, Athletes WHERE AthleteTeamID = ?"
                   " AND BookAthleteID = AthleteID AND SheetBookID = BookID"
                   " AND HistorySheetID = SheetID AND SkillID = SheetSkillID");
const QString OfBooksLogGroup =
    QStringLiteral(" AND BookLogID = (SELECT BookLogID FROM Books WHERE BookID = ?)");
const QString OfSheetsTemplate =
    QStringLiteral(" AND SkillID = (SELECT SheetSkillID FROM Sheets WHERE SheetID = ?)");

// A pattern for LIKE ... ESCAPE '\' that finds the text anywhere, its own
// wildcards and escapes taken literally.
QString containing(QString text)
{
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    text.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + text + QLatin1Char('%');
}

// The filters every athlete query ends with. The position's name is found in
// the list by the database first; PositionList then keeps only whole names.
void appendFilters(const HistorySeriesQuery &query, QString &sql, QVariantList &params)
{
    if (query.OmitMissingData.value_or(false))
        sql += QStringLiteral(" AND COALESCE(HistoryBadTest, 0) = 0"
                              " AND COALESCE(HistoryNeedRetest, 0) = 0");
    const QString position = query.PassedPosition.value_or(QString());
    if (!position.isEmpty()) {
        sql += QStringLiteral(" AND (COALESCE(SkillPositionList, '') = ''"
                              " OR SkillPositionList LIKE ? ESCAPE '\\')");
        params << containing(position);
    }
}

// A whole number or a value as the row's column gives it, as the QVariant of a
// snapshot converts it, without making that QVariant for a plain stored number.
int wholeAt(const RowCursor &rows, int column)
{
    return rows.stored(column) == RowCursor::Stored::Integer ? int(rows.integer(column))
                                                             : rows.value(column).toInt();
}

float valueAt(const RowCursor &rows, int column)
{
    switch (rows.stored(column)) {
    case RowCursor::Stored::Integer:
        return float(rows.integer(column));
    case RowCursor::Stored::Real:
        return float(rows.real(column));
    default:
        return rows.value(column).toFloat();
    }
}

// The rows read one at a time: a team's log group holds tens of thousands of
// them, and a QVariant for each value was most of the cost. A day's date is
// read once for the rows of that day that follow each other, and a log
// template's description and position test once for all its rows.
AthleteHistory athleteRows(const QString &sql, const QVariantList &params,
                           const HistorySeriesQuery &query)
{
    RowCursor rows(EntityRow::database(), sql, params);
    const QString position = query.PassedPosition.value_or(QString());
    struct Skill
    {
        QString description;
        bool covered;
    };
    QHash<int, Skill> skills;
    QByteArray dayText;
    QDate day;
    AthleteHistory history;
    while (rows.next()) {
        const int skillID = wholeAt(rows, 9);
        auto skill = skills.find(skillID);
        if (skill == skills.end())
            skill = skills.insert(
                skillID,
                {rows.value(4).toString(),
                 position.isEmpty() || PositionList::covers(rows.value(8).toString(), position)});
        if (!skill->covered)
            continue;
        const bool textDay = rows.stored(0) == RowCursor::Stored::Text;
        if (!textDay || rows.utf8(0) != dayText || history.isEmpty()) {
            day = rows.value(0).toDate();
            dayText = textDay ? rows.utf8(0).toByteArray() : QByteArray();
        }
        history.append({day, wholeAt(rows, 1), valueAt(rows, 2), wholeAt(rows, 3),
                        skill->description, wholeAt(rows, 5), wholeAt(rows, 6), wholeAt(rows, 7),
                        skillID});
    }
    return history;
}

// The team's rows, of the athletes the opening condition leaves, limited to
// the query's log group or log template. Rows of one day and sheet come in
// the order they were stored, here as in every ordered series.
AthleteHistory teamRows(const QString &opening, QVariantList params,
                        const HistorySeriesQuery &query)
{
    QString sql = TeamColumns + TeamJoins + opening;
    if (query.PassedSheetID) {
        sql += OfSheetsTemplate;
        params << *query.PassedSheetID;
    } else if (query.PassedBookID) {
        sql += OfBooksLogGroup;
        params << *query.PassedBookID;
    }
    appendFilters(query, sql, params);
    return athleteRows(sql + QStringLiteral(" ORDER BY HistoryDate, HistorySheetID, HistoryID"),
                       params, query);
}

} // namespace

AthleteHistory AthleteClass::PullLogData(const HistorySeriesQuery &query) const
{
    QString sql = AthleteColumns + QStringLiteral(" FROM History, Sheets, Skills");
    QVariantList params;
    if (query.PassedSheetID) {
        sql += QStringLiteral(" WHERE SheetID = ?");
        params << *query.PassedSheetID;
    } else if (query.PassedBookID) {
        sql += QStringLiteral(" WHERE SheetBookID = ?");
        params << *query.PassedBookID;
    } else {
        sql += QStringLiteral(", Books WHERE BookAthleteID = ? AND SheetBookID = BookID");
        params << ID;
    }
    sql += QStringLiteral(" AND HistorySheetID = SheetID AND SkillID = SheetSkillID");
    appendFilters(query, sql, params);
    return athleteRows(sql + QStringLiteral(" ORDER BY HistorySheetID, HistoryDate, HistoryID"),
                       params, query);
}

AthleteHistory AthleteClass::PullTeamLogData(const HistorySeriesQuery &query) const
{
    return teamRows({}, {Team ? Team->ID : 0}, query);
}

AthleteHistory AthleteClass::PullPositionLogData(const HistorySeriesQuery &query) const
{
    // Only the primary position is compared; none stands for position 0.
    return teamRows(QStringLiteral(" AND AthletePositionID = ?"),
                    {Team ? Team->ID : 0, Position ? Position->ID : 0}, query);
}

SkillHistory SkillClass::PullLogData(const SkillHistoryQuery &query) const
{
    QString sql =
        SkillColumns + QStringLiteral(" FROM History, Sheets, Skills, Books, Athletes"
                                      " WHERE SkillID = ? AND SheetSkillID = SkillID"
                                      " AND SheetBookID = BookID AND HistorySheetID = SheetID"
                                      " AND AthleteID = BookAthleteID");
    QVariantList params{ID};
    const QString byAthlete =
        QStringLiteral(" ORDER BY AthleteTeamID, AthleteID, HistoryDate, HistoryID");
    if (query.PassedAthleteID) {
        sql += QStringLiteral(" AND AthleteID = ?") + byAthlete;
        params << *query.PassedAthleteID;
    } else if (!query.PassedTeamID) {
        throw NumberedError(5, QStringLiteral("Skill.PullLogData"),
                            QStringLiteral("Invalid procedure call or argument."));
    } else if (query.PassedPositionID) {
        sql += QStringLiteral(" AND AthletePositionID = ? AND AthleteTeamID = ?") + byAthlete;
        params << *query.PassedPositionID << *query.PassedTeamID;
    } else {
        sql += QStringLiteral(" AND AthleteTeamID = ?");
        params << *query.PassedTeamID;
        const int sortBy = query.SortBy.value_or(0);
        if (sortBy == 0)
            sql += byAthlete;
        else if (sortBy == 1)
            sql += QStringLiteral(" ORDER BY HistoryDate, HistoryID");
    }
    const Recordset rows = EntityRow::database().openRecordset(sql, params);
    SkillHistory history;
    history.reserve(rows.recordCount());
    for (qsizetype r = 0; r < rows.recordCount(); ++r) {
        const auto at = [&](int column) { return rows.cell(r, column); };
        history.append({at(0).toInt(), at(1).toInt(), at(2).toDate(), at(3).toFloat(),
                        at(4).toInt(), at(5).toString(), at(6).toString(), at(7).toInt(),
                        at(8).toInt()});
    }
    return history;
}
