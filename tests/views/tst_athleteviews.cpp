/*
 * Checks the grids built for an athlete's logs and rankings, the tips of their cells and the
 * caption line against a small fixture model. init() makes a new Fixture before each test function
 * and each data row, and cleanup() drops it and resets the program-wide state, so a test may edit
 * the model without putting it back. The grid tests compare a ViewGrid as text, through the
 * ViewGridTable functions or through results(), which adds the cell colours. In the log grids row
 * 0 is the heading, and Bo's templates follow as Bench Press 1, 40-Yard Dash 2, Vertical Jump 3
 * and Squat 4.
 */
#include "ViewGridTable.h"
#include "model/rankings/RankingsFixture.h"

#include "model/rankings/formula/GradeTable.h"
#include "views/AthleteCaption.h"
#include "views/AthleteLogsView.h"
#include "views/AthleteRankingsView.h"

#include <QTest>

#include <memory>

using ViewGridTable::columns;
using ViewGridTable::mergedSpans;
using ViewGridTable::rowHeights;
using ViewGridTable::rows;

namespace {

// The rankings fixture with History for Bo Park (no position, so he sees
// every template): flagged, tied and unflagged values, a template whose
// direction is neither more nor less, and one without entries.
struct Fixture : RankingsFixture
{
    // Both templates are set in the constructor; until then they are null.
    SkillClass *vertical = nullptr;
    SkillClass *squat = nullptr;

    // Runs after the base fixture's constructor, so the strength group, the varsity team and the
    // bench and dash templates can be used here.
    Fixture()
    {
        vertical = &strength->Skills().Add(QStringLiteral("Vertical Jump"), 0);
        // 7 stands for a direction that is neither more nor less; the best and the worst mark of
        // this template then both come out as its lowest value, 20.
        vertical->Edit({.ImprovementDirection = 7});
        squat = &strength->Skills().Add(QStringLiteral("Squat"), 0);
        // Each athlete's book needs a sheet for the new templates before values are stored, since
        // the loop below uses what GetSheet() returns without a check. Squat gets a sheet too but
        // no entries, which makes its row the one without data.
        for (AthleteClass &athlete : varsity->Athletes())
            for (BookClass &book : athlete.Books())
                for (SkillClass *skill : {vertical, squat})
                    book.Sheets().Add(*skill, 0);
        // The bench entries are out of date order on purpose: 1/20 comes after 3/15, so a view
        // that kept the order of entry would fail. Their sum is 1015.625, and divided by 5 that is
        // 203.125, which the Average view shows as 203.13. The two 210s tie for best, the earlier
        // one flagged as a retest.
        const struct
        {
            SkillClass *skill;
            float value;
            bool bad;
            bool retest;
            QDate date;
        } entries[] = {
            {bench, 200, true, false, {2024, 1, 5}},
            {bench, 210, false, true, {2024, 2, 10}},
            {bench, 210, false, false, {2024, 3, 15}},
            {bench, 190, false, false, {2024, 1, 20}},
            {bench, 205.625f, false, false, {2024, 4, 20}},
            {dash, 4.9f, false, false, {2024, 1, 5}},
            {dash, 4.7f, true, true, {2024, 2, 1}},
            {vertical, 25, false, false, {2024, 1, 1}},
            {vertical, 20, false, false, {2024, 1, 2}},
        };
        // QVERIFY leaves the constructor at the first entry that is refused. As init() runs the
        // constructor, Qt Test then reports the failure and skips the test function.
        for (const auto &e : entries)
            QVERIFY(bo().GetSheet(e.skill->ID)
                        ->AddTargetToHistory(e.value, e.bad, e.retest, e.date, false));
    }
    // Bo is looked up at each call, so the reference is valid only as long as the fixture and its
    // varsity team are.
    AthleteClass &bo() const { return *varsity->Athletes().Item(2); }
};

// The data rows as "log | mark | date | colour", line breaks shown as "/".
QStringList results(const ViewGrid &grid)
{
    // A colour other than these three is written as its number, so a failing comparison shows
    // which colour the cell really had.
    const auto colour = [](qint64 c) {
        return c == AthleteLogsView::Missing   ? QStringLiteral("red")
               : c == AthleteLogsView::Ignored ? QStringLiteral("yellow")
               : c == AthleteLogsView::Clear   ? QStringLiteral("white")
                                               : QString::number(c);
    };
    QStringList lines;
    // Starts below the heading, which the tests compare separately.
    for (int r = grid.fixedRows(); r < grid.rowCount(); ++r) {
        // split() keeps empty parts, so a part's index is still its column number when cells are
        // empty. This works as long as no cell text holds " | " itself.
        const QStringList cells = rows(grid).at(r).split(QStringLiteral(" | "));
        // The Date cell takes its row's colour.
        const qint64 mark = grid.cell(r, AthleteLogsView::Mark).backColour;
        // The row's colour is read from the Mark cell; a Date cell of another colour turns the
        // result into "mixed", which no expected row contains.
        const bool same = grid.cell(r, AthleteLogsView::Date).backColour == mark;
        lines << QStringList{cells.at(AthleteLogsView::Log), cells.at(AthleteLogsView::Mark),
                             cells.at(AthleteLogsView::Date),
                             same ? colour(mark) : QStringLiteral("mixed")}
                     .join(QStringLiteral(" | "));
    }
    return lines;
}

} // namespace

// What the athlete view's Logs and Rankings tabs and its caption show of the
// model.
class TestAthleteViews : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> f;

private Q_SLOTS:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup()
    {
        // The fixture is destroyed before the program-wide state is reset, and both happen after
        // each test, failed or not, so nothing a test changed reaches the next one.
        f.reset();
        Global().reset();
    }

    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
    // row added there. The names must therefore be changed together.
    void logViewsShowFlagsAndColours_data();
    void logViewsShowFlagsAndColours();
    void logGridKeepsKeysMergesAndRowHeights();
    void templatesForOtherPositionsAreLeftOut_data();
    void templatesForOtherPositionsAreLeftOut();
    void logTipsFollowTheCellsState_data();
    void logTipsFollowTheCellsState();
    void rankingsShowStoredResultsWithMissingOnesEmpty();
    void captionNamesThePositionOnlyWhenThereIsOne_data();
    void captionNamesThePositionOnlyWhenThereIsOne();
};

void TestAthleteViews::logViewsShowFlagsAndColours_data()
{
    // The column names and types must match the QFETCH calls of the test; QFETCH looks a value up
    // by name and checks its type.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("markHeading");
    QTest::addColumn<int>("dateWidth");
    QTest::addColumn<QStringList>("expected");

    // Line breaks and the slashes inside a date look alike here: "1/5/24/1/20/24" is two lines,
    // 1/5/24 and 1/20/24. Bench Press has an ignored entry and a separate retest and is red; in
    // the dash one entry carries both flags, so it shows X rather than R and the row is yellow.
    QTest::newRow("all entries, by date, flags before the values")
        << int(AthleteLogsView::AllEntries) << "Mark" << 1120
        << QStringList{"Bench Press | X    200/    190/R    210/    210/    205.625 | "
                       "1/5/24/1/20/24/2/10/24/3/15/24/4/20/24 | red",
                       "40-Yard Dash |     4.9/X    4.7 | 1/5/24/2/1/24 | yellow",
                       "Vertical Jump |     25/    20 | 1/1/24/1/2/24 | white",
                       "Squat |  |  | red"};
    // With a single entry shown, the colour follows that entry alone: Bench Press turns white
    // because its flagged entries are older than 4/20. The date is also written with two digits
    // for month and day, unlike in the list of all entries.
    QTest::newRow("most recent entry")
        << int(AthleteLogsView::MostRecentEntry) << "Mark" << 1120
        << QStringList{"Bench Press |     205.625 | 04/20/24 | white",
                       "40-Yard Dash | X    4.7 | 02/01/24 | yellow",
                       "Vertical Jump |     20 | 01/02/24 | white", "Squat |  |  | red"};
    // Equal best values: the later entry where more is better; the lowest
    // for a direction that is neither.
    QTest::newRow("best mark") << int(AthleteLogsView::BestMark) << "Mark" << 1120
                               << QStringList{"Bench Press |     210 | 03/15/24 | white",
                                              "40-Yard Dash | X    4.7 | 02/01/24 | yellow",
                                              "Vertical Jump |     20 | 01/02/24 | white",
                                              "Squat |  |  | red"};
    // The dash improves downwards, so its worst mark is the higher 4.9, which has no flag, and the
    // row loses the yellow it has under best mark.
    QTest::newRow("worst mark") << int(AthleteLogsView::WorstMark) << "Mark" << 1120
                                << QStringList{"Bench Press |     190 | 01/20/24 | white",
                                               "40-Yard Dash |     4.9 | 01/05/24 | white",
                                               "Vertical Jump |     20 | 01/02/24 | white",
                                               "Squat |  |  | red"};
    // Flagged entries count; halves go up; no flag, no date.
    QTest::newRow("average of all entries")
        << int(AthleteLogsView::AverageOfAllEntries) << "Average" << 0
        << QStringList{"Bench Press | 203.13 |  | white", "40-Yard Dash | 4.8 |  | white",
                       "Vertical Jump | 22.5 |  | white", "Squat |  |  | red"};
}

void TestAthleteViews::logViewsShowFlagsAndColours()
{
    QFETCH(int, code);
    QFETCH(QString, markHeading);
    QFETCH(int, dateWidth);
    QFETCH(QStringList, expected);
    // The last argument scales the grid: at 8 the Mark and Date columns are 1120 wide, which is 8
    // x 140.
    const ViewGrid grid = AthleteLogsView::build(f->bo(), code, 8);
    QCOMPARE(results(grid), expected);
    QCOMPARE(grid.text(0, AthleteLogsView::Mark), markHeading);
    // The Average view hides the Date column by giving it width 0 instead of leaving it out, so
    // the column numbers are the same in each view.
    QCOMPARE(grid.columnWidth(AthleteLogsView::Date), dateWidth);
    QCOMPARE(grid.fixedRows(), 1);
}

void TestAthleteViews::logGridKeepsKeysMergesAndRowHeights()
{
    const ViewGrid grid = AthleteLogsView::build(f->bo(), AthleteLogsView::AllEntries, 8);
    // The last three columns have no heading and width 0; they carry keys for the code that
    // handles clicks, not text for the user. The Log column merges down as well, but the four
    // template names differ, so it gives no span below.
    QCOMPARE(columns(grid),
             (QStringList{"All, 1680, L, 0, merged", "Log Group, 2240, L, 0, merged",
                          "Log, 2240, L, 0, merged", "Mark, 1120, C, 0", "Date, 1120, C, 0",
                          ", 0, L, 0", ", 0, L, 0", ", 0, L, 0"}));
    // "Logs" is one tall cell, the group's name spans its templates.
    QCOMPARE(mergedSpans(grid), (QStringList{"column 0: 1-4", "column 1: 1-4"}));
    const BookClass &book = *f->bo().Books().Item(1);
    // Row 2 is the dash. Its hidden cells must hold the keys of Bo's own book and sheet, since
    // these are what identifies the row's data.
    QCOMPARE(grid.text(2, AthleteLogsView::BookKey), book.Key);
    QCOMPARE(grid.text(2, AthleteLogsView::SheetKey), f->bo().GetSheet(f->dash->ID)->Key);
    // A row as high as its lines (8 / 6.75 x 190 per line); one without
    // entries keeps the default rather than vanishing.
    QCOMPARE(rowHeights(grid).mid(1), (QList<int>{1126, 450, 450, grid.defaultRowHeight()}));
    // One value takes one line, so with the best mark each of the four rows keeps the default
    // height, Squat's empty one included.
    QCOMPARE(rowHeights(AthleteLogsView::build(f->bo(), AthleteLogsView::BestMark, 8)).mid(1),
             QList<int>(4, grid.defaultRowHeight()));

    // An athlete without log groups: the heading row alone, "Average" and no
    // Date column in the Average view.
    const ViewGrid none =
        AthleteLogsView::build(*f->jv->Athletes().Item(1), AthleteLogsView::AverageOfAllEntries, 8);
    // The heading "Date" is still in its cell although the column has no width; hiding works
    // through the width alone.
    QCOMPARE(rows(none), QStringList{"All | Log Group | Log | Average | Date |  |  | "});
    QCOMPARE(none.columnWidth(AthleteLogsView::Date), 0);
}

void TestAthleteViews::templatesForOtherPositionsAreLeftOut_data()
{
    // Ann plays Quarterback; the list is given to the dash template and the flag says whether her
    // Logs grid then still has its row.
    QTest::addColumn<QString>("positionList");
    QTest::addColumn<bool>("shownToAnn");

    QTest::newRow("another position") << "Receiver" << false;
    // The list is split at commas and one matching name is enough, wherever it stands.
    QTest::newRow("her position among others") << "Receiver,Quarterback" << true;
    // Names compare whole: a longer name holding hers is another position.
    QTest::newRow("a name that contains hers") << "Backup Quarterback,Receiver" << false;
    // The comparison is case-sensitive, so "quarterback" is not her position.
    QTest::newRow("her name in other letter case") << "quarterback" << false;
    QTest::newRow("all positions") << "" << true;
}

void TestAthleteViews::templatesForOtherPositionsAreLeftOut()
{
    QFETCH(QString, positionList);
    QFETCH(bool, shownToAnn);
    // Changes the template itself, which all athletes share; the next data row starts from a new
    // fixture.
    f->dash->Edit({.PositionList = positionList});
    // Collects the template names below the heading row, in grid order, for either athlete.
    const auto logs = [](const AthleteClass &athlete) {
        const ViewGrid grid = AthleteLogsView::build(athlete, AthleteLogsView::AllEntries, 8);
        QStringList names;
        for (int r = 1; r < grid.rowCount(); ++r)
            names << grid.text(r, AthleteLogsView::Log);
        return names;
    };
    // Looks for the one template that was edited, so the check does not depend on how many others
    // Ann has.
    QCOMPARE(logs(f->ann()).contains(QStringLiteral("40-Yard Dash")), shownToAnn);
    // An athlete without a position sees every template.
    QCOMPARE(logs(f->bo()).size(), 4);
}

void TestAthleteViews::logTipsFollowTheCellsState_data()
{
    // Rows and columns are grid indexes: columns 0 to 4 are All, Log Group, Log, Mark and Date,
    // and 5 is the first hidden key column.
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("tip");

    // The ending shared by the tips over marks and dates. Tips with a state put that sentence and
    // two spaces before it.
    const QString data = QStringLiteral("Double-click for log data.");
    const int all = AthleteLogsView::AllEntries;
    QTest::newRow("logs cell") << all << 1 << 0 << "Click to show graph.";
    QTest::newRow("group cell") << all << 1 << 1
                                << "Click to show graph. Ctrl-click to add graphs. Double-click "
                                   "for Log Group details.";
    QTest::newRow("template heading") << all << 0 << 2
                                      << "Click to show graph. Ctrl-click to add graphs. "
                                         "Double-click for Log Template details.";
    // The Mark heading has no state of its own and gets the plain ending.
    QTest::newRow("mark heading") << all << 0 << 3 << data;
    QTest::newRow("both flags in red")
        << all << 1 << 3 << "Contains log entries that have been flagged.  " + data;
    // A date cell tells what its row's mark cell tells.
    QTest::newRow("dates of a red row")
        << all << 1 << 4 << "Contains log entries that have been flagged.  " + data;
    QTest::newRow("ignored entry")
        << all << 2 << 3 << "Contains a log entry that has been flagged as ignored  " + data;
    QTest::newRow("white row") << all << 3 << 4 << data;
    // Squat's cell has the same red as the flagged Bench Press row, so the colour alone cannot
    // decide between "missing" and "flagged".
    QTest::newRow("no entries") << all << 4 << 3 << "Log data is missing.  " + data;
    QTest::newRow("hidden key column") << all << 1 << 5 << "";
}

void TestAthleteViews::logTipsFollowTheCellsState()
{
    QFETCH(int, code);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, tip);
    // The tip is worked out from the finished grid and a cell position; toolTip() is not given the
    // athlete.
    const ViewGrid grid = AthleteLogsView::build(f->bo(), code, 8);
    QCOMPARE(AthleteLogsView::toolTip(grid, row, column), tip);
}

void TestAthleteViews::rankingsShowStoredResultsWithMissingOnesEmpty()
{
    // Sets up three rows: a second component in the existing Combine ranking, and a new ranking,
    // Agility, with one component.
    ComponentClass &speed = f->combine->Components().Add(QStringLiteral("Speed"), 0);
    RankingClass &agility = f->sport->Rankings().Add(QStringLiteral("Agility"), 0);
    ComponentClass &shuttle = agility.Components().Add(QStringLiteral("Shuttle"), 0);
    AthleteClass &ann = f->ann();
    // Ann already has a measure for Combine and needs just a reading for Speed, while Agility
    // needs both. The readings must exist before GetReading() is used below, as its result is
    // dereferenced at once.
    MeasureClass &combine = *ann.GetMeasure(f->combine->ID);
    combine.Readings().Add(speed, 0);
    ann.Measures().Add(agility, 0).Readings().Add(shuttle, 0);
    QVERIFY(ann.GetReading(f->power->ID)
                ->Edit({.TeamTotal = 312.5f, .TeamRank = 1, .PositionRank = 99999}));
    // Both 99999 and -99999 have to come out as empty red cells, in the score as in the ranks.
    // Shuttle's score of 0 below is a real result and must show as 0.
    QVERIFY(ann.GetReading(speed.ID)->Edit(
        {.TeamTotal = 99999, .TeamRank = -99999, .PositionRank = 99999}));
    QVERIFY(ann.GetReading(shuttle.ID)->Edit({.TeamTotal = 0, .TeamRank = 2, .PositionRank = 1}));

    // Built at 10 where the log grids use 8, so the rank columns are 1400 wide, again 140 for each
    // unit.
    const ViewGrid grid = AthleteRankingsView::build(ann, 10);
    QCOMPARE(columns(grid),
             (QStringList{"Ranking Group, 2800, L, 0, merged", "Ranking, 3500, L, 0, merged",
                          "Team Rank, 1400, C, 0", "Position Rank, 1400, C, 0", "Score, 1400, C, 0",
                          ", 0, L, 0", ", 0, L, 0"}));
    // The IDs are read from the model rather than written out, so the test does not depend on the
    // order in which the fixture adds its rows.
    const QString combineID = QString::number(f->combine->ID);
    QCOMPARE(
        rows(grid).mid(1),
        (QStringList{"Combine | Power Index | 1 |  | 312.5 | " + combineID + " | " +
                         QString::number(f->power->ID),
                     "Combine | Speed |  |  |  | " + combineID + " | " + QString::number(speed.ID),
                     "Agility | Shuttle | 2 | 1 | 0 | " + QString::number(agility.ID) + " | " +
                         QString::number(shuttle.ID)}));
    // Combine covers rows 1 and 2. The Ranking column merges too, but its names differ, and
    // Agility has a single row.
    QCOMPARE(mergedSpans(grid), QStringList{"column 0: 1-2"});
    QList<qint64> colours;
    // Goes row by row through Team Rank, Position Rank and Score, so each group of three colours
    // in the expected list is one row: only the position rank red for Power Index, all three for
    // Speed, none for Shuttle.
    for (int r = 1; r <= 3; ++r)
        for (int c = AthleteRankingsView::TeamRank; c <= AthleteRankingsView::Score; ++c)
            colours << grid.cell(r, c).backColour;
    const qint64 red = AthleteRankingsView::Missing;
    const qint64 none = ViewGrid::DefaultColour;
    QCOMPARE(colours, (QList<qint64>{none, red, none, red, red, red, none, none, none}));
    // Row 2, column 4 is Speed's empty score; the next check takes Power Index's team rank, which
    // has a value and gets the plain tip.
    QCOMPARE(AthleteRankingsView::toolTip(grid, 2, 4),
             QStringLiteral("Log data is flagged or missing.  Double-click for log data."));
    QCOMPARE(AthleteRankingsView::toolTip(grid, 1, 2),
             QStringLiteral("Double-click for log data."));
    QCOMPARE(AthleteRankingsView::toolTip(grid, 0, 1),
             QStringLiteral("Double-click for Ranking Template details."));

    // An athlete without ranking groups: the heading row alone.
    AthleteClass &cy = *f->jv->Athletes().Item(1);
    // Takes away this athlete's ranking group, found by its key, so that no data row is left to
    // build.
    cy.Measures().Remove(cy.Measures().Item(1)->Key);
    QCOMPARE(rows(AthleteRankingsView::build(cy, 8)),
             QStringList{"Ranking Group | Ranking | Team Rank | Position Rank | Score |  | "});
}

void TestAthleteViews::captionNamesThePositionOnlyWhenThereIsOne_data()
{
    QTest::addColumn<bool>("withPosition");
    QTest::addColumn<QString>("caption");
    // Four spaces part the fields. Without a position its separator goes as well, so no gap of
    // eight spaces is left after the grade.
    QTest::newRow("with a position")
        << true << "Ann Lee    11th    Quarterback    5' 10.25\"    170.5 lbs";
    QTest::newRow("without") << false << "Ann Lee    11th    5' 10.25\"    170.5 lbs";
}

void TestAthleteViews::captionNamesThePositionOnlyWhenThereIsOne()
{
    QFETCH(bool, withPosition);
    QFETCH(QString, caption);
    InitGradeTable();
    // A null position is how an athlete without one is stored; the edit has to succeed or the
    // second case would test the first again.
    if (!withPosition)
        QVERIFY(f->ann().Edit({.Position = nullptr}));
    QCOMPARE(AthleteCaption(f->ann()), caption);
}

// Runs under QCoreApplication, with no GUI, so nothing in these tests may create a widget. The moc
// file is included because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestAthleteViews)
#include "tst_athleteviews.moc"
