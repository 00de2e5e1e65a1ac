/*
 * Finds the athlete with the largest number of sheets and times four actions on it through the
 * caller's `time`: building the Logs grid, building the Rankings grid, drawing the history graph
 * and rendering the reports. The actions are lambdas that leave a count in a local variable, which
 * the note handed to `report` then quotes. A last figure runs the four in one go. For a team
 * without athletes nothing is timed or reported.
 */
#include "AthleteViewBench.h"

#include "common/LineGraph.h"
#include "model/logs/BookClass.h"
#include "model/logs/Books.h"
#include "model/logs/Sheets.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/TeamClass.h"
#include "model/rankings/Measures.h"
#include "model/reports/CardClass.h"
#include "model/reports/Cards.h"
#include "model/reports/WorkoutClass.h"
#include "platform/PrintDocument.h"
#include "reports/WorkoutCards.h"
#include "views/AthleteLogsView.h"
#include "views/AthleteRankingsView.h"
#include "views/HistoryGraph.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

int sheetsOf(const AthleteClass &athlete)
{
    int sheets = 0;
    for (const BookClass &book : athlete.Books())
        sheets += book.Sheets().Count();
    return sheets;
}

// The Reports tab's rendering: each of the athlete's report templates, in
// name order, for the athlete, one document (thumbnail) each.
int renderReports(const TeamClass &team, const AthleteClass &athlete)
{
    QList<const WorkoutClass *> workouts;
    // A card whose Workout is null has no template to render and is skipped.
    for (const CardClass &card : athlete.Cards())
        if (card.Workout)
            workouts << card.Workout;
    // Stable, so templates with equal descriptions keep the order of the athlete's cards.
    std::stable_sort(workouts.begin(), workouts.end(),
                     [](const WorkoutClass *a, const WorkoutClass *b) {
                         return a->Description < b->Description;
                     });
    WorkoutCardsRequest request;
    request.team = const_cast<TeamClass *>(&team);
    request.preview = true;
    request.zoom = 15;
    request.athleteIDs << athlete.ID;
    // Owns the documents, while `targets` borrows plain pointers to them. The pointers survive
    // growth of the vector, since that moves the unique_ptrs and not the documents.
    std::vector<std::unique_ptr<PrintDocument>> documents;
    QList<PrintDocument *> targets;
    // IDs and targets are appended in step, so both lists have the same length and order.
    for (const WorkoutClass *workout : std::as_const(workouts)) {
        request.workoutIDs << workout->ID;
        documents.push_back(std::make_unique<PrintDocument>());
        targets << documents.back().get();
    }
    if (!targets.isEmpty())
        PrintWorkoutCards(request, targets);
    int pages = 0;
    for (const auto &document : documents)
        pages += document->pageCount();
    return pages;
}

} // namespace

void MeasureAthleteView(const TeamClass &team,
                        const std::function<double(const std::function<void()> &)> &time,
                        const std::function<void(const char *, double, const QString &)> &report)
{
    constexpr double FontSize = 8;
    const AthleteClass *athlete = nullptr;
    // The strict comparison keeps the first athlete on a tie: with 12, 20 and 20 sheets the second
    // is chosen.
    for (const AthleteClass &a : team.Athletes())
        if (!athlete || sheetsOf(a) > sheetsOf(*athlete))
            athlete = &a;
    if (!athlete)
        return;

    int logRows = 0;
    const auto logs = [&] {
        // One grid row is left out of the count, so a grid of 41 rows is noted as 40 log
        // templates.
        logRows =
            AthleteLogsView::build(*athlete, AthleteLogsView::AllEntries, FontSize).rowCount() - 1;
    };
    int rankingRows = 0;
    const auto rankings = [&] {
        rankingRows = AthleteRankingsView::build(*athlete, FontSize).rowCount() - 1;
    };
    int points = 0;
    // The LineGraph is made anew in each run, so repeated timings do not pile up points in it.
    const auto graph = [&] {
        LineGraph lines;
        HistoryGraphOptions options;
        options.OmitMissingData = true;
        DrawHistoryGraph(*athlete, lines, options);
        points = int(lines.points.size());
    };
    int pages = 0;
    const auto reports = [&] { pages = renderReports(team, *athlete); };

    // Each figure is taken before its note reads the counts it leaves.
    const double logsMs = time(logs);
    report("fill the athlete's Logs grid (all entries)", logsMs,
           QStringLiteral("%1 log templates").arg(logRows));
    const double rankingsMs = time(rankings);
    report("fill the athlete's Rankings grid", rankingsMs,
           QStringLiteral("%1 ranking templates").arg(rankingRows));
    const double graphMs = time(graph);
    report("draw the athlete's history graph of all logs", graphMs,
           QStringLiteral("%1 points").arg(points));
    const double reportsMs = time(reports);
    report(
        "render the athlete's reports (Reports tab)", reportsMs,
        QStringLiteral("%1 report templates, %2 pages").arg(athlete->Cards().Count()).arg(pages));
    // This note quotes no counts, so the timing can stand inside the argument list.
    report("show the athlete view (all three tabs)", time([&] {
               logs();
               graph();
               rankings();
               reports();
           }),
           QStringLiteral("target < 150 ms"));
}
