/*
 * Times the team's ranking QuickView for all groups, for one group and for all groups with detail,
 * reporting the grid's size with each. One options object serves all three, so the order matters:
 * detail is switched on only for the last. The team must have a sport, which is dereferenced for
 * each view.
 */
#include "RankingQuickViewBench.h"

#include "model/organisation/AthleteClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/TeamClass.h"
#include "model/rankings/MeasureClass.h"
#include "model/rankings/Measures.h"
#include "views/TeamRankingQuickView.h"

void MeasureRankingQuickViews(
    const TeamClass &team, const std::function<double(const std::function<void()> &)> &time,
    const std::function<void(const char *, double, const QString &)> &report)
{
    constexpr double FontSize = 8;
    const auto measure = [&](const char *what, const RankingClass *group,
                             const RankingQuickViewOptions &options, const char *target) {
        // Filled inside the action because the view lives only there; they keep the size from the
        // last run.
        int rows = 0;
        int columns = 0;
        const double ms = time([&] {
            const TeamRankingQuickView view =
                ShowTeamRankingQuickView(*team.Sport, team, group, options, FontSize);
            rows = view.grid.rowCount();
            columns = view.grid.columnCount();
        });
        report(what, ms,
               QStringLiteral("%1 x %2 cells%3").arg(rows).arg(columns).arg(QLatin1String(target)));
    };

    RankingQuickViewOptions options;
    measure("fill the team's all-groups ranking QuickView", nullptr, options, ", target < 100 ms");
    const RankingClass *first = nullptr;
    // Keeps the group of the first measure that has one. If there is none, the figure for one
    // group is skipped, because a null group stands for all groups.
    for (const AthleteClass &athlete : team.Athletes())
        for (const MeasureClass &m : athlete.Measures())
            if (!first)
                first = m.Ranking;
    if (first)
        measure("fill the QuickView of one ranking group", first, options, "");
    options.showDetail = true;
    measure("fill the all-groups QuickView with detail (row values)", nullptr, options, "");
}
