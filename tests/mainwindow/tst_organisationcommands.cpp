#include "model/organisation/FilledFixture.h"

#include "commands/TreeClipboard.h"
#include "common/GlobalState.h"
#include "mainwindow/TreeController.h"
#include "mainwindow/TreeWidgetSink.h"
#include "mainwindow/frmMain.h"
#include "model/organisation/ui/frmSport.h"
#include "model/organisation/ui/frmTeam.h"
#include "support/DialogDriver.h"
#include "support/FakePrompter.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

namespace {

// The window over the fixture's file and model, the tree filled from the
// fixture's nodes, an administrator logged in.
struct Window
{
    FilledFixture f;
    frmMain window;
    FakePrompter prompter; // after the window, which installs its own

    Window()
    {
        NavigationTreeSink &tree = Global().tree();
        tree.addNode(Programs::RootNodeKey, QString(), QStringLiteral("Vantrel"),
                     QStringLiteral("1"));
        for (const QString &key : f.tree.order) {
            const FakeTreeSink::Node &node = f.tree.nodes.value(key);
            tree.addNode(key, node.parentKey, node.text, node.image);
        }
        Global().AccessLevel = AccessLevels::Full;
        window.resize(1000, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    QTreeWidgetItem *node(const QString &key) const
    {
        const QList<QTreeWidgetItem *> found =
            window.tvwPI()->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive);
        for (QTreeWidgetItem *item : found)
            if (TreeWidgetSink::keyOf(item) == key)
                return item;
        return nullptr;
    }
    QPoint centreOf(const QString &key) const
    {
        QTreeWidget &tree = *window.tvwPI();
        tree.scrollToItem(node(key));
        return tree.visualItemRect(node(key)).center();
    }
    // Right-clicks the node and chooses the item of its popup menu; before
    // the item runs, beforeChoosing may wait for the dialog it opens.
    void chooseFromPopup(const QString &key, const char *item,
                         const std::function<void()> &beforeChoosing = {})
    {
        QTimer::singleShot(0, [item, beforeChoosing] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            auto *action = menu->findChild<QAction *>(QLatin1String(item));
            QVERIFY(action && action->isVisible());
            menu->setActiveAction(action);
            if (beforeChoosing)
                beforeChoosing();
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::mouseClick(window.tvwPI()->viewport(), Qt::RightButton, {}, centreOf(key));
    }
};

} // namespace

// The organisation commands reached through the real main window's tree.
class tst_OrganisationCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Global().reset(); }
    void editTeamFromThePopupRenamesTheNode();
    void doubleClickOnASportEditsIt();
    void deleteKeyOnAnAthleteAsksAndRemovesIt();
    void toolsNotBuiltYetSaySo();
    void copyAndCutOfAGroupFillTheClipboard();
    void copiedTeamIsPastedThroughThePopups();
    void athleteDroppedOnAnotherTeamMovesThere();
    void treeTooltipsFollowTheUsersChoice();
};

void tst_OrganisationCommands::editTeamFromThePopupRenamesTheNode()
{
    Window w;
    const QString key = w.f.varsity->Node;
    w.chooseFromPopup(key, "mnuTeamsEditTeam", [] {
        DialogDriver::whenShown<frmTeam>([](frmTeam &dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Team"));
            DialogDriver::type(dialog, "txtTeamName", QStringLiteral("Seniors"));
            DialogDriver::click(dialog, "cmdOK");
        });
    });

    QCOMPARE(w.node(key)->text(0), QStringLiteral("Seniors"));
    QCOMPARE(w.f.varsity->Description, QStringLiteral("Seniors"));
    QCOMPARE(Global().CurrentNodeKey, key);
    QVERIFY(w.prompter.shown().isEmpty());
}

void tst_OrganisationCommands::doubleClickOnASportEditsIt()
{
    Window w;
    const QString key = w.f.sport->Node;
    w.window.tree().SelectNode(key);
    DialogDriver::whenShown<frmSport>([](frmSport &dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Sport"));
        DialogDriver::type(dialog, "txtSportName", QStringLiteral("Futsal"));
        DialogDriver::click(dialog, "cmdOK");
    });

    QWidget *viewport = w.window.tvwPI()->viewport();
    const QPointF at = w.centreOf(key);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &doubleClick);

    QCOMPARE(w.node(key)->text(0), QStringLiteral("Futsal"));
    QCOMPARE(w.f.sport->Description, QStringLiteral("Futsal"));
    QVERIFY(w.prompter.shown().isEmpty());
}

void tst_OrganisationCommands::deleteKeyOnAnAthleteAsksAndRemovesIt()
{
    Window w;
    const QString ann = w.f.varsity->Athletes().Item(1)->Node;
    const QString bo = w.f.varsity->Athletes().Item(2)->Node;
    w.window.tree().SelectNode(ann);
    w.prompter.scriptAnswer(Prompter::Yes);

    QTest::keyClick(w.window.tvwPI(), Qt::Key_Delete);

    QCOMPARE(w.prompter.shown().size(), 1);
    QCOMPARE(w.prompter.shown().first().title, QStringLiteral("Delete Athlete"));
    QVERIFY(!w.node(ann));
    QCOMPARE(w.f.varsity->Athletes().Count(), 1);
    QCOMPARE(Global().CurrentNodeKey, bo);
    QCOMPARE(TreeWidgetSink::keyOf(w.window.tvwPI()->currentItem()), bo);
}

void tst_OrganisationCommands::toolsNotBuiltYetSaySo()
{
    Window w;
    w.chooseFromPopup(w.f.program->Node, "mnuProgramsList5");
    QCOMPARE(w.prompter.shown().size(), 1);
    QCOMPARE(w.prompter.shown().first().text,
             QStringLiteral("\"Export Training Program...\" is not yet available."));
}

void tst_OrganisationCommands::copyAndCutOfAGroupFillTheClipboard()
{
    Window w;
    w.chooseFromPopup(w.f.strength->Node, "mnuLogsCopyLog");
    QCOMPARE(TreeClipboard::kind(), TreeClipboard::Kind::LogGroup);
    QCOMPARE(TreeClipboard::id(), w.f.strength->ID);
    QVERIFY(Global().ClipboardCopy && !Global().ClipboardCut);
    w.chooseFromPopup(w.f.bench->Node, "mnuSkillsCutSkill");
    QCOMPARE(TreeClipboard::kind(), TreeClipboard::Kind::LogTemplate);
    QCOMPARE(TreeClipboard::id(), w.f.bench->ID);
    QVERIFY(!Global().ClipboardCopy && Global().ClipboardCut);
    QVERIFY(w.prompter.shown().isEmpty());
}

void tst_OrganisationCommands::copiedTeamIsPastedThroughThePopups()
{
    Window w;
    w.chooseFromPopup(w.f.varsity->Node, "mnuTeamsCopyTeam");
    w.prompter.scriptAnswer(Prompter::Yes); // the athletes
    w.prompter.scriptAnswer(Prompter::Yes); // their data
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

void tst_OrganisationCommands::athleteDroppedOnAnotherTeamMovesThere()
{
    Window w;
    const QString annKey = w.f.ann().Node;
    w.node(w.f.varsity->NodeAthletes)->setExpanded(true);
    QTreeWidget &tree = *w.window.tvwPI();
    // The press selects the athlete and arms the drag.
    QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, w.centreOf(annKey));
    QCOMPARE(Global().CurrentAthlete, &w.f.ann());
    QVERIFY(Global().DragArmed);
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, w.centreOf(annKey));
    // The drag passes over the JV team and is dropped there.
    QMimeData data;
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
    QDropEvent drop(target, Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(tree.viewport(), &drop);
    QCOMPARE(w.f.varsity->Athletes().Count(), 1);
    QCOMPARE(w.f.jv->Athletes().Count(), 2);
    const AthleteClass &moved = *w.f.jv->Athletes().Item(2);
    QCOMPARE(moved.FullName(), QStringLiteral("Ann Lee"));
    QVERIFY(!w.node(annKey));
    QVERIFY(w.node(moved.Node));
    QCOMPARE(TreeWidgetSink::keyOf(w.node(moved.Node)->parent()), w.f.jv->NodeAthletes);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(w.prompter.shown().isEmpty());
}

void tst_OrganisationCommands::treeTooltipsFollowTheUsersChoice()
{
    Window w;
    QTreeWidget &tree = *w.window.tvwPI();
    const auto tipOver = [&](const QString &key) {
        QToolTip::hideText();
        const QPoint at = w.centreOf(key);
        QHelpEvent help(QEvent::ToolTip, at, tree.viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree.viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    Global().NavigationTooltipsActive = false;
    QCOMPARE(tipOver(w.f.varsity->Node), QString());
    Global().NavigationTooltipsActive = true;
    QCOMPARE(tipOver(w.f.varsity->Node),
             QStringLiteral("Click to select. Right-click for options."));
    QCOMPARE(tipOver(w.f.sport->NodeTemplates), QStringLiteral("Click to select."));
}

QTEST_MAIN(tst_OrganisationCommands)
#include "tst_organisationcommands.moc"
