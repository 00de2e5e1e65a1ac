/*
 * Checks the list views by building a small model, asking a view function for its ListView, and
 * comparing caption, buttons and grid with expected text. Two helpers flatten a grid into strings,
 * so one comparison covers text, heights, merge flags and the ID columns of width 0. MergedSpans
 * then tells which of those cells would be drawn as one. The model lives in global state: a test
 * creates its fixture first, adds what it needs, and only then builds the view, and cleanup
 * empties the state before the next test starts.
 */
#include "model/rankings/RankingsFixture.h"

#include "common/GlobalState.h"
#include "model/reports/Workouts.h"
#include "views/AthleteFilter.h"
#include "views/MergedSpans.h"
#include "views/ProgramView.h"
#include "views/RootView.h"
#include "views/SportView.h"
#include "views/TeamAccess.h"

#include <QTest>

namespace {

// The data rows of a list grid, one text a row: the height in twips, "+"
// when the row may merge across, then the cells joined by "|".
QStringList rowsOf(const ViewGrid &grid, int from = 1)
{
    // Starting at row 1 leaves the heading out; a caller that wants it passes 0. In the results,
    // entry 0 is therefore grid row 1, which matters when a list index is compared with the row of
    // a CellSpan.
    QStringList rows;
    for (int r = from; r < grid.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.columnCount(); ++c)
            cells << grid.text(r, c);
        // The height and its flag take the place of a first cell: a row 256 twips high that may
        // merge across gives "256+Academy|No Sports|...", and without the flag a space stands
        // where the "+" was. Expected strings must keep that space.
        rows << QString::number(grid.rowHeight(r)) + (grid.mergeRow(r) ? "+" : " ") +
                    cells.join('|');
    }
    return rows;
}

// Widths, print codes and merge flags of the columns: "width/code/m".
QStringList columnsOf(const ViewGrid &grid)
{
    // A column 2000 wide with print code 22500 that merges down gives "2000/22500/m"; without the
    // flag the text ends after the code. A hidden ID column gives "0/0".
    QStringList columns;
    for (int c = 0; c < grid.columnCount(); ++c)
        columns << QStringLiteral("%1/%2%3")
                       .arg(grid.columnWidth(c))
                       .arg(grid.columnData(c))
                       .arg(grid.mergeColumn(c) ? "/m" : "");
    return columns;
}

// The grids hold IDs as text in their hidden columns, so expected rows need the model's numbers in
// the same form.
QString id(int value)
{
    return QString::number(value);
}

} // namespace

class tst_ListViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test function and each data row, when the local fixture has already been
    // destroyed. Without the reset, programs of one test would show up in the next, and the test
    // of a file without programs would find some.
    void cleanup() { Global().reset(); }
    void rootViewListsProgramsWithTheirSports();
    void rootViewOfAFileWithoutProgramsHasNoHeadings();
    void programViewListsEveryCategoryOfEachSport();
    void sportViewListsGroupsTemplatesAndTeams();
    void emptySportShowsFourEmptySections();
    void templatesFolderLeavesTheTeamsOut();
    void listsShowOnlyTheTeamsTheUserMaySee_data();
    void listsShowOnlyTheTeamsTheUserMaySee();
    void athleteFilterListsTheSportsPositionsByName();
};

void tst_ListViews::rootViewListsProgramsWithTheirSports()
{
    RankingsFixture f;
    // The fixture's program already has Football, so this gives it two rows, while the program
    // added next has no sport and must still get one.
    SportClass &track = f.program->Sports().Add(QStringLiteral("Track"), 0);
    ProgramClass &empty = Global().AllPrograms().Add(QStringLiteral("Academy"), 1, 0, false);

    // Row heights follow the last argument: 8 gives data rows of 256 here, and 10 gives 320 in the
    // program view, 32 for each unit. Changing it means changing the expected heights as well.
    const ListView view = RootView(Global().AllPrograms(), TeamAccess::everyone(), 8);
    QCOMPARE(view.caption, QStringLiteral("Training Programs"));
    QCOMPARE(view.buttons[ListView::New], QStringLiteral("New Program..."));
    QCOMPARE(view.buttons[ListView::Print], QStringLiteral("Print"));
    // Only the program column merges down. The two columns of width 0 carry the program ID and the
    // sport ID.
    QCOMPARE(columnsOf(view.grid), (QStringList{"2000/22500/m", "2000/22500", "0/0", "0/0"}));
    QCOMPARE(view.grid.rowHeight(0), 288);
    QVERIFY(view.grid.mergeRow(0));
    const QString north = id(f.program->ID);
    // The program created later comes last, whatever its name.
    QCOMPARE(rowsOf(view.grid),
             (QStringList{"256 North High|Football|" + north + "|" + id(f.sport->ID),
                          "256 North High|Track|" + north + "|" + id(track.ID),
                          "256+Academy|No Sports|" + id(empty.ID) + "|0"}));
    // A CellSpan reads row, column, rows, columns: this one starts at row 1, column 0 and covers
    // two rows of one column, the repeated program name. Row 3 may merge across, but its
    // neighbouring texts differ, so it adds no span.
    QCOMPARE(MergedSpans(view.grid), (QList<CellSpan>{{1, 0, 2, 1}}));
}

void tst_ListViews::rootViewOfAFileWithoutProgramsHasNoHeadings()
{
    // No fixture is created here, so the list of programs is empty. The caption is still set, but
    // the grid has not even a heading row, which callers that read row 0 must allow for.
    const ListView view = RootView(Global().AllPrograms(), TeamAccess::everyone(), 8);
    QCOMPARE(view.caption, QStringLiteral("Training Programs"));
    QCOMPARE(view.grid.rowCount(), 0);
    QCOMPARE(view.grid.columnCount(), 0);
}

void tst_ListViews::programViewListsEveryCategoryOfEachSport()
{
    RankingsFixture f;
    // With this template Football has something in all four categories, while Track, added next,
    // has nothing in any, so one grid shows both filled and placeholder rows.
    WorkoutClass &card = f.sport->Workouts().Add(QStringLiteral("Card A"), 0);
    SportClass &track = f.program->Sports().Add(QStringLiteral("Track"), 0);

    const ListView view = ProgramView(*f.program, TeamAccess::everyone(), 10);
    QCOMPARE(view.caption, QStringLiteral("North High Sports"));
    QCOMPARE(view.buttons[ListView::New], QStringLiteral("New Sport..."));
    QCOMPARE(columnsOf(view.grid),
             (QStringList{"2500/22500/m", "2500/22500/m", "4000/23500", "0/0", "0/0"}));
    QCOMPARE(view.grid.rowHeight(0), 360);
    // The single %1 takes two cells at once: filling in "Teams|JV" gives "Football|Teams|JV|" and
    // the sport ID, and the item's own ID is appended last.
    const QString football = "Football|%1|" + id(f.sport->ID) + "|";
    const QString trackRow = "Track|%1|" + id(track.ID) + "|";
    // Categories come in the same order for both sports. An empty one keeps a row with a "No ..."
    // text, an item ID of 0 and the flag to merge across, so a command can tell it from a real
    // item by the 0.
    QCOMPARE(rowsOf(view.grid),
             (QStringList{"320 " + football.arg("Log Groups|Strength") + id(f.strength->ID),
                          "320 " + football.arg("Ranking Groups|Combine") + id(f.combine->ID),
                          "320 " + football.arg("Report Templates|Card A") + id(card.ID),
                          "320 " + football.arg("Teams|Varsity") + id(f.varsity->ID),
                          "320 " + football.arg("Teams|JV") + id(f.jv->ID),
                          "320+" + trackRow.arg("Log Groups|No Log Groups") + "0",
                          "320+" + trackRow.arg("Ranking Groups|No Ranking Groups") + "0",
                          "320+" + trackRow.arg("Report Templates|No Report Templates") + "0",
                          "320+" + trackRow.arg("Teams|No Teams") + "0"}));
    // Each sport once over its rows, each category once over its own.
    const QList<CellSpan> spans = MergedSpans(view.grid);
    // Football fills rows 1 to 5, its two teams rows 4 and 5, and Track rows 6 to 9. Testing with
    // contains leaves the order of the spans open.
    QVERIFY(spans.contains(CellSpan{1, 0, 5, 1}));
    QVERIFY(spans.contains(CellSpan{4, 1, 2, 1}));
    QVERIFY(spans.contains(CellSpan{6, 0, 4, 1}));

    // A program without sports gives a grid with no rows or columns, just as the root view does
    // without programs.
    ProgramClass &empty = Global().AllPrograms().Add(QStringLiteral("Academy"), 1, 0, false);
    const ListView none = ProgramView(empty, TeamAccess::everyone(), 10);
    QCOMPARE(none.caption, QStringLiteral("Academy Sports"));
    QCOMPARE(none.grid.rowCount(), 0);
    QCOMPARE(none.grid.columnCount(), 0);
}

void tst_ListViews::sportViewListsGroupsTemplatesAndTeams()
{
    RankingsFixture f;
    WorkoutClass &card = f.sport->Workouts().Add(QStringLiteral("Card A"), 0);
    // Zoe Adams sorts before the others by last name although added last.
    AthleteClass &zoe = f.varsity->Athletes().Add(
        RankingsFixture::athlete(QStringLiteral("Zoe"), QStringLiteral("Adams")), 0);

    const ListView view = SportView(*f.sport, TeamAccess::everyone(), 8);
    QCOMPARE(view.caption, QStringLiteral("Football Categories"));
    QCOMPARE(view.buttons[ListView::New], QStringLiteral("New Sport..."));
    QCOMPARE(view.buttons[ListView::Edit], QStringLiteral("Edit Selection..."));
    // The heading ends in "||" because the two hidden ID columns have empty headings.
    QCOMPARE(rowsOf(view.grid, 0).first(),
             QStringLiteral("288+Category|Group/Team|Template/Athlete||"));
    // The print codes give the printed table the screen's proportions.
    QCOMPARE(columnsOf(view.grid),
             (QStringList{"1400/21750/m", "2400/23000/m", "4000/25000", "0/0", "0/0"}));
    // The group's ID stands between the two placeholders: %1 takes the name of the template or
    // athlete and %2 its ID, matching the order of the columns.
    const QString strength = "Log Groups|Strength|%1|" + id(f.strength->ID) + "|%2";
    const QString varsity = "Teams|Varsity|%1|" + id(f.varsity->ID) + "|%2";
    // A category with a single group gets 608 on its first row, a team's first row gets 288 and
    // the rows below it 256. Report templates belong to no group, so their group cell is a blank
    // and their group ID 0. The athlete added last is listed first, yet Item(2) still finds the
    // second one added: the view sorts, the collection does not.
    QCOMPARE(
        rowsOf(view.grid),
        (QStringList{
            "608 " + strength.arg("Bench Press", id(f.bench->ID)),
            "256 " + strength.arg("40-Yard Dash", id(f.dash->ID)),
            "608 Ranking Groups|Combine|Power Index|" + id(f.combine->ID) + "|" + id(f.power->ID),
            "608 Report Templates| |Card A|0|" + id(card.ID),
            "288 " + varsity.arg("Zoe Adams", id(zoe.ID)),
            "256 " + varsity.arg("Ann Lee", id(f.ann().ID)),
            "256 " + varsity.arg("Bo Park", id(f.varsity->Athletes().Item(2)->ID)),
            "288 Teams|JV|Cy Diaz|" + id(f.jv->ID) + "|" + id(f.jv->Athletes().Item(1)->ID)}));
    const QList<CellSpan> spans = MergedSpans(view.grid);
    QVERIFY(spans.contains(CellSpan{1, 0, 2, 1})); // "Log Groups" once
    QVERIFY(spans.contains(CellSpan{1, 1, 2, 1})); // "Strength" once
    QVERIFY(spans.contains(CellSpan{5, 1, 3, 1})); // "Varsity" once over its athletes
    QVERIFY(spans.contains(CellSpan{5, 0, 4, 1})); // "Teams" once
}

void tst_ListViews::emptySportShowsFourEmptySections()
{
    RankingsFixture f;
    SportClass &track = f.program->Sports().Add(QStringLiteral("Track"), 0);
    // A team without athletes and log groups without templates test the level below an empty
    // category: the group exists and has an ID, but there is nothing to list in it.
    TeamClass &relay = track.Teams().Add(QStringLiteral("Relay"), 0);
    track.Logs().Add(QStringLiteral("Sprints"), 0);
    track.Logs().Add(QStringLiteral("Throws"), 0);

    const ListView view = SportView(track, TeamAccess::everyone(), 8);
    const QString logs = "Log Groups|%1|No Logs|%2|0";
    // A group without contents keeps its name and ID, and only the last ID is 0. A category
    // without groups repeats its placeholder in both columns, has 0 for both IDs and may merge
    // across.
    QCOMPARE(rowsOf(view.grid),
             (QStringList{"288 " + logs.arg("Sprints", id(track.Logs().Item(1)->ID)),
                          "288 " + logs.arg("Throws", id(track.Logs().Item(2)->ID)),
                          "608+Ranking Groups|No Ranking Groups|No Ranking Groups|0|0",
                          "608+Report Templates|No Report Templates|No Report Templates|0|0",
                          "288 Teams|Relay|No Athletes|" + id(relay.ID) + "|0"}));
    // Row 3 holds "No Ranking Groups" in columns 1 and 2, so the two become one cell, one row high
    // and two columns wide.
    QVERIFY(MergedSpans(view.grid).contains(CellSpan{3, 1, 1, 2}));

    // With nothing added at all, all four categories fall back to the placeholder row, Teams
    // included.
    SportClass &golf = f.program->Sports().Add(QStringLiteral("Golf"), 0);
    QCOMPARE(rowsOf(SportView(golf, TeamAccess::everyone(), 8).grid),
             (QStringList{"608+Log Groups|No Log Groups|No Log Groups|0|0",
                          "608+Ranking Groups|No Ranking Groups|No Ranking Groups|0|0",
                          "608+Report Templates|No Report Templates|No Report Templates|0|0",
                          "608+Teams|No Teams|No Teams|0|0"}));
}

void tst_ListViews::templatesFolderLeavesTheTeamsOut()
{
    RankingsFixture f;
    WorkoutClass &a = f.sport->Workouts().Add(QStringLiteral("Card A"), 0);
    WorkoutClass &b = f.sport->Workouts().Add(QStringLiteral("Card B"), 0);

    // Unlike the other views, this one takes no TeamAccess, as it shows no team whose visibility
    // would have to be decided.
    const ListView view = TemplatesFolderView(*f.sport, 8);
    QCOMPARE(view.caption, QStringLiteral("Football Categories"));
    QCOMPARE(rowsOf(view.grid, 0).first(), QStringLiteral("288+Category|Group|Template||"));
    QCOMPARE(columnsOf(view.grid),
             (QStringList{"1400/21750/m", "2400/23000/m", "4000/25000", "0/0", "0/0"}));
    // Two log templates, one ranking template and two report templates make five rows. Index 3 of
    // this list is grid row 4, hence the 4 in the span below.
    const QStringList rows = rowsOf(view.grid);
    QCOMPARE(rows.size(), 5);
    // Two report templates: both rows plain height, their blank cells one.
    QCOMPARE(rows.mid(3), (QStringList{"288 Report Templates| |Card A|0|" + id(a.ID),
                                       "288 Report Templates| |Card B|0|" + id(b.ID)}));
    QVERIFY(MergedSpans(view.grid).contains(CellSpan{4, 1, 2, 1}));
    // Searching the whole row text finds the word in whichever column it might turn up.
    for (const QString &row : rows)
        QVERIFY2(!row.contains("Teams"), qPrintable(row));
}

void tst_ListViews::listsShowOnlyTheTeamsTheUserMaySee_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("user");
    // Team rows of the sport view, and whether the root and program views
    // list the sport at all.
    QTest::addColumn<QStringList>("teams");
    QTest::addColumn<bool>("sportListed");

    // Both names in the order the views list them; the comparison depends on that order.
    const QStringList both = {"Varsity", "JV"};
    QTest::newRow("administrator") << 0 << ""
                                   << "admin" << both << true;
    // An empty list at this level sets no limit, so both teams show. This must stay apart from a
    // list that is filled but matches nothing, which hides them all.
    QTest::newRow("edit, no list") << 1 << ""
                                   << "coach" << both << true;
    // An entry names program, sport and team, joined by " - "; the next row joins two such entries
    // with "+".
    QTest::newRow("edit, one team") << 1 << "North High - Football - JV"
                                    << "coach" << QStringList{"JV"} << true;
    QTest::newRow("view only, two entries")
        << 2 << "North High - Football - Varsity+North High - Football - JV"
        << "coach" << both << true;
    // "jv" does not match "JV". The sport view then shows its "No Teams" placeholder, while the
    // program and root views drop the sport.
    QTest::newRow("names compare exactly") << 2 << "North High - Football - jv"
                                           << "coach" << QStringList{"No Teams"} << false;
    QTest::newRow("unreadable list shows nothing") << 1 << "garbage without separators"
                                                   << "coach" << QStringList{"No Teams"} << false;
    // At level 3 the user name decides: the team that has an athlete of this name is shown, and
    // without such an athlete there is none.
    QTest::newRow("view me: the own team") << 3 << ""
                                           << "Cy Diaz" << QStringList{"JV"} << true;
    QTest::newRow("view me, no athlete of that name")
        << 3 << ""
        << "Nobody" << QStringList{"No Teams"} << false;
}

void tst_ListViews::listsShowOnlyTheTeamsTheUserMaySee()
{
    QFETCH(int, level);
    QFETCH(QString, list);
    QFETCH(QString, user);
    QFETCH(QStringList, teams);
    QFETCH(bool, sportListed);
    RankingsFixture f;
    // The access is worked out from the programs in the model, so the fixture has to exist before
    // this call.
    const TeamAccess access = TeamAccess::forUser(Global().AllPrograms(), level, list, user);

    // A team repeats in column 1 for each of its athletes, so a name is taken only once. The
    // placeholder text is collected too, which is why the table can expect "No Teams".
    QStringList shown;
    const ViewGrid sport = SportView(*f.sport, access, 8).grid;
    for (int r = 1; r < sport.rowCount(); ++r)
        if (sport.text(r, 0) == QLatin1String("Teams") && !shown.contains(sport.text(r, 1)))
            shown << sport.text(r, 1);
    QCOMPARE(shown, teams);

    // Here the category is in column 1 and the team in column 2, with one row a team, so no
    // duplicates need dropping. A sport that is not listed leaves no team rows, not even a
    // placeholder.
    const ViewGrid program = ProgramView(*f.program, access, 8).grid;
    QStringList programTeams;
    for (int r = 1; r < program.rowCount(); ++r)
        if (program.text(r, 1) == QLatin1String("Teams"))
            programTeams << program.text(r, 2);
    QCOMPARE(programTeams, sportListed ? teams : QStringList());
    // One program with one sport makes two rows, heading included. Anything else counts as the
    // sport not being listed.
    const ViewGrid root = RootView(Global().AllPrograms(), access, 8).grid;
    QCOMPARE(root.rowCount() == 2 && root.text(1, 1) == QLatin1String("Football"), sportListed);
}

void tst_ListViews::athleteFilterListsTheSportsPositionsByName()
{
    RankingsFixture f;
    // Added last but first by name: Item(3) still finds it below, since the model keeps the order
    // of adding and the filter does the sorting.
    f.sport->Positions().Add(QStringLiteral("Center"), 0);
    const QList<AthleteFilterItem> items = AthleteFilter::items(*f.sport);
    QStringList texts;
    for (const AthleteFilterItem &item : items)
        texts << item.text + "=" + id(item.value);
    // The three fixed choices come before the positions and use 0, -1 and -2 as values, where a
    // position uses its ID.
    QCOMPARE(texts.mid(0, 3), (QStringList{"All Athletes=0", "Unassigned Athletes=-1",
                                           "Athletes With Flagged Data=-2"}));
    QCOMPARE(texts.mid(3), (QStringList{"Center=" + id(f.sport->Positions().Item(3)->ID),
                                        "Quarterback=" + id(f.quarterback->ID),
                                        "Receiver=" + id(f.receiver->ID)}));
    // A sport without positions gets exactly the fixed choices, with no placeholder entry.
    SportClass &golf = f.program->Sports().Add(QStringLiteral("Golf"), 0);
    QCOMPARE(AthleteFilter::items(golf), AthleteFilter::fixedItems());
}

QTEST_GUILESS_MAIN(tst_ListViews)
#include "tst_listviews.moc"
