#include "ReportRendering.h"

#include "model/organisation/Athletes.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"
#include "model/reports/WorkoutClass.h"
#include "model/reports/Workouts.h"
#include "platform/PrintDocument.h"
#include "platform/PrintDocumentOutput.h"
#include "reports/WorkoutCards.h"

#include "platform/PageReplay.h"

#include <QAbstractTextDocumentLayout>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int Runs = 5;

void print(const char *what, double ms, double historyReadMs, const QString &note)
{
    std::printf("  %-52s %9.1f ms %7.1fx History read  %s\n", what, ms,
                historyReadMs > 0 ? ms / historyReadMs : 0.0, qPrintable(note));
}

// A digest of what the documents hold: every item of every page with the
// lines of its laid-out text, and the pixels of the first and the last page
// of each drawn small, to compare the output of two builds.
QString documentsDigest(const std::vector<std::unique_ptr<PrintDocument>> &documents)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    const auto add = [&hash](const QString &text) { hash.addData(text.toUtf8()); };
    for (const std::unique_ptr<PrintDocument> &document : documents) {
        const QList<PrintPage> &pages = document->pages();
        for (const PrintPage &page : pages) {
            add(QStringLiteral("page %1x%2;").arg(page.paperWidth).arg(page.paperHeight));
            for (const DisplayItem &item : page.items) {
                add(QStringLiteral("%1 %2,%3 %4x%5 %6 %7;")
                        .arg(int(item.kind))
                        .arg(item.rect.x())
                        .arg(item.rect.y())
                        .arg(item.rect.width())
                        .arg(item.rect.height())
                        .arg(item.text)
                        .arg(item.richTextTop));
                if (!item.richText)
                    continue;
                for (QTextBlock block = item.richText->begin(); block.isValid();
                     block = block.next()) {
                    const QTextLayout *layout = block.layout();
                    add(block.text());
                    for (int i = 0; layout && i < layout->lineCount(); ++i) {
                        const QTextLine line = layout->lineAt(i);
                        add(QStringLiteral("[%1 %2 %3 %4]")
                                .arg(line.y())
                                .arg(line.height())
                                .arg(line.naturalTextWidth())
                                .arg(line.textStart()));
                    }
                }
            }
        }
        for (const qsizetype i : {qsizetype(0), pages.size() - 1}) {
            if (i < 0)
                continue;
            const QSize size = pages.at(i).size() / 20;
            QImage image(size, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.scale(1 / 20.0, 1 / 20.0);
            PageReplay::paint(painter, pages.at(i));
            painter.end();
            hash.addData(QByteArrayView(image.constBits(), image.sizeInBytes()));
        }
    }
    return QString::fromLatin1(hash.result().toHex());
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
        std::vector<std::unique_ptr<PrintDocument>> documents;
        QElapsedTimer timer;
        timer.start();
        for (const WorkoutCardsRequest &request : std::as_const(requests)) {
            documents.push_back(std::make_unique<PrintDocument>());
            if (PrintWorkoutCards(request, {documents.back().get()}) != WorkoutCardsOutcome::Done)
                std::printf("  the rendering did not complete\n");
        }
        const double render = timer.nsecsElapsed() / 1e6;
        pages = 0;
        for (int i = 0; i < templates; ++i) {
            pages += documents.at(i)->pageCount();
            const QString message = PrintDocumentOutput::writePdf(
                *documents.at(i), folder.filePath(QStringLiteral("cards%1.pdf").arg(i + 1)));
            if (!message.isEmpty())
                std::printf("  %s\n", qPrintable(message));
        }
        const double total = timer.nsecsElapsed() / 1e6;
        if (digest.isEmpty())
            digest = documentsDigest(documents);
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
