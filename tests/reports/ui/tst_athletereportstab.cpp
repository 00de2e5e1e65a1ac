/*
 * Checks the tab that shows the current athlete's reports as thumbnails and can enlarge one of
 * them. The fixture gives Ann two cards and puts her, her team and her sport into the global
 * state; showReports() then shows the tab and has it fill itself from there. The tests read the
 * outcome back through the thumbnails, the page and zoom bar, the buttons and the global fields
 * that the tab writes. The fixture therefore has to exist before the tab is filled.
 */
#include "model/reports/ReportsFixture.h"

#include "platform/PrintDocument.h"
#include "platform/ui/PrintPreview.h"
#include "reports/ui/AthleteReportsTab.h"
#include "reports/ui/PageZoomBar.h"
#include "reports/ui/ReportThumbnails.h"
#include "support/WindowGrabs.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

// The reports fixture with Ann holding "Weekly Card" and then "Alpha Card".
struct Fixture : ReportsFixture
{
    WorkoutClass *alpha = nullptr;

    Fixture()
    {
        alpha = &sport->Workouts().Add(QStringLiteral("Alpha Card"), 0);
        GridContents grid;
        GridCell cell;
        cell.text = QStringLiteral("<<FirstName>>");
        grid.setCell(1, 1, cell);
        addPage(*alpha, 1, PageClass::Grid, WriteGridContents(grid));
        // Added in the reverse of their order by name, so a tab that kept the order of adding
        // would fail the caption checks.
        ann().Cards().Add(*weekly, 0);
        ann().Cards().Add(*alpha, 0);
        GlobalState &g = Global();
        g.CurrentSport = sport;
        g.CurrentTeam = varsity;
        g.CurrentAthlete = &ann();
        // An enlarged report opens at this zoom: the second test expects 50, and 60 after one
        // click on zoom in.
        g.AthleteZoom = 50;
    }
};

// The tab shown and filled for the current athlete.
bool showReports(AthleteReportsTab &tab)
{
    tab.resize(800, 500);
    tab.show();
    const bool exposed = QTest::qWaitForWindowExposed(&tab);
    // Runs whether or not the window was exposed; the caller checks the returned result.
    tab.RefreshAthleteWorkoutCards();
    return exposed;
}

} // namespace

class tst_AthleteReportsTab : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The global state points into a test's own Fixture, which is gone once the test function
    // returns. Qt Test calls cleanup() after each test, failed ones included, so no stale pointer
    // reaches the next one.
    void cleanup() { Global().reset(); }
    void showsTheAthletesReportsByName();
    void enlargesTheSelectedReport();
};

void tst_AthleteReportsTab::showsTheAthletesReportsByName()
{
    Fixture f;
    AthleteReportsTab tab;
    QVERIFY(showReports(tab));
    ReportThumbnails &thumbnails = tab.thumbnails();
    QCOMPARE(thumbnails.objectName(), QStringLiteral("vsvAthleteCards"));
    QCOMPARE(thumbnails.count(), 2);
    QCOMPARE(thumbnails.caption(1)->text(), QStringLiteral("Alpha Card"));
    QCOMPARE(thumbnails.caption(2)->text(), QStringLiteral("Weekly Card"));
    QCOMPARE(thumbnails.thumbnail(1)->tag(), QString::number(f.alpha->ID));
    QCOMPARE(thumbnails.thumbnail(2)->tag(), QString::number(f.weekly->ID));
    // Each thumbnail holds its report rendered for the athlete.
    for (int k = 1; k <= 2; ++k)
        QVERIFY(thumbnails.thumbnail(k)->pageCount() >= 1);
    QCOMPARE(tab.selectedThumbnail(), 1);
    QCOMPARE(tab.selectedDocument(), thumbnails.thumbnail(1)->document());
    QVERIFY(!tab.controls().isVisible());
    QCOMPARE(tab.viewButton().objectName(), QStringLiteral("cmdViewAthleteCard"));
    QCOMPARE(tab.viewButton().text(), QStringLiteral("View Report"));
    QCOMPARE(tab.printButton().objectName(), QStringLiteral("cmdPrintAthleteCard"));
    WindowGrabs::save(tab, QStringLiteral("thumbnails"));

    // Showing the tab again rebuilds and selects the first thumbnail.
    thumbnails.select(2);
    tab.RefreshAthleteWorkoutCards();
    QCOMPARE(tab.selectedThumbnail(), 1);

    // An athlete without cards: an empty viewport, the number as it was.
    thumbnails.select(2);
    // The selected number stays 2 while the count falls to 0, so selectedDocument() has to answer
    // null for a number that has no thumbnail.
    Global().CurrentAthlete = f.varsity->Athletes().Item(2);
    tab.RefreshAthleteWorkoutCards();
    QCOMPARE(thumbnails.count(), 0);
    QCOMPARE(tab.selectedThumbnail(), 2);
    QCOMPARE(tab.selectedDocument(), nullptr);
}

void tst_AthleteReportsTab::enlargesTheSelectedReport()
{
    Fixture f;
    AthleteReportsTab tab;
    QVERIFY(showReports(tab));
    ReportThumbnails &thumbnails = tab.thumbnails();
    thumbnails.select(2);
    tab.showEnlarged();
    PrintPreview *shown = thumbnails.thumbnail(2);
    QVERIFY(tab.isEnlarged());
    QVERIFY(Global().AthleteReportEnlarged);
    QVERIFY(tab.controls().isVisible());
    QVERIFY(!thumbnails.thumbnail(1)->isVisible());
    QCOMPARE(shown->zoom(), 50);
    QCOMPARE(Global().AthletePageCount, shown->pageCount());
    // The click on the next-page button below needs a second page to go to.
    QVERIFY(Global().AthletePageCount >= 2);
    QCOMPARE(tab.controls().pageCaption().text(),
             QStringLiteral("Page 1 of %1").arg(Global().AthletePageCount));
    QCOMPARE(tab.controls().zoomCaption().text(), QStringLiteral("50%"));
    QCOMPARE(tab.viewButton().text(), QStringLiteral("View Thumbnails"));
    // The bar's buttons act on the enlarged report only.
    tab.controls().findChild<QPushButton *>(QStringLiteral("cmdAthleteZoomIn"))->click();
    tab.controls().findChild<QPushButton *>(QStringLiteral("cmdAthleteNextPage"))->click();
    QCOMPARE(shown->zoom(), 60);
    QCOMPARE(shown->shownPage(), 2);
    QCOMPARE(thumbnails.thumbnail(1)->zoom(), ReportThumbnails::Zoom);
    // The enlarged page is taller than the tab: it scrolls.
    QCoreApplication::processEvents();
    // Qt may lay out the enlarged view through posted events, so they are processed before the
    // scroll bar is looked at.
    QVERIFY(shown->verticalScrollBar()->isVisible());
    WindowGrabs::save(tab, QStringLiteral("enlarged"));

    tab.showThumbnails();
    QVERIFY(!tab.isEnlarged());
    QVERIFY(!Global().AthleteReportEnlarged);
    QVERIFY(!tab.controls().isVisible());
    QCOMPARE(shown->zoom(), ReportThumbnails::Zoom);
    QCOMPARE(tab.viewButton().text(), QStringLiteral("View Report"));

    // A rebuild while enlarged returns to the thumbnails.
    tab.showEnlarged();
    // The thumbnails are built anew here, so the pointer taken from the old ones is not used after
    // this call.
    tab.RefreshAthleteWorkoutCards();
    QVERIFY(!Global().AthleteReportEnlarged);
    QVERIFY(!tab.controls().isVisible());
    QCOMPARE(thumbnails.count(), 2);
}

QTEST_MAIN(tst_AthleteReportsTab)
#include "tst_athletereportstab.moc"
