/*
 * Runs the real main window over a scored ranking group and checks what the ranking quick view
 * shows, how it reacts to its options, to a failing fill and to a narrow pane. The fixture scores
 * the group first, its nodes are then copied into the global tree, and the tests select nodes
 * there and read the grid and the option widgets. Each test builds its own window, but they share
 * the global state, which is reset after every test.
 */
#include "model/rankings/RankingsFixture.h"

#include "common/GlobalState.h"
#include "mainwindow/DetailPanes.h"
#include "mainwindow/frmMain.h"
#include "model/organisation/TeamFolderNodes.h"
#include "support/FakePrompter.h"
#include "support/WindowGrabs.h"
#include "views/ui/RankingQuickViewFrame.h"
#include "views/ui/ViewGridView.h"

#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>

#include <stdexcept>

namespace {

// Varsity's Combine group scored: Ann Lee has bench press and dash results
// (205), Bo Park none.
struct Fixture : RankingsFixture
{
    Fixture()
    {
        // Both results must be in the history before CalculateRanking runs below. The 200 and the
        // 5 are summed into the score of 205 that the first test reads back.
        annSheet(*bench).AddTargetToHistory(200, false, false, QDate(2026, 1, 1), false);
        annSheet(*dash).AddTargetToHistory(5, false, false, QDate(2026, 1, 1), false);
        FakePrompter quiet;
        // A failed check in a constructor would only leave the constructor, and the test would go
        // on with unscored data. qFatal ends the program instead.
        if (!power->CalculateRanking(*varsity))
            qFatal("the fixture's ranking failed");
    }
};

// The window over the fixture, with the team's Combine node in its tree.
struct Window
{
    // Declared first, so the model is built before the window and outlives it on destruction.
    Fixture f;
    frmMain window;
    FakePrompter prompter; // after the window, which installs its own
    QString combineNode;

    Window()
    {
        f.tree.copyUnderRoot(Global().tree());
        combineNode = TeamFolderNodes::add(*f.varsity, TeamFolderNodes::Folder::Rankings,
                                           f.ann().ID, f.combine->ID, f.combine->Description);
        // isVisible() is true for a child only when its window is shown, so the visibility checks
        // below depend on show().
        window.resize(1000, 700);
        window.show();
    }
    QGroupBox &frame() { return *window.detailPanes().frame(QStringLiteral("fraQuickView")); }
    ViewGridView &grid() { return *window.detailPanes().grid(QStringLiteral("flxQuickView")); }
    QCheckBox &check(const char *name)
    {
        return *frame().findChild<QCheckBox *>(QLatin1String(name));
    }
    // An athlete row: its name and the cells of the first block.
    QString athleteRow(int row)
    {
        // At most four cells are joined: name, team rank, position rank and score while both rank
        // options are on. Empty cells keep their separators, so an athlete without results reads
        // "Bo Park |  |  | ".
        QStringList cells;
        for (int c = 0; c < qMin(4, grid().grid().columnCount()); ++c)
            cells << grid().grid().text(row, c);
        return cells.join(QStringLiteral(" | "));
    }
};

} // namespace

class tst_RankingQuickView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test function has returned, when its local Window is already destroyed.
    void cleanup() { Global().reset(); }
    void rankingNodesShowTheQuickViewAndItsOptionsRebuildIt();
    void aFailedFillLeavesTheGridEmptyAndPainting();
    void optionCaptionsStayWholeInANarrowPane();
};

// One continuous walk: the option clicks and the filter choice stay in effect for the steps after
// them, so moving a step changes the counts and columns expected later.
void tst_RankingQuickView::rankingNodesShowTheQuickViewAndItsOptionsRebuildIt()
{
    Window w;
    QVERIFY(!w.combineNode.isEmpty());
    w.window.tree().SelectNode(w.combineNode);
    QCOMPARE(w.window.detailPanes().shownFrame(), &w.frame());
    QCOMPARE(w.frame().title(), QStringLiteral("Varsity Football Rankings - Combine"));
    for (const char *name :
         {"chkShowTeamRankings", "chkShowPositionRankings", "chkShowScore", "chkShowRankingDetail",
          "chkShowRankingFormulas", "cboAthleteViewOptions"})
        QVERIFY2(w.frame().findChild<QWidget *>(QLatin1String(name))->isVisible(), name);
    QVERIFY(!w.frame().findChild<QWidget *>(QStringLiteral("cboLogViewOptions"))->isVisible());
    QVERIFY(!w.check("chkShowRankingFormulas").isEnabled());

    const ViewGrid &shown = w.grid().grid();
    // Four heading rows and two athletes make six rows, so athletes start at row 4. Row 1 holds
    // the column captions.
    QCOMPARE(shown.fixedRows(), 4);
    QCOMPARE(shown.rowCount(), 6);
    QCOMPARE(w.athleteRow(1), QStringLiteral("Name | Team Rank | Pos. Rank | Score"));
    QCOMPARE(w.athleteRow(4), QStringLiteral("Ann Lee | 1 | 1 | 205"));
    QCOMPARE(w.athleteRow(5), QStringLiteral("Bo Park |  |  | "));
    QCOMPARE(shown.cell(4, 3).backColour, TeamRankingQuickView::Value);
    QCOMPARE(shown.cell(5, 3).backColour, TeamRankingQuickView::Missing);
    // The grid shows the colour of the state.
    QCOMPARE(w.grid().model()->index(5, 3).data(Qt::BackgroundRole).value<QBrush>().color(),
             QColor(255, 128, 128));
    // A grid left with updates disabled would hold the right cells and still not repaint.
    QVERIFY(w.grid().updatesEnabled());
    QCOMPARE(w.grid().currentRow(), 5);
    QCOMPARE(w.grid().currentColumn(), 0);
    QVERIFY(Global().QuickViewContentWidth > 0 && Global().QuickViewContentHeight > 0);
    WindowGrabs::save(w.window, QStringLiteral("onegroup"));

    // "Show Detail" adds the rows' columns and lets "Show Formulas" be chosen.
    w.check("chkShowRankingDetail").click();
    QVERIFY(w.check("chkShowRankingFormulas").isEnabled());
    // Name, two ranks and score take columns 0 to 3. Bench press and dash add one each, which
    // makes six, with the first detail column at 4.
    QCOMPARE(w.grid().grid().columnCount(), 6);
    QCOMPARE(w.grid().grid().text(1, 4), QStringLiteral("Most recent Bench Press"));
    QCOMPARE(w.grid().grid().text(4, 4), QStringLiteral("200"));
    w.check("chkShowRankingFormulas").click();
    QCOMPARE(w.grid().grid().text(1, 4), QStringLiteral("Row 1\nMost recent Bench Press"));
    QCOMPARE(w.grid().grid().text(0, 1), QStringLiteral("Power Index\nScore = Sum All Rows"));
    WindowGrabs::save(w.window, QStringLiteral("detail"));

    // Without ranks only the score is left; the athlete filter picks the rows.
    w.check("chkShowTeamRankings").click();
    w.check("chkShowPositionRankings").click();
    // With both rank columns gone, the score moves from column 3 to column 1.
    QCOMPARE(w.grid().grid().text(1, 1), QStringLiteral("Score"));
    QComboBox &filter = w.window.detailPanes().athleteFilter();
    // The entry is found by its stored value, so neither its caption nor its place in the list
    // matters. One athlete passes the filter: 4 heading rows + 1 = 5.
    filter.setCurrentIndex(filter.findData(AthleteFilter::UnassignedAthletes));
    QCOMPARE(w.grid().grid().rowCount(), 5);
    QCOMPARE(w.grid().grid().text(4, 0), QStringLiteral("Bo Park"));

    // The team's Rankings folder shows every group, with the options kept.
    w.window.tree().SelectNode(w.f.varsity->NodeRankings);
    QCOMPARE(w.frame().title(), QStringLiteral("Varsity Football Rankings"));
    // Showing several groups needs one more heading row for the group names, which pushes the
    // captions from row 1 to row 2. The total is again six, now as 5 heading rows + 1 athlete.
    QCOMPARE(w.grid().grid().fixedRows(), 5);
    QCOMPARE(w.grid().grid().text(0, 1), QStringLiteral("Combine"));
    QCOMPARE(w.grid().grid().text(2, 1), QStringLiteral("Score"));
    QCOMPARE(w.grid().grid().rowCount(), 6);
    QVERIFY(w.check("chkShowRankingDetail").isChecked());
    QCOMPARE(filter.currentData().toInt(), AthleteFilter::UnassignedAthletes);
    WindowGrabs::save(w.window, QStringLiteral("allgroups"));

    // Another view hides the ranking options again.
    w.window.tree().SelectNode(w.f.varsity->Node);
    QVERIFY(!w.check("chkShowScore").isVisible());
    QVERIFY(w.prompter.shown().isEmpty());
}

void tst_RankingQuickView::aFailedFillLeavesTheGridEmptyAndPainting()
{
    Window w;
    w.window.tree().SelectNode(w.combineNode);
    // The grid must have rows first, otherwise the zero rows at the end would not show that the
    // failed fill emptied it.
    QVERIFY(w.grid().grid().rowCount() > 0);
    // The return type is spelled out because a lambda that only throws would be deduced as void.
    const auto failing = [](const RankingQuickViewOptions &, double) -> TeamRankingQuickView {
        throw std::runtime_error("no room");
    };
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, RankingQuickViewFrame::show(w.frame(), failing));
    QVERIFY(w.grid().updatesEnabled());
    QCOMPARE(w.grid().grid().rowCount(), 0);
}

// With a wide tree, the options keep their whole captions and the row
// scrolls sideways to each of them, while the tree keeps its width.
void tst_RankingQuickView::optionCaptionsStayWholeInANarrowPane()
{
    Window w;
    w.window.tree().SelectNode(w.combineNode);
    // Lets the pending layout work finish, so that the splitter reports its real sizes.
    QCoreApplication::processEvents();
    auto &splitter = *w.window.findChild<QSplitter *>(QStringLiteral("RXSplitter1"));
    const int total = splitter.sizes().value(0) + splitter.sizes().value(1);
    // Leaves the detail pane only 20 pixels above its minimum. With a total of 1000 and a minimum
    // of 300, the tree gets 680 and the pane 320.
    const int tree = total - w.window.detailPanes().minimumSizeHint().width() - 20;
    splitter.setSizes({tree, total - tree});
    QCoreApplication::processEvents();
    // A pane that insisted on the full width of its options would make the splitter take width
    // back from the tree.
    QCOMPARE(splitter.sizes().constFirst(), tree);
    auto &options = *w.frame().findChild<QScrollArea *>(QStringLiteral("scrQuickViewOptions"));
    QVERIFY(options.horizontalScrollBar()->isVisible());
    QVERIFY(options.width() <= w.frame().width());
    QVERIFY(w.grid().geometry().top() > options.geometry().bottom());
    int shownOptions = 0;
    for (QWidget *option : options.widget()->findChildren<QWidget *>()) {
        if (option->isHidden() ||
            !(qobject_cast<QCheckBox *>(option) || qobject_cast<QComboBox *>(option)))
            continue;
        ++shownOptions;
        const QString name = option->objectName();
        QVERIFY2(option->width() >= option->sizeHint().width(), qPrintable(name));
        // Scrolls with no extra margin, then maps the option into viewport coordinates. The whole
        // rectangle has to fit, not just a corner of it.
        options.ensureWidgetVisible(option, 0, 0);
        const QRect shown(option->mapTo(options.viewport(), QPoint()), option->size());
        QVERIFY2(options.viewport()->rect().contains(shown), qPrintable(name));
    }
    // Guards against a loop that skipped everything and so checked nothing: five check boxes and
    // the athlete filter.
    QCOMPARE(shownOptions, 6);
    WindowGrabs::save(w.window, QStringLiteral("narrowpane"));
}

QTEST_MAIN(tst_RankingQuickView)
#include "tst_rankingquickview.moc"
