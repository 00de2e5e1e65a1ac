/*
 * Checks that choosing a node in the main window's tree shows the right detail frame, and that the
 * list buttons, athlete filter, clipboard, splitter and card tabs act on what is shown. Each test
 * builds a Window, which copies the fixture's nodes into the real tree; most then select nodes by
 * key, mouse or keyboard. A selection updates the current node in Global() and the frame in
 * DetailPanes, and the tests read both. cleanup() resets the shared Global() once the Window is
 * gone.
 */
#include "model/rankings/RankingsFixture.h"

#include "common/GlobalState.h"
#include "common/GridText.h"
#include "common/NodeKey.h"
#include "mainwindow/DetailPanes.h"
#include "mainwindow/FixtureTree.h"
#include "mainwindow/TreeWidgetSink.h"
#include "mainwindow/frmMain.h"
#include "model/organisation/TeamFolderNodes.h"
#include "model/reports/Workouts.h"
#include "support/FakePrompter.h"
#include "support/WindowGrabs.h"
#include "views/ui/ListPane.h"
#include "views/ui/ViewGridView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// The rankings fixture with a report template.
struct Fixture : RankingsFixture
{
    // Added during construction, so that the template is in the model before Window copies the
    // tree.
    Fixture() { sport->Workouts().Add(QStringLiteral("Card A"), 0); }
};

// The window over the fixture's file and model, with the tree filled.
struct Window
{
    // Members are built from top to bottom and destroyed in reverse, so the model stands before
    // the window opens over it and until the window has gone.
    Fixture f;
    frmMain window;
    FakePrompter prompter; // after the window, which installs its own

    Window()
    {
        // The fixture has filled a tree of its own. By now Global().tree() leads to the window's
        // tree, so the nodes are copied across.
        f.tree.copyUnderRoot(Global().tree());
        window.resize(1000, 700);
        window.show();
    }
    DetailPanes &panes() { return window.detailPanes(); }
    QString shownFrame()
    {
        // No frame gives an empty string, which is how the table of cases writes an empty pane.
        const QGroupBox *frame = panes().shownFrame();
        return frame ? frame->objectName() : QString();
    }
    void select(const QString &key) { window.tree().SelectNode(key); }
};

} // namespace

class tst_NodeDispatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Global().reset(); }
    void everyNodeKindShowsItsFrame();
    void theViewFollowsTheNodeChosenByMouseOrKeyboard();
    void listPaneButtonsReachTheCommandsWithTheRowsObject();
    void athleteFilterFollowsTheSelectedSport();
    void copyTakesTheShownGrid();
    void resetPanesWidensTheNavigationPane();
    void theNavigationPaneKeepsItsWidthForEveryView();
    void cardTabsSetTheCardButtons();
};

void tst_NodeDispatch::everyNodeKindShowsItsFrame()
{
    Window w;
    RankingsFixture &f = w.f;
    w.window.tvwPI()->setMinimumWidth(0);
    // Kinds whose views are built elsewhere leave the pane empty, as does an
    // unknown key, without a box.
    Global().tree().addNode(QStringLiteral("XX9"), Programs::RootNodeKey, QStringLiteral("?"),
                            QStringLiteral("1"));
    // An empty frame name expects an empty pane, and a null grab saves no picture. The keys are
    // taken from the fixture's objects rather than written out, since they depend on those
    // objects.
    const struct
    {
        QString key;
        QString frame;
        QString caption;
        const char *grab;
    } cases[] = {
        {Programs::RootNodeKey, "fraLogsRankings", "Training Programs", "root"},
        {f.program->Node, "fraLogsRankings", "North High Sports", "program"},
        {f.sport->Node, "fraLogsRankings", "Football Categories", "sport"},
        {f.sport->NodeTemplates, "fraLogsRankings", "Football Categories", "templates"},
        {f.sport->NodeLogs, "fraLogsRankings", "Football Log Groups", "loggroups"},
        {f.strength->Node, "fraLogsRankings", "Football Log Templates - Strength Group",
         "loggroup"},
        {f.bench->Node, "fraLogTemplate", "Football Log Template - Bench Press", "logtemplate"},
        {f.sport->NodeRankings, "fraLogsRankings", "Football Ranking Groups", "rankinggroups"},
        {f.combine->Node, "fraLogsRankings", "Football Ranking Templates - Combine Group",
         "rankinggroup"},
        {f.power->Node, "fraRankingTemplate", "Football Ranking Template - Power Index",
         "rankingtemplate"},
        {f.sport->NodeTeams, "fraLogsRankings", "Football Teams", "teams"},
        {f.varsity->Node, "fraLogsRankings", "Varsity Football Athletes", "team"},
        {f.varsity->NodeAthletes, "fraLogsRankings", "Varsity Football Athletes", nullptr},
        {f.varsity->NodeLogs, "fraQuickView", "Varsity Football Logs", nullptr},
        {f.ann().Node, "fraAthlete", "Ann Lee    11th    Quarterback    5' 10.25\"    170.5 lbs",
         "athlete"},
        {QStringLiteral("XX9"), "", "", nullptr},
    };
    for (const auto &c : cases) {
        // Many rows share the frame fraLogsRankings, so a key that selects nothing could otherwise
        // pass on the frame left by the row before.
        QVERIFY2(!c.key.isEmpty(), "a node of the fixture");
        w.select(c.key);
        QCOMPARE(w.shownFrame(), c.frame);
        // The frame's name has just been compared, and a mismatch leaves the test, so a frame is
        // certain to be there when its title is read.
        if (!c.frame.isEmpty())
            QCOMPARE(w.panes().shownFrame()->title(), c.caption);
        QVERIFY(w.panes().shownFrame() == nullptr || w.panes().shownFrame()->isVisible());
        if (c.grab)
            WindowGrabs::save(w.window, QLatin1String(c.grab));
    }
    QVERIFY(w.prompter.shown().isEmpty());
    // A null override cursor shows that a wait cursor set along the way has been taken back for
    // every node.
    QVERIFY(QApplication::overrideCursor() == nullptr);

    // The sport view as the grid shows it: merged cells, hidden ID columns.
    w.select(f.sport->Node);
    ViewGridView &grid = w.panes().listPane().grid();
    QCOMPARE(grid.rowSpan(1, 0), 2);    // "Log Groups" once
    QCOMPARE(grid.columnSpan(4, 0), 1); // a category cell alone across
    QVERIFY(grid.isColumnHidden(3) && grid.isColumnHidden(4));
    QCOMPARE(w.panes().listPane().button(ListView::New).text(), QStringLiteral("New Sport..."));
    // Row 0 holds the headings, so a view just built has no object chosen.
    QCOMPARE(grid.currentRow(), 0);
    // A grid left with its updates switched off would hold the right cells but not paint them.
    QVERIFY(grid.updatesEnabled());
}

void tst_NodeDispatch::listPaneButtonsReachTheCommandsWithTheRowsObject()
{
    Window w;
    ListPane &pane = w.panes().listPane();
    w.select(Programs::RootNodeKey);
    // Before a cell is chosen Edit does nothing on the root view.
    pane.button(ListView::Edit).click();
    QVERIFY(w.prompter.shown().isEmpty());

    // Nobody is logged in: the buttons that write are off, and a double-click
    // reaches the row's command, which checks the user's access itself.
    for (const ListView::Button button : {ListView::New, ListView::Delete, ListView::Edit})
        QVERIFY(!pane.button(button).isEnabled());
    QVERIFY(pane.button(ListView::Print).isEnabled());
    // Emitting the signal by hand moves no selection, so the current cell is set first, as the
    // press of a real double-click would do.
    pane.grid().setCurrentCell(1, 0);
    Q_EMIT pane.grid().cellDoubleClicked(1, 0);
    QCOMPARE(w.prompter.shown().size(), 1);
    QCOMPARE(w.prompter.shown().first().title, QStringLiteral("Access Denied"));
    QCOMPARE(w.prompter.shown().first().text,
             QStringLiteral("Sorry, you cannot make changes to this training program."));

    // A command given its action gets the row's object; the view is built anew.
    ListObject edited;
    // Puts a recorder in place of the command. It writes to a local by reference, and that local
    // goes before the window does, so the command must not run once the test has ended.
    w.window.tree().setObjectCommand(QStringLiteral("EditSport"),
                                     [&](const ListObject &object) { edited = object; });
    w.select(w.f.program->Node);
    pane.grid().setCurrentCell(1, 0);
    Q_EMIT pane.grid().cellDoubleClicked(1, 0);
    // std::get throws when the variant holds another type, so this checks that the row handed over
    // a sport as well as which one.
    QCOMPARE(std::get<SportClass *>(edited), w.f.sport);
    QCOMPARE(pane.grid().currentRow(), 0);

    // A double-click does what Edit does: nothing on a category cell, the
    // team's command on a team.
    w.prompter.clear();
    // Both double-clicks fall on row 4, with column 1 a category cell and column 2 a team, so the
    // column as well as the row decides what is edited.
    pane.grid().setCurrentCell(4, 1);
    Q_EMIT pane.grid().cellDoubleClicked(4, 1);
    QVERIFY(w.prompter.shown().isEmpty());
    pane.grid().setCurrentCell(4, 2);
    Q_EMIT pane.grid().cellDoubleClicked(4, 2);
    QCOMPARE(w.prompter.shown().size(), 1);
    QCOMPARE(w.prompter.shown().first().text,
             QStringLiteral("Sorry, you are not allowed to edit teams."));
}

void tst_NodeDispatch::athleteFilterFollowsTheSelectedSport()
{
    Window w;
    QComboBox &filter = w.panes().athleteFilter();
    w.select(w.f.sport->Node);
    QStringList items;
    // Writes each entry as text=data. The three fixed choices carry 0, -1 and -2, and the
    // positions carry their own IDs.
    for (int i = 0; i < filter.count(); ++i)
        items << filter.itemText(i) + "=" + filter.itemData(i).toString();
    QCOMPARE(items, (QStringList{"All Athletes=0", "Unassigned Athletes=-1",
                                 "Athletes With Flagged Data=-2",
                                 "Quarterback=" + QString::number(w.f.quarterback->ID),
                                 "Receiver=" + QString::number(w.f.receiver->ID)}));
    QCOMPARE(filter.currentIndex(), 0);

    // A choice stays while the selection stays in the sport or leaves sports.
    filter.setCurrentIndex(4);
    w.select(w.f.sport->NodeTemplates);
    w.select(w.f.program->Node);
    QCOMPARE(filter.currentIndex(), 4);

    SportClass &golf = w.f.program->Sports().Add(QStringLiteral("Golf"), 0);
    w.select(golf.Node);
    // A new sport has no positions, so only the three fixed entries remain. The old index 4 would
    // lie outside them, and the filter goes back to 0.
    QCOMPARE(filter.count(), 3);
    QCOMPARE(filter.currentIndex(), 0);
}

void tst_NodeDispatch::copyTakesTheShownGrid()
{
    Window w;
    w.select(w.f.sport->Node);
    w.window.CopyReportToClipboard();
    const QString text = QGuiApplication::clipboard()->text();
    // Compared with the text of the very grid on show. The two checks after it make sure that this
    // is the sport's list and not two empty strings that happen to agree.
    QCOMPARE(text, GridText::GridToText(w.panes().listPane().grid().grid(), GridText::Text));
    QVERIFY(text.startsWith("Category\tGroup/Team\tTemplate/Athlete\t\r\n"));
    QVERIFY(text.contains("Bench Press"));

    // A log template's view copies nothing: the clipboard keeps its text.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    w.select(w.f.bench->Node);
    w.window.CopyReportToClipboard();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

void tst_NodeDispatch::theViewFollowsTheNodeChosenByMouseOrKeyboard()
{
    Window w;
    QTreeWidget &tree = *w.window.tvwPI();
    // An item inside a folded parent has no rectangle on screen, so everything is unfolded before
    // clicks are aimed at rows.
    tree.expandAll();
    w.select(Programs::RootNodeKey);
    const auto caption = [&] { return w.panes().shownFrame()->title(); };
    const auto itemOf = [&](const QString &key) {
        // findItems() matches texts and not keys, so the wildcard gathers every item at every
        // depth and the loop then compares the keys.
        const QList<QTreeWidgetItem *> found =
            tree.findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive);
        for (QTreeWidgetItem *item : found)
            if (TreeWidgetSink::keyOf(item) == key)
                return item;
        // The cast gives both returns the same type, which a lambda without a stated return type
        // requires.
        return static_cast<QTreeWidgetItem *>(nullptr);
    };

    // A press on a node shows it, also on its expander.
    QTreeWidgetItem *program = itemOf(w.f.program->Node);
    QVERIFY(program);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(program).center());
    QCOMPARE(caption(), QStringLiteral("North High Sports"));
    QTreeWidgetItem *sport = itemOf(w.f.sport->Node);
    const QRect row = tree.visualItemRect(sport);
    // The item's rectangle begins to the right of the expander, so half an indentation to its left
    // is the expander's middle. With a left edge of 40 and an indentation of 20, the press lands
    // at x = 30.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {},
                      QPoint(row.left() - tree.indentation() / 2, row.center().y()));
    QCOMPARE(Global().CurrentNodeKey, w.f.sport->Node);
    QCOMPARE(caption(), QStringLiteral("Football Categories"));

    // The keyboard moves the selection and the view with it.
    sport->setExpanded(true); // the press on the expander has folded it
    tree.setFocus();
    // With the sport unfolded its first child is the next row, so one press of Down reaches
    // NodeTemplates. Folded, the key would skip the children.
    QTest::keyClick(&tree, Qt::Key_Down);
    QCOMPARE(TreeWidgetSink::keyOf(tree.currentItem()), w.f.sport->NodeTemplates);
    QCOMPARE(Global().CurrentNodeKey, w.f.sport->NodeTemplates);
    QCOMPARE(w.panes().shownFrame()->objectName(), QStringLiteral("fraLogsRankings"));
    QTest::keyClick(&tree, Qt::Key_Down);
    QCOMPARE(Global().CurrentNodeKey, TreeWidgetSink::keyOf(tree.currentItem()));
    QVERIFY(w.prompter.shown().isEmpty());
}

void tst_NodeDispatch::resetPanesWidensTheNavigationPane()
{
    Window w;
    auto *splitter = w.window.findChild<QSplitter *>(QStringLiteral("RXSplitter1"));
    // Made narrow first, so that the action has something to widen. setSizes() shares out the
    // splitter's real width in proportion, so the pane need not be exactly 100 pixels wide here.
    splitter->setSizes({100, 800});
    w.window.findChild<QAction *>(QStringLiteral("mnuResetPanes"))->trigger();
    // The division is in whole numbers and gives 333.
    QCOMPARE(splitter->sizes().constFirst(), 5000 / 15);
}

// The tree keeps the width the user gave it whatever the detail pane shows:
// a view takes its room from the detail pane alone.
void tst_NodeDispatch::theNavigationPaneKeepsItsWidthForEveryView()
{
    Window w;
    RankingsFixture &f = w.f;
    // add() returns the key of the node it made, which the list of keys below uses to select it.
    const QString logGroup =
        TeamFolderNodes::add(*f.varsity, TeamFolderNodes::Folder::Logs, f.ann().ID, f.strength->ID,
                             f.strength->Description);
    const QString rankingGroup =
        TeamFolderNodes::add(*f.varsity, TeamFolderNodes::Folder::Rankings, f.ann().ID,
                             f.combine->ID, f.combine->Description);
    // The tree as wide as the detail pane lets it be at first, which leaves
    // the pane less room than the QuickView's options would like.
    QCoreApplication::processEvents();
    // Read after processEvents(), so that the layout still pending from showing the window has
    // been carried out and the sizes are the real ones.
    auto *splitter = w.window.findChild<QSplitter *>(QStringLiteral("RXSplitter1"));
    const int total = splitter->sizes().value(0) + splitter->sizes().value(1);
    // Leaves the detail pane its minimum and 20 pixels more. With a total of 995 and a minimum of
    // 400, the tree gets 575 and the pane 420.
    const int tree = total - w.panes().minimumSizeHint().width() - 20;
    splitter->setSizes({tree, total - tree});
    // A splitter adjusts sizes it cannot grant, so this makes sure the width was taken as given
    // before the loop compares against it.
    QCOMPARE(splitter->sizes().constFirst(), tree);
    const QStringList keys{f.varsity->NodeRankings,
                           rankingGroup,
                           f.varsity->NodeLogs,
                           logGroup,
                           f.ann().Node,
                           f.power->Node,
                           f.bench->Node,
                           f.varsity->Node,
                           f.sport->NodeTemplates};
    for (const QString &key : keys) {
        w.select(key);
        // Layout changes are carried out by the event loop. Without this pass a view that pushes
        // the splitter aside would go unnoticed.
        QCoreApplication::processEvents();
        QVERIFY2(w.panes().shownFrame(), qPrintable(key));
        QCOMPARE(splitter->sizes().constFirst(), tree);
        // The frame has to fit into the pane as well, or the tree would keep its width at the cost
        // of a view that is cut off.
        QVERIFY(w.panes().shownFrame()->width() <= w.panes().width());
        WindowGrabs::save(w.window, QStringLiteral("widetree-") + key.left(2));
    }
}

void tst_NodeDispatch::cardTabsSetTheCardButtons()
{
    Window w;
    auto *tabs = w.window.findChild<QTabWidget *>(QStringLiteral("tabCard"));
    const auto button = [&](const char *name) {
        return w.window.findChild<QPushButton *>(QLatin1String(name));
    };
    w.panes().showFrame(*w.panes().frame(QStringLiteral("fraCard")));
    // Set by hand, as no node is selected here. The buttons are worked out when the tab changes,
    // so the node type must be in place before setCurrentIndex().
    Global().CurrentNodeType = NodeType::TeamReportTemplate;
    tabs->setCurrentIndex(1);
    QCOMPARE(button("cmdPrintCards")->text(), QStringLiteral("Print"));
    // isHidden() tells whether the button itself was hidden, whereas isVisible() would also be
    // false because of a parent that is not showing.
    QVERIFY(button("cmdPrintPage")->isHidden());
    QVERIFY(!button("cmdEditCardLogEntries")->isHidden());
    tabs->setCurrentIndex(0);
    QCOMPARE(button("cmdPrintCards")->text(), QStringLiteral("Print All"));
    QVERIFY(!button("cmdPrintPage")->isHidden());
    QVERIFY(button("cmdEditCardLogEntries")->isHidden());
    QVERIFY(!w.window.findChild<QWidget *>(QStringLiteral("fraCardControls"))->isHidden());
    // A team's Reports folder prints all its reports with "Print".
    Global().CurrentNodeType = NodeType::TeamReportsFolder;
    // Tab 0 is already current, and setting it again would signal nothing. Going by way of tab 1
    // makes the change to tab 0 run with the new node type.
    tabs->setCurrentIndex(1);
    tabs->setCurrentIndex(0);
    QCOMPARE(button("cmdPrintCards")->text(), QStringLiteral("Print"));
    QVERIFY(w.window.findChild<QWidget *>(QStringLiteral("fraCardControls"))->isHidden());
}

QTEST_MAIN(tst_NodeDispatch)
#include "tst_nodedispatch.moc"
