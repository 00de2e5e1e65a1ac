/*
 * Selects nodes in the main window's tree and checks what the report templates pane then shows:
 * one thumbnail per template for a sport's folder node, or a template's own pages for a single
 * template. Each test builds its own Window, which copies the fixture's tree into the global one
 * and sets the starting zoom before any node is selected. Selecting a node fills the pane, so the
 * checks on its contents follow a select() call. Zoom, page count and the thumbnail refresh flag
 * live in Global(), which is reset after each test.
 */
#include "model/reports/ReportsFixture.h"

#include "common/GlobalState.h"
#include "mainwindow/DetailPanes.h"
#include "mainwindow/frmMain.h"
#include "platform/PrintDocument.h"
#include "platform/ui/PrintPreview.h"
#include "reports/ui/PageZoomBar.h"
#include "reports/ui/ReportThumbnails.h"
#include "reports/ui/WorkoutFrame.h"
#include "support/FakePrompter.h"
#include "support/WindowGrabs.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// The reports fixture with a second report template, of one page.
struct Fixture : ReportsFixture
{
    WorkoutClass *single = nullptr;

    // The base fixture is built first, so the sport and its Weekly Card already exist and this
    // template comes second in the collection.
    Fixture()
    {
        single = &sport->Workouts().Add(QStringLiteral("Single Sheet"), 0);
        addPage(*single, 1, PageClass::RichText, QStringLiteral("{\\rtf1 One sheet}"));
    }
};

// The window over the fixture's file and model, with the tree filled.
struct Window
{
    // Members are built in this order and destroyed in reverse, so the model outlives the window
    // that shows it.
    Fixture f;
    frmMain window;
    FakePrompter prompter; // after the window, which installs its own

    Window()
    {
        f.tree.copyUnderRoot(Global().tree());
        // The page test counts on this start value: it expects 50 on opening and 60 after one zoom
        // step.
        Global().WorkoutZoom = 50;
        window.resize(1000, 700);
        window.show();
    }
    WorkoutFrame &frame()
    {
        // The pane is looked up by object name and type, so a change of either has to be followed
        // here.
        return *window.detailPanes().findChild<WorkoutFrame *>(QStringLiteral("fraWorkout"));
    }
    void select(const QString &key) { window.tree().SelectNode(key); }
};

} // namespace

class tst_ReportTemplateViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function, when the test's local Window is already
    // destroyed.
    void cleanup() { Global().reset(); }
    void folderShowsAThumbnailPerTemplate();
    void templateShowsItsPages();
};

void tst_ReportTemplateViews::folderShowsAThumbnailPerTemplate()
{
    Window w;
    WorkoutFrame &frame = w.frame();
    w.select(w.f.sport->NodeWorkouts);
    QCOMPARE(w.window.detailPanes().shownFrame(), &frame);
    QCOMPARE(frame.title(), QStringLiteral("Football Report Templates"));
    QVERIFY(frame.showsThumbnails());
    QVERIFY(!frame.pageView().isVisible());
    QVERIFY(!frame.controls().isVisible());
    QCOMPARE(frame.newButton().text(), QStringLiteral("New..."));
    QCOMPARE(frame.printButton().objectName(), QStringLiteral("cmdPrintWorkouts"));
    ReportThumbnails &thumbnails = frame.thumbnails();
    QCOMPARE(thumbnails.count(), 2);
    // Thumbnails follow the order in which the templates were added, not their names: Weekly Card
    // stands before Single Sheet.
    QCOMPARE(thumbnails.caption(1)->text(), QStringLiteral("Weekly Card"));
    QCOMPARE(thumbnails.caption(2)->text(), QStringLiteral("Single Sheet"));
    // Drawn as designed, at the thumbnail zoom.
    for (int k = 1; k <= 2; ++k) {
        QVERIFY(thumbnails.thumbnail(k)->pageCount() >= 1);
        QCOMPARE(thumbnails.thumbnail(k)->zoom(), ReportThumbnails::Zoom);
    }
    // Drawing the thumbnails clears the request to refresh them, so the next visit to the same
    // folder can keep them.
    QVERIFY(!Global().RefreshWorkoutThumbnails);
    QCOMPARE(thumbnails.selectedNumber(), 1);
    QCOMPARE(frame.workoutID(), w.f.weekly->ID);
    QCOMPARE(frame.shownDocument(), thumbnails.thumbnail(1)->document());
    QCOMPARE(w.window.focusWidget(), w.window.tvwPI());
    QVERIFY(w.prompter.shown().isEmpty());
    WindowGrabs::save(w.window, QStringLiteral("folder"));

    // Showing the folder again keeps the thumbnails and selects the first.
    thumbnails.select(2);
    QCOMPARE(frame.workoutID(), w.f.single->ID);
    // The widget's address is compared because rebuilt thumbnails would look the same as kept
    // ones.
    const PrintPreview *kept = thumbnails.thumbnail(2);
    w.select(w.f.sport->Node);
    w.select(w.f.sport->NodeWorkouts);
    QCOMPARE(thumbnails.thumbnail(2), kept);
    QCOMPARE(thumbnails.selectedNumber(), 1);

    // Another sport rebuilds them: this one has none.
    w.select(w.f.soccer->NodeWorkouts);
    QCOMPARE(frame.title(), QStringLiteral("Soccer Report Templates"));
    QCOMPARE(thumbnails.count(), 0);
    QVERIFY(!Global().RefreshWorkoutThumbnails);
    // Without thumbnails nothing is selected, and the report ID reads 0.
    QCOMPARE(frame.workoutID(), 0);
}

void tst_ReportTemplateViews::templateShowsItsPages()
{
    Window w;
    WorkoutFrame &frame = w.frame();
    w.select(w.f.weekly->Node);
    QCOMPARE(w.window.detailPanes().shownFrame(), &frame);
    QCOMPARE(frame.title(), QStringLiteral("Football Report Template - Weekly Card"));
    QVERIFY(!frame.showsThumbnails());
    QVERIFY(frame.pageView().isVisible());
    QVERIFY(frame.controls().isVisible());
    const int pages = frame.pageView().pageCount();
    // The step to page 2 below needs at least two pages.
    QVERIFY(pages >= 2);
    QCOMPARE(Global().WorkoutPageCount, pages);
    QCOMPARE(frame.pageView().zoom(), 50);
    QLabel &caption = frame.controls().pageCaption();
    QCOMPARE(caption.text(), QStringLiteral("Page 1 of %1").arg(pages));
    QCOMPARE(frame.workoutID(), w.f.weekly->ID);
    QCOMPARE(frame.shownDocument(), frame.pageView().document());
    WindowGrabs::save(w.window, QStringLiteral("template"));

    frame.controls().findChild<QPushButton *>(QStringLiteral("cmdWorkoutNextPage"))->click();
    QCOMPARE(caption.text(), QStringLiteral("Page 2 of %1").arg(pages));
    frame.controls().findChild<QPushButton *>(QStringLiteral("cmdWorkoutZoomIn"))->click();
    // One step adds 10, from 50 to 60, and is stored globally as well, so the template selected
    // next opens at 60 too.
    QCOMPARE(Global().WorkoutZoom, 60);
    QCOMPARE(frame.pageView().zoom(), 60);
    QCOMPARE(frame.controls().zoomCaption().text(), QStringLiteral("60%"));

    // A one-sheet template reads Page 1 of 1, also after the next page.
    w.select(w.f.single->Node);
    QCOMPARE(caption.text(), QStringLiteral("Page 1 of 1"));
    frame.controls().findChild<QPushButton *>(QStringLiteral("cmdWorkoutNextPage"))->click();
    QCOMPARE(caption.text(), QStringLiteral("Page 1 of 1"));
    QCOMPARE(frame.pageView().zoom(), 60);

    // Other views hide the page bar.
    w.select(w.f.sport->Node);
    QVERIFY(!frame.controls().isVisible());
    QVERIFY(w.prompter.shown().isEmpty());
}

QTEST_MAIN(tst_ReportTemplateViews)
#include "tst_reporttemplateviews.moc"
