/*
 * Checks the view that ShowTeamRankingQuickView builds for a team: headings, cell texts, colours,
 * sizes, print codes, scroll position and current cell. The fixture has one ranking calculated and
 * enters the other's readings by hand; the cases ask it for a view and compare the grid, largely
 * as joined text. In the table-driven pairs, the _data slot fills the rows that the slot of the
 * same name fetches. One fixture serves the whole run, so a case that changes the model must
 * restore it or touch only what other cases ignore. A null ranking group asks for all groups,
 * which adds a heading row and shifts the row numbers.
 */
#include "ViewGridTable.h"
#include "model/rankings/calculation/TeamFixture.h"

#include "common/DecimalText.h"
#include "common/NumberedError.h"
#include "support/FakePrompter.h"
#include "views/TeamRankingQuickView.h"
#include "views/ViewTexts.h"

#include <QTest>

#include <memory>

using ViewGridTable::rowHeights;
using ViewGridTable::rows;

// Lets the options struct be a column type of a QTest data table. The macro has to stand outside
// any namespace, hence its place above the anonymous one.
Q_DECLARE_METATYPE(RankingQuickViewOptions)

namespace {

// A fixed day handed to every view, so that an age such as 17.06 comes out the same whenever the
// tests run.
const QDate ViewDay(2026, 3, 2);

// The ranking calculation's team, by last name: Eve Fox (Receiver), Gus Hill
// (Quarter), Ann Lee and Dee Ray (Quarterback), Bo Park (no position); Dee's
// latest dash time waits for a retest. Two ranking groups hold a template
// named "Power Index" each:
// - Combine's scores best bench press over most recent dash time; its third
//   row draws on a source that is no log template;
// - Speed's, for quarterbacks only, reads the dash time and the shuttle of a
//   log group the team does not have, and its formula names Height, Malone
//   and Age, so that with detail those three athlete fields show.
struct QuickViewFixture : TeamFixture
{
    AthleteClass *gus = nullptr;
    RankingClass *speed = nullptr;
    ComponentClass *sprint = nullptr;

    // The steps depend on their order: Combine's third row and Dee's dash entry must be in place
    // before CalculateRanking runs, because the expected blanks and ranks rest on them. Speed's
    // readings are written last, by hand.
    QuickViewFixture()
    {
        // The name is the beginning of "Quarterback" on purpose: if positions were matched by
        // prefix, Gus would slip into Speed's block, where the tests expect grey cells for him.
        PositionClass &quarter = sport->Positions().Add(QStringLiteral("Quarter"), 0);
        gus = &addAthlete(QStringLiteral("Gus"), QStringLiteral("Hill"), &quarter);
        // Row 3 is active but names no log template. Combine's formula is row1/row2, so the row
        // adds a column to the detail view without affecting the score.
        ComponentRow other;
        other.RowActive = true;
        other.Source = 3;
        power->EditRow(3, other);
        // If this entry counted, Dee would score 176 / 3.9 = 45.13 and come second, ahead of Bo's
        // 40. The expected blanks for Dee and Bo's second place show that it is left out.
        log(*dee, *dash, 3.9f, Feb1, false, true);

        LogClass &agility = sport->Logs().Add(QStringLiteral("Agility"), 0);
        SkillClass &shuttle = agility.Skills().Add(QStringLiteral("Shuttle"), 0);
        speed = &sport->Rankings().Add(QStringLiteral("Speed"), 0);
        sprint = &speed->Components().Add(QStringLiteral("Power Index"), 0);
        sprint->EditRow(1, row(*dash, 1));
        sprint->EditRow(2, row(shuttle, 1));
        // The formula mentions Height, Malone and Age in that order, with Age inside a function
        // call. The view is expected to find all three and to show them as Height, Age, Malone, so
        // the column order is not that of the formula.
        sprint->Edit({.Mode = ComponentClass::RowsMode,
                      .CalculationType = ComponentClass::FormulaCalculation,
                      .Formula = QStringLiteral("Height + row1 * Malone + Int(Age)"),
                      .ResultSort = 2,
                      .ResultTie = 1});
        // This shuts out Gus and Eve, who hold other positions, but not Bo: an athlete without a
        // position still gets white or red cells in Speed's block.
        sprint->setPositionActive(QStringLiteral("Quarterback"));
        assign(*speed, *varsity);
        FakePrompter prompter;
        prompter.allowMessages = false;
        // Only Combine's template is calculated. A failure ends the whole run with qFatal, since
        // the expected ranks and scores would mean nothing without it.
        if (!power->CalculateRanking(*varsity))
            qFatal("the fixture's ranking failed");
        // Speed's results are entered rather than calculated, so its expected cells don't depend
        // on how the formula evaluates. Ann's 12.5, 2 and 1 reappear as Score, Team Rank and Pos.
        // Rank.
        reading(ann(), *sprint).Edit({.TeamTotal = 12.5f, .TeamRank = 2, .PositionRank = 1});
        // The values 99999 and -99999 mark a missing result: both cells are expected blank and
        // light red. A position rank of 0 is an ordinary value and shows as "0" on white, which
        // gives Dee's "RWR" in Speed's block.
        reading(*dee, *sprint).Edit({.TeamTotal = 99999, .TeamRank = -99999, .PositionRank = 0});
    }

    // A null group gives the view of all groups. The team is always varsity; a case that needs
    // another team calls ShowTeamRankingQuickView itself.
    TeamRankingQuickView view(const RankingClass *group, const RankingQuickViewOptions &options,
                              double fontSize = 8) const
    {
        return ShowTeamRankingQuickView(*sport, *varsity, group, options, fontSize, ViewDay);
    }
};

// Each athlete row's cell colours: W white, R light red, G the button face,
// - the grid's own.
QStringList colours(const ViewGrid &grid)
{
    QStringList lines;
    for (int r = grid.fixedRows(); r < grid.rowCount(); ++r) {
        QString line;
        for (int c = 0; c < grid.columnCount(); ++c) {
            const qint64 colour = grid.cell(r, c).backColour;
            line += colour == TeamRankingQuickView::Value     ? QLatin1Char('W')
                    : colour == TeamRankingQuickView::Missing ? QLatin1Char('R')
                    : colour == TeamRankingQuickView::NotUsed ? QLatin1Char('G')
                                                              : QLatin1Char('-');
        }
        lines << line;
    }
    return lines;
}

QStringList printCodes(const ViewGrid &grid)
{
    QStringList codes;
    for (int c = 0; c < grid.columnCount(); ++c)
        codes << QString::number(grid.columnData(c));
    return codes;
}

RankingQuickViewOptions withDetail(bool formulas = false)
{
    RankingQuickViewOptions o;
    o.showDetail = true;
    o.showFormulas = formulas;
    return o;
}

} // namespace

class TestTeamRankingQuickView : public QObject
{
    Q_OBJECT

    std::unique_ptr<QuickViewFixture> f;

private Q_SLOTS:
    // The views change nothing, so the cases share one fixture.
    void initTestCase() { f = std::make_unique<QuickViewFixture>(); }
    // The model is dropped once, after the last case and not between cases, so a change left
    // behind by one case is still there for the next.
    void cleanupTestCase() { f.reset(); }

    void showsEachAthletesRanksScoresAndColours_data();
    void showsEachAthletesRanksScoresAndColours();
    void optionsChooseTheColumnsOfABlock_data();
    void optionsChooseTheColumnsOfABlock();
    void athleteFilterChoosesTheRows_data();
    void athleteFilterChoosesTheRows();
    void headingsAndColumnsFollowTheFontSize();
    void teamWithoutAthletesShowsOnlyTheHeadings();
    void templatesOfEqualNamesKeepBlocksOfTheirOwn();
    void numbersReadAsTheGridsWriteThem_data();
    void numbersReadAsTheGridsWriteThem();
    void anAthleteWithoutBirthDateShowsAMissingAge();
};

// Each string in the cells column is one grid row, hidden ID rows included. Combine's scores are
// row1/row2: 220 / 4.8 = 45.83 for Ann and 180 / 4.5 = 40 for Bo. Both are first by position, Ann
// as the one scored quarterback and Bo as the one scored athlete without a position.
void TestTeamRankingQuickView::showsEachAthletesRanksScoresAndColours_data()
{
    QTest::addColumn<bool>("allGroups");
    QTest::addColumn<bool>("detail");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QStringList>("colours");

    // Dee's dash time waits for a retest and Eve has none: their score and
    // places are missing. Gus's "Quarter" is no "Quarterback", so Speed's
    // template does not rank him. Combine's third row draws on no log
    // template: "?" on grey, as is Speed's shuttle, whose log group the team
    // lacks.
    QTest::newRow("one group") << false << false
                               << QStringLiteral("Varsity Football Rankings - Combine")
                               << QStringList{
                                      "Name | Power Index | Power Index | Power Index",
                                      "Name | Team Rank | Pos. Rank | Score",
                                      " | %P | %P | %P",
                                      " |  |  | ",
                                      "Eve Fox |  |  | ",
                                      "Gus Hill |  |  | ",
                                      "Ann Lee | 1 | 1 | 45.83",
                                      "Bo Park | 2 | 1 | 40",
                                      "Dee Ray |  |  | ",
                                  }
                               << QStringList{"-RRR", "-RRR", "-WWW", "-WWW", "-RRR"};
    // Detail adds a column for each of the template's three rows after Score. A missing source
    // blanks the score but not the other source: Eve and Dee keep their bench press on white
    // beside a red dash cell.
    QTest::newRow("one group with detail")
        << false << true << QStringLiteral("Varsity Football Rankings - Combine")
        << QStringList{
               "Name | Power Index | Power Index | Power Index | Power Index | Power Index | "
               "Power Index",
               "Name | Team Rank | Pos. Rank | Score | Best Bench Press | Most recent 40-Yard "
               "Dash | ",
               " | %P | %P | %P | %P | %P | ",
               " |  |  |  | %B | %D | ",
               "Eve Fox |  |  |  | 150 |  | ?",
               "Gus Hill |  |  |  |  |  | ?",
               "Ann Lee | 1 | 1 | 45.83 | 220 | 4.8 | ?",
               "Bo Park | 2 | 1 | 40 | 180 | 4.5 | ?",
               "Dee Ray |  |  |  | 176 |  | ?",
           }
        << QStringList{"-RRRWRG", "-RRRRRG", "-WWWWWG", "-WWWWWG", "-RRRWRG"};
    // The group names take a heading row of their own, so the athletes start one row lower than
    // with one group. Bo has no reading entered for Speed, and his places and score show as 0 on
    // white, unlike Dee's marked values, which show as blanks on red.
    QTest::newRow("all groups")
        << true << false << QStringLiteral("Varsity Football Rankings")
        << QStringList{
               "Name | Combine | Combine | Combine | Speed | Speed | Speed",
               "Name | Power Index | Power Index | Power Index | Power Index | Power Index | "
               "Power Index",
               "Name | Team Rank | Pos. Rank | Score | Team Rank | Pos. Rank | Score",
               " | %P | %P | %P | %S | %S | %S",
               " |  |  |  |  |  | ",
               "Eve Fox |  |  |  |  |  | ",
               "Gus Hill |  |  |  |  |  | ",
               "Ann Lee | 1 | 1 | 45.83 | 2 | 1 | 12.5",
               "Bo Park | 2 | 1 | 40 | 0 | 0 | 0",
               "Dee Ray |  |  |  |  | 0 | ",
           }
        << QStringList{"-RRRGGG", "-RRRGGG", "-WWWWWW", "-WWWWWW", "-RRRRWR"};
    // The grid has 15 columns: the name, six for Combine (three results, three rows) and eight for
    // Speed (three results, two rows, three athlete fields). The shuttle column has no caption and
    // no log template ID because its source can't be resolved for this team. Athlete fields that
    // have a value are grey, not white.
    QTest::newRow("all groups with detail")
        << true << true << QStringLiteral("Varsity Football Rankings")
        << QStringList{
               "Name | Combine | Combine | Combine | Combine | Combine | Combine | Speed | Speed "
               "| Speed | Speed | Speed | Speed | Speed | Speed",
               "Name | Power Index | Power Index | Power Index | Power Index | Power Index | "
               "Power Index | Power Index | Power Index | Power Index | Power Index | Power Index "
               "| Power Index | Power Index | Power Index",
               "Name | Team Rank | Pos. Rank | Score | Best Bench Press | Most recent 40-Yard "
               "Dash |  | Team Rank | Pos. Rank | Score | Most recent 40-Yard Dash |  | Height | "
               "Age | Malone",
               " | %P | %P | %P | %P | %P |  | %S | %S | %S | %S |  | %S | %S | %S",
               " |  |  |  | %B | %D |  |  |  |  | %D |  |  |  | ",
               "Eve Fox |  |  |  | 150 |  | ? |  |  |  |  |  |  |  | ",
               "Gus Hill |  |  |  |  |  | ? |  |  |  |  |  |  |  | ",
               "Ann Lee | 1 | 1 | 45.83 | 220 | 4.8 | ? | 2 | 1 | 12.5 | 4.8 | ? | 70.25 | 17.06 "
               "| .7044",
               "Bo Park | 2 | 1 | 40 | 180 | 4.5 | ? | 0 | 0 | 0 | 4.5 | ? | 70.25 | 17.06 | "
               ".7044",
               "Dee Ray |  |  |  | 176 |  | ? |  | 0 |  |  | ? | 70.25 | 17.06 | .7044",
           }
        << QStringList{"-RRRWRGGGGGGGGG", "-RRRRRGGGGGGGGG", "-WWWWWGWWWWGGGG",
                       "-WWWWWGWWWWGGGG", "-RRRWRGRWRRGGGG"};
}

void TestTeamRankingQuickView::showsEachAthletesRanksScoresAndColours()
{
    QFETCH(bool, allGroups);
    QFETCH(bool, detail);
    QFETCH(QString, caption);
    QFETCH(QStringList, cells);
    QFETCH(QStringList, colours);

    RankingQuickViewOptions options;
    options.showDetail = detail;
    const TeamRankingQuickView view = f->view(allGroups ? nullptr : f->combine, options);
    QCOMPARE(view.caption, caption);
    // The hidden rows hold the IDs of Combine's (%P) and Speed's (%S)
    // template and of the bench press (%B) and dash (%D) log templates.
    for (QString &line : cells)
        line.replace(QStringLiteral("%P"), QString::number(f->power->ID))
            .replace(QStringLiteral("%S"), QString::number(f->sprint->ID))
            .replace(QStringLiteral("%B"), QString::number(f->bench->ID))
            .replace(QStringLiteral("%D"), QString::number(f->dash->ID));
    QCOMPARE(rows(view.grid), cells);
    const TeamRankingQuickView::Rows r = TeamRankingQuickView::rowsOf(allGroups);
    // The scope operator is needed because the fetched local variable of the same name hides the
    // helper function.
    QCOMPARE(::colours(view.grid), colours);
    // Each athlete row carries the athlete's ID.
    QCOMPARE(view.grid.rowData(r.firstAthlete).toInt(), f->eve->ID);
    QCOMPARE(view.grid.rowData(view.grid.rowCount() - 1).toInt(), f->dee->ID);
    QCOMPARE(view.grid.fixedRows(), r.firstAthlete);
    QCOMPARE(view.grid.fixedColumns(), 1);
    QCOMPARE(view.topRow, r.firstAthlete);
    QCOMPARE(view.leftColumn, 1);
    // The current cell is the name in the last athlete's row, while the view is scrolled to the
    // first athlete; the two are set independently.
    QCOMPARE(view.currentRow, view.grid.rowCount() - 1);
    QCOMPARE(view.currentColumn, 0);
}

void TestTeamRankingQuickView::optionsChooseTheColumnsOfABlock_data()
{
    QTest::addColumn<RankingQuickViewOptions>("options");
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QString>("ann");

    // Both ranks and the score are on by default, so each data row switches off what it doesn't
    // want to see.
    RankingQuickViewOptions positionOnly;
    positionOnly.showTeamRank = false;
    positionOnly.showScore = false;
    QTest::newRow("position rank alone")
        << positionOnly
        << QStringList{"Name | Power Index | Power Index", "Name | Pos. Rank | Pos. Rank"}
        << QStringLiteral("Ann Lee | 1 | 1");
    RankingQuickViewOptions teamAndScore;
    teamAndScore.showPositionRank = false;
    QTest::newRow("team rank and score")
        << teamAndScore
        << QStringList{"Name | Power Index | Power Index | Power Index | Power Index",
                       "Name | Team Rank | Score | Team Rank | Score"}
        << QStringLiteral("Ann Lee | 1 | 45.83 | 2 | 12.5");
    RankingQuickViewOptions nothing;
    nothing.showTeamRank = nothing.showPositionRank = nothing.showScore = false;
    QTest::newRow("no ranks, no score")
        << nothing << QStringList{"Name", "Name"} << QStringLiteral("Ann Lee");
    // Without ranks the row captions of the all-groups view lack the time frame;
    // with formulas each names its row, and the template caption its formula.
    RankingQuickViewOptions rowsOnly = withDetail(true);
    rowsOnly.showTeamRank = rowsOnly.showPositionRank = rowsOnly.showScore = false;
    rowsOnly.showPositionRank = false;
    // With formulas, the template caption is the template's name, "/Score = " and the formula. It
    // repeats over each column of the block, which lets the grid merge the cells into one heading.
    const QString combine = QStringLiteral("Power Index/Score = row1/row2");
    const QString speed = QStringLiteral("Power Index/Score = Height + row1 * Malone + Int(Age)");
    QTest::newRow("rows with formulas")
        << rowsOnly
        << QStringList{QStringList{"Name", combine, combine, combine, speed, speed, speed, speed,
                                   speed}
                           .join(QStringLiteral(" | ")),
                       "Name | Row 1/Best Bench Press | Row 2/Most recent 40-Yard Dash |  | Row "
                       "1/Most recent 40-Yard Dash |  | Height | Age | Malone"}
        << QStringLiteral("Ann Lee | 220 | 4.8 | ? | 4.8 | ? | 70.25 | 17.06 | .7044");
    // Formulas are in effect only with detail.
    RankingQuickViewOptions formulasAlone;
    formulasAlone.showFormulas = true;
    formulasAlone.showScore = false;
    formulasAlone.showTeamRank = false;
    QTest::newRow("formulas without detail")
        << formulasAlone
        << QStringList{"Name | Power Index | Power Index", "Name | Pos. Rank | Pos. Rank"}
        << QStringLiteral("Ann Lee | 1 | 1");
}

void TestTeamRankingQuickView::optionsChooseTheColumnsOfABlock()
{
    QFETCH(RankingQuickViewOptions, options);
    QFETCH(QStringList, headings);
    QFETCH(QString, ann);

    // The all-groups view: its template caption and column caption rows.
    const ViewGrid grid = f->view(nullptr, options).grid;
    // In the all-groups layout, row 0 holds the group names, rows 1 and 2 the captions compared
    // here, and rows 3 and 4 the hidden IDs. Eve and Gus follow in rows 5 and 6, so Ann is in row
    // 7.
    const QStringList shown = rows(grid);
    QCOMPARE(shown.mid(1, 2), headings);
    QCOMPARE(shown.at(7), ann);
}

// The hidden column counts athlete rows from 0. For flagged data it lists 2 and 3, Ann and Bo,
// whose cells in Combine's block are all white.
void TestTeamRankingQuickView::athleteFilterChoosesTheRows_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("hidden");

    QTest::newRow("all") << int(AthleteFilter::AllAthletes)
                         << QStringList{"Eve Fox", "Gus Hill", "Ann Lee", "Bo Park", "Dee Ray"}
                         << QList<int>{};
    QTest::newRow("unassigned") << int(AthleteFilter::UnassignedAthletes) << QStringList{"Bo Park"}
                                << QList<int>{};
    // The -100 is a marker local to this table, which the test replaces with the quarterback
    // position's ID. Gus's "Quarter" must not match here either.
    QTest::newRow("a position") << -100 << QStringList{"Ann Lee", "Dee Ray"} << QList<int>{};
    // Every athlete gets a row; those without a light red cell are hidden.
    QTest::newRow("flagged data") << int(AthleteFilter::FlaggedData)
                                  << QStringList{"Eve Fox", "Gus Hill", "Ann Lee", "Bo Park",
                                                 "Dee Ray"}
                                  << QList<int>{2, 3};
}

void TestTeamRankingQuickView::athleteFilterChoosesTheRows()
{
    QFETCH(int, filter);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, hidden);

    RankingQuickViewOptions options;
    options.athleteFilter = filter == -100 ? f->quarterback->ID : filter;
    const ViewGrid grid = f->view(f->combine, options).grid;
    QStringList shownNames;
    QList<int> hiddenRows;
    for (int r = grid.fixedRows(); r < grid.rowCount(); ++r) {
        shownNames << grid.text(r, 0);
        // A hidden athlete keeps a row of height 0, so names and row data stay at their places;
        // counting rows alone would not show what the filter did.
        if (grid.rowHeight(r) == 0)
            hiddenRows << r - grid.fixedRows();
    }
    QCOMPARE(shownNames, names);
    QCOMPARE(hiddenRows, hidden);
}

void TestTeamRankingQuickView::headingsAndColumnsFollowTheFontSize()
{
    // At 12 points: heading rows of 400 and 720 twips, or 720 and 2000 with
    // detail; a name column of 2400 twips; print codes of 1.75 x the width
    // plus 10000, the names 23000.
    RankingQuickViewOptions options;
    TeamRankingQuickView view = f->view(f->combine, options, 12);
    QCOMPARE(rowHeights(view.grid).mid(0, 4), (QList<int>{400, 720, 0, 0}));
    QCOMPARE(view.grid.columnWidth(0), 2400);
    // A rank column is 90 times the font size, 90 x 12 = 1080, and its print code is 10000 + 1.75
    // x 1080 = 11890. The name column's 23000 does not follow that rule.
    QCOMPARE(view.grid.columnWidth(1), 1080);
    QCOMPARE(printCodes(view.grid), (QStringList{"23000", "11890", "11890", "11890"}));
    QVERIFY(view.grid.mergeRow(0) && !view.grid.mergeRow(1) && view.grid.mergeColumn(0));
    // The extents: every column's width, every row's height (hidden ones 0).
    QCOMPARE(view.contentWidth, 2400 + 3 * 1080);
    QCOMPARE(view.contentHeight, 400 + 720 + 5 * view.grid.defaultRowHeight());

    view = f->view(nullptr, withDetail(), 12);
    // With all groups there are three visible heading rows; the 2000 belongs to the column
    // captions, which detail makes taller. The group and template rows above merge equal
    // neighbours, while the column captions stay separate.
    QCOMPARE(rowHeights(view.grid).mid(0, 5), (QList<int>{400, 720, 2000, 0, 0}));
    QVERIFY(view.grid.mergeRow(0) && view.grid.mergeRow(1) && !view.grid.mergeRow(2));
    // Ranks and score 90, rows 200, athlete fields 100 times the font size.
    const QStringList widths = [&] {
        QStringList w;
        for (int c = 0; c < view.grid.columnCount(); ++c)
            w << QString::number(view.grid.columnWidth(c));
        return w;
    }();
    QCOMPARE(widths, (QStringList{"2400", "1080", "1080", "1080", "2400", "2400", "2400", "1080",
                                  "1080", "1080", "2400", "2400", "1200", "1200", "1200"}));
    // Columns 3 and 4 are Combine's score and its first row: 10000 + 1.75 x 1080 = 11890 and 10000
    // + 1.75 x 2400 = 14200. The last column is an athlete field, 10000 + 1.75 x 1200 = 12100.
    QCOMPARE(printCodes(view.grid).mid(3, 2), (QStringList{"11890", "14200"}));
    QCOMPARE(printCodes(view.grid).last(), QStringLiteral("12100"));

    // At 7 points a rank column is 630 twips: 1102.5 units go to the even 1102.
    view = f->view(f->combine, options, 7);
    QCOMPARE(view.grid.columnData(1), 11102);
}

void TestTeamRankingQuickView::teamWithoutAthletesShowsOnlyTheHeadings()
{
    // The team stays in the shared sport after this case. The other cases show varsity, so they
    // don't notice it.
    TeamClass &frosh = f->sport->Teams().Add(QStringLiteral("Frosh"), 0);
    // The casts give both list elements the same pointer type; without them the compiler could not
    // deduce a type for the braced list.
    for (const RankingClass *group : {static_cast<const RankingClass *>(f->combine),
                                      static_cast<const RankingClass *>(nullptr)}) {
        const TeamRankingQuickView view =
            ShowTeamRankingQuickView(*f->sport, frosh, group, {}, 8, ViewDay);
        const TeamRankingQuickView::Rows r = TeamRankingQuickView::rowsOf(!group);
        QCOMPARE(view.grid.rowCount(), r.firstAthlete);
        QCOMPARE(view.grid.columnCount(), 1);
        QCOMPARE(view.grid.text(r.columnCaption, 0), QStringLiteral("Name"));
        QCOMPARE(view.grid.columnData(0), TeamRankingQuickView::NamePrintCode);
        // Nothing to measure, no cell to make current, nothing to scroll.
        QCOMPARE(view.contentWidth, 0);
        QCOMPARE(view.contentHeight, 0);
        QCOMPARE(view.currentRow, -1);
        QCOMPARE(view.topRow, -1);
        QCOMPARE(view.leftColumn, -1);
    }
}

void TestTeamRankingQuickView::templatesOfEqualNamesKeepBlocksOfTheirOwn()
{
    // Equal captions, also with formulas off, and yet a block each: found by
    // the template's ID, each with its own athlete-field columns.
    const ViewGrid grid = f->view(nullptr, withDetail()).grid;
    const TeamRankingQuickView::Rows r = TeamRankingQuickView::rowsOf(true);
    // Combine's block fills columns 1 to 6 and Speed's starts at 7, so these are the first columns
    // of two neighbouring blocks. A lookup by caption would mix them up; column 12, Speed's
    // Height, must carry Speed's template ID too.
    QCOMPARE(grid.text(r.templateCaption, 1), grid.text(r.templateCaption, 7));
    QCOMPARE(grid.text(r.templateID, 1), QString::number(f->power->ID));
    QCOMPARE(grid.text(r.templateID, 7), QString::number(f->sprint->ID));
    QCOMPARE(grid.text(r.templateID, 12), QString::number(f->sprint->ID));
    QCOMPARE(grid.text(r.group, 7), QStringLiteral("Speed"));
    // Nothing of the view is kept in the templates.
    for (int i = 1; i <= ComponentClass::UserMemorySlots; ++i)
        QVERIFY(!f->sprint->UserMemory(i).isValid());
}

void TestTeamRankingQuickView::numbersReadAsTheGridsWriteThem_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("places");
    QTest::addColumn<QString>("text");

    // places -1: the general text of a single-precision value.
    QTest::newRow("general, decimals") << 45.83 << -1 << "45.83";
    QTest::newRow("general, whole") << 40.0 << -1 << "40";
    QTest::newRow("general, below 1") << 0.1 << -1 << "0.1";
    QTest::newRow("general, seven digits") << 1234567.0 << -1 << "1234567";
    QTest::newRow("general, negative") << -2.5 << -1 << "-2.5";
    // Fixed-place texts drop trailing zeros and a leading zero but keep the decimal point: 16.996
    // rounds to 17.00 and reads "17.", 0.5 reads ".5", and 0 is left with the point alone. The
    // general text keeps the zero in "0.1" and writes 40 without a point.
    QTest::newRow("age, whole years") << 17.0 << 2 << "17.";
    QTest::newRow("age, rounded") << 16.996 << 2 << "17.";
    QTest::newRow("age, part of a year") << 16.5 << 2 << "16.5";
    QTest::newRow("coefficient, a half") << 0.5 << 4 << ".5";
    QTest::newRow("coefficient, rounded") << 0.81024 << 4 << ".8102";
    QTest::newRow("zero") << 0.0 << 4 << ".";
    QTest::newRow("negative below 1") << -0.25 << 2 << "-.25";
}

void TestTeamRankingQuickView::numbersReadAsTheGridsWriteThem()
{
    QFETCH(double, value);
    QFETCH(int, places);
    QFETCH(QString, text);
    // The value is narrowed to float first, as the general text works on single precision; 45.83
    // must still read "45.83" and not show the digits lost in the conversion.
    const QString shown =
        places < 0 ? GeneralNumberText(float(value)) : ViewTexts::optionalDigits(value, places);
    QCOMPARE(shown, text);
}

void TestTeamRankingQuickView::anAthleteWithoutBirthDateShowsAMissingAge()
{
    AthleteClass &bo = *f->bo;
    const QDate born = bo.DOB;
    bo.DOB = QDate();
    const TeamRankingQuickView view = f->view(nullptr, withDetail());
    // The birth date is restored as soon as the view is built and before the first check, because
    // a failing QCOMPARE or QVERIFY returns at once and would leave the shared athlete changed for
    // later cases.
    bo.DOB = born;
    const QStringList shown = rows(view.grid);
    const TeamRankingQuickView::Rows r = TeamRankingQuickView::rowsOf(true);
    // The column is looked up by its caption, so the case doesn't depend on how many columns come
    // before it. A result of -1 means that there is no such column and 0 would be the names, so
    // the check stops the case before a cell is read with a bad index.
    const int age = int(shown.at(r.columnCaption).split(QStringLiteral(" | ")).indexOf("Age"));
    QVERIFY(age > 0);
    QStringList ages;
    for (int row = r.firstAthlete; row < view.grid.rowCount(); ++row) {
        const ViewGrid::Cell &cell = view.grid.cell(row, age);
        ages.append(cell.text);
        // The row is recognised by the athlete ID it carries. Bo has no position, so Speed's
        // template does score him and the lost age is red; for Eve and Gus the blank only means
        // that they aren't scored.
        if (view.grid.rowData(row).toInt() == bo.ID)
            QCOMPARE(cell.backColour, TeamRankingQuickView::Missing);
    }
    // Eve, Gus, Ann, Bo, Dee: the first two are not scored by the template.
    QCOMPARE(ages, (QStringList{"", "", "17.06", "", "17.06"}));
}

// Runs the cases with a core application and no GUI, which is enough because the view is plain
// data. The moc include below is needed because the Q_OBJECT class is declared in this source
// file.
QTEST_GUILESS_MAIN(TestTeamRankingQuickView)
#include "tst_teamrankingquickview.moc"
