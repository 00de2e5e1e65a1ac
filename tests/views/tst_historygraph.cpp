/*
 * Draws athletes' histories into a LineGraph, which records points, labels, title and axis, and
 * compares these with values known from HistoryFixture. One fixture serves the whole run, so a
 * test that changes it has to put it back before its first check. The span and the colour index
 * that added graphs share live in Global().HistoryGraph and are reset before each test. The
 * options passed to DrawHistoryGraph() choose a book or a sheet, the averages, the overrides and
 * whether the graph is cleared first.
 */
#include "model/logs/HistoryFixture.h"

#include "common/ColourNumber.h"
#include "common/GraphColours.h"
#include "common/LineGraph.h"
#include "model/logs/AutoLineColour.h"
#include "support/ErrorNumberOf.h"
#include "views/HistoryGraph.h"

#include <QTest>

#include <memory>

namespace {

using Point = LineGraph::Point;
using F = HistoryFixture;

// Palette colours are numbered from 1 to GraphColours::Count. The result is dereferenced
// unchecked, so the index must be in that range.
qint64 palette(int index)
{
    return *GraphColours::colour(index);
}

// The points of one legend, in the order added.
QList<Point> line(const LineGraph &graph, const QString &legend)
{
    // An unknown legend gives an empty list; callers that use first() on the result need a line
    // that was really drawn.
    QList<Point> found;
    for (const Point &point : graph.points)
        if (point.legend == legend)
            found.append(point);
    return found;
}

} // namespace

// An athlete's history graph: the own lines, the historical, team and
// position averages, the shared date axis and palette of added graphs, and
// the entry of an athlete without values.
class TestHistoryGraph : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The drawings only read History, so every case reads the one fixture.
    void initTestCase() { m_fixture = std::make_unique<HistoryFixture>(); }
    // Destroys the fixture while the test object is still running, not later when the program
    // ends.
    void cleanupTestCase() { m_fixture.reset(); }
    // Without this, the date span and the next palette colour would depend on which tests ran
    // before.
    void init() { Global().HistoryGraph = {}; }

    void ownLinesCarryTemplateColoursNamesAndValues()
    {
        const F &f = *m_fixture;
        LineGraph graph;
        // A point from an earlier drawing. AddGraph is not set below, so it must be gone from the
        // result.
        graph.addPoint(F::Jan5, 1, 1, QStringLiteral("left over"));
        // Passing a book draws a line for each of its sheets.
        DrawHistoryGraph(*f.ann, graph,
                         {.PassedBookID = f.bookID(*f.ann, *f.lifts),
                          .OmitMissingData = true,
                          .ShowDataValues = true});
        const QString bench = QStringLiteral("Bench Press");
        // The points come template by template and by date within each. Two values of the same day
        // stay two points: Ann has both 210 and 205 on Jan 12.
        QCOMPARE(graph.points, (QList<Point>{{F::Jan5, 200, F::Red, bench},
                                             {F::Jan12, 210, F::Red, bench},
                                             {F::Jan12, 205, F::Red, bench},
                                             {F::Jan12, 300, F::Blue, QStringLiteral("Squat")},
                                             {F::Jan5, 5.5, F::Orange, QStringLiteral("Sprint")}}));
        // A label sits at the date and value of its point, with the value as text.
        QCOMPARE(graph.texts.first(), (LineGraph::Text{QStringLiteral("200"), F::Jan5, 200}));
        QCOMPARE(graph.texts.last(), (LineGraph::Text{QStringLiteral("5.5"), F::Jan5, 5.5}));
        // No title was passed, so the athlete's name is used.
        QCOMPARE(graph.title, QStringLiteral("Ann Lee"));
        QCOMPARE(graph.xStart, F::Jan5);
        QCOMPARE(graph.xEnd, F::Jan12);
        QCOMPARE(graph.gridColour, 0xC0C0C0);
    }

    // The value labels show values as typed; the neighbour of 2.91 that a
    // float product gives shows as 2.91 too.
    void valueLabelsShowValuesAsTyped()
    {
        const F &f = *m_fixture;
        // 291 * 0.01f is about 2.9099998 as a float, one step below the float nearest to 2.91.
        // Written out with float's shortest digits it would show as 2.9099998.
        f.ann->GetSheet(f.dash->ID)->AddTargetToHistory2(291 * 0.01f, F::Jan19);
        // Read straight after the insert, before another insert can replace the ID.
        const int added = int(EntityRow::database().lastInsertId());
        LineGraph graph;
        DrawHistoryGraph(*f.ann, graph,
                         {.PassedBookID = f.bookID(*f.ann, *f.speed),
                          .OmitMissingData = true,
                          .ShowDataValues = true});
        // The row is removed before the comparison, because a failing QCOMPARE leaves the function
        // at once and the extra value would stay in the fixture for the tests that follow.
        EntityRow::database().execute(QStringLiteral("DELETE FROM History WHERE HistoryID = ?"),
                                      {added});
        QStringList labels;
        for (const LineGraph::Text &text : graph.texts)
            labels << text.text;
        QCOMPARE(labels, QStringList({"4.9", "2.91"}));
    }

    void averagesOfTeamDatesTeamAndPosition()
    {
        const F &f = *m_fixture;
        LineGraph graph;
        // Di has a single bench value, which makes it easy to see that the averages come from
        // other athletes' rows as well.
        DrawHistoryGraph(*f.di, graph,
                         {.ShowTeamAverage = true,
                          .ShowHistoricalAverage = true,
                          .ShowPositionAverage = true,
                          .PassedSheetID = f.sheetID(*f.di, *f.bench),
                          .PassedTitle = QStringLiteral("Bench")});
        // 204 is 255 x 0.8, the darkening used for the historical average.
        const qint64 darkRed = ColourNumber::fromRgb(204, 0, 0);
        QCOMPARE(line(graph, QStringLiteral("Bench Press")),
                 (QList<Point>{{F::Jan12, 220, F::Red, QStringLiteral("Bench Press")}}));
        const QString hist = QStringLiteral("Bench Press avg (Hist.)");
        // One point for each date on which the team has values. Jan 12 averages four values, 825 /
        // 4 = 206.25.
        QCOMPARE(line(graph, hist), (QList<Point>{{F::Jan5, 190, darkRed, hist},
                                                  {F::Jan12, 206.25, darkRed, hist},
                                                  {F::Jan19, 190, darkRed, hist}}));
        // The team's rows widen the span that the flat lines run across.
        const QString team = QStringLiteral("Bench Press Avg (Team)");
        // The total of 1395 fits the dates above: 3 x 190 for Jan 5 and Jan 19 together, plus 825
        // for Jan 12, over seven values. It is divided as float and then widened, since a division
        // in double would give other digits than the average drawn.
        const double teamAverage = double(1395.0f / 7.0f);
        QCOMPARE(line(graph, team),
                 (QList<Point>{{F::Jan5, teamAverage, F::TeamAvgColour, team},
                               {F::Jan19, teamAverage, F::TeamAvgColour, team}}));
        const QString position = QStringLiteral("Bench Press Avg (Quarterback)");
        // The position average is flat too and uses the same widened span, although Di's own point
        // is on Jan 12 alone.
        QCOMPARE(line(graph, position),
                 (QList<Point>{{F::Jan5, 205, F::PositionAvgColour, position},
                               {F::Jan19, 205, F::PositionAvgColour, position}}));
        // A title that is passed replaces the athlete's name.
        QCOMPARE(graph.title, QStringLiteral("Bench"));
        QCOMPARE(graph.xStart, F::Jan5);
        QCOMPARE(graph.xEnd, F::Jan19);
    }

    // A template saved with the dialog's untouched colour boxes holds the
    // window background: its lines are drawn in the palette colour its ID
    // picks and the averages in that colour's Auto Color; the stored colours
    // stay as they were.
    void backgroundColouredLinesAreDrawnInThePalette()
    {
        const F &f = *m_fixture;
        // Stored colours are 32-bit signed, so the number with its top bit set becomes negative,
        // -2147483643.
        const qint32 background = qint32(0x80000005u);
        f.dash->Edit({.LineColor = background, .TeamAvgLineColor = background});
        LineGraph graph;
        DrawHistoryGraph(*f.ann, graph,
                         {.ShowTeamAverage = true,
                          .ShowHistoricalAverage = true,
                          .PassedSheetID = f.sheetID(*f.ann, *f.dash)});
        // The drawing is already in the graph, so the template can get its colours back here,
        // before a failing check could leave the function.
        f.dash->Edit({.LineColor = F::Green, .TeamAvgLineColor = F::TeamAvgColour});
        // Maps any ID from 1 upwards to 1 through Count: ID 1 gives colour 1, ID Count gives the
        // last one and ID Count + 1 starts again at 1.
        const qint64 own = palette(1 + (f.dash->ID - 1) % GraphColours::Count);
        // Gives -1 for a line that was not drawn, since first() may not be called on an empty
        // list.
        const auto colourOf = [&](const QString &legend) {
            const QList<Point> points = line(graph, legend);
            return points.isEmpty() ? -1 : points.first().colour;
        };
        QCOMPARE(colourOf(QStringLiteral("Dash")), own);
        // The team colour is derived from the palette colour that was drawn, not from the stored
        // background number.
        QCOMPARE(colourOf(QStringLiteral("Dash Avg (Team)")),
                 qint64(AutoLineColour::derive(qint32(own), AutoLineColour::TeamAverage)));
        QVERIFY(!ColourNumber::isSystemColour(colourOf(QStringLiteral("Dash avg (Hist.)"))));
        for (const Point &point : graph.points)
            QVERIFY2(!ColourNumber::isSystemColour(point.colour), qPrintable(point.legend));
    }

    // The historical average is the line colour a fifth darker in each
    // channel, never the colour number times 0.8 (which turns orange greenish).
    void historicalAverageDarkensEachChannel_data()
    {
        // An index into the array of templates in the test itself; the order there and here must
        // agree.
        QTest::addColumn<int>("skill");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("red") << 0 << ColourNumber::fromRgb(204, 0, 0);
        QTest::newRow("blue") << 1 << ColourNumber::fromRgb(0, 0, 204);
        QTest::newRow("orange") << 2 << ColourNumber::fromRgb(204, 102, 0);
    }

    void historicalAverageDarkensEachChannel()
    {
        QFETCH(int, skill);
        QFETCH(qint64, expected);
        const F &f = *m_fixture;
        const SkillClass *skills[] = {f.bench, f.squat, f.sprint};
        LineGraph graph;
        DrawHistoryGraph(
            *f.ann, graph,
            {.ShowHistoricalAverage = true, .PassedSheetID = f.sheetID(*f.ann, *skills[skill])});
        const QList<Point> average =
            line(graph, skills[skill]->Description + QStringLiteral(" avg (Hist.)"));
        // The loop below would pass without checking anything if the line were absent.
        QVERIFY(!average.isEmpty());
        for (const Point &point : average)
            QCOMPARE(point.colour, expected);
    }

    void overridesColourOwnAndFlatLinesOnly()
    {
        const F &f = *m_fixture;
        LineGraph graph;
        DrawHistoryGraph(*f.di, graph,
                         {.ShowTeamAverage = true,
                          .ShowHistoricalAverage = true,
                          .PassedSheetID = f.sheetID(*f.di, *f.bench),
                          .OverrideLegendText = QStringLiteral("Di"),
                          .OverrideColorIndex = 9});
        // Keeps each legend once, in drawing order, with the colour of its first point.
        QStringList legends;
        QList<qint64> colours;
        for (const Point &point : graph.points) {
            if (!legends.contains(point.legend)) {
                legends.append(point.legend);
                colours.append(point.colour);
            }
        }
        // The override text replaces the template's name in the own and the team line; the
        // historical line keeps the name and, below, its darkened red.
        QCOMPARE(legends,
                 (QStringList{QStringLiteral("Di"), QStringLiteral("Bench Press avg (Hist.)"),
                              QStringLiteral("Di Avg (Team)")}));
        QCOMPARE(colours,
                 (QList<qint64>{palette(9), ColourNumber::fromRgb(204, 0, 0), palette(9)}));
    }

    // Added graphs share the program-wide span and take palette colours in
    // turn: the first clearing drawing takes the second colour.
    void addedGraphsShareTheAxisAndTakeColoursInTurn()
    {
        const F &f = *m_fixture;
        LineGraph graph;
        // The first graph is drawn with add false, which clears the graph and starts a new date
        // span; later ones are added to both. The returned colour is that of the athlete's first
        // point, so the athlete must have bench values.
        const auto draw = [&](const AthleteClass &athlete, bool add) {
            DrawHistoryGraph(athlete, graph,
                             {.PassedSheetID = f.sheetID(athlete, *f.bench),
                              .AddGraph = add,
                              .RandomColors = true,
                              .OverrideLegendText = athlete.FirstName,
                              .ResetDateSpan = !add});
            return line(graph, athlete.FirstName).first().colour;
        };
        QCOMPARE(draw(*f.ann, false), palette(2));
        // The colour index is kept between calls, so the next graph moves on to the third colour.
        QCOMPARE(draw(*f.di, true), palette(3));
        QCOMPARE(graph.xStart, F::Jan5);
        QCOMPARE(graph.xEnd, F::Jan19);
        // Di adds one point, so four are Ann's. That is one more than in the drawing with
        // OmitMissingData, and it is her line that takes the axis to Jan 19.
        QCOMPARE(graph.points.size(), 5);

        // Puts the index on the last colour; the next graph must start again at the first instead
        // of running past the palette.
        Global().HistoryGraph.GraphColorIndex = GraphColours::Count;
        QCOMPARE(draw(*f.bo, true), palette(1));

        // A clearing drawing of one day runs the axis over the year before it.
        DrawHistoryGraph(*f.di, graph, {.PassedSheetID = f.sheetID(*f.di, *f.bench)});
        // A single point has no span of its own. The axis must not keep Jan 5 to Jan 19 from the
        // drawings before, so it ends on the point's day and starts 365 days earlier.
        QCOMPARE(graph.points.size(), 1);
        QCOMPARE(graph.xStart, F::Jan12.addDays(-365));
        QCOMPARE(graph.xEnd, F::Jan12);
    }

    void athleteWithoutValuesGetsOneEntryEachInItsOwnColour()
    {
        const F &f = *m_fixture;
        LineGraph graph;
        const auto today = QDate::currentDate();
        DrawHistoryGraph(*f.bo, graph,
                         {.ShowTeamAverage = true,
                          .ShowPositionAverage = true,
                          .PassedSheetID = f.sheetID(*f.bo, *f.sprint)});
        // The one point at value 0 is there to give the legend an entry. It lies 360 days back,
        // inside the 365-day axis, and the averages that were asked for are not drawn.
        QCOMPARE(graph.points, (QList<Point>{{today.addDays(-360), 0, 0xFFFFFF,
                                              QStringLiteral("Sprint - n/a")}}));
        QCOMPARE(graph.xStart, today.addDays(-365));
        QCOMPARE(graph.xEnd, today);
        QCOMPARE(graph.title, QStringLiteral("Bo Park"));

        // A second empty graph gets 0xFFFFFE, one less than the first, so the two entries do not
        // share a colour while both look white.
        DrawHistoryGraph(*f.cy, graph,
                         {.PassedSheetID = f.sheetID(*f.cy, *f.squat), .AddGraph = true});
        QCOMPARE(graph.points.last(),
                 (Point{today.addDays(-360), 0, 0xFFFFFE, QStringLiteral("Squat - n/a")}));
        QCOMPARE(graph.points.size(), 2);
    }

    // A sheet or book is looked up within the athlete being drawn; Ann's keys must raise an error
    // for Bo instead of drawing her data under his name.
    void bookOrSheetOfAnotherAthleteIsRefused()
    {
        const F &f = *m_fixture;
        LineGraph graph;
        QCOMPARE(errorNumberOf([&] {
                     DrawHistoryGraph(*f.bo, graph, {.PassedSheetID = f.sheetID(*f.ann, *f.bench)});
                 }),
                 RuntimeErrors::SubscriptOutOfRange);
        // Books raise their own error for a key they lack.
        QCOMPARE(errorNumberOf([&] {
                     DrawHistoryGraph(*f.bo, graph, {.PassedBookID = f.bookID(*f.ann, *f.speed)});
                 }),
                 5);
    }

private:
    // Made once in initTestCase(). Tests hold it as const, but its members are pointers, so the
    // objects behind them can still be changed and then have to be restored.
    std::unique_ptr<HistoryFixture> m_fixture;
};

// LineGraph collects the drawing as data, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestHistoryGraph)
#include "tst_historygraph.moc"
