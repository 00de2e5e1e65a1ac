/*
 * Checks how the quick views react to the mouse: the tip over a cell, the timing of presses, the
 * sorting of rankings and what a double-click opens. Tips and sorting use small grids made by
 * hand, since only position, text and colour matter there. Double-clicks use grids from the real
 * view builders, as the result depends on the objects behind the cells. The tests share one
 * fixture, which exists before any data table is filled.
 */
#include "model/rankings/RankingsFixture.h"

#include "common/NodeKey.h"
#include "model/logs/LogClass.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/ProgramClass.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"
#include "model/reports/WorkoutClass.h"
#include "views/QuickViewMouse.h"
#include "views/TeamLogQuickView.h"
#include "views/TeamRankingQuickView.h"

#include <QTest>

#include <memory>

using QuickViewMouse::DrillDown;
using QuickViewMouse::PressTiming;

// Lets the timing table hold the expected result of a press as a column.
Q_DECLARE_METATYPE(PressTiming::Press)

namespace {

// A grid of the node type's heading rows, three columns and one athlete row
// whose template cell (column 1) has the text and colour.
ViewGrid gridOf(int nodeType, const QString &text = {}, qint64 colour = -1)
{
    // The number of heading rows decides where athletes start: row 3 for one log group, row 5 for
    // all rankings and row 4 for the rest. The rows in the tables below follow from this.
    const int fixedRows = nodeType == NodeType::TeamLogGroup         ? 3
                          : nodeType == NodeType::TeamRankingsFolder ? 5
                                                                     : 4;
    ViewGrid grid;
    // One row more than the headings, so the athlete's row index equals the number of heading
    // rows. Column 0 is fixed and left for the name.
    grid.reset(fixedRows + 1, 3, fixedRows, 1);
    grid.cell(fixedRows, 1).text = text;
    grid.cell(fixedRows, 1).backColour = colour;
    return grid;
}

// What a drill-down opens, in words: the command and the name of its object.
QString described(const DrillDown &d)
{
    // Only Editor goes on to the code below the switch; the other kinds are fully described
    // without an object.
    switch (d.kind) {
    case DrillDown::Nothing:
        return QStringLiteral("nothing");
    case DrillDown::EditLogEntries:
        return QStringLiteral("Edit Log Entries");
    case DrillDown::LogData:
        return QStringLiteral("log data %1 %2").arg(d.athleteID).arg(d.skillID);
    case DrillDown::Editor:
        break;
    }
    // Each type held needs its own way to a name: an empty variant has none, an athlete has
    // FullName() and the rest have Description. The choice must be made with if constexpr, since a
    // branch for the wrong type would not compile.
    const QString name = std::visit(
        [](auto held) -> QString {
            using Held = decltype(held);
            if constexpr (std::is_same_v<Held, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<Held, AthleteClass *>)
                return held->FullName();
            else
                return held->Description;
        },
        d.object);
    return d.command + QLatin1Char(' ') + name;
}

} // namespace

class TestQuickViewMouse : public QObject
{
    Q_OBJECT

    std::unique_ptr<RankingsFixture> f;

private Q_SLOTS:
    // Created once for the whole run and not for each test, because the double-click table reads
    // IDs from it and the tests only read the model. QTest calls this before any _data function.
    void initTestCase() { f = std::make_unique<RankingsFixture>(); }
    void cleanupTestCase() { f.reset(); }

    void tipsTellWhatACellHoldsAndDoes_data();
    void tipsTellWhatACellHoldsAndDoes();
    void pressesTooCloseAreIgnoredAndAPauseForgetsTheCell_data();
    void pressesTooCloseAreIgnoredAndAPauseForgetsTheCell();
    void rankingSortKeepsCellsThatAreNoNumbersBelow_data();
    void rankingSortKeepsCellsThatAreNoNumbersBelow();
    void doubleClickOpensWhatTheCellShows_data();
    void doubleClickOpensWhatTheCellShows();
};

void TestQuickViewMouse::tipsTellWhatACellHoldsAndDoes_data()
{
    QTest::addColumn<int>("nodeType");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("colour");
    QTest::addColumn<QString>("tip");

    using namespace NodeType;
    // A cell's colour tells its state, so the table uses the view's own constants and follows them
    // if they change.
    const qint64 white = TeamLogQuickView::Value;
    const qint64 red = TeamLogQuickView::Missing;
    const qint64 yellow = TeamLogQuickView::Ignored;
    const qint64 grey = TeamLogQuickView::NotUsed;
    const QString logData = QStringLiteral("Double-click for log data.");
    const QString sort =
        QStringLiteral("Left-click to sort ascending, right-click to sort descending.");
    QTest::newRow("one group's template name")
        << TeamLogGroup << 0 << 1 << "" << white << "Double-click for Log Template details.";
    // Column 0 of a heading row has no template behind it, so it gets no tip.
    QTest::newRow("one group's corner") << TeamLogGroup << 0 << 0 << "" << white << "";
    QTest::newRow("one group's sort row") << TeamLogGroup << 1 << 1 << "" << white << "";
    QTest::newRow("log group name")
        << TeamLogsFolder << 0 << 1 << "" << white << "Double-click for Log Group details.";
    // The view of all groups has a row of group names on top, which moves the template names from
    // row 0 to row 1 and the sort row from 1 to 2.
    QTest::newRow("all groups' template name")
        << TeamLogsFolder << 1 << 1 << "" << white << "Double-click for Log Template details.";
    QTest::newRow("all groups' sort row") << TeamLogsFolder << 2 << 1 << "" << white << "";
    QTest::newRow("ranking template name")
        << TeamRankingGroup << 0 << 2 << "" << white << "Double-click for Ranking Template details";
    // Ranking views explain sorting on their sort row, row 1 for one group and row 2 for all, and
    // also over column 0; the sort rows of the log views have no tip.
    QTest::newRow("one ranking group's sort row")
        << TeamRankingGroup << 1 << 0 << "" << white << sort;
    QTest::newRow("ranking group name")
        << TeamRankingsFolder << 0 << 1 << "" << white << "Double-click for Ranking Group details.";
    QTest::newRow("all rankings' sort row") << TeamRankingsFolder << 2 << 1 << "" << white << sort;
    QTest::newRow("all rankings' ID row") << TeamRankingsFolder << 4 << 1 << "" << white << "";
    QTest::newRow("athlete name") << TeamLogsFolder << 4 << 0 << "" << white
                                  << "Double-click for Athlete details.";
    QTest::newRow("log value") << TeamLogsFolder << 4 << 1 << "    180" << white << logData;
    // Another background on a cell with a value must not change the tip.
    QTest::newRow("highlighted log value")
        << TeamLogsFolder << 4 << 1 << "    180" << qint64(0xC0C0C0) << logData;
    QTest::newRow("log not used") << TeamLogGroup << 3 << 1 << "" << grey
                                  << "This log is not being used by this athlete.";
    // Red alone does not settle the tip; the text does. Empty means missing, a line with "R" means
    // retest, and "X" together with "R" gives the wording for several flags.
    QTest::newRow("log missing") << TeamLogGroup << 3 << 1 << "" << red
                                 << "Log data is missing.  Double-click for log data.";
    QTest::newRow("log for retest")
        << TeamLogsFolder << 4 << 1 << "    180\nR    175" << red
        << "Contains a log entry that is flagged for retest.  Double-click for log data.";
    QTest::newRow("log flagged both ways")
        << TeamLogsFolder << 4 << 1 << "X    180\nR    175" << red
        << "Contains log entries that have been flagged.  Double-click for log data.";
    QTest::newRow("one group's ignored entry")
        << TeamLogGroup << 3 << 1 << "X    180" << yellow
        << "Contains a log entry that has been flagged as ignored.  Double-click for log data.";
    // This text has no full stop after "ignored", while the one for a single group has one. The
    // comparison is exact, so the two must be kept apart.
    QTest::newRow("all groups' ignored entry")
        << TeamLogsFolder << 4 << 1 << "X    180" << yellow
        << "Contains a log entry that has been flagged as ignored  Double-click for log data.";
    QTest::newRow("ranking value") << TeamRankingGroup << 4 << 1 << "3" << white << logData;
    // Rankings use one wording for both flagged and missing data, without looking for "X" or "R"
    // in the text.
    QTest::newRow("ranking missing")
        << TeamRankingsFolder << 5 << 1 << "" << red
        << "Log data is flagged or missing.  Double-click for log data.";
    QTest::newRow("ranking not used") << TeamRankingGroup << 4 << 1 << "" << grey
                                      << "This ranking is not being used by this athlete.";
    // Yellow has a meaning in the log views only, so a ranking cell of that colour gets an empty
    // tip.
    QTest::newRow("ranking in yellow") << TeamRankingGroup << 4 << 1 << "" << yellow << "";
    QTest::newRow("another view") << Team << 4 << 1 << "" << white << "";
}

void TestQuickViewMouse::tipsTellWhatACellHoldsAndDoes()
{
    QFETCH(int, nodeType);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(qint64, colour);
    QFETCH(QString, tip);
    // The other node type borrows the grid of all log groups. Its cell would have a tip there, so
    // the empty result comes from the node type alone.
    const ViewGrid grid =
        gridOf(nodeType == NodeType::Team ? NodeType::TeamLogsFolder : nodeType, text, colour);
    QCOMPARE(QuickViewMouse::toolTip(nodeType, grid, row, column), tip);
}

void TestQuickViewMouse::pressesTooCloseAreIgnoredAndAPauseForgetsTheCell_data()
{
    QTest::addColumn<QList<qint64>>("times");
    QTest::addColumn<PressTiming::Press>("last");

    using P = PressTiming::Press;
    QTest::newRow("first press") << QList<qint64>{5000} << P::Accepted;
    // Times are in milliseconds. A gap of 99 is ignored and one of 100 accepted, so the limit
    // itself counts as far enough apart.
    QTest::newRow("within 100 ms") << QList<qint64>{5000, 5099} << P::Ignored;
    QTest::newRow("100 ms on") << QList<qint64>{5000, 5100} << P::Accepted;
    // An ignored press is the reference for the next.
    QTest::newRow("close after an ignored press") << QList<qint64>{5000, 5060, 5120} << P::Ignored;
    // A gap of exactly 2000 is still an ordinary press; 2001 is the first to count as a pause.
    QTest::newRow("2 s on") << QList<qint64>{5000, 7000} << P::Accepted;
    QTest::newRow("over 2 s on") << QList<qint64>{5000, 7001} << P::AcceptedAfterPause;
    // The clock runs on across midnight: a day later is a pause, never a
    // negative interval.
    QTest::newRow("a day later") << QList<qint64>{5000, 5000 + 86400000} << P::AcceptedAfterPause;
}

void TestQuickViewMouse::pressesTooCloseAreIgnoredAndAPauseForgetsTheCell()
{
    QFETCH(QList<qint64>, times);
    QFETCH(PressTiming::Press, last);
    // A new object for each row, so no earlier press carries over. Only the result of the last
    // press is compared; those before it just set the reference time.
    PressTiming timing;
    PressTiming::Press press = PressTiming::Press::Ignored;
    for (const qint64 time : times)
        press = timing.press(time);
    QCOMPARE(press, last);
}

void TestQuickViewMouse::rankingSortKeepsCellsThatAreNoNumbersBelow_data()
{
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QStringList>("order");
    // Numbers sort by value: as text, "10" would come before "2.5". "?" and the empty cell stay at
    // the bottom in both directions, in the order they had before.
    QTest::newRow("ascending") << false << QStringList{"2.5", "3", "10", "?", ""};
    QTest::newRow("descending") << true << QStringList{"10", "3", "2.5", "?", ""};
}

void TestQuickViewMouse::rankingSortKeepsCellsThatAreNoNumbersBelow()
{
    QFETCH(bool, descending);
    QFETCH(QStringList, order);
    ViewGrid grid;
    // Four heading rows and five data rows, matching the heading count of a view of one ranking
    // group.
    grid.reset(4 + 5, 2, 4, 1);
    const QStringList values = {"3", "?", "10", "", "2.5"};
    for (int k = 0; k < values.size(); ++k) {
        // Both columns get the same value and the row data its original index, so a row torn apart
        // by sorting shows up in the checks below.
        grid.setText(4 + k, 0, values.at(k));
        grid.setText(4 + k, 1, values.at(k));
        grid.setRowData(4 + k, k);
    }
    // A heading text in the sorted column proves that the sort leaves the heading rows in place.
    grid.setText(0, 1, QStringLiteral("Power Index"));
    QuickViewMouse::sortRankingGrid(grid, 1, descending);
    QStringList sorted;
    for (int r = 4; r < grid.rowCount(); ++r) {
        sorted << grid.text(r, 1);
        // Rows move whole.
        QCOMPARE(grid.text(r, 0), grid.text(r, 1));
        QCOMPARE(values.at(grid.rowData(r).toInt()), grid.text(r, 1));
    }
    QCOMPARE(sorted, order);
    QCOMPARE(grid.text(0, 1), QStringLiteral("Power Index"));
}

void TestQuickViewMouse::doubleClickOpensWhatTheCellShows_data()
{
    QTest::addColumn<int>("nodeType");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("opens");

    using namespace NodeType;
    // IDs are read from the model because the data cells are described by number and not by name.
    const QString ann = QString::number(f->ann().ID);
    const QString bench = QString::number(f->bench->ID);
    const QString dash = QString::number(f->dash->ID);
    QTest::newRow("athlete of a log group") << TeamLogGroup << 3 << 0 << "EditAthlete Ann Lee";
    QTest::newRow("log group heading corner") << TeamLogGroup << 0 << 0 << "nothing";
    // A log template takes two columns here: 1 and 2 belong to the first, 3 and 4 to the second.
    // That is why column 3 opens the second template and a data cell in column 2 belongs to the
    // first.
    QTest::newRow("log template of a log group")
        << TeamLogGroup << 0 << 3 << "EditSkill 40-Yard Dash";
    QTest::newRow("one group's sort row") << TeamLogGroup << 1 << 1 << "nothing";
    // Athletes start at row 3 in this view, so row 4 is the second one.
    QTest::newRow("one group's data cell")
        << TeamLogGroup << 4 << 2
        << "log data " + QString::number(f->varsity->Athletes().Item(2)->ID) + " " + bench;
    QTest::newRow("log group of all") << TeamLogsFolder << 0 << 2 << "EditLog Strength";
    QTest::newRow("log template of all") << TeamLogsFolder << 1 << 1 << "EditSkill Bench Press";
    QTest::newRow("all groups' sort row") << TeamLogsFolder << 2 << 1 << "nothing";
    // With four heading rows, row 4 is now the first athlete, and column 4 belongs to the second
    // template.
    QTest::newRow("all groups' data cell")
        << TeamLogsFolder << 4 << 4 << "log data " + ann + " " + dash;
    QTest::newRow("athlete of all rankings")
        << TeamRankingsFolder << 5 << 0 << "EditAthlete Ann Lee";
    QTest::newRow("ranking template of a group")
        << TeamRankingGroup << 0 << 1 << "EditComponent Power Index";
    QTest::newRow("one ranking group's sort row") << TeamRankingGroup << 1 << 1 << "nothing";
    // A ranking cell opens the log entries without naming an athlete or a template, unlike a cell
    // of the log views.
    QTest::newRow("ranking cell of a group") << TeamRankingGroup << 4 << 2 << "Edit Log Entries";
    QTest::newRow("ranking group") << TeamRankingsFolder << 0 << 1 << "EditRanking Combine";
    QTest::newRow("ranking template of all")
        << TeamRankingsFolder << 1 << 3 << "EditComponent Power Index";
    QTest::newRow("all rankings' sort row") << TeamRankingsFolder << 2 << 1 << "nothing";
    QTest::newRow("ranking cell of all") << TeamRankingsFolder << 5 << 1 << "Edit Log Entries";
    QTest::newRow("another view") << Team << 4 << 1 << "nothing";
}

void TestQuickViewMouse::doubleClickOpensWhatTheCellShows()
{
    QFETCH(int, nodeType);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, opens);
    // drillDown is given the sport and the grid but not the team, so the grid has to come from the
    // view that would be on screen.
    ViewGrid grid;
    switch (nodeType) {
    case NodeType::TeamLogGroup:
    case NodeType::TeamLogsFolder:
        // A null group asks for all groups, which is how one builder serves both node types.
        grid =
            BuildTeamLogQuickView(*f->sport, *f->varsity,
                                  nodeType == NodeType::TeamLogGroup ? f->strength : nullptr, {}, 8)
                .grid;
        break;
    case NodeType::TeamRankingGroup:
    case NodeType::TeamRankingsFolder:
        grid = ShowTeamRankingQuickView(
                   *f->sport, *f->varsity,
                   nodeType == NodeType::TeamRankingGroup ? f->combine : nullptr, {}, 8)
                   .grid;
        break;
    default:
        // A full grid is used here too, so that "nothing" follows from the node type and not from
        // an empty cell.
        grid = BuildTeamLogQuickView(*f->sport, *f->varsity, nullptr, {}, 8).grid;
    }
    QCOMPARE(described(QuickViewMouse::drillDown(nodeType, *f->sport, grid, row, column)), opens);
}

QTEST_GUILESS_MAIN(TestQuickViewMouse)
#include "tst_quickviewmouse.moc"
