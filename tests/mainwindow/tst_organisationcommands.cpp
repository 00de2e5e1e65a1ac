/*
 * Drives the organisation tree of a real main window through popups, keys, mouse and drag events.
 * Each test builds its own Window, acts on nodes by their keys, and then compares three things
 * that must agree: the tree's items, the model objects behind them and the messages the prompter
 * recorded. Dialogs and questions come up in the middle of an action, so their handlers and
 * answers are set up before the action that raises them.
 */
#include "mainwindow/FilledWindow.h"

#include "commands/TreeClipboard.h"
#include "common/GlobalState.h"
#include "engine/FileInUseText.h"
#include "mainwindow/DetailPanes.h"
#include "mainwindow/TreeController.h"
#include "mainwindow/TreeWidgetSink.h"
#include "mainwindow/frmMain.h"
#include "model/organisation/ui/frmSport.h"
#include "model/organisation/ui/frmTeam.h"
#include "support/DialogDriver.h"
#include "support/FakePrompter.h"
#include "support/OtherProgram.h"
#include "views/ui/ListPane.h"
#include "views/ui/ViewGridView.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

using Window = FilledWindow;

// The organisation commands reached through the real main window's tree.
class tst_OrganisationCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test and each data row, when the test's local Window is already gone. Tests
    // change the access level, the tooltip setting and the clipboard flags in Global(); without
    // the reset the next test would start with them.
    void cleanup() { Global().reset(); }
    void editTeamFromThePopupRenamesTheNode();
    void aRenameAnotherProgramHoldsOffKeepsWhatWasTypedForTheSecondTry();
    void doubleClickOnASportEditsIt();
    void deleteKeyOnAnAthleteAsksAndRemovesIt();
    void copyAndCutOfAGroupFillTheClipboard();
    void longNamesScrollSidewaysInANarrowTree();
    void newNodesGoWhereAReopenedFileShowsThem();
    void writingButtonsAndItemsFollowTheAccessLevel_data();
    void writingButtonsAndItemsFollowTheAccessLevel();
    void copiedTeamIsPastedThroughThePopups();
    void aPastedCopyShowsInTheListOfWhereItWasPasted_data();
    void aPastedCopyShowsInTheListOfWhereItWasPasted();
    void athleteDroppedOnAnotherTeamMovesThere();
    void treeTooltipsFollowTheUsersChoice();
};

void tst_OrganisationCommands::editTeamFromThePopupRenamesTheNode()
{
    Window w;
    const QString key = w.f.varsity->Node;
    // The lambda only registers what to do with the dialog. The dialog has been filled in and
    // closed by the time chooseFromPopup returns, so the results can be checked straight after it.
    w.chooseFromPopup(key, "mnuTeamsEditTeam", [] {
        DialogDriver::whenShown<frmTeam>([](frmTeam &dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Team"));
            DialogDriver::type(dialog, "txtTeamName", QStringLiteral("Seniors"));
            DialogDriver::click(dialog, "cmdOK");
        });
    });

    // The node's text and the team's Description are separate copies of the name, so a rename has
    // to reach both.
    QCOMPARE(w.node(key)->text(0), QStringLiteral("Seniors"));
    QCOMPARE(w.f.varsity->Description, QStringLiteral("Seniors"));
    QCOMPARE(Global().CurrentNodeKey, key);
    QVERIFY(w.prompter.shown().isEmpty());
}

// Another program writing the file: the rename is refused in the program's
// words, the dialog comes back with the typed name, and OK again stores it
// once the file is free.
void tst_OrganisationCommands::aRenameAnotherProgramHoldsOffKeepsWhatWasTypedForTheSecondTry()
{
    Window w;
    const QString key = w.f.varsity->Node;
    OtherProgram other(w.f.db.path());
    other.hold(OtherProgram::Hold::Write);
    // Filled by the inner handler and compared at the end. It stays empty if the dialog never
    // comes back, so the comparison also proves the second showing.
    QString shownAgain;
    w.chooseFromPopup(key, "mnuTeamsEditTeam", [&] {
        DialogDriver::whenShown<frmTeam>([&](frmTeam &dialog) {
            DialogDriver::type(dialog, "txtTeamName", QStringLiteral("Seniors"));
            // Registered before the first OK is clicked, because that click leads to the refusal
            // and to the dialog being shown again.
            DialogDriver::whenShown<frmTeam>([&](frmTeam &again) {
                shownAgain = again.findChild<QLineEdit *>(QStringLiteral("txtTeamName"))->text();
                // The file has to be free before the second OK, or that attempt would be refused
                // as well and a second message would spoil the count of one below.
                other.release();
                DialogDriver::click(again, "cmdOK");
            });
            DialogDriver::click(dialog, "cmdOK");
        });
    });

    QCOMPARE(w.prompter.shown().size(), 1);
    QCOMPARE(w.prompter.shown().first().text, DbErrors::fileInUseText());
    QCOMPARE(shownAgain, QStringLiteral("Seniors"));
    QCOMPARE(w.node(key)->text(0), QStringLiteral("Seniors"));
    QCOMPARE(w.f.varsity->Description, QStringLiteral("Seniors"));
}

void tst_OrganisationCommands::doubleClickOnASportEditsIt()
{
    Window w;
    const QString key = w.f.sport->Node;
    w.window.tree().SelectNode(key);
    // Must stand before sendEvent: the dialog opens while the event is being delivered, and
    // nothing after that call would run in time to answer it.
    DialogDriver::whenShown<frmSport>([](frmSport &dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Sport"));
        DialogDriver::type(dialog, "txtSportName", QStringLiteral("Futsal"));
        DialogDriver::click(dialog, "cmdOK");
    });

    QWidget *viewport = w.window.tvwPI()->viewport();
    const QPointF at = w.centreOf(key);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once and returns when the handling is over, so the dialog is closed
    // and the rename stored before the checks. The viewport gets the event because an item view
    // takes its mouse input there, and centreOf gives viewport coordinates.
    QApplication::sendEvent(viewport, &doubleClick);

    QCOMPARE(w.node(key)->text(0), QStringLiteral("Futsal"));
    QCOMPARE(w.f.sport->Description, QStringLiteral("Futsal"));
    QVERIFY(w.prompter.shown().isEmpty());
}

void tst_OrganisationCommands::deleteKeyOnAnAthleteAsksAndRemovesIt()
{
    Window w;
    // Item counts from 1. The keys are copied into strings because Ann's object does not outlast
    // the deletion, while her key is still needed to show that her node is gone.
    const QString ann = w.f.varsity->Athletes().Item(1)->Node;
    const QString bo = w.f.varsity->Athletes().Item(2)->Node;
    w.window.tree().SelectNode(ann);
    // Queued before the key press, since the question is asked and answered while the press is
    // handled.
    w.prompter.scriptAnswer(Prompter::Yes);

    QTest::keyClick(w.window.tvwPI(), Qt::Key_Delete);

    QCOMPARE(w.prompter.shown().size(), 1);
    QCOMPARE(w.prompter.shown().first().title, QStringLiteral("Delete Athlete"));
    QVERIFY(!w.node(ann));
    QCOMPARE(w.f.varsity->Athletes().Count(), 1);
    // The selection passes to the remaining athlete, and the global key and the widget's current
    // item must name the same node.
    QCOMPARE(Global().CurrentNodeKey, bo);
    QCOMPARE(TreeWidgetSink::keyOf(w.window.tvwPI()->currentItem()), bo);
}

void tst_OrganisationCommands::copyAndCutOfAGroupFillTheClipboard()
{
    Window w;
    w.chooseFromPopup(w.f.strength->Node, "mnuLogsCopyLog");
    QCOMPARE(TreeClipboard::kind(), TreeClipboard::Kind::LogGroup);
    QCOMPARE(TreeClipboard::id(), w.f.strength->ID);
    QVERIFY(Global().ClipboardCopy && !Global().ClipboardCut);
    // The cut follows the copy with no clearing in between, so it has to replace the kind and the
    // ID and also swap the two flags; exactly one of them is set after either command.
    w.chooseFromPopup(w.f.bench->Node, "mnuSkillsCutSkill");
    QCOMPARE(TreeClipboard::kind(), TreeClipboard::Kind::LogTemplate);
    QCOMPARE(TreeClipboard::id(), w.f.bench->ID);
    QVERIFY(!Global().ClipboardCopy && Global().ClipboardCut);
    QVERIFY(w.prompter.shown().isEmpty());
}

void tst_OrganisationCommands::longNamesScrollSidewaysInANarrowTree()
{
    Window w;
    QTreeWidget &tree = *w.window.tvwPI();
    const QString key = w.f.varsity->Athletes().Item(1)->Node;
    const QString name = QStringLiteral("Larry Abernathy-Wellington the Third");
    // Changes the node's text only; the athlete in the model keeps the name.
    Global().tree().setText(key, name);
    // Items inside a collapsed branch are not laid out, so the long name would not count towards
    // the column's width.
    tree.expandAll();
    auto *splitter = w.window.findChild<QSplitter *>(QStringLiteral("RXSplitter1"));
    QVERIFY(splitter);
    // QSplitter fits the sizes to the room it has, so 2000 merely gives everything beyond the
    // tree's minimum to the other side.
    splitter->setSizes({tree.minimumWidth(), 2000});
    QApplication::processEvents();
    QTreeWidgetItem *item = w.node(key);
    QVERIFY(item);
    // The whole name fits its column; the pane scrolls to it.
    const int needed = tree.fontMetrics().horizontalAdvance(name);
    QVERIFY(tree.columnWidth(0) > needed);
    // A column wider than the viewport is what gives the scroll bar a range. A column stretched to
    // the viewport would leave the maximum at 0 and cut the name off.
    QVERIFY(tree.columnWidth(0) > tree.viewport()->width());
    QVERIFY(tree.horizontalScrollBar()->maximum() > 0);
}

void tst_OrganisationCommands::newNodesGoWhereAReopenedFileShowsThem()
{
    Window w;
    // The keys of a node's children in the order the tree shows them; an unknown key gives an
    // empty list.
    const auto children = [&w](const QString &key) {
        QStringList keys;
        const QTreeWidgetItem *node = w.node(key);
        for (int i = 0; node && i < node->childCount(); ++i)
            keys << TreeWidgetSink::keyOf(node->child(i));
        return keys;
    };
    const QString first = w.f.sport->Teams().Add(QStringLiteral("Alpha"), 0).Node;
    QCOMPARE(children(w.f.sport->NodeTeams).first(), first);
    // Athletes by last name, then first name; the node shows first name first.
    const AthleteClass &aaron = w.f.varsity->Athletes().Add(
        OrganisationFixture::athlete(QStringLiteral("Zed"), QStringLiteral("Aaron")), 0);
    const AthleteClass &lee = w.f.varsity->Athletes().Add(
        OrganisationFixture::athlete(QStringLiteral("Al"), QStringLiteral("Lee")), 0);
    const QStringList athletes = children(w.f.varsity->NodeAthletes);
    QCOMPARE(athletes.first(), aaron.Node);
    // Still Ann after two additions that the tree puts above her: the collection does not follow
    // the tree's order by name.
    const AthleteClass &ann = *w.f.varsity->Athletes().Item(1);
    QCOMPARE(ann.LastName, QStringLiteral("Lee"));
    QCOMPARE(athletes.indexOf(lee.Node), athletes.indexOf(ann.Node) - 1); // Al before Ann
    const QString group = w.f.sport->Logs().Add(QStringLiteral("Agility"), 0).Node;
    QCOMPARE(children(w.f.sport->NodeLogs).first(), group);
}

void tst_OrganisationCommands::writingButtonsAndItemsFollowTheAccessLevel_data()
{
    QTest::addColumn<int>("level");
    // New, Delete, Edit and Print of the list pane on the root, the Teams
    // folder and the Log Groups folder; then "Upload from Mobile Device..."
    // and "Delete All Athletes..." of the team's popup. View Me gets the
    // states of View Only; its pruned tree keeps only the user's own path.
    QTest::addColumn<QString>("states");
    QTest::newRow("0 Full") << 0 << "1111 1111 1111 11";
    // Reads as: only Print on the root, all four buttons on the Teams folder, only Print on the
    // Log Groups folder, and both popup items enabled.
    QTest::newRow("1 Edit") << 1 << "0001 1111 0001 11";
    QTest::newRow("2 View Only") << 2 << "0001 0001 0001 00";
    // A level that stands for nobody must get no more than View Only.
    QTest::newRow("99 nobody") << 99 << "0001 0001 0001 00";
}

void tst_OrganisationCommands::writingButtonsAndItemsFollowTheAccessLevel()
{
    QFETCH(int, level);
    QFETCH(QString, states);
    Window w;
    Global().AccessLevel = level;
    // The level changes after the window is built, so the menus have to be brought in line with it
    // by hand. The buttons are then read after each selection, as their state also depends on the
    // node.
    w.window.tree().SetMenuAccessLevels();
    QString shown;
    // The order of keys and of button names fixes the place of each digit in the expected string.
    for (const QString &key : {Programs::RootNodeKey, w.f.sport->NodeTeams, w.f.sport->NodeLogs}) {
        w.window.tree().SelectNode(key);
        for (const char *name : {"cmdNewLogsRankings", "cmdDeleteLogsRankings",
                                 "cmdEditLogsRankings", "cmdPrintLogsRankings"}) {
            const auto *button = w.window.findChild<QPushButton *>(QLatin1String(name));
            QVERIFY2(button && button->isVisible(), name);
            shown += QChar(button->isEnabled() ? '1' : '0');
        }
        shown += QLatin1Char(' ');
    }
    // The popup as the user sees it on a right-click.
    bool popupShown = false;
    // Set up before the right-click because the popup runs an event loop of its own: the timer
    // fires inside that loop, reads the items and closes the menu, which lets mouseClick return.
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        popupShown = menu != nullptr;
        for (const char *name : {"mnuTeamsUploadTeam", "mnuTeamsDeleteAllAthletes"}) {
            const auto *item = w.window.findChild<QAction *>(QLatin1String(name));
            shown += QChar(item && item->isEnabled() ? '1' : '0');
        }
        if (menu)
            menu->close();
    });
    QTest::mouseClick(w.window.tvwPI()->viewport(), Qt::RightButton, {},
                      w.centreOf(w.f.varsity->Node));
    // The items are found through the window whether or not a menu is open, so their digits alone
    // would not prove that the popup appeared.
    QVERIFY(popupShown);
    QCOMPARE(shown, states);
    // A refused click changes nothing and shows no box: the button is off.
    if (level >= AccessLevels::ViewAll) {
        w.window.tree().SelectNode(w.f.sport->NodeTeams);
        QTest::mouseClick(w.window.findChild<QPushButton *>("cmdNewLogsRankings"), Qt::LeftButton);
        QVERIFY(w.prompter.shown().isEmpty());
    }
}

void tst_OrganisationCommands::copiedTeamIsPastedThroughThePopups()
{
    Window w;
    w.chooseFromPopup(w.f.varsity->Node, "mnuTeamsCopyTeam");
    w.prompter.scriptAnswer(Prompter::Yes); // the athletes
    w.prompter.scriptAnswer(Prompter::Yes); // their data
    // The paste asks its two questions during this call and takes the scripted answers in order.
    // The first Yes is why the copy has both athletes.
    w.chooseFromPopup(w.f.sport->NodeTeams, "mnuTeamsList2");
    const TeamClass *copy = w.f.sport->Teams().Find(QStringLiteral("Varsity (Copy 1)"));
    QVERIFY(copy);
    QCOMPARE(copy->Athletes().Count(), 2);
    QTreeWidgetItem *node = w.node(copy->Node);
    QVERIFY(node);
    QCOMPARE(node->text(0), QStringLiteral("Varsity (Copy 1)"));
    QCOMPARE(TreeWidgetSink::keyOf(node->parent()), w.f.sport->NodeTeams);
    QCOMPARE(w.prompter.shown().size(), 2);
}

void tst_OrganisationCommands::aPastedCopyShowsInTheListOfWhereItWasPasted_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QByteArray>("copyItem");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("pasteItem");
    // Two for the team, about its athletes and their data; the sport and the program are pasted
    // without a question.
    QTest::addColumn<int>("answers"); // Yes to each question
    QTest::addColumn<QString>("copy");
    QTest::newRow("a sport onto a program")
        << "sport" << QByteArray("mnuSportsList2") << "program" << QByteArray("mnuProgramsList7")
        << 0 << "Football (Copy 1)";
    QTest::newRow("a team onto the Teams folder")
        << "varsity" << QByteArray("mnuTeamsCopyTeam") << "teams" << QByteArray("mnuTeamsList2")
        << 2 << "Varsity (Copy 1)";
    QTest::newRow("a program onto the root")
        << "program" << QByteArray("mnuProgramsList2") << "root" << QByteArray("mnuRootList2") << 0
        << "North High (Copy 1)";
}

// The list pane of the node pasted on, which the paste leaves selected, lists
// the copy at once.
void tst_OrganisationCommands::aPastedCopyShowsInTheListOfWhereItWasPasted()
{
    QFETCH(QString, source);
    QFETCH(QByteArray, copyItem);
    QFETCH(QString, target);
    QFETCH(QByteArray, pasteItem);
    QFETCH(int, answers);
    QFETCH(QString, copy);
    Window w;
    // Looks through every cell for the exact text, so the row of "Varsity" is not taken for
    // "Varsity (Copy 1)". The model is fetched anew on each call, in case the grid has changed.
    const auto listed = [&w](const QString &text) {
        const QAbstractItemModel &model = *w.window.detailPanes().listPane().grid().model();
        for (int row = 0; row < model.rowCount(); ++row)
            for (int column = 0; column < model.columnCount(); ++column)
                if (model.index(row, column).data().toString() == text)
                    return true;
        return false;
    };
    w.chooseFromPopup(w.nodeKey(source), copyItem.constData());
    for (int i = 0; i < answers; ++i)
        w.prompter.scriptAnswer(Prompter::Yes);
    // The target is shown before the paste to prove the copy is not listed yet. Nothing selects
    // the node again afterwards, so the list has to refresh through the paste itself.
    w.window.tree().SelectNode(w.nodeKey(target));
    QVERIFY(!listed(copy));
    w.chooseFromPopup(w.nodeKey(target), pasteItem.constData());
    QCOMPARE(Global().CurrentNodeKey, w.nodeKey(target));
    QVERIFY(listed(copy));
    QCOMPARE(w.prompter.shown().size(), answers);
}

void tst_OrganisationCommands::athleteDroppedOnAnotherTeamMovesThere()
{
    Window w;
    // Copied up front because the move gives the athlete a new node: this key must lead nowhere at
    // the end, while the new key stands under the JV team.
    const QString annKey = w.f.ann().Node;
    // Ann's item needs a visible place in the viewport to be pressed on.
    w.node(w.f.varsity->NodeAthletes)->setExpanded(true);
    QTreeWidget &tree = *w.window.tvwPI();
    // The press selects the athlete and arms the drag.
    QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, w.centreOf(annKey));
    QCOMPARE(Global().CurrentAthlete, &w.f.ann());
    QVERIFY(Global().DragArmed);
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, w.centreOf(annKey));
    // The drag passes over the JV team and is dropped there.
    QMimeData data;
    // No real drag runs. Its events are built by hand and carry what the drop needs, the node's
    // key as UTF-8 under the controller's own format.
    data.setData(TreeController::dragFormat(), annKey.toUtf8());
    const QPoint target = w.centreOf(w.f.jv->Node);
    QDragEnterEvent enter(target, Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(tree.viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDragMoveEvent over(target, Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(tree.viewport(), &over);
    QVERIFY(over.isAccepted());
    // A team of the same kind as its own takes no athlete's team node.
    QDragMoveEvent overSport(w.centreOf(w.f.sport->Node), Qt::MoveAction, &data, Qt::LeftButton,
                             {});
    QApplication::sendEvent(tree.viewport(), &overSport);
    QVERIFY(!overSport.isAccepted());
    // The drop carries its own position, so the refused move over the sport just before does not
    // affect it.
    QDropEvent drop(target, Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(tree.viewport(), &drop);
    // Varsity goes from 2 athletes to 1 and JV from 1 to 2, so she was moved and not copied; as
    // the newcomer she is JV's Item(2).
    QCOMPARE(w.f.varsity->Athletes().Count(), 1);
    QCOMPARE(w.f.jv->Athletes().Count(), 2);
    const AthleteClass &moved = *w.f.jv->Athletes().Item(2);
    QCOMPARE(moved.FullName(), QStringLiteral("Ann Lee"));
    QVERIFY(!w.node(annKey));
    QVERIFY(w.node(moved.Node));
    QCOMPARE(TreeWidgetSink::keyOf(w.node(moved.Node)->parent()), w.f.jv->NodeAthletes);
    // An override cursor left over from the drag would stay on the whole application.
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(w.prompter.shown().isEmpty());
}

void tst_OrganisationCommands::treeTooltipsFollowTheUsersChoice()
{
    Window w;
    QTreeWidget &tree = *w.window.tvwPI();
    // Sends the tooltip request directly instead of waiting for the mouse to rest, and returns an
    // empty string when no tip is showing.
    const auto tipOver = [&](const QString &key) {
        QToolTip::hideText();
        const QPoint at = w.centreOf(key);
        QHelpEvent help(QEvent::ToolTip, at, tree.viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree.viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // The same node is asked with the setting off and then on, so only the setting can make the
    // difference.
    Global().NavigationTooltipsActive = false;
    QCOMPARE(tipOver(w.f.varsity->Node), QString());
    Global().NavigationTooltipsActive = true;
    QCOMPARE(tipOver(w.f.varsity->Node),
             QStringLiteral("Click to select. Right-click for options."));
    QCOMPARE(tipOver(w.f.sport->NodeTemplates), QStringLiteral("Click to select."));
}

// Supplies a main with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_OrganisationCommands)
#include "tst_organisationcommands.moc"
