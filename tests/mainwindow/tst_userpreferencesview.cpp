/*
 * Builds the main window, writes font size codes and the legend switch into the global state,
 * applies them and reads the result back from the widgets. A data table pairs each code with the
 * point size it should give. A further test looks at the help menu's actions in a window to which
 * no preferences were applied by hand.
 */
#include "common/GlobalState.h"
#include "mainwindow/frmMain.h"
#include "support/FakePrompter.h"
#include "support/TestHome.h"

#include <QAction>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

class tst_UserPreferencesView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Global().reset(); }
    void sizesAndLegendSwitchReachTheWindow_data();
    void sizesAndLegendSwitchReachTheWindow();
    void demoEntriesStayHidden();
};

void tst_UserPreferencesView::sizesAndLegendSwitchReachTheWindow_data()
{
    QTest::addColumn<float>("navigation");
    QTest::addColumn<float>("detail");
    QTest::addColumn<int>("treePoints"); // 0: the font stays
    QTest::addColumn<int>("gridPoints");
    QTest::newRow("large tree, extra small grids") << 3.0f << 1.0f << 12 << 7;
    QTest::newRow("codes outside the lists") << 4.0f << 5.0f << 0 << 0;
}

void tst_UserPreferencesView::sizesAndLegendSwitchReachTheWindow()
{
    QFETCH(float, navigation);
    QFETCH(float, detail);
    QFETCH(int, treePoints);
    QFETCH(int, gridPoints);
    TestHome home;
    frmMain window;
    const int treeBefore = window.tvwPI()->font().pointSize();
    // The size of this one grid stands for all six in the row that expects 0, so the six must
    // start out with equal fonts.
    const int gridBefore = window.findChild<QTableView *>("flxQuickView")->font().pointSize();
    GlobalState &g = Global();
    g.NavigationPaneFontSize = navigation;
    g.DetailPaneFontSize = detail;
    g.ShowColorLegends = false;

    window.ApplyUserPreferences();
    QCOMPARE(window.tvwPI()->font().pointSize(), treePoints ? treePoints : treeBefore);
    for (const char *name : {"flxQuickView", "flxLogsRankings", "flxRankings", "flxAthleteLogs",
                             "flxAthleteRankings", "flxCard"})
        QCOMPARE(window.findChild<QTableView *>(name)->font().pointSize(),
                 gridPoints ? gridPoints : gridBefore);
    int legends = 0;
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (label->objectName().contains("Legend")) {
            ++legends;
            // The window is not shown here, so isVisible() would be false for every label;
            // isHidden() tells whether the label itself was hidden.
            QVERIFY(label->isHidden());
        }
    }
    // Without the count, the loop would pass untouched if no label name matched.
    QCOMPARE(legends, 9);
}

void tst_UserPreferencesView::demoEntriesStayHidden()
{
    TestHome home;
    frmMain window;
    QVERIFY(!window.findChild<QAction *>("mnuHelpDemos")->isVisible());
    QVERIFY(!window.findChild<QAction *>("mnuHelpDemoAddProgram")->isVisible());
    QVERIFY(window.findChild<QAction *>("mnuHelpAbout")->isVisible());
}

QTEST_MAIN(tst_UserPreferencesView)
#include "tst_userpreferencesview.moc"
