#include "ViewGridTable.h"
#include "model/logs/LogsFixture.h"

#include "engine/SplitRead.h"
#include "views/TeamLogQuickView.h"

#include <QTest>

#include <memory>

using ViewGridTable::rowHeights;
using ViewGridTable::rows;

namespace {

const QDate Jan1(2026, 1, 1);
const QDate Jan8(2026, 1, 8);
const QDate Jan15(2026, 1, 15);
const QDate Feb1(2026, 2, 1);

// Varsity by last name: Ann Lee (Quarterback), Cal Ng (Guard), Bo Park (no
// position). Strength holds Bench Press (every position, more is better) and
// 40-Yard Dash (Receiver, less is better); Speed holds Shuttle (for the
// "Point Guard", which Cal's "Guard" is not) and a Bench Press of its own.
// - Ann: bench 180, 175 flagged for retest, 190; a shuttle of 9.5 though the
//   shuttle is not for her position.
// - Cal: bench 160; Speed's bench 150.
// - Bo: bench 200 flagged as ignored; dash 4.5 twice (a tie).
struct Fixture : LogsFixture
{
    PositionClass *guard = nullptr;
    AthleteClass *cal = nullptr;
    AthleteClass *bo = nullptr;
    LogClass *speed = nullptr;
    SkillClass *shuttle = nullptr;
    SkillClass *speedBench = nullptr;
    TeamClass *empty = nullptr;

    Fixture()
    {
        guard = &sport->Positions().Add(QStringLiteral("Guard"), 0);
        sport->Positions().Add(QStringLiteral("Point Guard"), 0);
        bo = varsity->Athletes().Item(2);
        cal = &varsity->Athletes().Add(athlete(QStringLiteral("Cal"), QStringLiteral("Ng"), guard),
                                       0);
        BookClass &calBook = cal->Books().Add(*strength, 0);
        for (SkillClass &skill : strength->Skills())
            calBook.Sheets().Add(skill, 0);
        speed = &sport->Logs().Add(QStringLiteral("Speed"), 0);
        shuttle = &speed->Skills().Add(QStringLiteral("Shuttle"), 0);
        shuttle->Edit({.ImprovementDirection = SkillClass::LessIsBetter,
                       .PositionList = QStringLiteral("Point Guard")});
        speedBench = &speed->Skills().Add(QStringLiteral("Bench Press"), 0);
        speedBench->Edit({.ImprovementDirection = SkillClass::MoreIsBetter});
        assign(*speed, *varsity);
        empty = &sport->Teams().Add(QStringLiteral("Empty"), 0);

        log(ann(), *bench, 180, Jan1);
        log(ann(), *bench, 175, Jan8, false, true);
        log(ann(), *bench, 190, Jan15);
        log(ann(), *shuttle, 9.5f, Feb1);
        log(*cal, *bench, 160, Jan1);
        log(*cal, *speedBench, 150, Jan1);
        log(*bo, *bench, 200, Jan1, true);
        log(*bo, *dash, 4.5f, Jan1);
        log(*bo, *dash, 4.5f, Feb1);
    }

    static void log(const AthleteClass &who, const SkillClass &skill, float value,
                    const QDate &date, bool badTest = false, bool retest = false)
    {
        who.GetSheet(skill.ID)->AddTargetToHistory2(value, date);
        Global().CurrentDatabase->execute(
            QStringLiteral("UPDATE History SET HistoryBadTest = ?, HistoryNeedRetest = ? "
                           "WHERE HistoryID = (SELECT max(HistoryID) FROM History)"),
            {badTest, retest});
    }

    TeamLogQuickView view(const LogClass *group, int logView, int filter = 0,
                          double fontSize = 8) const
    {
        return BuildTeamLogQuickView(*sport, *varsity, group, {logView, filter}, fontSize);
    }

    // The hidden ID row's placeholders: %B bench, %D dash, %S shuttle, %E
    // Speed's bench.
    QStringList withIDs(QStringList lines) const
    {
        for (QString &line : lines)
            line.replace(QLatin1String("%B"), QString::number(bench->ID))
                .replace(QLatin1String("%D"), QString::number(dash->ID))
                .replace(QLatin1String("%S"), QString::number(shuttle->ID))
                .replace(QLatin1String("%E"), QString::number(speedBench->ID));
        return lines;
    }
};

// Each athlete row's cell colours: W white, R light red, Y light yellow, G
// the button face, - the grid's own.
QStringList colours(const ViewGrid &grid)
{
    QStringList lines;
    for (int r = grid.fixedRows(); r < grid.rowCount(); ++r) {
        QString line;
        for (int c = 0; c < grid.columnCount(); ++c) {
            const qint64 colour = grid.cell(r, c).backColour;
            line += colour == TeamLogQuickView::Value     ? QLatin1Char('W')
                    : colour == TeamLogQuickView::Missing ? QLatin1Char('R')
                    : colour == TeamLogQuickView::Ignored ? QLatin1Char('Y')
                    : colour == TeamLogQuickView::NotUsed ? QLatin1Char('G')
                                                          : QLatin1Char('-');
        }
        lines << line;
    }
    return lines;
}

const QStringList AllGroupsHeadings = {
    "  | Strength | Strength | Strength | Strength | Speed | Speed | Speed | Speed",
    "  | Bench Press | Bench Press | 40-Yard Dash | 40-Yard Dash | Shuttle | Shuttle | Bench "
    "Press | Bench Press",
};

} // namespace

class TestTeamLogQuickView : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> f;

private Q_SLOTS:
    // The views change nothing, so the cases share one fixture.
    void initTestCase() { f = std::make_unique<Fixture>(); }
    void cleanupTestCase() { f.reset(); }

    void showsEachAthletesEntriesByTheLogView_data();
    void showsEachAthletesEntriesByTheLogView();
    void athleteFilterChoosesTheRowsAndColumns_data();
    void athleteFilterChoosesTheRowsAndColumns();
    void oneGroupShowsItsTemplatesAndWhatAthletesLogged();
    void layoutHoldsSizesPrintCodesAndExtents();
    void rowHeightOfManyEntriesNeitherOverflowsNorGrowsWithoutEnd();
    void teamWithoutAthletesGivesAnEmptyGrid();
    void sameWhenHistoryIsReadInParts();
};

void TestTeamLogQuickView::showsEachAthletesEntriesByTheLogView_data()
{
    QTest::addColumn<int>("logView");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QStringList>("colours");

    // The dash is for receivers, so Ann and Cal do not use it; Cal's "Guard"
    // is no "Point Guard", so the shuttle is not his either. Templates of the
    // same name in two groups keep columns of their own.
    const QStringList marks = {"Name | Mark | Date | Mark | Date | Mark | Date | Mark | Date",
                               " | %B | %B | %D | %D | %S | %S | %E | %E"};
    QTest::newRow("all entries")
        << LogViewOption::AllEntries
        << AllGroupsHeadings + marks +
               QStringList{"Ann Lee |     180/R    175/    190 | 1/1/26/1/8/26/1/15/26 |  |  |  "
                           "|  |  | ",
                           "Cal Ng |     160 | 1/1/26 |  |  |  |  |     150 | 1/1/26",
                           "Bo Park | X    200 | 1/1/26 |     4.5/    4.5 | 1/1/26/2/1/26 |  |  "
                           "|  | "}
        << QStringList{"-RRGGGGRR", "-WWGGGGWW", "-YYWWRRRR"};
    QTest::newRow("all entries except flagged")
        << LogViewOption::AllExceptFlagged
        << AllGroupsHeadings + marks +
               QStringList{"Ann Lee |     180/    190 | 1/1/26/1/15/26 |  |  |  |  |  | ",
                           "Cal Ng |     160 | 1/1/26 |  |  |  |  |     150 | 1/1/26",
                           "Bo Park |  |  |     4.5/    4.5 | 1/1/26/2/1/26 |  |  |  | "}
        << QStringList{"-WWGGGGRR", "-WWGGGGWW", "-RRWWRRRR"};
    QTest::newRow("most recent")
        << LogViewOption::MostRecent
        << AllGroupsHeadings + marks +
               QStringList{"Ann Lee |     190 | 1/15/26 |  |  |  |  |  | ",
                           "Cal Ng |     160 | 1/1/26 |  |  |  |  |     150 | 1/1/26",
                           "Bo Park |  |  |     4.5 | 2/1/26 |  |  |  | "}
        << QStringList{"-WWGGGGRR", "-WWGGGGWW", "-RRWWRRRR"};
    // Of equal best dash times (less is better) the earlier entry shows, of
    // equal worst ones the later.
    QTest::newRow("best mark")
        << LogViewOption::BestMark
        << AllGroupsHeadings + marks +
               QStringList{"Ann Lee |     190 | 1/15/26 |  |  |  |  |  | ",
                           "Cal Ng |     160 | 1/1/26 |  |  |  |  |     150 | 1/1/26",
                           "Bo Park |  |  |     4.5 | 1/1/26 |  |  |  | "}
        << QStringList{"-WWGGGGRR", "-WWGGGGWW", "-RRWWRRRR"};
    QTest::newRow("worst mark")
        << LogViewOption::WorstMark
        << AllGroupsHeadings + marks +
               QStringList{"Ann Lee |     180 | 1/1/26 |  |  |  |  |  | ",
                           "Cal Ng |     160 | 1/1/26 |  |  |  |  |     150 | 1/1/26",
                           "Bo Park |  |  |     4.5 | 2/1/26 |  |  |  | "}
        << QStringList{"-WWGGGGRR", "-WWGGGGWW", "-RRWWRRRR"};
    // Flagged entries count in the average; the date columns are hidden.
    QTest::newRow("average")
        << LogViewOption::Average
        << AllGroupsHeadings +
               QStringList{
                   "Name | Average | Date | Average | Date | Average | Date | Average | Date",
                   " | %B | %B | %D | %D | %S | %S | %E | %E",
                   "Ann Lee | 181.67 |  |  |  |  |  |  | ", "Cal Ng | 160 |  |  |  |  |  | 150 | ",
                   "Bo Park | 200 |  | 4.5 |  |  |  |  | "}
        << QStringList{"-WGGGGGRG", "-WGGGGGWG", "-WGWGRGRG"};
}

void TestTeamLogQuickView::showsEachAthletesEntriesByTheLogView()
{
    QFETCH(int, logView);
    QFETCH(QStringList, cells);
    QFETCH(QStringList, colours);
    const TeamLogQuickView view = f->view(nullptr, logView);
    QCOMPARE(view.caption, QStringLiteral("Varsity Football Logs"));
    QCOMPARE(rows(view.grid), f->withIDs(cells));
    QCOMPARE(::colours(view.grid), colours);
    QCOMPARE(view.grid.rowData(4).toInt(), f->ann().ID);
    QCOMPARE(view.grid.rowData(6).toInt(), f->bo->ID);
}

void TestTeamLogQuickView::athleteFilterChoosesTheRowsAndColumns_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QList<int>>("athleteRowHeights");

    // Under a position only the templates that apply to its athletes get
    // columns.
    QTest::newRow("a position")
        << f->quarterback->ID
        << QStringList{"  | Strength | Strength | Speed | Speed",
                       "  | Bench Press | Bench Press | Bench Press | Bench Press",
                       "Name | Mark | Date | Mark | Date", " | %B | %B | %E | %E",
                       "Ann Lee |     190 | 1/15/26 |  | "}
        << QList<int>{256};
    QTest::newRow("unassigned athletes")
        << AthleteFilter::UnassignedAthletes
        << AllGroupsHeadings +
               QStringList{"Name | Mark | Date | Mark | Date | Mark | Date | Mark | Date",
                           " | %B | %B | %D | %D | %S | %S | %E | %E",
                           "Bo Park |  |  |     4.5 | 2/1/26 |  |  |  | "}
        << QList<int>{256};
    // Rows without a missing or flagged cell stay in the grid at height 0.
    QTest::newRow("athletes with flagged data")
        << AthleteFilter::FlaggedData
        << AllGroupsHeadings +
               QStringList{"Name | Mark | Date | Mark | Date | Mark | Date | Mark | Date",
                           " | %B | %B | %D | %D | %S | %S | %E | %E",
                           "Ann Lee |     190 | 1/15/26 |  |  |  |  |  | ",
                           "Cal Ng |     160 | 1/1/26 |  |  |  |  |     150 | 1/1/26",
                           "Bo Park |  |  |     4.5 | 2/1/26 |  |  |  | "}
        << QList<int>{256, 0, 256};
}

void TestTeamLogQuickView::athleteFilterChoosesTheRowsAndColumns()
{
    QFETCH(int, filter);
    QFETCH(QStringList, cells);
    QFETCH(QList<int>, athleteRowHeights);
    const TeamLogQuickView view = f->view(nullptr, LogViewOption::MostRecent, filter);
    QCOMPARE(rows(view.grid), f->withIDs(cells));
    QCOMPARE(rowHeights(view.grid).mid(4), athleteRowHeights);
}

void TestTeamLogQuickView::oneGroupShowsItsTemplatesAndWhatAthletesLogged()
{
    // Ann's shuttle shows in the group's own view: she has logged it, though
    // it is not for her position; Cal's stays unused.
    const TeamLogQuickView view = f->view(f->speed, LogViewOption::AllEntries);
    QCOMPARE(view.caption, QStringLiteral("Varsity Football Logs - Speed"));
    QCOMPARE(rows(view.grid),
             f->withIDs({"  | Shuttle | Shuttle | Bench Press | Bench Press",
                         "Name | Mark | Date | Mark | Date", " | %S | %S | %E | %E",
                         "Ann Lee |     9.5 | 2/1/26 |  | ", "Cal Ng |  |  |     150 | 1/1/26",
                         "Bo Park |  |  |  | "}));
    QCOMPARE(colours(view.grid), QStringList({"-WWRR", "-GGWW", "-RRRR"}));
    QCOMPARE(view.grid.fixedRows(), 3);
    // Headings of one group are 225 x s / 6.75 high.
    QCOMPARE(rowHeights(view.grid), QList<int>({267, 267, 0, 288, 288, 256}));
    QCOMPARE(view.currentRow, 0);
    QCOMPARE(view.topRow, 3);
    QCOMPARE(TeamLogQuickView::skillIDOf(view.grid, 2), f->shuttle->ID);
    QCOMPARE(TeamLogQuickView::athleteIDOf(view.grid, 4), f->cal->ID);
    QCOMPARE(TeamLogQuickView::athleteIDOf(view.grid, 2), 0);
}

void TestTeamLogQuickView::layoutHoldsSizesPrintCodesAndExtents()
{
    const TeamLogQuickView entries = f->view(nullptr, LogViewOption::AllEntries);
    const ViewGrid &grid = entries.grid;
    QCOMPARE(grid.fixedRows(), 4);
    QCOMPARE(grid.fixedColumns(), 1);
    // Headings 225 x s / 6.25; Ann's three entries 3 x 190 x s / 6.25; Bo's
    // two dash times 2 x 190 x s / 6.25.
    QCOMPARE(rowHeights(grid), QList<int>({288, 288, 288, 0, 730, 288, 486}));
    QCOMPARE(ViewGridTable::columns(grid),
             QStringList({" , 1600, L, 23000, merged", "Strength, 960, C, 11000",
                          "Strength, 880, C, 11200", "Strength, 960, C, 11000",
                          "Strength, 880, C, 11200", "Speed, 960, C, 11000", "Speed, 880, C, 11200",
                          "Speed, 960, C, 11000", "Speed, 880, C, 11200"}));
    QCOMPARE(ViewGridTable::mergedSpans(grid),
             QStringList({"row 0: 1-4", "row 0: 5-8", "row 1: 1-2", "row 1: 3-4", "row 1: 5-6",
                          "row 1: 7-8"}));
    QCOMPARE(entries.contentWidth, 1600 + 4 * (960 + 880));
    QCOMPARE(entries.contentHeight, 3 * 288 + 730 + 288 + 486);
    QCOMPARE(entries.currentRow, 6);
    QCOMPARE(entries.currentColumn, 0);
    QCOMPARE(entries.topRow, 4);
    QCOMPARE(entries.leftColumn, 1);

    // The average takes the pair's width and hides the date.
    const TeamLogQuickView average = f->view(nullptr, LogViewOption::Average, 0, 10);
    QCOMPARE(average.grid.columnWidth(1), 2300);
    QCOMPARE(average.grid.columnWidth(2), 0);
    QCOMPARE(average.grid.columnWidth(0), 2000);
}

void TestTeamLogQuickView::rowHeightOfManyEntriesNeitherOverflowsNorGrowsWithoutEnd()
{
    // 200 entries need 48640 twips at 8 points, beyond 16 bits; 400 entries at
    // 100 points would need 1216000 and stop at the cap.
    Fixture &fx = *f;
    const int sheet = fx.cal->GetSheet(fx.dash->ID)->ID;
    Database &db = *Global().CurrentDatabase;
    const auto entries = [&](int count) {
        Transaction adding(db);
        db.execute(QStringLiteral("DELETE FROM History WHERE HistorySheetID = ?"), {sheet});
        for (int n = 0; n < count; ++n)
            db.execute(QStringLiteral("INSERT INTO History (HistorySheetID, HistoryDate, "
                                      "HistoryValue, HistoryBadTest, HistoryNeedRetest) "
                                      "VALUES (?, ?, ?, 0, 0)"),
                       {sheet, Jan1.addDays(n), 4.0 + n / 100.0});
        adding.commit();
    };
    const int calRow = 5;
    // Cal's dash applies to nobody but receivers: he becomes one for a while.
    PositionClass *was = fx.cal->Position;
    fx.cal->Position = fx.receiver;
    entries(200);
    QCOMPARE(fx.view(nullptr, LogViewOption::AllEntries).grid.rowHeight(calRow), 48640);
    entries(400);
    QCOMPARE(fx.view(nullptr, LogViewOption::AllExceptFlagged, 0, 100).grid.rowHeight(calRow),
             TeamLogQuickView::MaxRowHeight);
    entries(0);
    fx.cal->Position = was;
}

void TestTeamLogQuickView::teamWithoutAthletesGivesAnEmptyGrid()
{
    const TeamLogQuickView view = BuildTeamLogQuickView(*f->sport, *f->empty, nullptr, {}, 8);
    QCOMPARE(view.caption, QStringLiteral("Empty Football Logs"));
    QVERIFY(!view.filled);
    QCOMPARE(view.grid.rowCount(), 0);
    QCOMPARE(view.grid.columnCount(), 0);
}

// A fill whose History is read in parts at once on connections of their own
// shows what a fill read on one connection shows, under every log view.
void TestTeamLogQuickView::sameWhenHistoryIsReadInParts()
{
    for (const int logView :
         {LogViewOption::AllEntries, LogViewOption::AllExceptFlagged, LogViewOption::MostRecent,
          LogViewOption::BestMark, LogViewOption::WorstMark, LogViewOption::Average}) {
        const auto fill = [&](int parts) {
            const SplitRead::ForcedParts forced(parts);
            const TeamLogQuickView view = f->view(nullptr, logView);
            QStringList shown = rows(view.grid) + colours(view.grid);
            for (const int height : rowHeights(view.grid))
                shown << QString::number(height);
            return shown;
        };
        const QStringList inOne = fill(1);
        QCOMPARE(fill(3), inOne);
        QCOMPARE(fill(4), inOne);
    }
}

QTEST_GUILESS_MAIN(TestTeamLogQuickView)
#include "tst_teamlogquickview.moc"
