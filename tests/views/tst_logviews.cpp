/*
 * Checks what the log views show by building them from a model made anew for each test and
 * comparing the result as text. Helpers from ViewGridTable turn columns, rows and merged cells
 * into strings, while heights and colours are read from the grid itself. The folder and group
 * views return grids with hidden IDs, the template view a plain set of values. The expected rows
 * depend on the edits that init makes to the two log templates before a test runs.
 */
#include "ViewGridTable.h"
#include "model/logs/LogsFixture.h"

#include "views/LogGroupView.h"
#include "views/LogGroupsFolderView.h"
#include "views/LogTemplateView.h"

#include <QTest>

#include <memory>

using ViewGridTable::columns;
using ViewGridTable::mergedSpans;
using ViewGridTable::rows;

// What the Log Groups folder, a log group and a log template show of the
// model: rows, merged cells, colours, print codes and the hidden IDs that the
// list pane's commands read.
class TestLogViews : public QObject
{
    Q_OBJECT

    std::unique_ptr<LogsFixture> f;
    // Kept as text because the grids are compared as text; init reads them again for each test.
    QString strengthID, benchID, dashID;

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LogsFixture>();
        // Edit changes only the fields named: the template's own line colour still reads 255
        // afterwards. The three colours differ, so a view that swapped two of them would fail.
        f->bench->Edit({.TeamAvgLineColor = 65280, .PositionAvgLineColor = 16711680});
        // Stored without a space after the comma; the views are expected to show "Quarterback,
        // Receiver". The other template has no list set here and shows "All Positions".
        f->dash->Edit({.PositionList = QStringLiteral("Quarterback,Receiver")});
        strengthID = QString::number(f->strength->ID);
        benchID = QString::number(f->bench->ID);
        dashID = QString::number(f->dash->ID);
    }
    void cleanup()
    {
        // The fixture is destroyed first and the global state emptied after it, so init can build
        // the next model from nothing.
        f.reset();
        Global().reset();
    }

    void folderListsEachGroupsTemplatesUnderItsMergedName()
    {
        LogClass &speed = f->sport->Logs().Add(QStringLiteral("Speed"), 0);
        LogClass &power = f->sport->Logs().Add(QStringLiteral("Power"), 0);
        SkillClass &clean = power.Skills().Add(QStringLiteral("Hang Clean"), 0);
        // Direction 1 is shown as "More" and 2 as "Less". The 7 is neither, and its cell must stay
        // blank.
        clean.Edit({.ImprovementDirection = 7});

        const ListView view = LogGroupsFolderView(*f->sport, 8);
        QCOMPARE(view.caption, QStringLiteral("Football Log Groups"));
        // The extra parentheses keep the commas inside the braces from being read as further
        // arguments of the QCOMPARE macro.
        QCOMPARE(view.buttons, (std::array<QString, 4>{"New Group...", "Delete Selection...",
                                                       "Edit Selection...", "Print"}));
        // The texts give heading, width, alignment and print code, then "merged" for a column that
        // merges down. The last two columns have no heading and no width; they hold the group ID
        // and the template ID.
        QCOMPARE(columns(view.grid),
                 (QStringList{
                     "Log Group, 1800, L, 23000, merged", "Log Template, 2000, L, 23000",
                     "Improvement Direction, 1200, C, 12000", "History Line Color, 950, C, 11500",
                     "Team Avg Line Color, 950, C, 11500", "Position Avg Line Color, 950, C, 11500",
                     "Positions, 4000, C, 12500", ", 0, L, 0", ", 0, L, 0"}));
        const QString speedID = QString::number(speed.ID);
        const QString none = QStringLiteral("No log templates");
        // Groups keep the order in which they were added, so Speed comes before Power. A group
        // without templates repeats its hint in columns 1 to 6, keeps its own ID and has 0 as
        // template ID.
        QCOMPARE(
            rows(view.grid).mid(1),
            (QStringList{
                "Strength | Bench Press | More |  |  |  | All Positions | " + strengthID + " | " +
                    benchID,
                "Strength | 40-Yard Dash | Less |  |  |  | Quarterback, Receiver | " + strengthID +
                    " | " + dashID,
                QStringList{"Speed", none, none, none, none, none, none, speedID, "0"}.join(" | "),
                "Power | Hang Clean |  |  |  |  | All Positions | " + QString::number(power.ID) +
                    " | " + QString::number(clean.ID)}));
        // The hint in row 3 becomes one cell over columns 1 to 6, and the name of the first group
        // one cell over its two templates in rows 1 and 2.
        QCOMPARE(mergedSpans(view.grid), (QStringList{"row 3: 1-6", "column 0: 1-2"}));
        QVERIFY(view.grid.mergeRow(0));
        QCOMPARE(view.grid.rowHeight(0), 800); // tall enough for the wrapped headings
        QCOMPARE(view.grid.rowHeight(1), ListGrid::defaultRowHeight(8));
        // The colour cells show the line colours and no text.
        QCOMPARE(view.grid.cell(1, 3).backColour, 255LL);
        QCOMPARE(view.grid.cell(1, 4).backColour, 65280LL);
        QCOMPARE(view.grid.cell(1, 5).backColour, 16711680LL);
        // Cells that stand for no colour keep the default: the template name here, and in row 3
        // the colour column of the group without templates.
        QCOMPARE(view.grid.cell(1, 1).backColour, ViewGrid::DefaultColour);
        QCOMPARE(view.grid.cell(3, 3).backColour, ViewGrid::DefaultColour);
    }

    void aSportWithoutLogGroupsShowsTheHintOverTheWholeRow()
    {
        SportClass &swimming = f->program->Sports().Add(QStringLiteral("Swimming"), 0);
        const ListView view = LogGroupsFolderView(swimming, 10);
        const QString hint = QStringLiteral("Add a new Log Group with the New Group button below");
        QCOMPARE(rows(view.grid).mid(1),
                 (QStringList{
                     QStringList{hint, hint, hint, hint, hint, hint, hint, "0", "0"}.join(" | ")}));
        // With no group to name, the hint starts at column 0 and covers all seven visible columns,
        // and both IDs are 0.
        QCOMPARE(mergedSpans(view.grid), QStringList{"row 1: 0-6"});
        // Passing 10 instead of 8 scales the heading from 800 to 1000 and the first column from
        // 1800 to 2250.
        QCOMPARE(view.grid.rowHeight(0), 1000);
        QCOMPARE(view.grid.columnWidth(0), 2250);
    }

    void groupViewListsItsTemplates()
    {
        const ListView view = LogGroupView(*f->sport, *f->strength, 12);
        QCOMPARE(view.caption, QStringLiteral("Football Log Templates - Strength Group"));
        QCOMPARE(view.buttons, (std::array<QString, 4>{"New Template...", "Delete Template...",
                                                       "Edit Template...", "Print"}));
        // With 12, the first two columns are 3000 and 1800 wide, against 2000 and 1200 for the
        // same headings with 8; the other visible widths stay the same. The group is known, so
        // there is no column for it and only the template ID is hidden.
        QCOMPARE(
            columns(view.grid),
            (QStringList{"Log Template, 3000, L, 23000", "Improvement Direction, 1800, C, 12000",
                         "History Line Color, 950, C, 11500", "Team Avg Line Color, 950, C, 11500",
                         "Position Avg Line Color, 950, C, 11500", "Positions, 4000, C, 12500",
                         ", 0, L, 0"}));
        QCOMPARE(rows(view.grid).mid(1),
                 (QStringList{"Bench Press | More |  |  |  | All Positions | " + benchID,
                              "40-Yard Dash | Less |  |  |  | Quarterback, Receiver | " + dashID}));
        QCOMPARE(view.grid.rowHeight(0), 1200);
        QCOMPARE(mergedSpans(view.grid), QStringList{});
        // Without the group column the line colour moves to column 2. The second template's colour
        // is 0, and the cell must carry that 0 as its colour.
        QCOMPARE(view.grid.cell(1, 2).backColour, 255LL);
        QCOMPARE(view.grid.cell(2, 2).backColour, 0LL);
    }

    void anEmptyGroupShowsTheHintRow()
    {
        LogClass &speed = f->sport->Logs().Add(QStringLiteral("Speed"), 0);
        const ListView view = LogGroupView(*f->sport, speed, 8);
        const QString hint =
            QStringLiteral("Add new Log Templates with the New Template button below");
        // The hint fills the six visible columns and the single hidden ID is 0, so no template can
        // be taken from this row.
        QCOMPARE(rows(view.grid).mid(1),
                 (QStringList{QStringList{hint, hint, hint, hint, hint, hint, "0"}.join(" | ")}));
        QCOMPARE(mergedSpans(view.grid), QStringList{"row 1: 0-5"});
    }

    void aRenamedTemplateShowsItsNewNameAtTheNextFill()
    {
        QCOMPARE(LogGroupView(*f->sport, *f->strength, 8).grid.text(1, 0),
                 QStringLiteral("Bench Press"));
        // A view is a copy of the model at the time of the call. The edit reaches the screen only
        // when the view is built again, as the second comparison does.
        f->bench->Edit({.Description = QStringLiteral("Incline Press")});
        QCOMPARE(LogGroupView(*f->sport, *f->strength, 8).grid.text(1, 0),
                 QStringLiteral("Incline Press"));
    }

    void templateViewShowsSettingsForReading()
    {
        const LogTemplateContents bench = LogTemplateView(*f->sport, *f->bench);
        QCOMPARE(bench.caption, QStringLiteral("Football Log Template - Bench Press"));
        QCOMPARE(bench.name, QStringLiteral("Bench Press"));
        // The direction comes as the stored number, 1 or 2, where the grids show "More" or "Less";
        // the positions come as display text.
        QCOMPARE(bench.improvementDirection, 1);
        QCOMPARE(bench.lineColour, 255LL);
        QCOMPARE(bench.teamAvgLineColour, 65280LL);
        QCOMPARE(bench.positionAvgLineColour, 16711680LL);
        QCOMPARE(bench.positions, QStringLiteral("All Positions"));

        const LogTemplateContents dash = LogTemplateView(*f->sport, *f->dash);
        QCOMPARE(dash.improvementDirection, 2);
        QCOMPARE(dash.positions, QStringLiteral("Quarterback, Receiver"));
        QCOMPARE(dash.lineColour, 0LL);
    }

    void aSystemColourKeepsItsFlag()
    {
        // As a signed 32-bit number this colour is negative. Widened with its sign it would become
        // 0xFFFFFFFF80000005, so the views have to widen it as unsigned to give 0x80000005.
        f->bench->Edit({.LineColor = qint32(0x80000005)});
        QCOMPARE(LogTemplateView(*f->sport, *f->bench).lineColour, 0x80000005LL);
        QCOMPARE(LogGroupView(*f->sport, *f->strength, 8).grid.cell(1, 2).backColour, 0x80000005LL);
    }
};

QTEST_GUILESS_MAIN(TestLogViews)
#include "tst_logviews.moc"
