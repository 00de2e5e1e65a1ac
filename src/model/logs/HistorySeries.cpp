// The History series that the history graphs draw and that log data entry and
// athlete sorting read: fixed statements, every value bound.
#include "model/logs/HistorySeries.h"

#include "common/NumberedError.h"
#include "common/PositionList.h"
#include "engine/Database.h"
#include "engine/RowCursor.h"
#include "model/logs/SeriesAverages.h"
#include "model/logs/SeriesAveragesReuse.h"
#include "model/logs/SheetClass.h"
#include "model/logs/SkillClass.h"
#include "model/logs/TeamLogData.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/PositionClass.h"
#include "model/organisation/TeamClass.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace {

const QString AthleteColumns = QStringLiteral(
    "SELECT HistoryDate, HistoryID, HistoryValue, HistorySheetID, SkillDescription, "
    "SkillLineColor, SkillTeamAvgLineColor, SkillPositionAvgLineColor, SkillPositionList, SkillID");
const QString TeamColumns = QStringLiteral(
    "SELECT HistoryDate, 0 AS HistoryID, HistoryValue, HistorySheetID, SkillDescription, "
    "SkillLineColor, SkillTeamAvgLineColor, SkillPositionAvgLineColor, SkillPositionList, SkillID");
const QString SheetColumns =
    QStringLiteral("SELECT SheetID, SkillID, SkillDescription, SkillLineColor, "
                   "SkillTeamAvgLineColor, SkillPositionAvgLineColor, SkillPositionList");
const QString SkillColumns =
    QStringLiteral("SELECT AthleteID, AthleteTeamID, HistoryDate, HistoryValue, HistorySheetID, "
                   "AthleteFirstName, AthleteLastName, AthleteLineColor, AthletePositionID");

// The joins from History to the athlete's team, and on to the sheets of one
// log group or of one log template.
const QString TeamJoins =
    QStringLiteral(" FROM History, Sheets, Skills, Books, Athletes WHERE AthleteTeamID = ?"
                   " AND BookAthleteID = AthleteID AND SheetBookID = BookID"
                   " AND HistorySheetID = SheetID AND SkillID = SheetSkillID");
// The same joins without History: the sheets whose rows those give.
const QString TeamSheetJoins =
    QStringLiteral(" FROM Sheets, Skills, Books, Athletes WHERE AthleteTeamID = ?"
                   " AND BookAthleteID = AthleteID AND SheetBookID = BookID"
                   " AND SkillID = SheetSkillID");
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

// The filters every athlete query ends with: of the rows' flags, then of the
// log templates' positions. The position's name is found in the list by the
// database first; PositionList then keeps only whole names.
void appendPositionFilter(const HistorySeriesQuery &query, QString &sql, QVariantList &params)
{
    const QString position = query.PassedPosition.value_or(QString());
    if (!position.isEmpty()) {
        sql += QStringLiteral(" AND (COALESCE(SkillPositionList, '') = ''"
                              " OR SkillPositionList LIKE ? ESCAPE '\\')");
        params << containing(position);
    }
}

void appendFilters(const HistorySeriesQuery &query, QString &sql, QVariantList &params)
{
    if (query.OmitMissingData.value_or(false))
        sql += QStringLiteral(" AND COALESCE(HistoryBadTest, 0) = 0"
                              " AND COALESCE(HistoryNeedRetest, 0) = 0");
    appendPositionFilter(query, sql, params);
}

// Limits the team's rows to the query's log template or log group.
void appendScope(const HistorySeriesQuery &query, QString &sql, QVariantList &params)
{
    if (query.PassedSheetID) {
        sql += OfSheetsTemplate;
        params << *query.PassedSheetID;
    } else if (query.PassedBookID) {
        sql += OfBooksLogGroup;
        params << *query.PassedBookID;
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
    appendScope(query, sql, params);
    appendFilters(query, sql, params);
    return athleteRows(sql + QStringLiteral(" ORDER BY HistoryDate, HistorySheetID, HistoryID"),
                       params, query);
}

// The averages of teamRows() without reading them through the join and its
// sort of every row: the sheets those rows come from, with their log
// templates, then their History a run of sheets at a time (each sheet's in
// date order, then as stored), put in the series' order here. Sheets with a
// date or value stored in another form than the program writes (whose dates
// may order otherwise than the stored values) leave it to teamRows().
SeriesAverages readTeamAverages(const QString &opening, const QVariantList &params,
                                const HistorySeriesQuery &query)
{
    QString sql = SheetColumns + TeamSheetJoins + opening;
    QVariantList bound = params;
    appendScope(query, sql, bound);
    appendPositionFilter(query, sql, bound);
    const QString position = query.PassedPosition.value_or(QString());
    // Each log template's place in `templates`, or -1 where the position's
    // test leaves it out.
    QHash<int, int> templateOf;
    std::vector<SeriesTemplate> templates;
    QHash<int, int> sheetTemplate;
    QList<int> sheets;
    RowCursor rows(EntityRow::database(), sql, bound);
    while (rows.next()) {
        const int skillID = wholeAt(rows, 1);
        auto found = templateOf.find(skillID);
        if (found == templateOf.end()) {
            const bool covered =
                position.isEmpty() || PositionList::covers(rows.value(6).toString(), position);
            found = templateOf.insert(skillID, covered ? int(templates.size()) : -1);
            if (covered)
                templates.push_back({rows.value(2).toString(), skillID, wholeAt(rows, 3),
                                     wholeAt(rows, 4), wholeAt(rows, 5)});
        }
        if (*found < 0)
            continue;
        const int sheet = wholeAt(rows, 0);
        sheets.append(sheet);
        sheetTemplate.insert(sheet, *found);
    }

    const bool flagged = !query.OmitMissingData.value_or(false);
    const TeamLogData::SheetEntries entries =
        TeamLogData::entries(sheets, SheetClass::DateOrder, flagged, flagged);
    if (entries.readInDatabaseOrder())
        return SeriesAverages::of(teamRows(opening, params, query));

    // Taken sheet by sheet in the order of their IDs, and put in date order
    // keeping that order among equal dates, the rows come in the series'
    // order.
    struct Row
    {
        QDate date;
        float value;
        int skill;
    };
    std::vector<Row> ordered;
    std::sort(sheets.begin(), sheets.end());
    for (const int sheet : std::as_const(sheets)) {
        const int skill = sheetTemplate.value(sheet);
        for (const TeamLogData::Entry &entry : entries.of(sheet))
            ordered.push_back({entry.date, entry.value, skill});
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Row &a, const Row &b) { return a.date < b.date; });
    SeriesAverages averages;
    std::vector<int> nameOf(templates.size(), -1);
    for (const Row &row : ordered) {
        int &name = nameOf[std::size_t(row.skill)];
        if (name < 0)
            name = averages.nameOf(templates[std::size_t(row.skill)]);
        averages.add(name, row.date, row.value);
    }
    return averages;
}

// What the averages of readTeamAverages() depend on: the statement's opening
// and values, the filters, and the log group or log template of the athlete's
// book or sheet (not the book or sheet itself, which is each athlete's own).
QString reuseKey(const QString &opening, const QVariantList &params,
                 const HistorySeriesQuery &query)
{
    QStringList parts{opening};
    for (const QVariant &param : params)
        parts << param.toString();
    QString scope;
    QVariantList scopeParams;
    if (query.PassedSheetID) {
        scope = QStringLiteral("SELECT 't', SheetSkillID FROM Sheets WHERE SheetID = ?");
        scopeParams << *query.PassedSheetID;
    } else if (query.PassedBookID) {
        scope = QStringLiteral("SELECT 'g', BookLogID FROM Books WHERE BookID = ?");
        scopeParams << *query.PassedBookID;
    }
    if (!scope.isEmpty()) {
        RowCursor rows(EntityRow::database(), scope, scopeParams);
        // A book or sheet that is not there gives no rows, whichever it is.
        parts << (rows.next() ? rows.value(0).toString() + rows.value(1).toString()
                              : QStringLiteral("none"));
    }
    parts << QString::number(query.OmitMissingData.value_or(false))
          << query.PassedPosition.value_or(QString());
    return parts.join(QChar(0));
}

// The averages as read, or as read before for the same key while a
// SeriesAveragesReuse lives.
SeriesAverages teamAverages(const QString &opening, const QVariantList &params,
                            const HistorySeriesQuery &query)
{
    SeriesAveragesReuse *reuse = SeriesAveragesReuse::current();
    if (!reuse)
        return readTeamAverages(opening, params, query);
    const QString key = reuseKey(opening, params, query);
    if (const SeriesAverages *kept = reuse->find(key))
        return *kept;
    SeriesAverages averages = readTeamAverages(opening, params, query);
    reuse->keep(key, averages);
    return averages;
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

SeriesAverages AthleteClass::TeamLogAverages(const HistorySeriesQuery &query) const
{
    return teamAverages({}, {Team ? Team->ID : 0}, query);
}

SeriesAverages AthleteClass::PositionLogAverages(const HistorySeriesQuery &query) const
{
    return teamAverages(QStringLiteral(" AND AthletePositionID = ?"),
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
