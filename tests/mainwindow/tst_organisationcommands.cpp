#include "mainwindow/FilledWindow.h"

#include "commands/TreeClipboard.h"
#include "common/GlobalState.h"
#include "mainwindow/TreeWidgetSink.h"
#include "mainwindow/frmMain.h"
#include "model/organisation/ui/frmSport.h"
#include "model/organisation/ui/frmTeam.h"
#include "support/DialogDriver.h"
#include "support/FakePrompter.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>

using Window = FilledWindow;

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
    w.chooseFromPopup(w.f.program->Node, "mnuProgramsList9");
    QCOMPARE(w.prompter.shown().size(), 1);
    QCOMPARE(w.prompter.shown().first().text,
             QStringLiteral("\"Download to Mobile Device...\" is not yet available."));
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

QTEST_MAIN(tst_OrganisationCommands)
#include "tst_organisationcommands.moc"
