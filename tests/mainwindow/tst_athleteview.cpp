#include "model/rankings/RankingsFixture.h"

#include "common/GlobalState.h"
#include "engine/FileInUseText.h"
#include "mainwindow/DetailPanes.h"
#include "mainwindow/TreeController.h"
#include "mainwindow/frmMain.h"
#include "model/reports/Cards.h"
#include "model/reports/Workouts.h"
#include "platform/ui/LineGraphWidget.h"
#include "reports/ui/AthleteReportsTab.h"
#include "reports/ui/ReportThumbnails.h"
#include "support/FakePrompter.h"
#include "support/OtherProgram.h"
#include "support/WindowGrabs.h"
#include "views/AthleteLogsView.h"
#include "views/AthleteRankingsView.h"
#include "views/ui/AthleteFrame.h"
#include "views/ui/ViewGridView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <variant>

namespace {

// Ann Lee (Quarterback) with bench press results, one of them flagged, and
// Bo Park with one result; Combine is scored once.
struct Fixture : RankingsFixture
{
    Fixture()
    {
        annSheet(*bench).AddTargetToHistory(200, false, false, QDate(2026, 1, 1), false);
        annSheet(*bench).AddTargetToHistory(220, true, false, QDate(2025, 12, 1), false);
        annSheet(*dash).AddTargetToHistory(5, false, false, QDate(2026, 1, 1), false);
        bo().GetSheet(bench->ID)->AddTargetToHistory(150, false, false, QDate(2026, 1, 1), false);
        FakePrompter quiet;
        if (!power->CalculateRanking(*varsity))
            qFatal("the fixture's ranking failed");
    }
    AthleteClass &bo() const { return *varsity->Athletes().Item(2); }
};

// The window over the fixture's file and model, with the tree filled.
struct Window
{
    Fixture f;
    frmMain window;
    FakePrompter prompter; // after the window, which installs its own

    Window()
    {
        f.tree.copyUnderRoot(Global().tree());
        window.resize(1100, 800);
        window.show();
    }
    AthleteFrame &frame()
    {
        return *qobject_cast<AthleteFrame *>(
            window.detailPanes().frame(QStringLiteral("fraAthlete")));
    }
    void select(const AthleteClass &athlete) { window.tree().SelectNode(athlete.Node); }
    QPushButton &button(const char *name)
    {
        return *window.findChild<QPushButton *>(QLatin1String(name));
    }
    // A mouse click on a cell of the grid, with the keys held.
    static void click(ViewGridView &grid, int row, int column, Qt::KeyboardModifiers keys = {})
    {
        const QPoint at = grid.visualRect(grid.model()->index(row, column)).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, keys, at);
    }
    QStringList lastTexts() const
    {
        QStringList texts;
        for (const FakePrompter::Shown &s : prompter.shown())
            texts << s.title + ": " + s.text;
        return texts;
    }
};

} // namespace

class tst_AthleteView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Global().reset(); }
    void selectingAnAthleteShowsTheViewWithItsTabs();
    void clicksDrawTheGraphAndCtrlClicksAddToIt();
    void theGraphNeverShowsTheAthleteShownBefore();
    void graphOptionBoxesRedrawTheLinesShown_data();
    void graphOptionBoxesRedrawTheLinesShown();
    void choosingRankingsShowsThePendingRecalculation();
    void choosingRankingsWhileAnotherProgramReadsKeepsTheFlag();
    void buttonsAndDoubleClicksReachTheirCommands();
    void reportsAreRebuiltWhenTheirTabShows();
};

void tst_AthleteView::selectingAnAthleteShowsTheViewWithItsTabs()
{
    Window w;
    w.select(w.f.ann());
    AthleteFrame &frame = w.frame();
    QCOMPARE(w.window.detailPanes().shownFrame(), &frame);
    QVERIFY(frame.isVisible());
    QVERIFY(frame.title().startsWith(QStringLiteral("Ann Lee    ")));
    QVERIFY(frame.title().contains(QStringLiteral("    Quarterback    ")));
    QStringList tabs;
    for (int i = 0; i < frame.tabs().count(); ++i)
        tabs << frame.tabs().tabText(i);
    QCOMPARE(tabs, (QStringList{"Logs", "Rankings", "Reports"}));
    QCOMPARE(frame.viewOptions().currentText(), QStringLiteral("All Entries"));
    QCOMPARE(frame.viewOptions().count(), 5);

    // Ann sees Bench Press only (the dash is for receivers); the log group
    // cell is current, as before any click.
    ViewGridView &logs = frame.logGrid();
    QCOMPARE(logs.grid().rowCount(), 2);
    QCOMPARE(logs.grid().text(1, AthleteLogsView::Mark), QStringLiteral("X    220\n    200"));
    QCOMPARE(logs.grid().cell(1, AthleteLogsView::Mark).backColour, AthleteLogsView::Ignored);
    QCOMPARE(logs.currentRow(), 1);
    QCOMPARE(logs.currentColumn(), int(AthleteLogsView::LogGroup));
    QCOMPARE(frame.AthleteLogCol(), int(AthleteLogsView::LogGroup));
    QCOMPARE(frame.AthleteLogSheet(), &w.f.annSheet(*w.f.bench));
    QCOMPARE(w.frame().rankingGrid().grid().text(1, AthleteRankingsView::Ranking),
             QStringLiteral("Power Index"));
    QCOMPARE(frame.rankingGrid().currentRow(), 1);
    QCOMPARE(frame.rankingGrid().currentColumn(), 0);
    QVERIFY(w.window.tvwPI()->hasFocus() || !w.window.isActiveWindow());
    QVERIFY(w.prompter.shown().isEmpty());
    WindowGrabs::save(w.window, QStringLiteral("logs"));

    // The view option refills the grid; the choice stays for the next athlete.
    frame.viewOptions().setCurrentIndex(4);
    QCOMPARE(logs.grid().text(0, AthleteLogsView::Mark), QStringLiteral("Average"));
    QVERIFY(logs.isColumnHidden(AthleteLogsView::Date));
    w.select(w.f.bo());
    QCOMPARE(frame.viewOptions().currentIndex(), 4);
    QCOMPARE(logs.grid().text(1, AthleteLogsView::Mark), QStringLiteral("150"));
    QVERIFY(frame.title().startsWith(QStringLiteral("Bo Park    11th    5'")));

    // The tab shown stays from one athlete to the next.
    frame.tabs().setCurrentIndex(AthleteFrame::RankingsTab);
    w.select(w.f.ann());
    QCOMPARE(frame.tabs().currentIndex(), int(AthleteFrame::RankingsTab));
    WindowGrabs::save(w.window, QStringLiteral("rankings"));
}

void tst_AthleteView::clicksDrawTheGraphAndCtrlClicksAddToIt()
{
    Window w;
    w.select(w.f.ann());
    AthleteFrame &frame = w.frame();
    ViewGridView &logs = frame.logGrid();
    LineGraphWidget &graph = frame.graph();
    const auto legends = [&] {
        QStringList texts;
        for (const LineGraph::Line &line : graph.graph().lines())
            texts << line.legend;
        texts.sort();
        return texts;
    };
    const auto highlighted = [&] {
        QList<int> columns;
        for (int c = 0; c <= AthleteLogsView::Log; ++c)
            if (logs.grid().cell(1, c).backColour != ViewGrid::DefaultColour)
                columns << c;
        return columns;
    };
    // Shown: the log group's graph (its whole book, the dash included), the
    // ignored bench press value left out.
    QVERIFY(graph.isVisible());
    QCOMPARE(graph.graph().title, QStringLiteral("Ann Lee"));
    QCOMPARE(legends(), (QStringList{"40-Yard Dash", "Bench Press"}));
    for (const LineGraph::Line &line : graph.graph().lines())
        QCOMPARE(line.points.size(), 1);
    QCOMPARE(highlighted(), QList<int>{AthleteLogsView::LogGroup});

    // A click on the template replaces; Ctrl-click on the group adds.
    Window::click(logs, 1, AthleteLogsView::Log);
    QCOMPARE(legends(), QStringList{"Bench Press"});
    QCOMPARE(highlighted(), QList<int>{AthleteLogsView::Log});
    Window::click(logs, 1, AthleteLogsView::LogGroup, Qt::ControlModifier);
    QCOMPARE(legends(), (QStringList{"40-Yard Dash", "Bench Press"}));
    QCOMPARE(highlighted(), (QList<int>{AthleteLogsView::LogGroup, AthleteLogsView::Log}));
    // Ctrl with Shift replaces.
    Window::click(logs, 1, AthleteLogsView::Log, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(legends(), QStringList{"Bench Press"});
    QCOMPARE(highlighted(), QList<int>{AthleteLogsView::Log});

    // A Mark cell takes the highlights away and leaves the graph.
    Window::click(logs, 1, AthleteLogsView::Mark);
    QVERIFY(highlighted().isEmpty());
    QCOMPARE(legends(), QStringList{"Bench Press"});
    QCOMPARE(frame.AthleteLogRow(), 1);
    QCOMPARE(frame.AthleteLogCol(), int(AthleteLogsView::Mark));
    QVERIFY(w.prompter.shown().isEmpty());
    WindowGrabs::save(w.window, QStringLiteral("graph"));
}

void tst_AthleteView::theGraphNeverShowsTheAthleteShownBefore()
{
    Window w;
    w.select(w.f.bo());
    LineGraphWidget &graph = w.frame().graph();
    // Bo's lines; then a click on his Mark cell, which draws nothing and is
    // remembered.
    QCOMPARE(graph.graph().title, QStringLiteral("Bo Park"));
    const qsizetype points = graph.graph().points.size();
    QVERIFY(points > 0);
    Window::click(w.frame().logGrid(), 1, AthleteLogsView::Mark);
    QCOMPARE(w.frame().AthleteLogCol(), int(AthleteLogsView::Mark));
    QCOMPARE(graph.graph().points.size(), points);

    // Ann's Mark cell holds another text, so nothing is drawn for her: the
    // graph is emptied rather than showing Bo's lines under her name.
    w.select(w.f.ann());
    QVERIFY(graph.graph().points.isEmpty());
    QVERIFY(graph.graph().title.isEmpty());
}

void tst_AthleteView::graphOptionBoxesRedrawTheLinesShown_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("legend"); // a line the box adds; empty: none
    QTest::addColumn<bool>("values");    // whether the box writes the values
    QTest::newRow("Team Avg.") << "chkAthleteCheckBoxes1"
                               << "Bench Press Avg (Team)" << false;
    QTest::newRow("Position Avg.") << "chkAthleteCheckBoxes2"
                                   << "Bench Press Avg (Quarterback)" << false;
    QTest::newRow("Show Data Values") << "chkAthleteCheckBoxes3"
                                      << "" << true;
}

void tst_AthleteView::graphOptionBoxesRedrawTheLinesShown()
{
    QFETCH(QString, box);
    QFETCH(QString, legend);
    QFETCH(bool, values);
    Window w;
    w.select(w.f.ann());
    AthleteFrame &frame = w.frame();
    ViewGridView &logs = frame.logGrid();
    const LineGraph &graph = frame.graph().graph();
    const auto legends = [&] {
        QStringList texts;
        for (const LineGraph::Line &line : graph.lines())
            texts << line.legend;
        texts.sort();
        return texts;
    };
    QCheckBox &check = *w.window.findChild<QCheckBox *>(box);

    // The template's lines, then the group's added with Ctrl: both stay
    // through a tick and an untick, the box's own lines come and go.
    Window::click(logs, 1, AthleteLogsView::Log);
    Window::click(logs, 1, AthleteLogsView::LogGroup, Qt::ControlModifier);
    const QStringList plain = legends();
    QCOMPARE(plain, (QStringList{"40-Yard Dash", "Bench Press"}));
    QVERIFY(graph.texts.isEmpty());
    QTest::mouseClick(&check, Qt::LeftButton);
    QVERIFY(check.isChecked());
    if (!legend.isEmpty())
        QVERIFY2(legends().contains(legend), qPrintable(legends().join(", ")));
    for (const QString &line : plain)
        QVERIFY(legends().contains(line));
    QCOMPARE(!graph.texts.isEmpty(), values);
    QTest::mouseClick(&check, Qt::LeftButton);
    QCOMPARE(legends(), plain);
    QVERIFY(graph.texts.isEmpty());

    // A cell that draws nothing leaves the lines shown, and the box still
    // redraws them.
    Window::click(logs, 1, AthleteLogsView::Mark);
    QTest::mouseClick(&check, Qt::LeftButton);
    for (const QString &line : plain)
        QVERIFY(legends().contains(line));
    QCOMPARE(legends() != plain, !legend.isEmpty());
    QCOMPARE(!graph.texts.isEmpty(), values);
    QVERIFY(w.prompter.shown().isEmpty());
}

void tst_AthleteView::choosingRankingsShowsThePendingRecalculation()
{
    Window w;
    w.select(w.f.ann());
    const QString before = w.frame().rankingGrid().grid().text(1, AthleteRankingsView::Score);
    QCOMPARE(before, QStringLiteral("205"));
    // New data and a template waiting for its recalculation.
    w.f.annSheet(*w.f.bench).AddTargetToHistory(300, false, false, QDate(2026, 3, 1), false);
    QVERIFY(w.f.power->Edit({.RecalcNeeded = true}));
    w.frame().tabs().setCurrentIndex(AthleteFrame::RankingsTab);
    QVERIFY(!w.f.power->RecalcNeeded);
    QCOMPARE(w.frame().rankingGrid().grid().text(1, AthleteRankingsView::Score),
             QStringLiteral("305"));
    QCOMPARE(w.frame().rankingGrid().currentRow(), 1);
}

// Another program reading the file holds the recalculation's commit off: the
// tab shows with the refusal in the program's words, nothing stored, the
// template still waiting; once the file is free the tab recalculates. (The
// window's views already caught the error when this test was written.)
void tst_AthleteView::choosingRankingsWhileAnotherProgramReadsKeepsTheFlag()
{
    Window w;
    w.select(w.f.ann());
    w.f.annSheet(*w.f.bench).AddTargetToHistory(300, false, false, QDate(2026, 3, 1), false);
    QVERIFY(w.f.power->Edit({.RecalcNeeded = true}));
    OtherProgram other(w.f.db.path());
    other.hold(OtherProgram::Hold::Read);

    try {
        w.frame().tabs().setCurrentIndex(AthleteFrame::RankingsTab);
    } catch (const std::exception &error) {
        QFAIL(qPrintable(QStringLiteral("escaped: ") + QString::fromLocal8Bit(error.what())));
    }

    QCOMPARE(w.lastTexts(), QStringList{QStringLiteral("Vantrel: ") + DbErrors::fileInUseText()});
    QVERIFY(w.f.power->RecalcNeeded);
    QVERIFY(!w.f.db.inTransaction());
    QCOMPARE(w.frame().rankingGrid().grid().text(1, AthleteRankingsView::Score),
             QStringLiteral("205"));
    other.release();
    w.frame().tabs().setCurrentIndex(AthleteFrame::LogsTab);
    w.frame().tabs().setCurrentIndex(AthleteFrame::RankingsTab);
    QVERIFY(!w.f.power->RecalcNeeded);
    QCOMPARE(w.frame().rankingGrid().grid().text(1, AthleteRankingsView::Score),
             QStringLiteral("305"));
}

void tst_AthleteView::buttonsAndDoubleClicksReachTheirCommands()
{
    Window w;
    w.select(w.f.ann());
    AthleteFrame &frame = w.frame();
    // Nobody is logged in: the buttons are off, and pressed all the same each
    // command refuses with its own text.
    for (const char *name :
         {"cmdEditAthlete1", "cmdEditAthlete2", "cmdEditAthlete3", "cmdEditAthleteLogData"}) {
        QVERIFY2(!w.button(name).isEnabled(), name);
        Q_EMIT w.button(name).clicked();
    }
    Q_EMIT frame.logGrid().cellDoubleClicked(1, AthleteLogsView::Mark);
    Q_EMIT frame.rankingGrid().cellDoubleClicked(1, AthleteRankingsView::RankingGroup);
    Q_EMIT frame.rankingGrid().cellDoubleClicked(1, AthleteRankingsView::Score);
    const QString denied = QStringLiteral("Access Denied: ");
    QCOMPARE(w.lastTexts(),
             (QStringList{denied + "You are not allowed to make changes to athletes.",
                          denied + "You are not allowed to make changes to athletes.",
                          denied + "You are not allowed to make changes to athletes.",
                          denied + "Sorry, you cannot edit log data.",
                          denied + "Sorry, you do not have access to this function.",
                          denied + "Sorry, only administrators can edit ranking groups.",
                          denied + "Sorry, you do not have access to this function."}));

    // With edit rights the double-clicks reach the row's log group, log
    // template and ranking template; a "Logs" cell and a heading do nothing.
    w.prompter.clear();
    Global().AccessLevel = AccessLevels::Edit;
    QList<ListObject> reached;
    for (const char *command : {"EditLog", "EditSkill", "EditComponent", "EditRanking"})
        w.window.tree().setObjectCommand(
            QLatin1String(command), [&reached](const ListObject &object) { reached << object; });
    Window::click(frame.logGrid(), 1, AthleteLogsView::Log);
    Q_EMIT frame.logGrid().cellDoubleClicked(1, AthleteLogsView::LogGroup);
    Q_EMIT frame.logGrid().cellDoubleClicked(1, AthleteLogsView::Log);
    Q_EMIT frame.logGrid().cellDoubleClicked(1, AthleteLogsView::All);
    Q_EMIT frame.rankingGrid().cellDoubleClicked(1, AthleteRankingsView::Ranking);
    Q_EMIT frame.rankingGrid().cellDoubleClicked(0, AthleteRankingsView::RankingGroup);
    QCOMPARE(reached.size(), 3);
    QCOMPARE(std::get<LogClass *>(reached.at(0)), w.f.strength);
    QCOMPARE(std::get<SkillClass *>(reached.at(1)), w.f.bench);
    QCOMPARE(std::get<ComponentClass *>(reached.at(2)), w.f.power);
    QCOMPARE(frame.logGrid().currentColumn(), int(AthleteLogsView::Log));
    QVERIFY(w.prompter.shown().isEmpty());
}

void tst_AthleteView::reportsAreRebuiltWhenTheirTabShows()
{
    Window w;
    SportClass &sport = *w.f.sport;
    WorkoutClass &b = sport.Workouts().Add(QStringLiteral("Card B"), 0);
    WorkoutClass &a = sport.Workouts().Add(QStringLiteral("Card A"), 0);
    w.f.ann().Cards().Add(b, 0);
    w.f.ann().Cards().Add(a, 0);
    w.select(w.f.ann());
    AthleteFrame &frame = w.frame();
    QCOMPARE(frame.tabs().widget(AthleteFrame::ReportsTab), &frame.reportsTab());
    ReportThumbnails &thumbnails = frame.reportsTab().thumbnails();
    // Built only once the tab shows, in name order, the first selected.
    QCOMPARE(thumbnails.count(), 0);
    frame.tabs().setCurrentIndex(AthleteFrame::ReportsTab);
    QCOMPARE(thumbnails.count(), 2);
    QCOMPARE(thumbnails.caption(1)->text(), QStringLiteral("Card A"));
    QCOMPARE(thumbnails.selectedNumber(), 1);
    WindowGrabs::save(w.window, QStringLiteral("reports"));

    // Another athlete while the tab shows: his (none) replace hers; the
    // buttons stand in their order, "Edit Athlete..." between.
    w.select(w.f.bo());
    QCOMPARE(thumbnails.count(), 0);
    const auto x = [&](const char *name) { return w.button(name).geometry().x(); };
    QVERIFY(x("cmdViewAthleteCard") < x("cmdEditAthlete3"));
    QVERIFY(x("cmdEditAthlete3") < x("cmdPrintAthleteCard"));
    QVERIFY(w.prompter.shown().isEmpty());
}

QTEST_MAIN(tst_AthleteView)
#include "tst_athleteview.moc"
