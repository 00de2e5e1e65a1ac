/*
 * Checks the text, sizes, merged cells and hidden IDs that the ranking views work out from a small
 * football model, without opening a window. init builds a fresh model before each test case and
 * data row, adding a second template, Speed Score, beside the fixture's Power Index; cleanup tears
 * it down, so a case may edit the model freely. A case then calls a view function and flattens the
 * returned grid into strings with the ViewGridTable helpers. In those strings a bar parts the
 * cells and a slash stands for a line break inside a cell.
 */
#include "ViewGridTable.h"
#include "model/rankings/RankingsFixture.h"

#include "views/RankingGroupView.h"
#include "views/RankingGroupsFolderView.h"
#include "views/RankingTemplateSummary.h"
#include "views/RankingTemplateView.h"

#include <QTest>

#include <memory>

using ViewGridTable::columns;
using ViewGridTable::mergedSpans;
using ViewGridTable::rowHeights;
using ViewGridTable::rows;

// What the Ranking Groups folder, a ranking group and a ranking template show
// of the model: the summary of how each template scores, row heights that
// follow the formula cell, merged cells, print codes and hidden IDs.
class TestRankingViews : public QObject
{
    Q_OBJECT

    std::unique_ptr<RankingsFixture> f;
    // Points into the model that f holds, so it is valid only between init and cleanup and is set
    // again for each case.
    ComponentClass *speed = nullptr;

    // Time frame 1 reads "All Dates" in the template view and adds nothing to the summary. Time
    // frame 5 also needs PreviousValue and PreviousType, which the caller sets.
    static ComponentRow row(const SkillClass &skill, int timeFrame = 1)
    {
        ComponentRow r = RankingsFixture::logRow(skill);
        r.TimeFrame = qint16(timeFrame);
        return r;
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<RankingsFixture>();
        // The first list holds the positions of the rows, the second the chosen ones. With none
        // chosen the summaries fall back to the rows' list, so Power Index shows "Receiver" there
        // but "All Positions" in the template view.
        f->power->takeStoredPositionLists(QStringLiteral("Receiver"), QString());
        // A formula template: a row whose log template is gone and a row whose
        // description wraps.
        speed = &f->combine->Components().Add(QStringLiteral("Speed Score"), 0);
        // These codes come back as text in the cases below: sort 2 as "Low to High", Nearest with
        // 0.5 as "Nearest 0.5".
        speed->Edit({.Mode = ComponentClass::RowsMode,
                     .CalculationType = ComponentClass::FormulaCalculation,
                     .Formula = QStringLiteral("row1*2"),
                     .ResultSort = 2,
                     .ResultTie = 2,
                     .ResultDecimalPlaces = 2,
                     .ResultRoundingType = ComponentClass::Nearest,
                     .ResultRoundingMultiple = 0.5f});
        ComponentRow gone = row(*f->bench);
        // No log template has this ID, so the lookup fails and the row reads "Log does not exist".
        gone.SourceChildID = 9999;
        speed->EditRow(1, gone);
        ComponentRow weeks = row(*f->dash, 5);
        // Value 6 with unit 2 gives "the previous 6 weeks", which makes the description too long
        // for one line.
        weeks.PreviousValue = 6;
        weeks.PreviousType = 2;
        // Row 2 stays empty, so the summary has to show the real row numbers 1 and 3 instead of
        // counting the filled rows.
        speed->EditRow(3, weeks);
        // Both lists are filled and differ, which proves that the chosen positions win over the
        // rows' own.
        speed->takeStoredPositionLists(QStringLiteral("Receiver"),
                                       QStringLiteral("Quarterback,Receiver"));
    }
    void cleanup()
    {
        // The model goes before the global state is reset, so anything its destructors still use
        // from Global() is in place.
        f.reset();
        Global().reset();
    }

    void folderSummarisesEachTemplateUnderItsMergedGroup()
    {
        // A group without templates still gets a row of its own. It follows Combine, so the groups
        // are not sorted by name.
        RankingClass &agility = f->sport->Rankings().Add(QStringLiteral("Agility"), 0);
        const ListView view = RankingGroupsFolderView(*f->sport, 8);
        QCOMPARE(view.caption, QStringLiteral("Football Ranking Groups"));
        QCOMPARE(view.buttons, (std::array<QString, 4>{"New Group...", "Delete Selection...",
                                                       "Edit Selection...", "Print"}));
        // Each entry gives heading, width, alignment and print code. Widths grow with the font
        // size while print codes do not: Ranking Template is 250 x s, so 2000 here and 2500 at 10
        // points. The two columns of width 0 carry the group ID and the template ID.
        QCOMPARE(columns(view.grid),
                 (QStringList{"Ranking Group, 1800, L, 22500, merged",
                              "Ranking Template, 2000, L, 23000", "Ranking Formula, 3840, L, 28000",
                              "Rounding, 1040, C, 11700", "Sorting, 1200, C, 11700",
                              "Positions, 1600, C, 12300", ", 0, L, 0", ", 0, L, 0"}));
        const QString combineID = QString::number(f->combine->ID);
        // The text is repeated in columns 1 to 5 so that they can merge into one cell; the
        // template ID of such a row is 0.
        const QString none = QStringLiteral("No ranking templates");
        QCOMPARE(
            rows(view.grid).mid(1),
            (QStringList{
                "Combine | Power Index | 1. Most recent Bench Press/2. Most recent 40-Yard "
                "Dash//Score = Sum All Rows | None | High to Low | Receiver | " +
                    combineID + " | " + QString::number(f->power->ID),
                "Combine | Speed Score | 1. Log does not exist/3. Most recent 40-Yard Dash during "
                "the previous 6 weeks//Score = row1*2 | Nearest 0.5 | Low to High | Quarterback, "
                "Receiver | " +
                    combineID + " | " + QString::number(speed->ID),
                QStringList{"Agility", none, none, none, none, none, QString::number(agility.ID),
                            "0"}
                    .join(" | ")}));
        // Heading 36 x s; a template row 33.6 x s a line: 4 lines, then 2 + 1 + 2.
        QCOMPARE(rowHeights(view.grid),
                 (QList<int>{288, 1075, 1344, ListGrid::defaultRowHeight(8)}));
        // The first span is the "No ranking templates" text across Agility's row, the second the
        // name Combine down its two templates.
        QCOMPARE(mergedSpans(view.grid), (QStringList{"row 3: 1-5", "column 0: 1-2"}));
    }

    void aSportWithoutRankingGroupsShowsTheHint()
    {
        SportClass &swimming = f->program->Sports().Add(QStringLiteral("Swimming"), 0);
        const ListView view = RankingGroupsFolderView(swimming, 10);
        const QString hint =
            QStringLiteral("Add a new Ranking Group with the New Group button below");
        // The hint fills the six visible columns and both hidden IDs are 0, so the row stands for
        // no group and no template.
        QCOMPARE(
            rows(view.grid).mid(1),
            (QStringList{QStringList{hint, hint, hint, hint, hint, hint, "0", "0"}.join(" | ")}));
        // The merge ends at column 5, which keeps the ID columns 6 and 7 out of it.
        QCOMPARE(mergedSpans(view.grid), QStringList{"row 1: 0-5"});
        QCOMPARE(view.grid.rowHeight(0), 360);
    }

    void groupViewListsItsTemplatesWithTheSameSummary()
    {
        const ListView view = RankingGroupView(*f->sport, *f->combine, 10);
        QCOMPARE(view.caption, QStringLiteral("Football Ranking Templates - Combine Group"));
        QCOMPARE(view.buttons, (std::array<QString, 4>{"New Template...", "Delete Template...",
                                                       "Edit Template...", "Print"}));
        QCOMPARE(
            columns(view.grid),
            (QStringList{"Ranking Template, 2500, L, 23000, merged",
                         "Ranking Formula, 4800, L, 28000", "Rounding, 1300, C, 11700",
                         "Sorting, 1500, C, 11700", "Positions, 2000, C, 12300", ", 0, L, 0"}));
        // Built at the same font size as the group view, since the row heights compared below
        // depend on it.
        const ListView folder = RankingGroupsFolderView(*f->sport, 10);
        for (int r = 1; r <= 2; ++r) {
            // The folder has the group name in column 0, so its columns sit one further right than
            // those of the group view.
            QCOMPARE(view.grid.text(r, 0), folder.grid.text(r, 1));
            for (int c = 1; c <= 4; ++c)
                QCOMPARE(view.grid.text(r, c), folder.grid.text(r, c + 1));
            // The template ID moves by two columns, because the folder also holds the group ID in
            // column 6.
            QCOMPARE(view.grid.text(r, 5), folder.grid.text(r, 7));
            QCOMPARE(view.grid.rowHeight(r), folder.grid.rowHeight(r));
        }
        QCOMPARE(rowHeights(view.grid), (QList<int>{360, 1344, 1680}));
        // Merging across is for the hint row; a template row has to keep its cells apart.
        QVERIFY(!view.grid.mergeRow(1));
    }

    void twoTemplatesOfOneNameMergeTheirNameCell()
    {
        speed->Edit({.Description = QStringLiteral("Power Index")});
        const ListView view = RankingGroupView(*f->sport, *f->combine, 8);
        QCOMPARE(mergedSpans(view.grid), QStringList{"column 0: 1-2"});
        // The hidden IDs still tell the two templates apart although their names share one merged
        // cell.
        QVERIFY(view.grid.text(1, 5) != view.grid.text(2, 5));
    }

    void anEmptyGroupShowsTheHint()
    {
        RankingClass &agility = f->sport->Rankings().Add(QStringLiteral("Agility"), 0);
        const ListView view = RankingGroupView(*f->sport, agility, 8);
        const QString hint =
            QStringLiteral("Add new Ranking Templates with the New Template button below");
        // This view has one ID column, so the hint fills five cells and a single 0 follows.
        QCOMPARE(rows(view.grid).mid(1),
                 (QStringList{QStringList{hint, hint, hint, hint, hint, "0"}.join(" | ")}));
        QCOMPARE(mergedSpans(view.grid), QStringList{"row 1: 0-4"});
    }

    void formulaCellLines_data()
    {
        QTest::addColumn<QString>("benchName");
        QTest::addColumn<int>("lines");
        // "Most recent " and the name: 35 characters still fit on one line.
        QTest::newRow("35 characters") << QString(23, QLatin1Char('B')) << 4;
        // "Most recent " has 12 characters, and 12 + 24 = 36 is one too many, so the bench row
        // takes two lines. With the dash row, the blank line and the score line that makes 5.
        QTest::newRow("36 characters") << QString(24, QLatin1Char('B')) << 5;
    }
    void formulaCellLines()
    {
        QFETCH(QString, benchName);
        QFETCH(int, lines);
        // The template's row refers to the log template by ID, so the new name shows up in the
        // formula without touching the row.
        f->bench->Edit({.Description = benchName});
        QCOMPARE(RankingTemplateSummary::formula(*f->power).lines, lines);
    }

    void summaryCellsOfUnusualTemplates()
    {
        ComponentClass &bare = f->combine->Components().Add(QStringLiteral("Bare"), 0);
        // Neither rows nor position lists are set, and sort 3 has no text, so the sorting cell
        // comes out empty.
        bare.Edit({.Mode = ComponentClass::RowsMode,
                   .CalculationType = ComponentClass::AverageOfRows,
                   .ResultSort = 3});
        const RankingTemplateSummary::FormulaCell cell = RankingTemplateSummary::formula(bare);
        // The line break that parts the rows from the score stays even without rows, hence two
        // lines.
        QCOMPARE(cell.text, QStringLiteral("\nScore = Average All Rows"));
        QCOMPARE(cell.lines, 2);
        QCOMPARE(RankingTemplateSummary::sorting(bare), QString());
        QCOMPARE(RankingTemplateSummary::positions(bare), QStringLiteral("All Positions"));
        // Outside the rows mode no row has a description.
        bare.EditRow(1, row(*f->bench));
        // Edit changes just the fields it is given: the average calculation set above still shows
        // in the text. The row still names Bench Press, so the mode alone makes it read as a
        // missing log.
        bare.Edit({.Mode = ComponentClass::SingleSourceMode});
        QCOMPARE(RankingTemplateSummary::formula(bare).text,
                 QStringLiteral("1. Log does not exist\n\nScore = Average All Rows"));
    }

    void templateViewShowsTheSourceRowsAndChoices()
    {
        const RankingTemplateContents view = RankingTemplateView(*f->sport, *speed);
        QCOMPARE(view.caption, QStringLiteral("Football Ranking Template - Speed Score"));
        QCOMPARE(view.name, QStringLiteral("Speed Score"));
        // The grid has ten numbered rows whether or not they are filled. A row whose log template
        // is gone keeps its type and time frame.
        QCOMPARE(
            rows(view.rows),
            (QStringList{"Row | Active | Log | Type | Time Frame | Use Place | Rev. Place",
                         "1 | X | Log does not exist | Most Recent | All Dates |  | ",
                         "2 |  |  |  |  |  | ",
                         "3 | X | Strength - 40-Yard Dash | Most Recent | Previous 6 Weeks |  | ",
                         "4 |  |  |  |  |  | ", "5 |  |  |  |  |  | ", "6 |  |  |  |  |  | ",
                         "7 |  |  |  |  |  | ", "8 |  |  |  |  |  | ", "9 |  |  |  |  |  | ",
                         "10 |  |  |  |  |  | "}));
        // The heading is 500 high and a row with a source 370; rows without one are hidden by
        // height 0. The missing log in row 1 still counts as a source, because its ID is not 0.
        QCOMPARE(rowHeights(view.rows), (QList<int>{500, 370, 0, 370, 0, 0, 0, 0, 0, 0, 0}));
        // The sum of the heights above: 500 + 2 x 370.
        QCOMPARE(view.rowsHeight, 1240);
        QCOMPARE(view.rows.fixedRows(), 1);
        QCOMPARE(view.rows.fixedColumns(), 1);
        QCOMPARE(columns(view.rows),
                 (QStringList{"Row, 500, C, 0", "Active, 550, C, 0", "Log, 2460, L, 0",
                              "Type, 1050, L, 0", "Time Frame, 2200, L, 0", "Use Place, 500, C, 0",
                              "Rev. Place, 510, C, 0"}));
        // The code for a formula; Power Index, which sums its rows, gives 1.
        QCOMPARE(view.calculationType, 3);
        QCOMPARE(view.formula, QStringLiteral("row1*2"));
        QCOMPARE(view.decimalPlaces, QStringLiteral("2"));
        QCOMPARE(view.roundingType, 1);
        QCOMPARE(view.roundingMultiple, QStringLiteral("0.5"));
        QCOMPARE(view.resultSort, 2);
        QCOMPARE(view.resultTie, 2);
        QCOMPARE(view.positions, QStringLiteral("Quarterback, Receiver"));
    }

    void templateViewFindsARowsLogTemplateByItsIDAlone()
    {
        // The row still names the old log group; the template now sits in another.
        LogClass &agility = f->sport->Logs().Add(QStringLiteral("Agility"), 0);
        // The template keeps its ID when it changes group, while row 2 of Power Index goes on
        // naming Strength.
        f->dash->Move(agility);
        ComponentRow inactive = row(*f->bench);
        // An inactive row stays visible in the template view and just loses its X in the Active
        // column.
        inactive.RowActive = false;
        inactive.RankIt = inactive.Reverse = true;
        f->power->EditRow(3, inactive);
        // The calculation type is left alone, so the template still sums its rows while holding a
        // formula text.
        f->power->Edit({.Formula = QStringLiteral("row1+row2")});

        const RankingTemplateContents view = RankingTemplateView(*f->sport, *f->power);
        QCOMPARE(view.rows.text(2, 2), QStringLiteral("Agility - 40-Yard Dash"));
        QCOMPARE(rows(view.rows).at(3),
                 QStringLiteral("3 |  | Strength - Bench Press | Most Recent | All Dates | X | X"));
        QCOMPARE(view.formula, QStringLiteral("row1+row2")); // shown whatever the type
        QCOMPARE(view.calculationType, 1);
        // The chosen positions only; the rows' positions do not count here.
        QCOMPARE(view.positions, QStringLiteral("All Positions"));
        // The ranking group views require the row's log group to match.
        QVERIFY(RankingTemplateSummary::formula(*f->power).text.startsWith(
            QStringLiteral("1. Most recent Bench Press\n2. Log does not "
                           "exist\n")));
    }

    void templateViewHidesRowsWithoutASource()
    {
        ComponentRow sourceless = row(*f->bench);
        // A source ID of 0 means no log was chosen, unlike 9999 in init, which names one that
        // cannot be found.
        sourceless.SourceChildID = 0;
        f->power->EditRow(1, sourceless);
        // A default row clears row 2, so that no row with a source is left.
        f->power->EditRow(2, {});
        const RankingTemplateContents view = RankingTemplateView(*f->sport, *f->power);
        // Just the heading's 500 remains.
        QCOMPARE(view.rowsHeight, 500);
        // Hiding works through the height alone: the cells of the active row 1 keep their text.
        QCOMPARE(rows(view.rows).at(1), QStringLiteral("1 | X |  | Most Recent | All Dates |  | "));
    }

    void timeFrameAndStatisticTexts_data()
    {
        QTest::addColumn<int>("sourceType");
        QTest::addColumn<int>("timeFrame");
        QTest::addColumn<int>("previousType");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("frame");
        QTest::newRow("none") << 0 << 0 << 0 << ""
                              << "";
        QTest::newRow("average, as of") << 2 << 2 << 0 << "Average"
                                        << "As Of 9/1/25";
        QTest::newRow("improvement, since") << 3 << 3 << 0 << "Improvement"
                                            << "Since 9/1/25";
        QTest::newRow("improvement %, between") << 4 << 4 << 0 << "Improve. %"
                                                << "Between 9/1/25 - 10/15/25";
        // Units 1, 3 and 4 are days, months and years; weeks, unit 2, are covered by Speed Score.
        QTest::newRow("best, previous days") << 5 << 5 << 1 << "Best"
                                             << "Previous 1.5 Days";
        QTest::newRow("worst, previous months") << 6 << 5 << 3 << "Worst"
                                                << "Previous 1.5 Months";
        QTest::newRow("previous years") << 1 << 5 << 4 << "Most Recent"
                                        << "Previous 1.5 Years";
        // A unit outside 1 to 4 falls back to days.
        QTest::newRow("previous, unknown unit") << 1 << 5 << 9 << "Most Recent"
                                                << "Previous 1.5 Days";
        QTest::newRow("this season") << 1 << 6 << 0 << "Most Recent"
                                     << "This Season";
        QTest::newRow("this pre season") << 1 << 7 << 0 << "Most Recent"
                                         << "This Pre Season";
        QTest::newRow("this regular season") << 1 << 8 << 0 << "Most Recent"
                                             << "This Regular Season";
        QTest::newRow("this off season") << 1 << 9 << 0 << "Most Recent"
                                         << "This Off Season";
        QTest::newRow("last season") << 1 << 10 << 0 << "Most Recent"
                                     << "Last Season";
        QTest::newRow("last pre season") << 1 << 11 << 0 << "Most Recent"
                                         << "Last Pre Season";
        QTest::newRow("last regular season") << 1 << 12 << 0 << "Most Recent"
                                             << "Last Regular Season";
        QTest::newRow("last off season") << 1 << 13 << 0 << "Most Recent"
                                         << "Last Off Season";
        // 7 and 14 are the first codes past the known ones, and both give empty text.
        QTest::newRow("unknown codes") << 7 << 14 << 0 << ""
                                       << "";
    }
    void timeFrameAndStatisticTexts()
    {
        QFETCH(int, sourceType);
        QFETCH(int, timeFrame);
        QFETCH(int, previousType);
        QFETCH(QString, type);
        QFETCH(QString, frame);
        ComponentRow r = row(*f->bench, timeFrame);
        r.SourceType = qint16(sourceType);
        // As Of, Since and the start of Between are expected to show the same day, so one date
        // serves them.
        r.TheDate = r.BeginDate = QDate(2025, 9, 1);
        r.EndDate = QDate(2025, 10, 15);
        r.PreviousType = qint16(previousType);
        r.PreviousValue = 1.5f;
        // Assigned straight to the row instead of through EditRow, so that unknown codes reach the
        // view as they are.
        f->power->Row(1) = r;
        const RankingTemplateContents view = RankingTemplateView(*f->sport, *f->power);
        // Columns 3 and 4 are Type and Time Frame.
        QCOMPARE(view.rows.text(1, 3), type);
        QCOMPARE(view.rows.text(1, 4), frame);
    }
};

// The views return plain data, so the cases run without a GUI application or a display.
QTEST_GUILESS_MAIN(TestRankingViews)
#include "tst_rankingviews.moc"
