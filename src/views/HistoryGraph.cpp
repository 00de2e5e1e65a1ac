/*
 * Draws an athlete's logged values into a LineGraph together with the averages asked for.
 * DrawHistoryGraph fetches the athlete's rows, turns their stored colours into drawn ones, sets up
 * the graph, adds the own points and then the average lines, and sets the x axis last. GraphStart
 * and GraphEnd are the span of the current drawing, widened as lines are added; DateSpanStart and
 * DateSpanEnd carry over between drawings, so that an added drawing can start from them. The order
 * matters, since a flat line ends where the span stands when it is added.
 */
#include "views/HistoryGraph.h"

#include "common/ColourNumber.h"
#include "common/DecimalText.h"
#include "common/GlobalState.h"
#include "common/GraphColours.h"
#include "common/LineGraph.h"
#include "common/NodeKey.h"
#include "common/NumberedError.h"
#include "common/Today.h"
#include "engine/ReadTransaction.h"
#include "model/logs/BookClass.h"
#include "model/logs/Books.h"
#include "model/logs/LogClass.h"
#include "model/logs/SeriesAverages.h"
#include "model/logs/SheetClass.h"
#include "model/logs/SkillClass.h"
#include "model/logs/SkillLineColours.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/PositionClass.h"

#include <algorithm>

namespace {

// The span a drawing starts from when it does not add to the graph: any date
// narrows it.
const QDate SpanStartSentinel(2099, 12, 31);
// The start lies after the end on purpose, so that the first date replaces both: 2024-03-05 gives
// a span of that single day.
const QDate SpanEndSentinel(1980, 1, 1);
constexpr qint64 White = 0xFFFFFF;

[[noreturn]] void raiseOutOfRange()
{
    throw RuntimeErrors::make(RuntimeErrors::SubscriptOutOfRange,
                              QStringLiteral("Athlete.DrawHistoryGraph"));
}

qint64 paletteColour(int index)
{
    const std::optional<qint64> colour = GraphColours::colour(index);
    if (!colour)
        raiseOutOfRange();
    return *colour;
}

// What the drawing is of: the whole athlete, one log group or one template.
QString subjectName(const AthleteClass &athlete, const HistoryGraphOptions &options)
{
    // The sheet is tried before the book, the same preference the query in DrawHistoryGraph
    // follows, so name and values belong together.
    if (options.PassedSheetID) {
        const SheetClass *sheet = athlete.FindSheet(QString::number(*options.PassedSheetID));
        if (!sheet || !sheet->Skill)
            raiseOutOfRange();
        return sheet->Skill->Description;
    }
    if (options.PassedBookID) {
        const BookClass *book =
            athlete.Books().Item(MakeNodeKey(BookClass::Prefix, *options.PassedBookID));
        if (!book || !book->Log)
            raiseOutOfRange();
        return book->Log->Description;
    }
    return athlete.FullName();
}

void setUp(LineGraph &graph, const AthleteClass &athlete, const HistoryGraphOptions &options)
{
    if (!options.AddGraph)
        graph.clearData();
    // Null until DrawHistoryGraph sets the range, at its end or in its branch for an athlete
    // without values.
    graph.xStart = graph.xEnd = QDate();
    graph.yTop = 0;
    graph.pointSize = 3;
    graph.showGrid = true;
    graph.gridColour = ColourNumber::fromRgb(192, 192, 192);
    graph.showLegendBox = false;
    graph.lineWidth = 1;
    graph.titleBold = true;
    graph.titleSize = 10;
    graph.textSize = 7;
    graph.title = options.PassedTitle.value_or(athlete.FullName());
}

// The rows with the colours their lines are drawn in.
AthleteHistory drawnColours(AthleteHistory rows)
{
    for (AthleteHistoryRow &row : rows) {
        const SkillLineColours::Lines lines = SkillLineColours::drawn(
            {row.SkillLineColor, row.SkillTeamAvgLineColor, row.SkillPositionAvgLineColor},
            row.SkillID);
        row.SkillLineColor = lines.line;
        row.SkillTeamAvgLineColor = lines.teamAverage;
        row.SkillPositionAvgLineColor = lines.positionAverage;
    }
    return rows;
}

void widen(QDate &start, QDate &end, const QDate &date)
{
    // Two separate tests, since one date can move both ends, as the first one after the sentinels
    // does.
    if (date < start)
        start = date;
    if (date > end)
        end = date;
}

// The historical average's colour: the line colour a fifth darker, channel by
// channel.
qint64 darker(qint64 colour)
{
    // The product is cut, not rounded: 192 gives 153.6 and then 153.
    const auto scaled = [](int channel) { return int(channel * 0.8); };
    return ColourNumber::fromRgb(scaled(ColourNumber::red(colour)),
                                 scaled(ColourNumber::green(colour)),
                                 scaled(ColourNumber::blue(colour)));
}

// Values gathered for one average line.
struct AverageGroup
{
    QDate date;
    float sum = 0;
    int count = 0;
    qint64 colour = 0;
    QString label;

    // A group is created only when a row is about to be added to it, so count is at least 1 here.
    float average() const { return sum / float(count); }
};

// The team's average on each test date, per line colour.
void addHistoricalAverage(LineGraph &graph, const AthleteHistory &team, QDate &start, QDate &end)
{
    QList<AverageGroup> groups;
    for (const AthleteHistoryRow &row : team) {
        const qint64 colour = ColourNumber::fromInt32(row.SkillLineColor);
        // Date and drawn colour together make the key. Rows of 50 and 70 with the same date and
        // colour form one group whose average is 60.
        auto group = std::find_if(groups.begin(), groups.end(), [&](const AverageGroup &g) {
            return g.date == row.HistoryDate && g.colour == colour;
        });
        if (group == groups.end()) {
            groups.append({row.HistoryDate, 0, 0, colour,
                           row.SkillDescription + QStringLiteral(" avg (Hist.)")});
            // Appending may move the list's storage, so the iterator is taken afresh.
            group = groups.end() - 1;
        }
        group->sum += row.HistoryValue;
        ++group->count;
    }
    for (const AverageGroup &group : groups) {
        graph.addPoint(group.date, group.average(), darker(group.colour), group.label);
        widen(start, end, group.date);
    }
}

// A flat line per log template name at its average, from the span's start to
// its end as the averaged rows widen it, in the template's drawn colour.
void addFlatAverage(LineGraph &graph, const SeriesAverages &averages,
                    qint32 SkillLineColours::Lines::*colourOf, const QString &suffix,
                    const std::optional<qint64> &overrideColour,
                    const std::optional<QString> &overrideLegend, QDate &start, QDate &end)
{
    // Without averaged rows there are no first and last dates to widen by.
    if (averages.isEmpty())
        return;
    // Both ends are widened before a line is added, so that all lines of this call have the same
    // length.
    widen(start, end, averages.first());
    widen(start, end, averages.last());
    for (const SeriesAverage &average : averages.names()) {
        const SeriesTemplate &skill = average.Template;
        const SkillLineColours::Lines lines = SkillLineColours::drawn(
            {skill.SkillLineColor, skill.SkillTeamAvgLineColor, skill.SkillPositionAvgLineColor},
            skill.SkillID);
        // colourOf picks the team or the position colour from the drawn set; a colour chosen by
        // the options replaces it for every template.
        const qint64 colour = overrideColour.value_or(ColourNumber::fromInt32(lines.*colourOf));
        const QString legend = overrideLegend.value_or(skill.SkillDescription) + suffix;
        graph.addPoint(start, average.average(), colour, legend);
        graph.addPoint(end, average.average(), colour, legend);
    }
}

} // namespace

void DrawHistoryGraph(const AthleteClass &athlete, LineGraph &graph,
                      const HistoryGraphOptions &options)
{
    const ReadTransaction reading(Global().CurrentDatabase.get());
    HistoryGraphState &state = Global().HistoryGraph;
    HistorySeriesQuery query;
    if (options.PassedSheetID)
        query.PassedSheetID = options.PassedSheetID;
    else
        query.PassedBookID = options.PassedBookID;
    query.OmitMissingData = options.OmitMissingData;
    query.PassedPosition = options.PassedPosition;

    // Name and rows are fetched before the state and the graph change, so an error raised here
    // leaves both as they were.
    const QString name = subjectName(athlete, options);
    const AthleteHistory own = drawnColours(athlete.PullLogData(query));
    state.GraphCount = options.AddGraph ? state.GraphCount + 1 : 0;
    setUp(graph, athlete, options);

    if (own.isEmpty()) {
        // Each entry without values gets a colour of its own, so that several
        // of them on one graph keep apart in the legend.
        const QDate today = Today();
        // The point lies five days inside the year shown. Its colour is 0xFFFFFF on a fresh graph
        // and 0xFFFFFE for the first drawing added to it. The return below leaves the shared span
        // and the palette index alone.
        graph.addPoint(today.addDays(-360), 0, White - state.GraphCount,
                       name + QStringLiteral(" - n/a"));
        graph.xStart = today.addDays(-365);
        graph.xEnd = today;
        return;
    }

    // An added drawing starts from the shared span, which carries the dates of the own values
    // drawn earlier.
    if (options.AddGraph) {
        state.GraphStart = state.DateSpanStart;
        state.GraphEnd = state.DateSpanEnd;
    } else {
        state.GraphStart = SpanStartSentinel;
        state.GraphEnd = SpanEndSentinel;
        state.GraphColorIndex = 1;
    }
    if (options.ResetDateSpan) {
        state.DateSpanStart = SpanStartSentinel;
        state.DateSpanEnd = SpanEndSentinel;
    }
    // The index moves on before it is used: a fresh drawing has just set 1 and so takes colour 2,
    // and one added after it takes 3. After the colour numbered Count comes 1 again.
    if (options.RandomColors)
        state.GraphColorIndex =
            state.GraphColorIndex == GraphColours::Count ? 1 : state.GraphColorIndex + 1;

    for (const AthleteHistoryRow &row : own)
        widen(state.GraphStart, state.GraphEnd, row.HistoryDate);
    // Done after the own rows but before the averages, so dates that only the averages bring in do
    // not reach the shared span.
    state.DateSpanStart = std::min(state.DateSpanStart, state.GraphStart);
    state.DateSpanEnd = std::max(state.DateSpanEnd, state.GraphEnd);

    // The colour of the own and flat average lines when the options choose it.
    std::optional<qint64> chosenColour;
    // RandomColors wins over OverrideColorIndex when both are given.
    if (options.RandomColors)
        chosenColour = paletteColour(state.GraphColorIndex);
    else if (options.OverrideColorIndex)
        chosenColour = paletteColour(*options.OverrideColorIndex);

    for (const AthleteHistoryRow &row : own) {
        graph.addPoint(row.HistoryDate, row.HistoryValue,
                       chosenColour.value_or(ColourNumber::fromInt32(row.SkillLineColor)),
                       options.OverrideLegendText.value_or(row.SkillDescription));
        if (options.ShowDataValues)
            graph.addText(GeneralNumberText(row.HistoryValue), row.HistoryDate, row.HistoryValue);
    }

    // The team's flat lines need only its averages; the historical average
    // needs its rows, which then give the averages too.
    if (options.ShowHistoricalAverage || options.ShowTeamAverage) {
        std::optional<SeriesAverages> teamAverages;
        if (options.ShowHistoricalAverage) {
            // drawnColours works on a copy, so these rows keep their stored colours for
            // SeriesAverages::of; addFlatAverage does its own conversion to drawn colours.
            const AthleteHistory team = athlete.PullTeamLogData(query);
            addHistoricalAverage(graph, drawnColours(team), state.GraphStart, state.GraphEnd);
            if (options.ShowTeamAverage)
                teamAverages = SeriesAverages::of(team);
        } else {
            teamAverages = athlete.TeamLogAverages(query);
        }
        if (teamAverages)
            addFlatAverage(graph, *teamAverages, &SkillLineColours::Lines::teamAverage,
                           QStringLiteral(" Avg (Team)"), chosenColour, options.OverrideLegendText,
                           state.GraphStart, state.GraphEnd);
    }
    if (options.ShowPositionAverage) {
        const QString position =
            athlete.Position ? athlete.Position->Description : QStringLiteral("no position");
        addFlatAverage(graph, athlete.PositionLogAverages(query),
                       &SkillLineColours::Lines::positionAverage,
                       QStringLiteral(" Avg (") + position + QLatin1Char(')'), chosenColour,
                       options.OverrideLegendText, state.GraphStart, state.GraphEnd);
    }

    // Set after all lines, because the averages may have widened the span. A single day would give
    // an axis of no length, so it then starts 365 days earlier: 2023-06-30 alone is shown from
    // 2022-06-30.
    graph.xStart =
        state.GraphStart != state.GraphEnd ? state.GraphStart : state.GraphEnd.addDays(-365);
    graph.xEnd = state.GraphEnd;
}
