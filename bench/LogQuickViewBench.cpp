/*
 * Builds the team's log QuickView under several log views, timing three of them for the whole
 * folder and one for a single log group. Each timed figure comes with the grid's size and a digest
 * of its contents, so a change in speed can be told from a change in what is shown. The remaining
 * views are built once for their digests alone. The team must have a sport, since it is
 * dereferenced for every view.
 */
#include "LogQuickViewBench.h"

#include "model/logs/BookClass.h"
#include "model/logs/Books.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/TeamClass.h"
#include "views/TeamLogQuickView.h"

#include <QCryptographicHash>

#include <cstdio>

namespace {

// A digest of everything the grid shows (texts, colours, sizes), to compare
// the views two builds fill from the same file.
QString gridDigest(const ViewGrid &grid)
{
    // The letters and semicolons keep neighbouring numbers apart: widths 1 and 12 give "w1;w12;",
    // widths 11 and 2 give "w11;w2;", where bare digits would hash alike.
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (int c = 0; c < grid.columnCount(); ++c)
        hash.addData(QStringLiteral("w%1;").arg(grid.columnWidth(c)).toUtf8());
    for (int r = 0; r < grid.rowCount(); ++r) {
        hash.addData(
            QStringLiteral("h%1 %2;").arg(grid.rowHeight(r)).arg(grid.rowData(r).toInt()).toUtf8());
        for (int c = 0; c < grid.columnCount(); ++c) {
            const ViewGrid::Cell &cell = grid.cell(r, c);
            hash.addData(QStringLiteral("%1|%2;").arg(cell.text).arg(cell.backColour).toUtf8());
        }
    }
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace

void MeasureLogQuickViews(const TeamClass &team,
                          const std::function<double(const std::function<void()> &)> &time,
                          const std::function<void(const char *, double, const QString &)> &report)
{
    constexpr double FontSize = 8;
    const auto measure = [&](const char *what, const LogClass *group, int logView,
                             const char *target) {
        int rows = 0;
        int columns = 0;
        QString digest;
        const double ms = time([&] {
            const TeamLogQuickView view =
                BuildTeamLogQuickView(*team.Sport, team, group, {logView, 0}, FontSize);
            rows = view.grid.rowCount();
            columns = view.grid.columnCount();
            // Hashing every cell takes time inside the timed action, so it's done on the first run
            // only and later runs measure the build alone.
            if (digest.isEmpty())
                digest = gridDigest(view.grid);
        });
        report(what, ms,
               QStringLiteral("%1 x %2 cells%3").arg(rows).arg(columns).arg(QLatin1String(target)));
        std::printf("  contents of the view: %s\n", qPrintable(digest));
    };

    // Graphs are drawn by the selection, which this figure leaves out.
    measure("fill the team's Logs-folder QuickView (all entries, graphs off)", nullptr,
            LogViewOption::AllEntries, ", target < 150 ms");
    measure("fill the team's Logs-folder QuickView (most recent entry)", nullptr,
            LogViewOption::MostRecent, ", target < 150 ms");
    measure("fill the team's Logs-folder QuickView (average of all entries)", nullptr,
            LogViewOption::Average, ", target < 150 ms");
    // The log views not timed, for the comparison of two builds only.
    QString others;
    // Eight hex digits of each digest are enough to spot a difference and keep the three on one
    // line.
    for (const int logView :
         {LogViewOption::AllExceptFlagged, LogViewOption::BestMark, LogViewOption::WorstMark})
        others +=
            gridDigest(
                BuildTeamLogQuickView(*team.Sport, team, nullptr, {logView, 0}, FontSize).grid)
                .left(8) +
            QLatin1Char(' ');
    std::printf("  contents of the other log views: %s\n", qPrintable(others));
    const LogClass *first = nullptr;
    // The loops run to their end, but the check keeps the group of the first book that has one. A
    // team without books leaves it null, and the figure for one group is then left out.
    for (const AthleteClass &athlete : team.Athletes())
        for (const BookClass &book : athlete.Books())
            if (!first)
                first = book.Log;
    if (first)
        measure("fill the QuickView of one log group", first, LogViewOption::AllEntries, "");
}
