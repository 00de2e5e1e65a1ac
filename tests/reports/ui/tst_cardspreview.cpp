#include "model/reports/ReportsFixture.h"

#include "platform/PrintDocument.h"
#include "platform/ui/PrintPreview.h"
#include "reports/WorkoutCards.h"
#include "support/WindowGrabs.h"

#include <QTest>

class tst_CardsPreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A team's grid cards rendered into a document show in the preview: the
    // red cell of the grid on the first athlete's page, at 15 twips a pixel.
    void renderedCardsShowInThePreview()
    {
        ReportsFixture f;
        GridContents grid;
        GridCell cell;
        cell.text = QStringLiteral("<<FullName>>");
        grid.setCell(1, 1, cell);
        GridCell red;
        red.fillColour = 255;
        grid.setCell(2, 2, red);
        WorkoutClass &card = f.sport->Workouts().Add(QStringLiteral("Grid Card"), 0);
        ReportsFixture::addPage(card, 1, PageClass::Grid, WriteGridContents(grid));

        PrintDocument document;
        WorkoutCardsRequest request;
        request.team = f.varsity;
        for (const AthleteClass &athlete : f.varsity->Athletes()) {
            request.athleteIDs << athlete.ID;
            request.workoutIDs << card.ID;
        }
        QCOMPARE(PrintWorkoutCards(request, {&document}), WorkoutCardsOutcome::Done);
        QCOMPARE(document.pageCount(), 2);

        PrintPreview preview;
        preview.setFrameShape(QFrame::NoFrame);
        preview.resize(900, 1200);
        preview.setDocument(&document);
        preview.setZoom(100);
        preview.setShownPage(1);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        const QImage shown = preview.viewport()->grab().toImage();
        const int left = (preview.viewport()->width() - 816) / 2;
        // The grid starts 5 twips right of the half-inch margin; the red cell
        // follows two 64-pixel columns and two 20-pixel rows.
        QCOMPARE(shown.pixelColor(left + 48 + 128 + 32, 4 + 48 + 40 + 10), QColor(Qt::red));
        QCOMPARE(shown.pixelColor(left + 20, 4 + 1000), QColor(Qt::white));
        WindowGrabs::save(preview, QStringLiteral("grid-card"));
    }
};

QTEST_MAIN(tst_CardsPreview)
#include "tst_cardspreview.moc"
