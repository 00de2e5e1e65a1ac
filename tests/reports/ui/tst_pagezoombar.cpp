/*
 * Checks a bar of page and zoom buttons by clicking them and comparing the caption, the shared
 * global state and the attached preview. Each test that needs a preview fills a document, hands it
 * to the preview and the preview to the bar, then clicks buttons found by object name. Zoom and
 * page count live in Global(), so tests write them there before the click and cleanup resets them
 * afterwards.
 */
#include "common/GlobalState.h"
#include "platform/PrintDocument.h"
#include "platform/ui/PrintPreview.h"
#include "reports/ui/PageZoomBar.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// The loop starts at 2 because startDocument() accounts for the first page: pages = 5 calls
// newPage() four times, and pages = 1 not at all.
void fill(PrintDocument &document, int pages)
{
    document.startDocument();
    for (int p = 2; p <= pages; ++p)
        document.newPage();
    document.endDocument();
}

// Gives null when no child button has that name, so a misspelt name crashes callers that click at
// once; only the loop over the panes checks the result first.
QPushButton *button(const PageZoomBar &bar, const char *name)
{
    return bar.findChild<QPushButton *>(QLatin1String(name));
}

} // namespace

class tst_PageZoomBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after every test function and every data row, so a zoom or page count left
    // by one row can't leak into the next.
    void cleanup() { Global().reset(); }
    void eachPaneHasItsNamedControls();
    void zoomStepsWithinTheBounds_data();
    void zoomStepsWithinTheBounds();
    void pagesStayWithinTheDocument_data();
    void pagesStayWithinTheDocument();
};

void tst_PageZoomBar::eachPaneHasItsNamedControls()
{
    for (const PageZoomBar::Pane *pane :
         {&PageZoomBar::Card, &PageZoomBar::Workout, &PageZoomBar::Athlete}) {
        PageZoomBar bar(*pane);
        QCOMPARE(bar.objectName(), QLatin1String(pane->frame));
        QCOMPARE(bar.pageCaption().objectName(), QLatin1String(pane->pages));
        QCOMPARE(bar.zoomCaption().objectName(), QLatin1String(pane->zoom));
        QStringList captions;
        for (const char *name : {pane->firstPage, pane->previousPage, pane->nextPage,
                                 pane->lastPage, pane->zoomOut, pane->zoomIn}) {
            QPushButton *b = button(bar, name);
            QVERIFY2(b, name);
            captions << b->text();
        }
        // Follows the order of the name list above, so a caption wired to the wrong button fails
        // here too.
        QCOMPARE(captions, (QStringList{"|<", "<", ">", ">|", "-", "+"}));
    }
    // The three panes keep their own zoom.
    Global().CardZoom = 50;
    Global().WorkoutZoom = 70;
    PageZoomBar card(PageZoomBar::Card);
    button(card, "cmdCardZoomIn")->click();
    QCOMPARE(Global().CardZoom, 60);
    QCOMPARE(Global().WorkoutZoom, 70);

    // A double-click on the team report preview hands its zoom to the bar.
    PrintDocument document;
    fill(document, 1);
    PrintPreview preview;
    preview.setDocument(&document);
    preview.setZoom(35);
    card.setPreview(&preview);
    connect(&preview, &PrintPreview::doubleClicked, &card, &PageZoomBar::takePreviewZoom);
    // Emitting the signal directly stands in for a real mouse event. The next click then has to
    // step from the adopted 35 to 45, not from the earlier 60.
    Q_EMIT preview.doubleClicked(0);
    QCOMPARE(Global().CardZoom, 35);
    QCOMPARE(card.zoomCaption().text(), QStringLiteral("35%"));
    button(card, "cmdCardZoomIn")->click();
    QCOMPARE(Global().CardZoom, 45);
}

void tst_PageZoomBar::zoomStepsWithinTheBounds_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("in");
    QTest::addColumn<int>("expected");

    // A step of 10 is taken only if the result lies within 10 to 200; otherwise the zoom stays as
    // it is and isn't clamped. So 195 + 10 = 205 is refused and 195 remains, while 5, itself below
    // the range, may still rise to 15.
    QTest::newRow("190 +") << 190 << true << 200;
    QTest::newRow("200 + stays") << 200 << true << 200;
    QTest::newRow("10 - stays") << 10 << false << 10;
    QTest::newRow("20 -") << 20 << false << 10;
    QTest::newRow("37 +") << 37 << true << 47;
    QTest::newRow("37 -") << 37 << false << 27;
    QTest::newRow("5 - stays") << 5 << false << 5;
    QTest::newRow("5 +") << 5 << true << 15;
    QTest::newRow("195 + stays") << 195 << true << 195;
    QTest::newRow("195 -") << 195 << false << 185;
}

void tst_PageZoomBar::zoomStepsWithinTheBounds()
{
    QFETCH(int, zoom);
    QFETCH(bool, in);
    QFETCH(int, expected);
    PrintDocument document;
    fill(document, 1);
    // Differs from every zoom in the table, so a preview still at 50 proves that a refused step
    // never reached it.
    document.setZoom(50);
    PrintPreview preview;
    preview.setDocument(&document);
    PageZoomBar bar(PageZoomBar::Workout);
    bar.setPreview(&preview);
    // Set after the bar is built and attached, so the click must read the current global value.
    Global().WorkoutZoom = zoom;
    bar.zoomCaption().setText(QStringLiteral("as before"));

    button(bar, in ? "cmdWorkoutZoomIn" : "cmdWorkoutZoomOut")->click();
    QCOMPARE(Global().WorkoutZoom, expected);
    if (expected == zoom) {
        // Nothing changes at a bound, not even the caption.
        QCOMPARE(bar.zoomCaption().text(), QStringLiteral("as before"));
        QCOMPARE(preview.zoom(), 50);
    } else {
        QCOMPARE(bar.zoomCaption().text(), QString::number(expected) + QLatin1Char('%'));
        QCOMPARE(preview.zoom(), expected);
    }
}

void tst_PageZoomBar::pagesStayWithinTheDocument_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");

    QTest::newRow("next") << 5 << 1 << "cmdCardNextPage"
                          << "Page 2 of 5";
    QTest::newRow("next on the last") << 5 << 5 << "cmdCardNextPage"
                                      << "Page 5 of 5";
    QTest::newRow("previous") << 5 << 3 << "cmdCardPreviousPage"
                              << "Page 2 of 5";
    QTest::newRow("previous on the first") << 5 << 1 << "cmdCardPreviousPage"
                                           << "Page 1 of 5";
    QTest::newRow("first") << 5 << 4 << "cmdCardFirstPage"
                           << "Page 1 of 5";
    QTest::newRow("last") << 5 << 2 << "cmdCardLastPage"
                          << "Page 5 of 5";
    for (const char *name :
         {"cmdCardFirstPage", "cmdCardPreviousPage", "cmdCardNextPage", "cmdCardLastPage"})
        QTest::addRow("one page, %s", name) << 1 << 1 << name << "Page 1 of 1";
}

void tst_PageZoomBar::pagesStayWithinTheDocument()
{
    QFETCH(int, pages);
    QFETCH(int, start);
    // This local hides the button() helper, which is why the click below calls findChild itself.
    QFETCH(QString, button);
    PrintDocument document;
    fill(document, pages);
    PrintPreview preview;
    preview.setDocument(&document);
    preview.setShownPage(start);
    PageZoomBar bar(PageZoomBar::Card);
    bar.setPreview(&preview);
    Global().CardPageCount = pages;

    bar.findChild<QPushButton *>(button)->click();
    // QTEST fetches the "caption" column itself, so there is no QFETCH for it.
    QTEST(bar.pageCaption().text(), "caption");
    // Ties the caption to the page the preview really shows; a caption updated alone would pass
    // the check above.
    QCOMPARE(QStringLiteral("Page %1 of %2").arg(preview.shownPage()).arg(pages),
             bar.pageCaption().text());
}

QTEST_MAIN(tst_PageZoomBar)
#include "tst_pagezoombar.moc"
