/*
 * Drives a ReportThumbnails widget through Qt Test and compares what it shows with the layout and
 * colours it reports about itself. Tests fill the widget with entries, then read the thumbnails,
 * captions and selection back by number. Real thumbnails count from 1, while number 0 is the
 * hidden design element and also stands for nothing selected or nothing enlarged. Widgets are
 * measured in pixels and the layout in twips, so positions are multiplied by 15 before they are
 * compared.
 */
#include "platform/PrintDocument.h"
#include "platform/ui/PrintPreview.h"
#include "reports/ui/ReportThumbnails.h"
#include "support/WindowGrabs.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {

// Number k gets the name "Report k" and the ID 100 + k, so entries(2) gives "Report 1" with "101"
// and "Report 2" with "102". The offset keeps a thumbnail's number and its workout ID from being
// mistaken for each other in a check.
QList<ReportThumbnails::Entry> entries(int n)
{
    QList<ReportThumbnails::Entry> list;
    for (int k = 1; k <= n; ++k)
        list.append({QStringLiteral("Report %1").arg(k), QString::number(100 + k)});
    return list;
}

// The viewport made so many twips wide.
void setViewportWidth(ReportThumbnails &thumbnails, int twips)
{
    // The width that the viewport does not get has to be added back, or the viewport would end up
    // narrower than asked. It is measured on the widget as it stands at the call. The widths in
    // use are multiples of 15, so the division loses nothing: 7875 twips become 525 pixels.
    const int frame = thumbnails.width() - thumbnails.viewport()->width();
    thumbnails.resize(twips / 15 + frame, 400);
}

} // namespace

// Qt Test runs the private slots in the order declared here, not in the order of the definitions
// below. No widget outlives its test, so the tests do not depend on each other.
class tst_ReportThumbnails : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this slot with its test by the _data suffix, so the two names have to change
    // together.
    void placesThumbnailsForTheViewportWidth_data();
    void placesThumbnailsForTheViewportWidth();
    void onlyTheLastSelectedShowsSelected();
    void captionClickSelectsLikeThumbnailClick();
    void longNameEndsInAnEllipsisWithTheWholeNameAsTip();
    void enlargesOneAndPutsItBack();
};

void tst_ReportThumbnails::placesThumbnailsForTheViewportWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("perRow");

    // A thumbnail is 2445 twips wide. Three take 7335 of the 7875 and six take 14670 of the 15000,
    // which leaves the rest for gaps. At 1500 not even one fits, yet a row must still hold one.
    QTest::newRow("design") << 7875 << 3;
    QTest::newRow("narrower than one") << 1500 << 1;
    QTest::newRow("wide") << 15000 << 6;
}

void tst_ReportThumbnails::longNameEndsInAnEllipsisWithTheWholeNameAsTip()
{
    ReportThumbnails thumbnails(ReportThumbnails::Cards);
    thumbnails.show();
    const QString name = QStringLiteral("Junior Varsity Wrestling Preseason Strength Blocks");
    // The short second name is the counterpart: it has to appear whole and without a tip.
    thumbnails.build({{name, QStringLiteral("1")}, {QStringLiteral("Card"), QStringLiteral("2")}});
    const QLabel &caption = *thumbnails.caption(1);
    QVERIFY(caption.text().endsWith(QChar(0x2026)));
    // Without its last character, the ellipsis, the shown text must be an unchanged beginning of
    // the name.
    QVERIFY(name.startsWith(caption.text().chopped(1)));
    // The text is measured in the caption's own font, so the check holds for whatever font the
    // machine supplies.
    QVERIFY(caption.fontMetrics().horizontalAdvance(caption.text()) <=
            caption.contentsRect().width());
    QCOMPARE(caption.toolTip(), name);
    QCOMPARE(thumbnails.caption(2)->text(), QStringLiteral("Card"));
    QVERIFY(thumbnails.caption(2)->toolTip().isEmpty());
}

void tst_ReportThumbnails::placesThumbnailsForTheViewportWidth()
{
    QFETCH(int, width);
    QFETCH(int, perRow);
    ReportThumbnails thumbnails(ReportThumbnails::Workouts);
    thumbnails.show();
    setViewportWidth(thumbnails, width);
    // The widget is already shown and has its width here, because the checks below need visible
    // thumbnails placed for that width. Seven entries leave an incomplete last row both at three
    // and at six per row.
    thumbnails.build(entries(7));
    QCOMPARE(thumbnails.count(), 7);
    QCOMPARE(thumbnails.layout().perRow(), perRow);
    for (int k = 1; k <= 7; ++k) {
        PrintPreview *shown = thumbnails.thumbnail(k);
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->index(), k);
        QCOMPARE(shown->tag(), QString::number(100 + k));
        // Multiplying the pixel position by 15 compares it exactly; a layout position that is not
        // a multiple of 15 twips would fail here.
        QCOMPARE(shown->pos() * 15, thumbnails.layout().thumbnailAt(k));
        // Both divisions come out even, giving 163 by 201 pixels.
        QCOMPARE(shown->size(), QSize(2445 / 15, 3015 / 15));
        QCOMPARE(shown->document()->zoom(), ReportThumbnails::Zoom);
        QCOMPARE(thumbnails.caption(k)->text(), QStringLiteral("Report %1").arg(k));
        QCOMPARE(thumbnails.caption(k)->pos() * 15, thumbnails.layout().captionAt(k));
    }
    QCOMPARE(thumbnails.widget()->height() * 15, thumbnails.layout().scrollableHeight());
    QCOMPARE(thumbnails.documents().size(), 7);
    // The design element stays hidden; a rebuild replaces the thumbnails.
    QVERIFY(!thumbnails.thumbnail(0)->isVisible());
    thumbnails.build(entries(2));
    QCOMPARE(thumbnails.count(), 2);
    // Three are the design element and the two new thumbnails. The test runs no event loop between
    // the rebuild and this search, so old thumbnails still waiting for a deferred deletion would
    // be counted.
    QCOMPARE(thumbnails.findChildren<PrintPreview *>(QStringLiteral("vspWorkouts")).size(), 3);
}

void tst_ReportThumbnails::onlyTheLastSelectedShowsSelected()
{
    ReportThumbnails thumbnails(ReportThumbnails::Cards);
    thumbnails.resize(600, 400);
    thumbnails.show();
    thumbnails.build(entries(4));
    thumbnails.select(3);
    // The second selection must also undo the first, which the loop below checks on number 3.
    thumbnails.select(1);
    QCOMPARE(thumbnails.selectedNumber(), 1);
    QCOMPARE(thumbnails.selectedWorkoutID(), 101);
    for (int k = 1; k <= 4; ++k) {
        const bool selected = k == 1;
        QCOMPARE(thumbnails.thumbnail(k)->borderColour(),
                 selected ? thumbnails.selectedBorder() : thumbnails.unselectedBorder());
        QCOMPARE(thumbnails.caption(k)->palette().color(QPalette::Window),
                 selected ? thumbnails.selectedCaption() : thumbnails.unselectedCaption());
    }
    // If the two colours were equal, the loop above would pass without showing anything about the
    // selection.
    QVERIFY(thumbnails.selectedBorder() != thumbnails.unselectedBorder());
    QVERIFY(thumbnails.selectedCaption() != thumbnails.unselectedCaption());
    WindowGrabs::save(thumbnails, QStringLiteral("selected"));

    // Selecting the design element leaves no visible thumbnail selected.
    thumbnails.select(0);
    QCOMPARE(thumbnails.selectedNumber(), 0);
    QCOMPARE(thumbnails.selectedWorkoutID(), 0);
    QCOMPARE(thumbnails.thumbnail(1)->borderColour(), thumbnails.unselectedBorder());
    // A number beyond the thumbnails changes nothing.
    thumbnails.select(9);
    QCOMPARE(thumbnails.selectedNumber(), 0);
}

void tst_ReportThumbnails::captionClickSelectsLikeThumbnailClick()
{
    ReportThumbnails thumbnails(ReportThumbnails::AthleteCards);
    thumbnails.resize(600, 400);
    thumbnails.show();
    // The clicks below are sent to child widgets, so the window has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&thumbnails));
    thumbnails.build(entries(3));
    QSignalSpy clicked(&thumbnails, &ReportThumbnails::thumbnailClicked);
    QTest::mouseClick(thumbnails.caption(2), Qt::LeftButton);
    QCOMPARE(thumbnails.selectedNumber(), 2);
    QCOMPARE(thumbnails.caption(2)->palette().color(QPalette::Window),
             thumbnails.selectedCaption());
    // The click goes to the preview's viewport, the child that covers its contents and receives
    // the mouse there.
    QTest::mouseClick(thumbnails.thumbnail(3)->viewport(), Qt::LeftButton);
    QCOMPARE(thumbnails.selectedNumber(), 3);
    QCOMPARE(thumbnails.caption(2)->palette().color(QPalette::Window),
             thumbnails.unselectedCaption());
    // One signal for each click: a caption click that was also reported by its thumbnail would
    // make this three.
    QCOMPARE(clicked.size(), 2);
    QCOMPARE(clicked.at(0).first().toInt(), 2);
    QCOMPARE(clicked.at(1).first().toInt(), 3);
}

void tst_ReportThumbnails::enlargesOneAndPutsItBack()
{
    ReportThumbnails thumbnails(ReportThumbnails::AthleteCards);
    thumbnails.resize(600, 400);
    thumbnails.show();
    thumbnails.build(entries(3));
    // Every preview gets a finished, empty document before one of them is enlarged.
    for (PrintDocument *document : thumbnails.documents()) {
        document->startDocument();
        document->endDocument();
    }
    thumbnails.enlarge(2, 80);
    QCOMPARE(thumbnails.enlarged(), 2);
    QVERIFY(!thumbnails.thumbnail(1)->isVisible() && !thumbnails.thumbnail(3)->isVisible());
    QVERIFY(!thumbnails.caption(2)->isVisible());
    // The enlarged thumbnail has to fill the viewport exactly, and its own caption is hidden along
    // with the other thumbnails.
    QCOMPARE(thumbnails.thumbnail(2)->geometry(), thumbnails.viewport()->rect());
    QCOMPARE(thumbnails.thumbnail(2)->zoom(), 80);

    thumbnails.restore();
    QCOMPARE(thumbnails.enlarged(), 0);
    QCOMPARE(thumbnails.thumbnail(2)->zoom(), ReportThumbnails::Zoom);
    // The place is compared with the layout again, so restoring must bring the thumbnail back to
    // its slot and not just reset the zoom.
    QCOMPARE(thumbnails.thumbnail(2)->pos() * 15, thumbnails.layout().thumbnailAt(2));
    for (int k = 1; k <= 3; ++k)
        QVERIFY(thumbnails.thumbnail(k)->isVisible() && thumbnails.caption(k)->isVisible());
}

// Widgets need a full QApplication, which this main creates. The moc include has to follow because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_ReportThumbnails)
#include "tst_reportthumbnails.moc"
