#include "model/logs/HistoryFixture.h"

#include "common/ColourNumber.h"
#include "common/LineGraph.h"
#include "engine/SplitRead.h"
#include "model/logs/SkillLineColours.h"
#include "model/organisation/PositionClass.h"
#include "views/HistoryGraph.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

using F = HistoryFixture;
using Point = LineGraph::Point;

// A flat average line as the graph draws it, from its first point.
struct FlatLine
{
    QString legend;
    double value = 0;
    qint64 colour = 0;
    bool operator==(const FlatLine &) const = default;
};

char *toString(const FlatLine &line)
{
    return QTest::toString(QStringLiteral("%1 at %2 in %3")
                               .arg(line.legend)
                               .arg(line.value, 0, 'g', 17)
                               .arg(line.colour));
}

// The graph's flat lines whose legends end so; each must run from `start` to
// `end` at one value.
QList<FlatLine> flatLines(const LineGraph &graph, const QString &suffix, const QDate &start,
                          const QDate &end)
{
    QList<FlatLine> found;
    for (qsizetype i = 0; i < graph.points.size(); ++i) {
        const Point &point = graph.points[i];
        if (!point.legend.endsWith(suffix))
            continue;
        if (++i == graph.points.size() || point.x != start || graph.points[i].x != end ||
            graph.points[i].y != point.y)
            return {{QStringLiteral("not flat across the span: ") + point.legend}};
        found.append({point.legend, point.y, point.colour});
    }
    return found;
}

// What each template name's flat line must show: the average of the rows in
// the order given, summed in single precision, in the drawn colour of the
// first row's template.
QList<FlatLine> expectedLines(const AthleteHistory &rows, bool team, const QString &suffix)
{
    struct Sum
    {
        QString name;
        qint64 colour;
        float sum = 0;
        int count = 0;
    };
    QList<Sum> sums;
    for (const AthleteHistoryRow &row : rows) {
        auto sum = std::find_if(sums.begin(), sums.end(),
                                [&](const Sum &s) { return s.name == row.SkillDescription; });
        if (sum == sums.end()) {
            const SkillLineColours::Lines lines = SkillLineColours::drawn(
                {row.SkillLineColor, row.SkillTeamAvgLineColor, row.SkillPositionAvgLineColor},
                row.SkillID);
            sums.append({row.SkillDescription,
                         ColourNumber::fromInt32(team ? lines.teamAverage : lines.positionAverage)});
            sum = sums.end() - 1;
        }
        sum->sum += row.HistoryValue;
        ++sum->count;
    }
    QList<FlatLine> lines;
    for (const Sum &sum : sums)
        lines.append({sum.name + suffix, double(sum.sum / float(sum.count)), sum.colour});
    return lines;
}

} // namespace

// The flat team and position lines of a history graph show each template
// name's average of the rows the team and position series give, in their
// order (date, then sheet, then as stored), summed in single precision:
// however the graph reads them, no value may differ in a bit.
class TestHistoryGraphAverages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_fixture = std::make_unique<HistoryFixture>(); }
    void cleanupTestCase() { m_fixture.reset(); }
    void init() { Global().HistoryGraph = {}; }

    // A sweep of rows on a few days, stored in no order, of very unequal
    // sizes (so that a sum in another order gives another value), some
    // flagged, some dates stored in other forms than the program writes
    // (which order otherwise than their days), read whole and in parts.
    void flatLinesAreTheOrderedSeriesAverages_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed = 1; seed <= 48; ++seed)
            QTest::addRow("seed %u", seed) << seed;
    }

    void flatLinesAreTheOrderedSeriesAverages()
    {
        QFETCH(quint32, seed);
        const F &f = *m_fixture;
        const AthleteClass *athletes[] = {f.ann, f.bo, f.di};
        const SkillClass *skills[] = {f.bench, f.squat, f.sprint};
        QList<int> sheets{f.sheetID(*f.cy, *f.bench)};
        for (const AthleteClass *athlete : athletes)
            for (const SkillClass *skill : skills)
                sheets.append(f.sheetID(*athlete, *skill));
        Database &db = EntityRow::database();
        QRandomGenerator random(seed);
        db.execute(QStringLiteral("DELETE FROM History"));
        const int rows = 1 + int(random.bounded(300));
        for (int r = 0; r < rows; ++r) {
            const QDate day = F::Jan5.addDays(random.bounded(4) * 7);
            QVariant date = day.toString(Qt::ISODate);
            if (seed % 4 == 0 && random.bounded(2) == 0)
                date = QString(day.toString(Qt::ISODate) + QStringLiteral(" 10:30:00"));
            if (seed % 4 == 2 && random.bounded(10) == 0)
                date = QVariant(qlonglong(day.toJulianDay()));
            const double value =
                random.bounded(4) == 0 ? 1.0e7 + random.bounded(100) : random.bounded(1000) / 7.0;
            db.execute(QStringLiteral("INSERT INTO History (HistorySheetID, HistoryDate, "
                                      "HistoryValue, HistoryBadTest, HistoryNeedRetest) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       {sheets[qsizetype(random.bounded(int(sheets.size())))], date, value,
                        random.bounded(6) == 0, random.bounded(6) == 0});
        }
        const AthleteClass &athlete = *athletes[seed % 3];
        HistoryGraphOptions options{.ShowTeamAverage = true, .ShowPositionAverage = true};
        if (seed % 2)
            options.PassedBookID = f.bookID(athlete, *f.lifts);
        else
            options.PassedSheetID = f.sheetID(athlete, *skills[(seed / 3) % 3]);
        options.OmitMissingData = seed % 4 < 2;
        if (seed % 5 == 0)
            options.PassedPosition = QStringLiteral("Guard");
        const SplitRead::ForcedParts forced(seed % 3 == 0 ? 3 : 1);
        LineGraph graph;
        DrawHistoryGraph(athlete, graph, options);

        const HistorySeriesQuery query{.PassedBookID = options.PassedBookID,
                                       .PassedSheetID = options.PassedSheetID,
                                       .OmitMissingData = options.OmitMissingData,
                                       .PassedPosition = options.PassedPosition};
        const AthleteHistory own = athlete.PullLogData(query);
        const AthleteHistory team = athlete.PullTeamLogData(query);
        const AthleteHistory position = athlete.PullPositionLogData(query);
        QDate start = F::Jan19.addYears(1);
        QDate end = F::Jan5.addYears(-1);
        for (const AthleteHistory *series : {&own, &team, &position})
            for (const AthleteHistoryRow &row : *series) {
                start = std::min(start, row.HistoryDate);
                end = std::max(end, row.HistoryDate);
            }
        const QString teamSuffix = QStringLiteral(" Avg (Team)");
        const QString positionSuffix =
            QStringLiteral(" Avg (") +
            (athlete.Position ? athlete.Position->Description : QStringLiteral("no position")) +
            QLatin1Char(')');
        // An athlete without rows of their own gets no averages drawn.
        QCOMPARE(flatLines(graph, teamSuffix, start, end),
                 own.isEmpty() ? QList<FlatLine>() : expectedLines(team, true, teamSuffix));
        QCOMPARE(flatLines(graph, positionSuffix, start, end),
                 own.isEmpty() ? QList<FlatLine>()
                               : expectedLines(position, false, positionSuffix));
    }

private:
    std::unique_ptr<HistoryFixture> m_fixture;
};

QTEST_GUILESS_MAIN(TestHistoryGraphAverages)
#include "tst_historygraphaverages.moc"
