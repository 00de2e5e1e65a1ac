/*
 * Picks one log template and times two steps on it: building the entry list with a grid fill, then
 * applying one changed cell per athlete. Both timings share one grid and one context, and the cell
 * values collected between them are the base of every later edit. Each apply needs a refill with
 * newly typed values before it, which stays outside the timing. A final apply outside the timing
 * follows the printed figures.
 */
#include "LogEntryWork.h"

#include "common/GlobalState.h"
#include "common/NodeKey.h"
#include "logentry/LogDataApply.h"
#include "logentry/LogDataGrid.h"
#include "logentry/LogDataModifiers.h"
#include "logentry/LogDataSource.h"
#include "logentry/RecalculationScope.h"
#include "model/logs/BookClass.h"
#include "model/logs/Books.h"
#include "model/logs/SheetClass.h"
#include "model/logs/Sheets.h"
#include "model/logs/SkillClass.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/TeamClass.h"

#include <QList>

#include <utility>

SkillClass *BusiestSkill(const TeamClass &team)
{
    if (team.Athletes().Count() == 0)
        return nullptr;
    SkillClass *busiest = nullptr;
    // Starts below any real weight, so that a template with no readers and no History still wins
    // over having none.
    std::pair<qsizetype, int> most{-1, -1};
    for (const BookClass &book : team.Athletes().Item(1)->Books())
        for (const SheetClass &sheet : book.Sheets()) {
            if (!sheet.Skill)
                continue;
            const std::pair<qsizetype, int> weight{
                RecalculationScope::TemplatesReading(team, sheet.Skill->ID).size(),
                sheet.GetLogDataRecordCount()};
            // Pairs compare by the first number and by the second only on a tie: {3, 10} beats {2,
            // 500}, and {3, 12} beats {3, 10}. An equal weight keeps the earlier sheet.
            if (weight > most) {
                most = weight;
                busiest = sheet.Skill;
            }
        }
    return busiest;
}

void MeasureLogEntry(TeamClass &team, int runs, const BestOf &bestOf, const PrintFigure &print)
{
    SkillClass *skill = BusiestSkill(team);
    if (!skill)
        return;
    Global().AccessLevel = AccessLevels::Full;
    const LogDataContext context{
        NodeType::TeamLogGroup, team.Sport, &team, nullptr, skill->Log, {}};
    LogDataGrid grid;
    const double open = bestOf(runs,
                               [&] {
                                   const LogEntries entries = LogEntriesFor(context, {});
                                   FillLogDataGrid(grid, context, skill->ID, {});
                                   (void)entries;
                               },
                               {});
    print("open the log data editor for a log template", open,
          QStringLiteral("%1 athletes x %2 dates, target < 200 ms")
              .arg(grid.rowCount())
              .arg(grid.columnCount()));

    // Each run changes every athlete's latest value (so no row is added) and
    // the file gets its values back afterwards, untimed.
    QList<std::pair<LogDataGrid::Position, QString>> originals;
    FillLogDataGrid(grid, context, skill->ID, {});
    // Walks each row back from its last column to the first filled cell. A row without values adds
    // nothing to the list.
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = grid.columnCount() - 1; c >= 0; --c)
            if (!grid.cell(r, c).isEmpty()) {
                originals.append({{r, c}, grid.cell(r, c).value});
                break;
            }
    // Every call starts from the stored data and adds the shift to the collected value, not to the
    // current one, so the values don't drift over many runs.
    const auto setValues = [&](int shift) {
        FillLogDataGrid(grid, context, skill->ID, {});
        for (const auto &[at, value] : originals) {
            grid.enter(at);
            const float number = value.toFloat() + float(shift);
            for (QChar ch : QString::number(number))
                grid.type(ch);
        }
    };
    int written = 0;
    int failed = 0;
    int round = 0;
    const auto applyAll = [&] {
        const LogDataApplyResult result =
            ApplyLogData(grid, context, skill->ID, LogDataModifiers(), {}, nullptr);
        // The count of written cells is that of the last run, while failures add up over all runs.
        written = result.written;
        failed += result.status == LogDataApplyResult::Completed ? 0 : 1;
    };
    // The shift alternates so that each run types something other than the run before stored: 50
    // becomes 51, then 49, then 51 again.
    const double apply = bestOf(runs, applyAll, [&] { setValues(++round % 2 == 1 ? 1 : -1); });
    print("apply a change per athlete and recalculate", apply,
          QStringLiteral("%1 cells, %2 ranking templates, %3 failed runs, target < 300 ms")
              .arg(written)
              .arg(RecalculationScope::TemplatesReading(team, skill->ID).size())
              .arg(failed));
    setValues(0);
    applyAll();
}
