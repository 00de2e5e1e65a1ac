/*
 * Builds the log data grid and the work list for one report template of a team. Each selected
 * athlete becomes a row, and each log template met on the athlete's matching cards gets a pair of
 * columns. The pairs are not known beforehand: they are added while rows are being filled, and
 * later sheets find theirs through the hidden ID row. The headings must therefore stand before the
 * first row, and the print codes come last, when the number of columns is final.
 */
#include "views/TeamReportView.h"

#include "common/DecimalText.h"
#include "common/GlobalState.h"
#include "engine/ReadTransaction.h"
#include "engine/Recordset.h"
#include "model/logs/SheetClass.h"
#include "model/logs/SkillClass.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"
#include "model/reports/CardClass.h"
#include "model/reports/Cards.h"
#include "model/reports/WorkoutClass.h"
#include "views/ViewTexts.h"

#include <QDate>

namespace {

constexpr int NameRow = 0;
constexpr int MarkRow = 1;
constexpr int SkillIDRow = 2;
constexpr int HeadingHeight = 225;

// Print codes of the columns: centred, with the print width unit.
constexpr int NamePrintCode = 23000;
constexpr int MarkPrintCode = 11000;
constexpr int DatePrintCode = 11200;

// Widths grow with the font: 90 per point at 8 points gives 720 twips.
int twips(double perPoint, double fontSize)
{
    return qRound(perPoint * fontSize);
}

// The first column of the log template's pair, or -1.
int pairOf(const ViewGrid &grid, int skillID)
{
    const QString id = QString::number(skillID);
    // Pairs start at the odd columns 1, 3, 5 and so on, because column 0 holds the athlete's name.
    for (int c = 1; c + 1 < grid.columnCount(); c += 2)
        if (grid.text(SkillIDRow, c) == id)
            return c;
    return -1;
}

int addPair(ViewGrid &grid, const SkillClass &skill, double fontSize)
{
    const int first = grid.columnCount();
    // This widens the rows already filled too, so athletes without this log template keep two
    // empty cells.
    grid.setColumnCount(first + 2);
    const QString id = QString::number(skill.ID);
    const std::pair<int, const char *> columns[] = {{90, "Mark"}, {100, "Date"}};
    for (int i = 0; i < 2; ++i) {
        const int c = first + i;
        // Both columns carry the same name so that the merging name row draws it once over the
        // pair.
        grid.setText(NameRow, c, skill.Description);
        grid.setText(MarkRow, c, QLatin1String(columns[i].second));
        grid.setText(SkillIDRow, c, id);
        grid.setColumnWidth(c, twips(columns[i].first, fontSize));
        grid.setColumnAlignment(c, Qt::AlignCenter);
    }
    return first;
}

void setHeadings(ViewGrid &grid, double fontSize)
{
    grid.reset(3, 1, 3, 1);
    grid.setMergeRow(NameRow, true);
    grid.setMergeColumn(0, true);
    grid.setRowHeight(NameRow, HeadingHeight);
    grid.setRowHeight(MarkRow, HeadingHeight);
    grid.setRowHeight(SkillIDRow, 0);
    grid.setColumnWidth(0, twips(200, fontSize));
    grid.setText(NameRow, 0, QStringLiteral("Name"));
    // The same text in both visible heading rows lets column 0 merge them into one cell.
    grid.setText(MarkRow, 0, QStringLiteral("Name"));
}

// The newest History row of the sheet: the last by date, then by ID.
void writeNewest(ViewGrid &grid, int row, int column, const SheetClass &sheet)
{
    Recordset history = sheet.GetLogData();
    if (history.recordCount() == 0) {
        // A sheet without entries shows "0" and no date, unlike the blank cells of an athlete who
        // lacks the sheet.
        grid.setText(row, column, QStringLiteral("0"));
        grid.setText(row, column + 1, QString());
        return;
    }
    history.moveLast();
    grid.setText(row, column,
                 GeneralNumberText(history.value(QStringLiteral("HistoryValue")).toFloat()));
    // Ten characters are the date part of an ISO text: "2009-03-04 00:00:00" is read as
    // "2009-03-04".
    const QDate date = QDate::fromString(
        history.value(QStringLiteral("HistoryDate")).toString().left(10), Qt::ISODate);
    grid.setText(row, column + 1, ViewTexts::shortDate(date));
}

} // namespace

TeamReportView BuildTeamReportView(const SportClass &sport, const TeamClass &team,
                                   const WorkoutClass &workout,
                                   const QList<const AthleteClass *> &selected, double fontSize)
{
    const ReadTransaction reading(Global().CurrentDatabase.get());
    TeamReportView view;
    view.caption = team.Description + QLatin1Char(' ') + sport.Description +
                   QStringLiteral(" Reports - ") + workout.Description;
    if (team.Athletes().Count() == 0)
        return view;
    ViewGrid &grid = view.logData;
    setHeadings(grid, fontSize);
    for (const AthleteClass *athlete : selected) {
        const int row = grid.addRow();
        grid.setText(row, 0, athlete->FullName());
        grid.setRowData(row, athlete->ID);
        for (const CardClass &card : athlete->Cards()) {
            if (!card.Workout || card.Workout->ID != workout.ID)
                continue;
            // The two lists grow together, so equal positions describe one card. An athlete with
            // two matching cards gets two entries but a single row.
            view.athleteIDs.append(athlete->ID);
            view.workoutIDs.append(workout.ID);
            for (const SheetClass *sheet : card.GetSheets()) {
                if (!sheet->Skill)
                    continue;
                int column = pairOf(grid, sheet->Skill->ID);
                // The new pair goes to the right end, so column numbers found earlier stay valid.
                if (column < 0)
                    column = addPair(grid, *sheet->Skill, fontSize);
                writeNewest(grid, row, column, *sheet);
            }
        }
    }
    grid.setColumnData(0, NamePrintCode);
    for (int c = 1; c + 1 < grid.columnCount(); c += 2) {
        grid.setColumnData(c, MarkPrintCode);
        grid.setColumnData(c + 1, DatePrintCode);
    }
    return view;
}
