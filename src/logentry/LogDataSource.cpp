/*
 * Supplies the log data editor with its choices and its grid contents. The node type and the
 * caller's IDs decide which log templates are offered and whether the position list is enabled,
 * disabled or left as it was. Filling the grid then runs in a fixed order: the filter selects
 * athletes, their sheets for the chosen template become rows, the History after the cut-off is
 * read in batches, and the distinct dates become columns before any value is loaded. Both of these
 * entry points hold a ReadTransaction on the current database until they return.
 */
#include "logentry/LogDataSource.h"

#include "common/DecimalText.h"
#include "common/GlobalState.h"
#include "common/NodeKey.h"
#include "engine/Database.h"
#include "engine/ReadTransaction.h"
#include "logentry/LogDataGrid.h"
#include "model/logs/BookClass.h"
#include "model/logs/Books.h"
#include "model/logs/LogClass.h"
#include "model/logs/SheetClass.h"
#include "model/logs/Sheets.h"
#include "model/logs/SkillClass.h"
#include "model/logs/Skills.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/PositionClass.h"
#include "model/organisation/Positions.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"
#include "model/rankings/ComponentClass.h"

#include <QHash>

#include <algorithm>

// For an athlete node the team comes from the athlete, not from the context's own team field. The
// result can be null, so callers must test it.
TeamClass *LogDataContext::editedTeam() const
{
    if (nodeType == NodeType::Athlete)
        return athlete ? athlete->Team : nullptr;
    return team;
}

namespace {

// A template without a log group still gets an entry, with nothing before the separator.
LogEntry entryOf(const SkillClass &skill)
{
    return {(skill.Log ? skill.Log->Description : QString()) + QStringLiteral(" - ") +
                skill.Description,
            skill.ID};
}

// Appends one entry at most. A missing sport, athlete, sheet or template leaves the list as it
// was, so callers need no checks of their own.
void addSheetEntry(QList<LogEntry> &entries, const SportClass *sport, int athleteID, int skillID)
{
    const AthleteClass *athlete = sport ? sport->GetAthlete(athleteID) : nullptr;
    const SheetClass *sheet = athlete ? athlete->GetSheet(skillID) : nullptr;
    if (sheet && sheet->Skill)
        entries.append(entryOf(*sheet->Skill));
}

void addAllSheets(QList<LogEntry> &entries, const AthleteClass *athlete)
{
    if (!athlete)
        return;
    for (const BookClass &book : athlete->Books())
        for (const SheetClass &sheet : book.Sheets())
            if (sheet.Skill)
                entries.append(entryOf(*sheet.Skill));
}

void addComponentSources(QList<LogEntry> &entries, const SportClass *sport, int componentID)
{
    const ComponentClass *component = sport ? sport->GetComponent(componentID) : nullptr;
    if (!component)
        return;
    // Rows are numbered from 1 up to and including RowLimit. A row whose source ID is not
    // positive, or is not found in the sport, gives no entry, and a template used by two rows is
    // listed twice.
    for (int r = 1; r <= ComponentClass::RowLimit; ++r) {
        const int skillID = component->Row(r).SourceChildID;
        if (skillID > 0)
            if (const SkillClass *skill = sport->GetSkill(skillID))
                entries.append(entryOf(*skill));
    }
}

void addGroup(QList<LogEntry> &entries, const LogClass *log)
{
    if (!log)
        return;
    for (const SkillClass &skill : log->Skills())
        entries.append({log->Description + QStringLiteral(" - ") + skill.Description, skill.ID});
}

} // namespace

LogEntries LogEntriesFor(const LogDataContext &c, const LogDataEditorInputs &in)
{
    const ReadTransaction reading(Global().CurrentDatabase.get());
    using namespace NodeType;
    LogEntries result;
    QList<LogEntry> &entries = result.entries;
    switch (c.nodeType) {
    case Athlete:
        // A named log template takes precedence over a ranking template. Only when neither is
        // given are all of the athlete's sheets listed.
        if (in.SkillID != 0) {
            addSheetEntry(entries, c.sport, in.AthleteID, in.SkillID);
            result.positions = LogEntries::Disabled;
        } else if (in.ComponentID > 0) {
            addComponentSources(entries, c.sport, in.ComponentID);
        } else {
            // With a sport present the athlete is looked up by the caller's ID; the context's
            // athlete is used only when there is no sport.
            addAllSheets(entries, c.sport ? c.sport->GetAthlete(in.AthleteID) : c.athlete);
            result.positions = LogEntries::Disabled;
        }
        break;
    case TeamReportTemplate:
        for (int skillID : c.reportSkillIDs)
            if (const SkillClass *skill = c.sport ? c.sport->GetSkill(skillID) : nullptr)
                entries.append(entryOf(*skill));
        result.positions = LogEntries::Enabled;
        break;
    case TeamLogGroup:
    case TeamRankingGroup:
    case TeamRankingsFolder:
        // No athlete and no template means the editor was opened for the group as a whole, so
        // every template of the group is offered and positions can be chosen. The narrower cases
        // below leave the position list Unchanged.
        if (in.AthleteID == 0 && in.SkillID == 0) {
            addGroup(entries, c.log);
            result.positions = LogEntries::Enabled;
        } else if (in.AthleteID >= 1 && in.SkillID > 0) {
            addSheetEntry(entries, c.sport, in.AthleteID, in.SkillID);
        } else if (c.nodeType != TeamLogGroup && in.AthleteID >= 1 && in.ComponentID > 0) {
            // Ranking templates are a source only on the two ranking nodes; on a log group node
            // the same inputs give an empty list.
            addComponentSources(entries, c.sport, in.ComponentID);
        }
        break;
    case TeamLogsFolder:
        if (in.AthleteID == 0 && in.SkillID == 0) {
            // The first athlete's sheets stand for the whole team here, so a team without athletes
            // offers no templates.
            if (c.team && c.team->Athletes().Count() > 0)
                addAllSheets(entries, c.team->Athletes().Item(1));
            result.positions = LogEntries::Enabled;
        } else if (in.AthleteID >= 1 && in.SkillID >= 1) {
            addSheetEntry(entries, c.sport, in.AthleteID, in.SkillID);
        }
        break;
    default:
        break;
    }
    return result;
}

QList<std::pair<QString, int>> PositionChoices(const SportClass &sport)
{
    QList<std::pair<QString, int>> choices = {{QStringLiteral("All Positions"), 0},
                                              {QStringLiteral("Unassigned Athletes"), -1}};
    for (const PositionClass &position : sport.Positions())
        choices.append({position.Description, position.ID});
    // The two fixed entries are sorted along with the positions: "Goalkeeper" lands between "All
    // Positions" and "Unassigned Athletes". The stable sort keeps positions whose names differ
    // only in case in the sport's order.
    std::stable_sort(choices.begin(), choices.end(), [](const auto &a, const auto &b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    return choices;
}

const QList<int> &LogDateRanges()
{
    static const QList<int> days = {0, 90, 180, 270, 360, 720};
    return days;
}

namespace {

// The position is tested before the athlete, and athleteID counts only when position is 0. With
// position 5 and athleteID 12, every athlete of position 5 is admitted, whoever athlete 12 is.
bool admitted(const AthleteClass &athlete, const LogDataFilter &filter)
{
    if (filter.position == -1)
        return athlete.Position == nullptr;
    if (filter.position != 0)
        return athlete.Position && athlete.Position->ID == filter.position;
    return filter.athleteID == 0 || athlete.ID == filter.athleteID;
}

// The athletes the grid shows, in row order.
QList<const AthleteClass *> shownAthletes(const LogDataContext &context,
                                          const LogDataFilter &filter)
{
    QList<const AthleteClass *> shown;
    // On an athlete node the filter is not consulted: the one athlete is shown whatever position
    // is selected.
    if (context.nodeType == NodeType::Athlete) {
        if (context.athlete)
            shown.append(context.athlete);
        return shown;
    }
    if (!context.team)
        return shown;
    for (const AthleteClass *athlete : context.team->AthletesByLastName())
        if (admitted(*athlete, filter))
            shown.append(athlete);
    return shown;
}

struct HistoryCell
{
    int sheetID;
    QDate date;
    QString value;
    qint16 flag;
};

// The History rows of the sheets after the cut-off, by date and then HistoryID,
// read in one statement per batch of sheets.
QList<HistoryCell> historyOf(const QList<int> &sheetIDs, const QDate &cutOff)
{
    QList<HistoryCell> cells;
    // Limits the placeholders of one statement: 1000 sheets are read as 400, 400 and 200. Date
    // order therefore holds within a batch, not across the whole result. A sheet's ID falls into a
    // single batch, so its own rows stay in order.
    constexpr qsizetype Batch = 400;
    Database &db = EntityRow::database();
    for (qsizetype from = 0; from < sheetIDs.size(); from += Batch) {
        const QList<int> batch = sheetIDs.mid(from, Batch);
        QVariantList params;
        QStringList marks;
        for (int id : batch) {
            params.append(id);
            marks.append(QStringLiteral("?"));
        }
        // The cut-off is bound last because its placeholder follows the ID list in the SQL.
        params.append(cutOff);
        const Recordset rows = db.openRecordset(
            QStringLiteral("SELECT HistorySheetID, date(HistoryDate) AS Day, HistoryValue, "
                           "HistoryBadTest, HistoryNeedRetest FROM History "
                           "WHERE HistorySheetID IN (") +
                marks.join(QLatin1Char(',')) +
                QStringLiteral(") AND date(HistoryDate) > date(?) "
                               "ORDER BY HistoryDate, HistoryID"),
            params);
        for (qsizetype r = 0; r < rows.recordCount(); ++r) {
            // A day that does not parse as an ISO date could not become a column, so its row is
            // left out.
            const QDate day = QDate::fromString(rows.cell(r, 1).toString(), Qt::ISODate);
            if (!day.isValid())
                continue;
            // A cell carries one flag at most, and a bad test outranks a needed retest when both
            // are set.
            qint16 flag = 0;
            if (rows.cell(r, 3).toInt() != 0)
                flag = LogDataFlags::Ignored;
            else if (rows.cell(r, 4).toInt() != 0)
                flag = LogDataFlags::Retest;
            cells.append({rows.cell(r, 0).toInt(), day,
                          GeneralNumberText(rows.cell(r, 2).toFloat(), QLocale::c()), flag});
        }
    }
    return cells;
}

} // namespace

void FillLogDataGrid(LogDataGrid &grid, const LogDataContext &context, int skillID,
                     const LogDataFilter &filter)
{
    const ReadTransaction reading(Global().CurrentDatabase.get());
    grid.clear();
    // Links a sheet back to its grid row, since the History rows carry only the sheet's ID. An
    // athlete without a sheet gets a grid row but no entry here.
    QHash<int, int> rowOfSheet;
    QList<int> sheetIDs;
    for (const AthleteClass *athlete : shownAthletes(context, filter)) {
        const int row = grid.addRow(athlete->ID, athlete->FullName());
        if (const SheetClass *sheet = athlete->GetSheet(skillID)) {
            rowOfSheet.insert(sheet->ID, row);
            sheetIDs.append(sheet->ID);
        }
    }
    // The query takes only days later than the cut-off. With today at 31 March 2024 and 90 days
    // back, the cut-off is 1 January and the first day shown is 2 January. With 0 days back,
    // everything after 1 January 1900 is shown.
    const QDate cutOff =
        filter.daysBack > 0 ? filter.today.addDays(-filter.daysBack) : QDate(1900, 1, 1);
    QList<HistoryCell> cells = historyOf(sheetIDs, cutOff);
    QList<QDate> dates;
    for (const HistoryCell &cell : cells)
        dates.append(cell.date);
    // Sorting puts the columns in date order across the batches and brings equal dates together,
    // which std::unique needs to reduce them to one column each.
    std::sort(dates.begin(), dates.end());
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
    QHash<QDate, int> columnOf;
    for (const QDate &date : dates)
        columnOf.insert(date, grid.addColumn(date));
    // Rows of one day come in HistoryID order, so the later row wins its cell.
    for (const HistoryCell &cell : cells)
        grid.load(rowOfSheet.value(cell.sheetID), columnOf.value(cell.date), cell.value, cell.flag);
}
