/*
 * Reads History series from athletes and log templates and compares them as lists of short texts,
 * so that missing rows, extra rows and wrong order all fail. The data tables hold each query as a
 * std::function beside its expected texts, and the test method runs it on the fixture all cases
 * share. That fixture is built once before the first case and released after the last, so a query
 * that wrote anything would change what later cases read. The other tests cover columns the texts
 * leave out and a call that is refused.
 */
#include "HistoryFixture.h"

#include "common/NumberedError.h"
#include "support/ErrorNumberOf.h"

#include <QTest>

#include <functional>
#include <memory>

namespace {

using AthleteQuery = std::function<AthleteHistory(const HistoryFixture &)>;
using SkillQuery = std::function<SkillHistory(const HistoryFixture &)>;

// A row as "template yyyy-MM-dd value", or "athlete yyyy-MM-dd value".
QStringList texts(const AthleteHistory &rows)
{
    QStringList found;
    for (const AthleteHistoryRow &row : rows)
        found.append(QStringLiteral("%1 %2 %3")
                         .arg(row.SkillDescription, row.HistoryDate.toString(Qt::ISODate))
                         .arg(row.HistoryValue));
    return found;
}

// Same form as the overload above but led by the athlete's first name, since a template's series
// has one template and many athletes.
QStringList texts(const SkillHistory &rows)
{
    QStringList found;
    for (const SkillHistoryRow &row : rows)
        found.append(QStringLiteral("%1 %2 %3")
                         .arg(row.AthleteFirstName, row.HistoryDate.toString(Qt::ISODate))
                         .arg(row.HistoryValue));
    return found;
}

// An empty text would give a list with one empty string, not an empty list, so a case that expects
// no rows uses QStringList() instead.
QStringList lines(const char *text)
{
    return QString::fromLatin1(text).split(QLatin1Char('|'));
}

} // namespace

// The dated History series of an athlete, of the athlete's team and position,
// and of a log template.
class TestHistorySeries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The queries only read, so every case reads the one fixture.
    void initTestCase() { m_fixture = std::make_unique<HistoryFixture>(); }
    // Releases the fixture once the last case has run, rather than leaving it to the destructor of
    // the test object.
    void cleanupTestCase() { m_fixture.reset(); }

    void athleteSeries_data()
    {
        QTest::addColumn<AthleteQuery>("query");
        QTest::addColumn<QStringList>("expected");
        using F = HistoryFixture;
        // Ann's Bench Press rows without the flagged one, which the three position cases have in
        // common. On Jan12 210 comes before 205 because rows of one day keep their storing order.
        const char *annBench = "Bench Press 2026-01-05 200|Bench Press 2026-01-12 210|"
                               "Bench Press 2026-01-12 205";

        // The sheet goes before the date: Bench Press of Jan19 stands ahead of Squat of Jan12. The
        // flagged row, 190, is included by default.
        QTest::newRow("own rows by sheet, date and storing order, flags kept")
            << AthleteQuery([](const F &f) { return f.ann->PullLogData(); })
            << lines("Bench Press 2026-01-05 200|Bench Press 2026-01-12 210|"
                     "Bench Press 2026-01-12 205|Bench Press 2026-01-19 190|"
                     "Squat 2026-01-12 300|Sprint 2026-01-05 5.5|Dash 2026-01-05 4.9");
        QTest::newRow("own rows without flagged ones")
            << AthleteQuery(
                   [](const F &f) { return f.ann->PullLogData({.OmitMissingData = true}); })
            << lines("Bench Press 2026-01-05 200|Bench Press 2026-01-12 210|"
                     "Bench Press 2026-01-12 205|Squat 2026-01-12 300|"
                     "Sprint 2026-01-05 5.5|Dash 2026-01-05 4.9");
        QTest::newRow("own rows of one book") << AthleteQuery([](const F &f) {
            return f.ann->PullLogData({.PassedBookID = f.bookID(*f.ann, *f.speed)});
        }) << lines("Dash 2026-01-05 4.9");
        // The book of the speed group has Dash rows only, so applying both filters would give
        // nothing. Getting the Squat row shows that the book is ignored once a sheet is given.
        QTest::newRow("the sheet wins over the book") << AthleteQuery([](const F &f) {
            return f.ann->PullLogData({.PassedBookID = f.bookID(*f.ann, *f.speed),
                                       .PassedSheetID = f.sheetID(*f.ann, *f.squat)});
        }) << lines("Squat 2026-01-12 300");
        // Whole names: "Guard" is not a name of "Point Guard,Receiver", and
        // the lists of all positions apply to every position.
        QTest::newRow("position Guard keeps its own list, not Point Guard")
            << AthleteQuery([](const F &f) {
                   return f.ann->PullLogData(
                       {.OmitMissingData = true, .PassedPosition = QStringLiteral("Guard")});
               })
            << (lines(annBench) + lines("Squat 2026-01-12 300|Dash 2026-01-05 4.9"));
        // The reverse of the case before: Sprint comes in and Squat drops out, while Bench Press
        // and Dash stay in both.
        QTest::newRow("position Point Guard keeps its list, not Guard")
            << AthleteQuery([](const F &f) {
                   return f.ann->PullLogData(
                       {.OmitMissingData = true, .PassedPosition = QStringLiteral("Point Guard")});
               })
            << (lines(annBench) + lines("Sprint 2026-01-05 5.5|Dash 2026-01-05 4.9"));
        // No position list holds this text, so only the templates for all positions remain. If the
        // percent sign worked as a wildcard, Squat and Sprint would turn up as well.
        QTest::newRow("quotes and wildcards in a position are plain text")
            << AthleteQuery([](const F &f) {
                   return f.ann->PullLogData(
                       {.OmitMissingData = true, .PassedPosition = QStringLiteral("'%_\\")});
               })
            << (lines(annBench) + lines("Dash 2026-01-05 4.9"));
        // The date leads, then the sheet, so athletes are mixed: on Jan5 Bo's 180 stands between
        // Ann's Sprint and Dash. Cy's 150 is missing because Cy is on the other team.
        QTest::newRow("team rows by date and sheet")
            << AthleteQuery([](const F &f) { return f.ann->PullTeamLogData(); })
            << lines("Bench Press 2026-01-05 200|Sprint 2026-01-05 5.5|"
                     "Bench Press 2026-01-05 180|Dash 2026-01-05 4.9|"
                     "Bench Press 2026-01-12 210|Bench Press 2026-01-12 205|"
                     "Squat 2026-01-12 300|Bench Press 2026-01-12 190|"
                     "Bench Press 2026-01-12 220|Bench Press 2026-01-19 190");
        // Bo's sheet only names the template, so the Bench Press rows of Ann and Di come too. The
        // flagged 190 of Ann and 190 of Bo are left out.
        QTest::newRow("team rows of the sheet's template, flagged left out")
            << AthleteQuery([](const F &f) {
                   // Designated initializers must follow the order in which the options type
                   // declares its members, so the sheet has to come before the flag here.
                   return f.bo->PullTeamLogData(
                       {.PassedSheetID = f.sheetID(*f.bo, *f.bench), .OmitMissingData = true});
               })
            << lines("Bench Press 2026-01-05 200|Bench Press 2026-01-05 180|"
                     "Bench Press 2026-01-12 210|Bench Press 2026-01-12 205|"
                     "Bench Press 2026-01-12 220");
        // Ann's book likewise stands for its log group, and the rows are looked for across the
        // team.
        QTest::newRow("team rows of the book's log group") << AthleteQuery([](const F &f) {
            return f.ann->PullTeamLogData({.PassedBookID = f.bookID(*f.ann, *f.speed)});
        }) << lines("Dash 2026-01-05 4.9");
        // Di shares a position with Ann, so both their rows are read. Bo has no position and is
        // left out.
        QTest::newRow("team rows of the primary position")
            << AthleteQuery([](const F &f) {
                   return f.di->PullPositionLogData({.PassedSheetID = f.sheetID(*f.di, *f.bench)});
               })
            << lines("Bench Press 2026-01-05 200|Bench Press 2026-01-12 210|"
                     "Bench Press 2026-01-12 205|Bench Press 2026-01-12 220|"
                     "Bench Press 2026-01-19 190");
        // Having no position counts as a group of its own: Bo gets the rows of teammates who have
        // none either, not those of the whole team.
        QTest::newRow("team rows of athletes without a position")
            << AthleteQuery([](const F &f) { return f.bo->PullPositionLogData(); })
            << lines("Bench Press 2026-01-05 180|Bench Press 2026-01-12 190");
        // Cy has a Sprint sheet but no rows match, which gives an empty series and not an error.
        QTest::newRow("a filter that matches nothing") << AthleteQuery([](const F &f) {
            return f.cy->PullPositionLogData({.PassedSheetID = f.sheetID(*f.cy, *f.sprint)});
        }) << QStringList();
    }

    void athleteSeries()
    {
        QFETCH(AthleteQuery, query);
        QFETCH(QStringList, expected);
        const HistoryFixture &f = *m_fixture;
        QCOMPARE(texts(query(f)), expected);
    }

    void athleteRowsCarryTheTemplatesColours()
    {
        const HistoryFixture &f = *m_fixture;
        const AthleteHistory rows =
            f.ann->PullLogData({.PassedSheetID = f.sheetID(*f.ann, *f.sprint)});
        // Has to come before first(), which must not be called on an empty list; a failed
        // comparison leaves the test here.
        QCOMPARE(rows.size(), 1);
        const AthleteHistoryRow &row = rows.first();
        QCOMPARE(row.HistorySheetID, f.sheetID(*f.ann, *f.sprint));
        QVERIFY(row.HistoryID > 0);
        QCOMPARE(row.SkillLineColor, HistoryFixture::Orange);
        QCOMPARE(row.SkillTeamAvgLineColor, HistoryFixture::TeamAvgColour);
        QCOMPARE(row.SkillPositionAvgLineColor, HistoryFixture::PositionAvgColour);
    }

    void templateSeries_data()
    {
        QTest::addColumn<SkillQuery>("query");
        QTest::addColumn<QStringList>("expected");
        using F = HistoryFixture;
        // Ann is not on the team passed, so using both IDs would find nothing. Her four rows show
        // that the athlete's ID overrides the team's.
        QTest::newRow("athlete, team ignored, flags kept")
            << SkillQuery([](const F &f) {
                   return f.bench->PullLogData(
                       {.PassedTeamID = f.jv->ID, .PassedAthleteID = f.ann->ID, .SortBy = 1});
               })
            << lines("Ann 2026-01-05 200|Ann 2026-01-12 210|Ann 2026-01-12 205|"
                     "Ann 2026-01-19 190");
        // Without SortBy each athlete's rows stay together, so Ann's Jan19 comes before Bo's Jan5.
        QTest::newRow("team by athlete and date")
            << SkillQuery(
                   [](const F &f) { return f.bench->PullLogData({.PassedTeamID = f.varsity->ID}); })
            << lines("Ann 2026-01-05 200|Ann 2026-01-12 210|Ann 2026-01-12 205|"
                     "Ann 2026-01-19 190|Bo 2026-01-05 180|Bo 2026-01-12 190|"
                     "Di 2026-01-12 220");
        // With SortBy 1 the date leads and athletes alternate. Ann's two rows of Jan12 still keep
        // their storing order.
        QTest::newRow("team by date")
            << SkillQuery([](const F &f) {
                   return f.bench->PullLogData({.PassedTeamID = f.varsity->ID, .SortBy = 1});
               })
            << lines("Ann 2026-01-05 200|Bo 2026-01-05 180|Ann 2026-01-12 210|"
                     "Ann 2026-01-12 205|Bo 2026-01-12 190|Di 2026-01-12 220|"
                     "Ann 2026-01-19 190");
        QTest::newRow("team and position")
            << SkillQuery([](const F &f) {
                   return f.bench->PullLogData(
                       {.PassedTeamID = f.varsity->ID, .PassedPositionID = f.quarterback->ID});
               })
            << lines("Ann 2026-01-05 200|Ann 2026-01-12 210|Ann 2026-01-12 205|"
                     "Ann 2026-01-19 190|Di 2026-01-12 220");
        // A position ID of 0 is a filter for athletes without a position. To read the whole team
        // the member has to be left out, as in the cases above.
        QTest::newRow("team athletes without a position") << SkillQuery([](const F &f) {
            return f.bench->PullLogData({.PassedTeamID = f.varsity->ID, .PassedPositionID = 0});
        }) << lines("Bo 2026-01-05 180|Bo 2026-01-12 190");
    }

    void templateSeries()
    {
        QFETCH(SkillQuery, query);
        QFETCH(QStringList, expected);
        const HistoryFixture &f = *m_fixture;
        QCOMPARE(texts(query(f)), expected);
    }

    void templateSeriesInTheDatabasesOrderHasTheTeamsRows()
    {
        const HistoryFixture &f = *m_fixture;
        // No row order is promised for this SortBy, so the team with a single Bench Press row is
        // used and the comparison can't depend on it.
        const SkillHistory rows = f.bench->PullLogData({.PassedTeamID = f.jv->ID, .SortBy = 2});
        QCOMPARE(texts(rows), lines("Cy 2026-01-05 150"));
        const SkillHistoryRow &row = rows.first();
        QCOMPARE(row.AthleteID, f.cy->ID);
        QCOMPARE(row.AthleteTeamID, f.jv->ID);
        QCOMPARE(row.AthleteLastName, QStringLiteral("Diaz"));
        QCOMPARE(row.AthletePositionID, f.receiver->ID);
        QCOMPARE(row.HistorySheetID, f.sheetID(*f.cy, *f.bench));
    }

    void templateSeriesNeedsTeamOrAthlete()
    {
        const HistoryFixture &f = *m_fixture;
        // A position alone does not say whose rows to read, so the call raises an error instead of
        // returning an empty series.
        QCOMPARE(errorNumberOf([&] { f.bench->PullLogData({.PassedPositionID = 0}); }), 5);
    }

private:
    // Empty until initTestCase has run, so only the test methods may dereference it.
    std::unique_ptr<HistoryFixture> m_fixture;
};

QTEST_GUILESS_MAIN(TestHistorySeries)
#include "tst_historyseries.moc"
