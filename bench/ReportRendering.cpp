/*
 * Renders a team's workout cards into print documents and saves them as PDF, five times over, with
 * one request per report template that covers every athlete of the team. The quickest rendering
 * and the quickest rendering with saving are kept separately, so the two printed figures can come
 * from different runs. A digest of the first run's documents is printed with them, so that a
 * change in the cards' contents shows up beside a change in speed.
 */
#include "ReportRendering.h"

#include "DocumentsDigest.h"

#include "model/organisation/Athletes.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"
#include "model/reports/WorkoutClass.h"
#include "model/reports/Workouts.h"
#include "platform/PrintDocument.h"
#include "platform/PrintDocumentOutput.h"
#include "reports/WorkoutCards.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int Runs = 5;

// Without a History time (0) the ratio is printed as 0.0x instead of dividing by zero; 300 ms
// against a read of 120 ms gives 2.5x.
void print(const char *what, double ms, double historyReadMs, const QString &note)
{
    std::printf("  %-52s %9.1f ms %7.1fx History read  %s\n", what, ms,
                historyReadMs > 0 ? ms / historyReadMs : 0.0, qPrintable(note));
}

} // namespace

void MeasureReportRendering(TeamClass &team, double historyReadMs)
{
    // Each report template for the team's athletes, as the team report pane
    // asks for it: a request and a document per template.
    QList<WorkoutCardsRequest> requests;
    for (const WorkoutClass &workout : team.Sport->Workouts()) {
        WorkoutCardsRequest request;
        request.team = &team;
        request.preview = false;
        // The two ID lists grow in step: with three athletes the template's ID stands three times
        // in workoutIDs, once beside each athlete.
        for (const AthleteClass &athlete : team.Athletes()) {
            request.athleteIDs << athlete.ID;
            request.workoutIDs << workout.ID;
        }
        requests << request;
    }
    const int templates = int(requests.size());
    if (templates == 0 || team.Athletes().Count() == 0) {
        std::printf("  the team has no report templates to render\n");
        return;
    }

    QTemporaryDir folder;
    double best = 0;
    double bestRender = 0;
    int pages = 0;
    QString digest;
    for (int run = 0; run < Runs; ++run) {
        // Made anew for each run, so pages do not pile up from one run to the next. The documents
        // are freed after the total is taken, outside the timing.
        std::vector<std::unique_ptr<PrintDocument>> documents;
        QElapsedTimer timer;
        timer.start();
        for (const WorkoutCardsRequest &request : std::as_const(requests)) {
            documents.push_back(std::make_unique<PrintDocument>());
            if (PrintWorkoutCards(request, {documents.back().get()}) != WorkoutCardsOutcome::Done)
                std::printf("  the rendering did not complete\n");
        }
        // The timer runs on, so the total below includes this rendering time.
        const double render = timer.nsecsElapsed() / 1e6;
        pages = 0;
        for (int i = 0; i < templates; ++i) {
            pages += documents.at(i)->pageCount();
            // The names repeat in every run, so a later run writes over the files of the one
            // before.
            const QString message = PrintDocumentOutput::writePdf(
                *documents.at(i), folder.filePath(QStringLiteral("cards%1.pdf").arg(i + 1)));
            if (!message.isEmpty())
                std::printf("  %s\n", qPrintable(message));
        }
        const double total = timer.nsecsElapsed() / 1e6;
        // Taken after the total is read, so the hashing is not timed.
        if (digest.isEmpty())
            digest = DocumentsDigest(documents);
        best = run == 0 ? total : std::min(best, total);
        bestRender = run == 0 ? render : std::min(bestRender, render);
    }
    const QString counts = QStringLiteral("%1 athletes x %2 report templates, %3 pages")
                               .arg(team.Athletes().Count())
                               .arg(templates)
                               .arg(pages);
    print("render the team's cards", bestRender, historyReadMs, counts);
    print("render the team's cards and save them as PDF", best, historyReadMs,
          QStringLiteral("target < 2000 ms"));
    std::printf("  contents of the cards: %s\n", qPrintable(digest));
}
