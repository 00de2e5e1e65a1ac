#include "LogQuickViewBench.h"

#include "model/logs/BookClass.h"
#include "model/logs/Books.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/TeamClass.h"
#include "views/TeamLogQuickView.h"

void MeasureLogQuickViews(
    const TeamClass &team, const std::function<double(const std::function<void()> &)> &time,
    const std::function<void(const char *, double, const QString &)> &report)
{
    constexpr double FontSize = 8;
    const auto measure = [&](const char *what, const LogClass *group, int logView,
                             const char *target) {
        int rows = 0;
        int columns = 0;
        const double ms = time([&] {
            const TeamLogQuickView view =
                BuildTeamLogQuickView(*team.Sport, team, group, {logView, 0}, FontSize);
            rows = view.grid.rowCount();
            columns = view.grid.columnCount();
        });
        report(what, ms,
               QStringLiteral("%1 x %2 cells%3").arg(rows).arg(columns).arg(QLatin1String(target)));
    };

    // Graphs are drawn by the selection, which this figure leaves out.
    measure("fill the team's Logs-folder QuickView (all entries, graphs off)", nullptr,
            LogViewOption::AllEntries, ", target < 150 ms");
    measure("fill the team's Logs-folder QuickView (most recent entry)", nullptr,
            LogViewOption::MostRecent, ", target < 150 ms");
    measure("fill the team's Logs-folder QuickView (average of all entries)", nullptr,
            LogViewOption::Average, ", target < 150 ms");
    const LogClass *first = nullptr;
    for (const AthleteClass &athlete : team.Athletes())
        for (const BookClass &book : athlete.Books())
            if (!first)
                first = book.Log;
    if (first)
        measure("fill the QuickView of one log group", first, LogViewOption::AllEntries, "");
}
