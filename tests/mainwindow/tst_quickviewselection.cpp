#include "model/logs/LogsFixture.h"

#include "common/GlobalState.h"
#include "common/GraphColours.h"
#include "common/LineGraph.h"
#include "mainwindow/DetailPanes.h"
#include "mainwindow/frmMain.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/TeamFolderNodes.h"
#include "platform/ui/LineGraphWidget.h"
#include "support/FakePrompter.h"
#include "support/WindowGrabs.h"
#include "views/QuickGraphStack.h"
#include "views/QuickViewSelection.h"
#include "views/TeamLogQuickView.h"
#include "views/ui/QuickGraphArea.h"
#include "views/ui/ViewGridView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QScrollArea>
#include <QSet>
#include <QTableView>
#include <QTest>

#include <sqlite3.h>

#include <cstring>

namespace {

// Strength results: Ann Lee of Varsity benches 200 then 220, Bo Park 180;
// Cy Diaz of JV, to whom Strength is assigned too, 150.
struct Fixture : LogsFixture
{
    Fixture()
    {
        annSheet(*bench).AddTargetToHistory(200, false, false, QDate(2026, 1, 1), false);
        annSheet(*bench).AddTargetToHistory(220, false, false, QDate(2026, 2, 1), false);
        varsity->Athletes().Item(2)->GetSheet(bench->ID)->AddTargetToHistory(
            180, false, false, QDate(2026, 1, 15), false);
        assign(*strength, *jv);
        cy().GetSheet(bench->ID)->AddTargetToHistory(150, false, false, QDate(2026, 1, 20), false);
    }
    AthleteClass &cy() const { return *jv->Athletes().Item(1); }
};

// Each line of a graph: its legend and its values.
QStringList lines(const LineGraph &graph)
{
    QStringList texts;
    for (const LineGraph::Line &line : graph.lines()) {
        QStringList values;
        for (const LineGraph::Point &point : line.points)
            values << QString::number(point.y);
        texts << line.legend + QStringLiteral(": ") + values.join(QLatin1Char(' '));
    }
    return texts;
}

struct Window
{
    Fixture f;
    frmMain window;
    FakePrompter prompter; // after the window, which installs its own

    // The nodes a test goes to, by name.
    QHash<QString, QString> nodes;

    Window()
    {
        f.tree.copyUnderRoot(Global().tree());
        nodes[QStringLiteral("Varsity Strength")] =
            TeamFolderNodes::add(*f.varsity, TeamFolderNodes::Folder::Logs, f.ann().ID,
                                 f.strength->ID, f.strength->Description);
        nodes[QStringLiteral("JV Strength")] =
            TeamFolderNodes::add(*f.jv, TeamFolderNodes::Folder::Logs, f.cy().ID, f.strength->ID,
                                 f.strength->Description);
        nodes[QStringLiteral("Varsity Logs")] = f.varsity->NodeLogs;
        nodes[QStringLiteral("JV Logs")] = f.jv->NodeLogs;
        nodes[QStringLiteral("Varsity")] = f.varsity->Node;
        window.resize(1000, 800);
        window.show();
    }
    QGroupBox &frame() { return *window.detailPanes().frame(QStringLiteral("fraQuickView")); }
    ViewGridView &grid() { return *window.detailPanes().grid(QStringLiteral("flxQuickView")); }
    QScrollArea &area()
    {
        return *frame().findChild<QScrollArea *>(QStringLiteral("vsvQuickGraph"));
    }
    QuickGraphArea &graphs() { return *qobject_cast<QuickGraphArea *>(area().widget()); }
    // The table that shows a cell: the heading rows stand in a table of their own.
    QTableView &tableOf(int row)
    {
        if (row >= grid().grid().fixedRows())
            return grid();
        for (QTableView *table : grid().findChildren<QTableView *>())
            if (table != &grid())
                return *table;
        return grid();
    }
    // A press on the cell, after the pause that tells it from a bounce.
    void click(int row, int column, Qt::KeyboardModifiers keys = {})
    {
        QTest::qWait(150);
        const QPoint centre = tableOf(row).visualRect(grid().model()->index(row, column)).center();
        QTest::mousePress(tableOf(row).viewport(), Qt::LeftButton, keys, centre);
        QTest::mouseRelease(tableOf(row).viewport(), Qt::LeftButton, keys, centre);
    }
    qint64 colour(int row, int column) { return grid().grid().cell(row, column).backColour; }
    // The titles of the graphs shown.
    QStringList shownGraphs()
    {
        QStringList titles;
        if (auto *area = qobject_cast<QuickGraphArea *>(this->area().widget()))
            for (int k = 1; k <= area->count(); ++k)
                if (area->graph(k)->isVisible())
                    titles << area->graph(k)->graph().title;
        return titles;
    }
};

} // namespace

class tst_QuickViewSelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Global().reset(); }
    void clicksSelectSortAndDrawOnTheWindow();
    void aFillForAnotherNodeDrawsNoEarlierGraphs_data();
    void aFillForAnotherNodeDrawsNoEarlierGraphs();
    void graphsShowWholeForAnAthleteTheGridShows_data();
    void graphsShowWholeForAnAthleteTheGridShows();
    void oneClickReadsEachAverageOnce();
};

// With "Show Graphs" ticked the Logs folder opens on the last athlete's
// graphs; presses on the window's QuickView highlight, sort and stack graphs.
void tst_QuickViewSelection::clicksSelectSortAndDrawOnTheWindow()
{
    Window w;
    w.frame().findChild<QCheckBox *>(QStringLiteral("chkShowQuickGraph"))->setChecked(true);
    w.window.tree().SelectNode(w.f.varsity->NodeLogs);
    QCOMPARE(w.window.detailPanes().shownFrame(), &w.frame());
    const ViewGrid &shown = w.grid().grid();
    QCOMPARE(shown.fixedRows(), 4);
    QCOMPARE(shown.text(5, 0), QStringLiteral("Bo Park"));
    // The fill selected Bo's row: his name grey, his cells highlighted.
    QVERIFY(w.area().isVisible());
    QCOMPARE(w.colour(5, 0), QuickViewColours::Heading);
    QCOMPARE(w.colour(5, 1), QuickViewColours::Data);
    QCOMPARE(w.graphs().count(), 1);
    QVERIFY(w.graphs().graph(1)->isVisible());

    // Ann's bench press cell: her row's pair and the template heading lit,
    // Bo's row given back its colours.
    w.click(4, 2);
    QCOMPARE(w.colour(4, 1), QuickViewColours::Data);
    QCOMPARE(w.colour(1, 2), QuickViewColours::Heading);
    QCOMPARE(w.colour(5, 1), TeamLogQuickView::Value);
    QCOMPARE(w.colour(5, 0), ViewGrid::DefaultColour);
    QCOMPARE(w.graphs().count(), 1);

    // The corner: one graph per athlete and log group, tagged with the IDs.
    w.click(0, 0);
    QCOMPARE(w.graphs().count(), 2);
    QCOMPARE(w.graphs().graph(1)->tag(), QString::number(w.f.ann().ID));
    QCOMPARE(w.graphs().graph(2)->tag(), QString::number(w.f.varsity->Athletes().Item(2)->ID));
    QVERIFY(w.graphs().graph(2)->y() > w.graphs().graph(1)->y() + w.graphs().graph(1)->height());
    const LineGraph &annGraph = w.graphs().graph(1)->graph();
    QCOMPARE(annGraph.title, QStringLiteral("Ann Lee - Strength"));
    QCOMPARE(lines(annGraph), QStringList{"Bench Press: 200 220"});
    QCOMPARE(lines(w.graphs().graph(2)->graph()), QStringList{"Bench Press: 180"});
    WindowGrabs::save(w.window, QStringLiteral("wholeteam"));

    // Ann's name, then Bo's with Ctrl: one graph per template comparing the
    // two, each line named after its athlete in a colour of its own.
    w.click(4, 0);
    w.click(5, 0, Qt::ControlModifier);
    const LineGraph &bench = w.graphs().graph(1)->graph();
    QCOMPARE(bench.title, QStringLiteral("Bench Press"));
    QCOMPARE(lines(bench), (QStringList{"Ann Lee: 200 220", "Bo Park: 180"}));
    QCOMPARE(bench.lines()[0].colour, GraphColours::colour(1).value());
    QCOMPARE(bench.lines()[1].colour, GraphColours::colour(2).value());
    QCOMPARE(w.colour(4, 0), QuickViewColours::Heading);
    QCOMPARE(w.colour(5, 0), QuickViewColours::Heading);
    WindowGrabs::save(w.window, QStringLiteral("comparison"));

    // "Mark" sorts (Bo's 180 above Ann's two entries), taking the highlights away.
    w.click(2, 1);
    QCOMPARE(shown.text(4, 0), QStringLiteral("Bo Park"));
    QCOMPARE(w.colour(4, 0), ViewGrid::DefaultColour);
    w.click(2, 1);
    QCOMPARE(shown.text(4, 0), QStringLiteral("Ann Lee"));
    QVERIFY(w.grid().updatesEnabled());
    QVERIFY(w.prompter.shown().isEmpty());
}

void tst_QuickViewSelection::aFillForAnotherNodeDrawsNoEarlierGraphs_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QStringList>("then");
    QTest::addColumn<QStringList>("graphs");
    // A log group or another team's: the new grid has no selection yet.
    QTest::newRow("a log group after the Logs folder")
        << "Varsity Logs" << QStringList{"Varsity Strength"} << QStringList();
    QTest::newRow("another team's log group")
        << "Varsity Strength" << QStringList{"JV Strength"} << QStringList();
    // The same key after another view, as after opening another file.
    QTest::newRow("the same node after another view")
        << "Varsity Strength" << QStringList{"Varsity", "Varsity Strength"} << QStringList();
    // A Logs folder opens on its last athlete's graph.
    QTest::newRow("another team's Logs folder")
        << "Varsity Strength" << QStringList{"JV Logs"} << QStringList{"Cy Diaz - Strength"};
    // Another log view of the same node keeps the graph.
    QTest::newRow("the same node shown anew")
        << "Varsity Strength" << QStringList{"Best Mark"} << QStringList{"Ann Lee"};
}

// With "Show Graphs" ticked, a graph drawn from a click stays only while the
// grid shows the node it was drawn for.
void tst_QuickViewSelection::aFillForAnotherNodeDrawsNoEarlierGraphs()
{
    QFETCH(QString, first);
    QFETCH(QStringList, then);
    QFETCH(QStringList, graphs);
    Window w;
    w.frame().findChild<QCheckBox *>(QStringLiteral("chkShowQuickGraph"))->setChecked(true);
    w.window.tree().SelectNode(w.nodes.value(first));
    QCOMPARE(w.window.detailPanes().shownFrame(), &w.frame());
    const int annRow = w.grid().grid().fixedRows();
    QCOMPARE(w.grid().grid().text(annRow, 0), QStringLiteral("Ann Lee"));
    w.click(annRow, 1);
    QVERIFY(!w.shownGraphs().isEmpty());

    for (const QString &next : then) {
        if (next == QLatin1String("Best Mark"))
            w.frame()
                .findChild<QComboBox *>(QStringLiteral("cboLogViewOptions"))
                ->setCurrentIndex(3);
        else
            w.window.tree().SelectNode(w.nodes.value(next));
    }
    QCOMPARE(w.window.detailPanes().shownFrame(), &w.frame());
    QVERIFY(w.area().isVisible());
    QCOMPARE(w.shownGraphs(), graphs);
    QVERIFY(w.prompter.shown().isEmpty());
}

void tst_QuickViewSelection::graphsShowWholeForAnAthleteTheGridShows_data()
{
    QTest::addColumn<int>("added");
    QTest::addColumn<bool>("tickedOnTheFolder");
    QTest::newRow("a small team, the box ticked on its Logs folder") << 0 << true;
    QTest::newRow("a small team's Logs folder with the box ticked") << 0 << false;
    QTest::newRow("a team of 60, the box ticked on its Logs folder") << 59 << true;
    QTest::newRow("a team of 60's Logs folder with the box ticked") << 59 << false;
}

// Every graph the QuickView shows lies whole inside the graph area's
// contents, at its full height, and the athlete it was drawn for is one whose
// row the grid shows.
void tst_QuickViewSelection::graphsShowWholeForAnAthleteTheGridShows()
{
    QFETCH(int, added);
    QFETCH(bool, tickedOnTheFolder);
    Window w;
    for (int n = 1; n <= added; ++n) {
        AthleteClass &athlete = w.f.jv->Athletes().Add(
            OrganisationFixture::athlete(QStringLiteral("Dee"),
                                         QStringLiteral("Zorn %1").arg(n, 2, 10, QLatin1Char('0'))),
            0);
        BookClass &book = athlete.Books().Add(*w.f.strength, 0);
        for (SkillClass &skill : w.f.strength->Skills())
            book.Sheets().Add(skill, 0);
        athlete.GetSheet(w.f.bench->ID)
            ->AddTargetToHistory(100 + n, false, false, QDate(2026, 1, 1), false);
    }
    auto &showGraphs = *w.frame().findChild<QCheckBox *>(QStringLiteral("chkShowQuickGraph"));
    if (tickedOnTheFolder) {
        w.window.tree().SelectNode(w.f.jv->NodeLogs);
        showGraphs.click();
    } else {
        showGraphs.setChecked(true);
        w.window.tree().SelectNode(w.f.jv->NodeLogs);
    }
    QCOMPARE(w.grid().grid().rowCount(), w.grid().grid().fixedRows() + 1 + added);
    QCoreApplication::sendPostedEvents();
    QuickGraphArea &graphs = w.graphs();
    QVERIFY(graphs.count() >= 1);
    for (int k = 1; k <= graphs.count(); ++k) {
        const LineGraphWidget &graph = *graphs.graph(k);
        if (graph.isHidden())
            continue;
        QCOMPARE(graph.height(), QuickGraphStack::Height / 15);
        QVERIFY2(graphs.rect().contains(graph.geometry()),
                 qPrintable(QStringLiteral("graph %1 at %2,%3 %4 x %5 in contents of %6 x %7")
                                .arg(k)
                                .arg(graph.x())
                                .arg(graph.y())
                                .arg(graph.width())
                                .arg(graph.height())
                                .arg(graphs.width())
                                .arg(graphs.height())));
    }
    // The selected athlete's name is lit, in a row the grid shows.
    int selected = -1;
    for (int r = w.grid().grid().fixedRows(); r < w.grid().grid().rowCount(); ++r)
        if (w.colour(r, 0) == QuickViewColours::Heading)
            selected = r;
    QVERIFY(selected >= 0);
    const QRect shown = w.grid().visualRect(w.grid().model()->index(selected, 0));
    QVERIFY2(w.grid().viewport()->rect().contains(shown),
             qPrintable(QStringLiteral("row %1 at %2..%3, the grid showing 0..%4")
                            .arg(selected)
                            .arg(shown.top())
                            .arg(shown.bottom())
                            .arg(w.grid().viewport()->height())));
    QCOMPARE(w.grid().currentRow(), selected);
    QVERIFY(w.graphs().graph(1)->graph().title.startsWith(w.grid().grid().text(selected, 0)));
    WindowGrabs::save(w.window, QStringLiteral("graphs-whole-%1").arg(QTest::currentDataTag()));
}


namespace {

// Counts the statements run on the file that read a team's sheets: those
// behind the team's and the position's averages.
struct TeamReads
{
    int count = 0;
    sqlite3 *db;
    explicit TeamReads(sqlite3 *handle) : db(handle)
    {
        sqlite3_trace_v2(
            db, SQLITE_TRACE_STMT,
            [](unsigned, void *reads, void *, void *sql) {
                if (std::strstr(static_cast<const char *>(sql),
                                "Books, Athletes WHERE AthleteTeamID"))
                    ++static_cast<TeamReads *>(reads)->count;
                return 0;
            },
            this);
    }
    ~TeamReads() { sqlite3_trace_v2(db, 0, nullptr, nullptr); }
};

} // namespace

// A click that draws a graph for every athlete of the team ("Team Avg." and
// "Pos. Avg." ticked) reads the team's averages once and each position's
// once, not once for each athlete, and every graph draws them.
void tst_QuickViewSelection::oneClickReadsEachAverageOnce()
{
    Window w;
    for (const char *box : {"chkShowQuickGraph", "chkTeamAverageQV", "chkPositionAverageQV"})
        w.frame().findChild<QCheckBox *>(QLatin1String(box))->setChecked(true);
    w.window.tree().SelectNode(w.f.varsity->NodeLogs);
    QSet<int> positions;
    for (const AthleteClass &athlete : w.f.varsity->Athletes())
        positions.insert(athlete.Position ? athlete.Position->ID : 0);

    TeamReads reads(EntityRow::database().handle());
    w.click(0, 0);
    QCOMPARE(w.graphs().count(), w.f.varsity->Athletes().Count());
    QCOMPARE(reads.count, 1 + positions.size());
    for (int k = 1; k <= w.graphs().count(); ++k)
        QVERIFY2(lines(w.graphs().graph(k)->graph()).contains(QStringLiteral("Bench Press Avg (Team): 200 200")),
                 qPrintable(lines(w.graphs().graph(k)->graph()).join(QStringLiteral(" | "))));
}

QTEST_MAIN(tst_QuickViewSelection)
#include "tst_quickviewselection.moc"
