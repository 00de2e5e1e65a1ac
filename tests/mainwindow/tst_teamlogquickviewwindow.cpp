/*
 * Works the team's log and ranking grids through tree nodes, presses, double-clicks and buttons,
 * and checks the cells, the dialogs that open and the messages that appear. Each test builds its
 * own Window over two athletes with known marks, so the expected cell texts can be worked out by
 * hand. Cell selections arrive in the clicks list through a hook, and messages arrive in the
 * FakePrompter. Access level, view switches and highlighted cells are shared through Global(), so
 * a test sets them before the step that depends on them, and cleanup() resets them.
 */
#include "model/rankings/RankingsFixture.h"

#include "common/GlobalState.h"
#include "logentry/ui/frmEditLogData.h"
#include "logentry/ui/frmMoveLogData.h"
#include "mainwindow/DetailPanes.h"
#include "mainwindow/frmMain.h"
#include "model/organisation/TeamFolderNodes.h"
#include "platform/ui/LineGraphWidget.h"
#include "support/DialogDriver.h"
#include "support/FakePrompter.h"
#include "support/WindowGrabs.h"
#include "views/HighlightRegistry.h"
#include "views/TeamLogQuickView.h"
#include "views/ui/QuickViewSelectionHook.h"
#include "views/ui/ViewGridHighlight.h"
#include "views/ui/ViewGridView.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QToolTip>

namespace {

// Varsity with the Strength log group and the Combine ranking group: Ann Lee
// benched 180, then 175 (an ignored test), and ran 5.0; Bo Park benched 200 (an
// ignored test), then 150, and ran 4.0. Combine scores 185 for Ann and 154 for
// Bo.
struct Fixture : RankingsFixture
{
    AthleteClass *bo = nullptr;

    Fixture()
    {
        bo = varsity->Athletes().Item(2);
        // The second argument marks an ignored test: it is true for Ann's 175 and Bo's 200. Dates
        // matter as well, since a cell lists its entries from the oldest to the newest.
        annSheet(*bench).AddTargetToHistory(180, false, false, QDate(2026, 1, 1), false);
        annSheet(*bench).AddTargetToHistory(175, true, false, QDate(2026, 1, 8), false);
        annSheet(*dash).AddTargetToHistory(5, false, false, QDate(2026, 1, 1), false);
        bo->GetSheet(bench->ID)->AddTargetToHistory(200, true, false, QDate(2026, 1, 1), false);
        bo->GetSheet(bench->ID)->AddTargetToHistory(150, false, false, QDate(2026, 1, 8), false);
        bo->GetSheet(dash->ID)->AddTargetToHistory(4, false, false, QDate(2026, 1, 8), false);
        // Takes any messages of the calculation, which runs before Window has built its own
        // prompter. The ranking comes last because it is worked out from the marks entered above.
        FakePrompter quiet;
        // QVERIFY would only leave this constructor and let the test go on without a ranking, so a
        // failure ends the program instead.
        if (!power->CalculateRanking(*varsity))
            qFatal("the fixture's ranking failed");
    }
};

// The window over the fixture with the team's group nodes in its tree, and
// the QuickView's selection recorded.
struct Window
{
    // The fixture is built before the window and destroyed after it, so the window never outlives
    // the model it shows.
    Fixture f;
    frmMain window;
    FakePrompter prompter; // after the window, which installs its own
    QString strengthNode;
    QString combineNode;
    QList<QuickViewClick> clicks;

    Window()
    {
        f.tree.copyUnderRoot(Global().tree());
        // Both group nodes are added after the fixture's tree has been copied, and their keys are
        // kept because the tests select the nodes by key.
        strengthNode = TeamFolderNodes::add(*f.varsity, TeamFolderNodes::Folder::Logs, f.ann().ID,
                                            f.strength->ID, f.strength->Description);
        combineNode = TeamFolderNodes::add(*f.varsity, TeamFolderNodes::Folder::Rankings,
                                           f.ann().ID, f.combine->ID, f.combine->Description);
        // The handler only records, so no graphs are drawn in answer to a selection. It captures
        // this, which means a Window must stay where it was built; the tests hold it as a local.
        QuickViewSelectionHook::of(frame()).setHandler(
            [this](const QuickViewClick &click) { clicks << click; });
        // The presses go to the centres of cells, so the window must be shown and large enough for
        // those cells to lie inside the viewport.
        window.resize(1000, 700);
        window.show();
    }
    QGroupBox &frame() { return *window.detailPanes().frame(QStringLiteral("fraQuickView")); }
    ViewGridView &grid() { return *window.detailPanes().grid(QStringLiteral("flxQuickView")); }
    // Both the object name and the control's type must match for the lookup to succeed.
    template <typename Control> Control &control(const char *name)
    {
        return *frame().findChild<Control *>(QLatin1String(name));
    }
    // In Qt a widget counts as visible only if its parents are visible too, so this also depends
    // on the window being shown.
    bool shown(const char *name) { return control<QWidget>(name).isVisible(); }
    // The table that shows a cell: the heading rows stand in a table of their own.
    QTableView &tableOf(int row)
    {
        // The first row below the headings already belongs to the grid itself: with four heading
        // rows, row 3 is looked up in the heading table and row 4 in the grid.
        if (row >= grid().grid().fixedRows())
            return grid();
        for (QTableView *table : grid().findChildren<QTableView *>())
            if (table != &grid())
                return *table;
        return grid();
    }
    // The point is relative to the viewport of the table that shows the row, so it must be used
    // with that same viewport.
    QPoint centre(int row, int column)
    {
        return tableOf(row).visualRect(grid().model()->index(row, column)).center();
    }
    void press(int row, int column, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers keys = {})
    {
        // Table and centre are worked out separately for press and release, because a press on the
        // sort row can reorder the grid in between.
        QTest::mousePress(tableOf(row).viewport(), button, keys, centre(row, column));
        QTest::mouseRelease(tableOf(row).viewport(), button, keys, centre(row, column));
    }
    // Sends the tooltip event straight to the viewport instead of hovering, and returns an empty
    // string if no tip appears.
    QString tip(int row, int column)
    {
        // A tip hides after a moment.
        QToolTip::hideText();
        // Waits up to 100 times 10 ms, one second in all. A tip left from the previous cell would
        // otherwise be read as the answer for this one.
        for (int wait = 0; wait < 100 && QToolTip::isVisible(); ++wait)
            QTest::qWait(10);
        QWidget *viewport = tableOf(row).viewport();
        QHelpEvent help(QEvent::ToolTip, centre(row, column),
                        viewport->mapToGlobal(centre(row, column)));
        QApplication::sendEvent(viewport, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
    // Lists column 0 below the headings from top to bottom, so comparing it checks the sort order
    // as well as who is shown.
    QStringList names()
    {
        QStringList list;
        for (int r = grid().grid().fixedRows(); r < grid().grid().rowCount(); ++r)
            list << grid().grid().text(r, 0);
        return list;
    }
    // An empty string means that no message has been shown since the prompter was last cleared.
    QString lastBox() const
    {
        return prompter.shown().isEmpty() ? QString() : prompter.shown().constLast().text;
    }
};

// Puts a selection into one comparable string of row, column and number of heading rows. "5,3,4"
// is column 3 of the second athlete, since rows 0 to 3 are headings and row 4 is the first
// athlete. A selection without a cell gives "none".
QString cellOf(const QuickViewClick &click)
{
    if (!click.cell)
        return QStringLiteral("none");
    return QStringLiteral("%1,%2,%3")
        .arg(click.cell->row)
        .arg(click.cell->column)
        .arg(click.cell->fixedRows);
}

} // namespace

class tst_TeamLogQuickViewWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Global().reset(); }
    void logNodesShowTheGridAndTheirOptionsRebuildIt();
    void logsShowValuesAsTyped();
    void pressesAndGraphBoxesGoToTheSelection();
    void aRefillForgetsTheHighlightsOfTheGridBefore();
    void doubleClicksOpenTheEditorsOfWhatTheCellShows();
    void logDataEntryFromACellSelectsTheCellAgain();
    void administratorsMoveLogDataFromTheTeamsLogs_data();
    void administratorsMoveLogDataFromTheTeamsLogs();
    void rankingGridSortsByItsSortRowAndTellsItsCells();
    void graphsOfferToCopyThemselves();
};

void tst_TeamLogQuickViewWindow::logNodesShowTheGridAndTheirOptionsRebuildIt()
{
    Window w;
    w.window.tree().SelectNode(w.f.varsity->NodeLogs);
    QCOMPARE(w.window.detailPanes().shownFrame(), &w.frame());
    QCOMPARE(w.frame().title(), QStringLiteral("Varsity Football Logs"));
    for (const char *name :
         {"cboLogViewOptions", "cboAthleteViewOptions", "cmdEditLogEntries", "chkShowQuickGraph"})
        QVERIFY2(w.shown(name), name);
    for (const char *name : {"cmdMoveLogData", "vsvQuickGraph", "chkTeamAverageQV",
                             "chkShowRankingDetail", "chkShowScore"})
        QVERIFY2(!w.shown(name), name);
    auto &views = w.control<QComboBox>("cboLogViewOptions");
    QCOMPARE(views.count(), 6);
    QCOMPARE(views.currentText(), QStringLiteral("All Entries"));

    const ViewGrid &shown = w.grid().grid();
    // Four heading rows put Ann in row 4 and Bo in row 5 throughout the all-groups view.
    QCOMPARE(shown.fixedRows(), 4);
    QCOMPARE(shown.text(1, 1), QStringLiteral("Bench Press"));
    // One cell holds all of Ann's bench entries, a line for each, with an X before the ignored
    // 175.
    QCOMPARE(shown.text(4, 1), QStringLiteral("    180\nX    175"));
    QCOMPARE(w.names(), QStringList({"Ann Lee", "Bo Park"}));
    // The all-groups view opens on its last row, here Bo's.
    QCOMPARE(w.grid().currentRow(), 5);
    QVERIFY(Global().QuickViewContentWidth > 0 && Global().QuickViewContentHeight > 0);
    QVERIFY(w.grid().updatesEnabled());
    WindowGrabs::save(w.window, QStringLiteral("logs"));

    // The log view list rebuilds the view; the choice stays for the next.
    views.setCurrentIndex(views.findData(6));
    QCOMPARE(w.grid().grid().text(2, 1), QStringLiteral("Average"));
    // The average counts the ignored test too: (180 + 175) / 2 = 177.5.
    QCOMPARE(w.grid().grid().text(4, 1), QStringLiteral("177.5"));
    w.window.tree().SelectNode(w.strengthNode);
    QCOMPARE(w.frame().title(), QStringLiteral("Varsity Football Logs - Strength"));
    // The one-group view has one heading row fewer, which moves "Average" from row 2 up to row 1
    // and the first athlete from row 4 to row 3.
    QCOMPARE(w.grid().grid().fixedRows(), 3);
    QCOMPARE(w.grid().grid().text(1, 1), QStringLiteral("Average"));
    QCOMPARE(w.grid().currentRow(), 0);

    // An athlete filter without athletes leaves the headings only.
    QComboBox &filter = w.window.detailPanes().athleteFilter();
    filter.setCurrentIndex(filter.findData(w.f.receiver->ID));
    QCOMPARE(w.grid().grid().rowCount(), 3);

    // "Move Log Data..." shows in the all-groups view while its switch is on.
    Global().ShowMoveLogData = true;
    w.window.tree().SelectNode(w.strengthNode);
    QVERIFY(!w.shown("cmdMoveLogData"));
    w.window.tree().SelectNode(w.f.varsity->NodeLogs);
    QVERIFY(w.shown("cmdMoveLogData"));
    QVERIFY(w.prompter.shown().isEmpty());
    QVERIFY(w.clicks.isEmpty());
}

// Every entry and the average show as typed, never with the digits of the
// float's double value (4.8399997, 8.9300003).
void tst_TeamLogQuickViewWindow::logsShowValuesAsTyped()
{
    Window w;
    SheetClass &dash = *w.f.bo->GetSheet(w.f.dash->ID);
    dash.AddTargetToHistory(4.84f, false, false, QDate(2026, 1, 15), false);
    dash.AddTargetToHistory(8.93f, false, false, QDate(2026, 1, 22), false);
    w.window.tree().SelectNode(w.f.varsity->NodeLogs);
    // Bo's mark of the dash, as the grid shows it.
    const auto shownMark = [&w] {
        // Finds the dash by its heading in row 1, so the check does not depend on a column number.
        // The text is read through the model, as the view receives it for display. If the heading
        // is not found, the empty result fails the comparison.
        const ViewGrid &shown = w.grid().grid();
        for (int c = 1; c < shown.columnCount(); ++c)
            if (shown.text(1, c) == QStringLiteral("40-Yard Dash"))
                return w.grid().model()->index(5, c).data().toString();
        return QString();
    };
    // Confirms that Bo is the second athlete, which the fixed row 5 in shownMark relies on.
    QCOMPARE(w.names(), QStringList({"Ann Lee", "Bo Park"}));
    // The 4 comes from the fixture, the other two from the entries added above.
    QCOMPARE(shownMark(), QStringLiteral("    4\n    4.84\n    8.93"));
    WindowGrabs::save(w.window, QStringLiteral("logs-typed"));

    auto &views = w.control<QComboBox>("cboLogViewOptions");
    views.setCurrentIndex(views.findData(6));
    QCOMPARE(w.grid().grid().text(2, 1), QStringLiteral("Average"));
    // (4 + 4.84 + 8.93) / 3 is 5.9233, shown with two decimals.
    QCOMPARE(shownMark(), QStringLiteral("5.92"));
}

void tst_TeamLogQuickViewWindow::pressesAndGraphBoxesGoToTheSelection()
{
    Window w;
    w.window.tree().SelectNode(w.f.varsity->NodeLogs);
    w.press(5, 3, Qt::LeftButton, Qt::ControlModifier);
    QCOMPARE(w.clicks.size(), 1);
    QCOMPARE(cellOf(w.clicks.at(0)), QStringLiteral("5,3,4"));
    // Button and keys arrive as numbers: 1 is the left button, 2 is Ctrl alone, and 0 in the keys
    // means none was held.
    QCOMPARE(w.clicks.at(0).button, 1);
    QCOMPARE(w.clicks.at(0).shift, 2);

    // "Show Graphs" opens the graph area and selects the first athlete's
    // first cell; the graph boxes draw the selection again.
    w.clicks.clear();
    w.control<QCheckBox>("chkShowQuickGraph").click();
    QVERIFY(w.shown("vsvQuickGraph"));
    QVERIFY(w.shown("chkTeamAverageQV") && w.shown("chkShowDataValues"));
    QCOMPARE(w.clicks.size(), 1);
    QCOMPARE(cellOf(w.clicks.at(0)), QStringLiteral("4,1,4"));
    // A selection made by the program is recorded like a press, and userClick tells the two apart.
    QVERIFY(!w.clicks.at(0).userClick);
    QCOMPARE(w.grid().currentRow(), 4);
    w.control<QCheckBox>("chkTeamAverageQV").click();
    QCOMPARE(w.clicks.size(), 2);
    // A redraw names no cell, and it does not count as a user's click either.
    QCOMPARE(cellOf(w.clicks.at(1)), QStringLiteral("none"));
    QVERIFY(!w.clicks.at(1).userClick);
    QVERIFY(w.grid().height() < w.control<QWidget>("vsvQuickGraph").height());
    WindowGrabs::save(w.window, QStringLiteral("graphs"));

    // With graphs shown the all-groups view selects its last row when built;
    // the one-group view does not.
    w.clicks.clear();
    w.window.tree().SelectNode(w.f.varsity->NodeLogs);
    QCOMPARE(w.clicks.size(), 1);
    QCOMPARE(cellOf(w.clicks.at(0)), QStringLiteral("5,0,4"));
    QVERIFY(w.shown("vsvQuickGraph"));
    w.window.tree().SelectNode(w.strengthNode);
    // Still the one selection from the all-groups view: building the one-group view added none.
    QCOMPARE(w.clicks.size(), 1);

    // Closing the graph area takes the highlights away: Bo's ignored bench
    // press shows again.
    ViewGridHighlight highlight(w.grid());
    // The one-group view is showing, with three heading rows, so row 4 is Bo here and not Ann.
    Global().HighlightedCells().HighlightGridCell(highlight, 4, 1, 0xC0C0C0);
    QCOMPARE(w.grid().grid().cell(4, 1).backColour, qint64(0xC0C0C0));
    w.control<QCheckBox>("chkShowQuickGraph").click();
    QVERIFY(!w.shown("vsvQuickGraph"));
    QVERIFY(!w.shown("chkTeamAverageQV"));
    QCOMPARE(w.grid().grid().cell(4, 1).backColour, TeamLogQuickView::Ignored);
    // Closing the graph area reports no selection, so the count stays at one.
    QCOMPARE(w.clicks.size(), 1);
}

void tst_TeamLogQuickViewWindow::aRefillForgetsTheHighlightsOfTheGridBefore()
{
    // Ann's bench cell is highlighted, then the view is built anew sorted
    // another way: the restore must not paint the old colour over the new
    // contents.
    Window w;
    w.window.tree().SelectNode(w.f.varsity->NodeLogs);
    ViewGridHighlight highlight(w.grid());
    HighlightRegistry &registry = Global().HighlightedCells();
    // The registry remembers this cell by its place in the grid, row 4 and column 1, which is why
    // a refill matters.
    registry.HighlightGridCell(highlight, 4, 1, 0xC0C0C0);
    QComboBox &filter = w.window.detailPanes().athleteFilter();
    filter.setCurrentIndex(filter.findData(AthleteFilter::UnassignedAthletes));
    // The filter leaves Bo alone, so he moves up to row 4 and his bench cell takes the place of
    // Ann's highlighted one.
    QCOMPARE(w.names(), QStringList({"Bo Park"}));
    // The refill gives the cell the colour for ignored tests, because Bo's 200 is one.
    QCOMPARE(w.grid().grid().cell(4, 1).backColour, TeamLogQuickView::Ignored);
    // Had the registry kept its entry for row 4 and column 1, this call would put the colour
    // remembered from Ann's cell onto Bo's.
    registry.RestoreHighlightedCells(highlight);
    QCOMPARE(w.grid().grid().cell(4, 1).backColour, TeamLogQuickView::Ignored);
}

void tst_TeamLogQuickViewWindow::doubleClicksOpenTheEditorsOfWhatTheCellShows()
{
    // A user without rights meets each editor's own refusal, which tells
    // which one the double-click opened.
    Window w;
    Global().AccessLevel = AccessLevels::ViewAll;
    w.window.tree().SelectNode(w.f.varsity->NodeLogs);
    // Each entry pairs a cell with the refusal expected from its editor: column 0 leads to the
    // athlete, row 0 to the log group and row 1 to the log template.
    const struct
    {
        int row;
        int column;
        QString box;
    } cells[] = {
        {4, 0, "You are not allowed to make changes to athletes."},
        {0, 3, "Sorry, only administrative users can make changes to log groups."},
        {1, 3, "Sorry, only administrative users can make changes to log templates."},
        {5, 2, "Sorry, you do not have access to this function."},
    };
    for (const auto &cell : cells) {
        // Cleared before each double-click, so that a message from the previous cell cannot pass
        // for this one's.
        w.prompter.clear();
        // Emitting the signal tests what the window does with a cell, without depending on mouse
        // positions or double-click timing.
        Q_EMIT w.grid().cellDoubleClicked(cell.row, cell.column);
        QCOMPARE(w.lastBox(), cell.box);
    }
    w.prompter.clear();
    Q_EMIT w.grid().cellDoubleClicked(2, 1); // the sort row
    Q_EMIT w.grid().cellDoubleClicked(0, 0);
    QVERIFY(w.prompter.shown().isEmpty());

    // "Edit Log Entries..." is off; pressed all the same, it refuses.
    w.prompter.clear();
    QVERIFY(!w.control<QPushButton>("cmdEditLogEntries").isEnabled());
    // A disabled button ignores click(), so the signal is emitted directly to reach the command's
    // own check of the user's rights.
    Q_EMIT w.control<QPushButton>("cmdEditLogEntries").clicked();
    QCOMPARE(w.lastBox(), QStringLiteral("Sorry, you cannot edit log data."));

    w.window.tree().SelectNode(w.combineNode);
    w.prompter.clear();
    // In the ranking grid row 0 leads to the ranking template, so the same double-click meets a
    // different refusal than in the logs.
    Q_EMIT w.grid().cellDoubleClicked(0, 1);
    QCOMPARE(
        w.lastBox(),
        QStringLiteral("You must be an administrative user to make changes to ranking templates."));
    w.prompter.clear();
    Q_EMIT w.grid().cellDoubleClicked(4, 2);
    QCOMPARE(w.lastBox(), QStringLiteral("Sorry, you cannot edit log data."));
}

void tst_TeamLogQuickViewWindow::logDataEntryFromACellSelectsTheCellAgain()
{
    Window w;
    Global().AccessLevel = AccessLevels::Full;
    w.window.tree().SelectNode(w.f.varsity->NodeLogs);
    // The dialog opens on the cell's log template.
    int skillID = 0;
    // Registered before the double-click, because the dialog opens and closes inside that call and
    // the checks follow it at once.
    DialogDriver::whenShown<frmEditLogData>([&](frmEditLogData &dialog) {
        skillID = dialog.CurrentSkillID();
        dialog.close();
    });
    w.press(5, 3);
    Q_EMIT w.grid().cellDoubleClicked(5, 3);
    QVERIFY(!w.clicks.isEmpty());
    // This refers to an element of the list, so nothing below may cause another selection while it
    // is in use.
    const QuickViewClick &again = w.clicks.constLast();
    QCOMPARE(cellOf(again), QStringLiteral("5,3,4"));
    // The cell is expected to be selected as by a plain left press: button 1 and no keys.
    QCOMPARE(again.button, 1);
    QCOMPARE(again.shift, 0);
    QCOMPARE(w.grid().currentRow(), 5);
    QCOMPARE(w.grid().currentColumn(), 3);
    QCOMPARE(skillID, w.f.dash->ID);
    QVERIFY(w.prompter.shown().isEmpty());
}

void tst_TeamLogQuickViewWindow::administratorsMoveLogDataFromTheTeamsLogs_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("offered");
    QTest::newRow("full") << AccessLevels::Full << true;
    // Edit rights open the log data editor but do not bring the button for moving log data.
    QTest::newRow("edit") << AccessLevels::Edit << false;
    QTest::newRow("view only") << AccessLevels::ViewAll << false;
}

// "Move Log Data..." stands in the view of all the team's log groups for
// administrators, never in the view of one group, and opens the move window
// for the team.
void tst_TeamLogQuickViewWindow::administratorsMoveLogDataFromTheTeamsLogs()
{
    QFETCH(int, level);
    QFETCH(bool, offered);
    Window w;
    // Set before the nodes are selected, so that the views are built for this level.
    Global().AccessLevel = level;
    w.window.tree().SelectNode(w.strengthNode);
    // Holds for each level, full access included, because this is the view of a single group.
    QVERIFY(!w.shown("cmdMoveLogData"));
    w.window.tree().SelectNode(w.f.varsity->NodeLogs);
    QCOMPARE(w.shown("cmdMoveLogData"), offered);
    // Without the button there is no move window to open, so the test ends here for the lower
    // levels.
    if (!offered)
        return;
    QStringList sources;
    DialogDriver::whenShown<frmMoveLogData>([&](frmMoveLogData &dialog) {
        const auto *list = dialog.findChild<QListWidget *>(QStringLiteral("lstMoveFrom"));
        // If the list is not found, sources stays empty and the comparison after the click fails.
        for (int i = 0; list && i < list->count(); ++i)
            sources << list->item(i)->text();
        dialog.reject();
    });
    w.control<QPushButton>("cmdMoveLogData").click();
    // One line per log template, with its group in front. The outer parentheses keep the comma
    // inside the braces from splitting the macro's arguments.
    QCOMPARE(sources, (QStringList{"Strength - Bench Press", "Strength - 40-Yard Dash"}));
    QVERIFY(w.prompter.shown().isEmpty());
}

void tst_TeamLogQuickViewWindow::rankingGridSortsByItsSortRowAndTellsItsCells()
{
    Window w;
    w.window.tree().SelectNode(w.combineNode);
    QCOMPARE(w.names(), QStringList({"Ann Lee", "Bo Park"}));
    // The score column: left ascending, right descending.
    w.press(1, 3);
    // Ascending puts Bo's 154 before Ann's 185, and the right-click below turns the order round.
    QCOMPARE(w.names(), QStringList({"Bo Park", "Ann Lee"}));
    w.press(1, 3, Qt::RightButton);
    QCOMPARE(w.names(), QStringList({"Ann Lee", "Bo Park"}));
    // Presses on the sort row sort the grid and are not passed on as selections.
    QVERIFY(w.clicks.isEmpty());

    Global().DetailTooltipsActive = true;
    QCOMPARE(w.tip(1, 2),
             QStringLiteral("Left-click to sort ascending, right-click to sort descending."));
    QCOMPARE(w.tip(4, 0), QStringLiteral("Double-click for Athlete details."));
    QCOMPARE(w.tip(4, 3), QStringLiteral("Double-click for log data."));
    Global().DetailTooltipsActive = false;
    // With the switch off, the cell that had a tip just above gives none.
    QCOMPARE(w.tip(4, 0), QString());
}

void tst_TeamLogQuickViewWindow::graphsOfferToCopyThemselves()
{
    Window w;
    w.window.tree().SelectNode(w.f.varsity->NodeLogs);
    w.control<QCheckBox>("chkShowQuickGraph").click();
    // A graph the selection drew into the graph area.
    auto *area = w.frame().findChild<QScrollArea *>(QStringLiteral("vsvQuickGraph"));
    // The recording handler draws no graphs, so one is put into the area by hand. The viewport is
    // its parent and deletes it.
    auto *graph = new LineGraphWidget(area->viewport());
    graph->resize(300, 200);
    graph->show();
    w.control<QCheckBox>("chkShowDataValues").click();

    // Emptied first, so that an image found at the end must come from the menu command.
    QGuiApplication::clipboard()->clear();
    QStringList items;
    // The menu keeps the mouse press below from returning until it closes, so the keys are queued
    // beforehand and run from the menu's own event loop.
    QTimer::singleShot(0, [&items] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // On failure this leaves only the lambda; items then stays empty and the comparison below
        // fails as well.
        QVERIFY(menu);
        for (const QAction *action : menu->actions())
            items << action->text();
        // Down moves to the first entry, "Copy Graph", and Return runs it, which puts the image on
        // the clipboard.
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mousePress(graph, Qt::RightButton, {}, QPoint(50, 50));
    QCOMPARE(items, QStringList({"Copy Graph", "Print Graph"}));
    QVERIFY(!QGuiApplication::clipboard()->image().isNull());
}

QTEST_MAIN(tst_TeamLogQuickViewWindow)
#include "tst_teamlogquickviewwindow.moc"
