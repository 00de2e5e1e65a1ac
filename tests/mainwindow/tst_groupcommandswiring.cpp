#include "model/rankings/RankingsFixture.h"

#include "common/GlobalState.h"
#include "mainwindow/FixtureTree.h"
#include "mainwindow/TreeWidgetSink.h"
#include "mainwindow/frmMain.h"
#include "model/logs/ui/frmBook.h"
#include "support/DialogDriver.h"
#include "support/FakePrompter.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

// The group commands reached on the real main window: a right-click menu
// entry opens its dialog or question, and the tree shows the change.
class tst_GroupCommandsWiring : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Global().reset(); }
    void assignLogGroupFromTheTeamsLogsFolder();
    void deleteRankingGroupFromItsPopupAndTheDeleteKey();
};

namespace {

struct Window
{
    RankingsFixture f;
    frmMain window;
    FakePrompter prompter; // after the window, which installs its own

    Window()
    {
        fillTree(f.tree);
        Global().AccessLevel = AccessLevels::Full;
        window.resize(1000, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    QTreeWidgetItem *item(const QString &key) const
    {
        return static_cast<TreeWidgetSink &>(Global().tree()).item(key);
    }

    // Right-clicks the node and chooses the popup's entry; `then` runs once
    // the entry has been chosen, before its command opens a dialog.
    void choose(const QString &key, const char *entry, const std::function<void()> &then = {})
    {
        QTreeWidgetItem *node = item(key);
        QVERIFY(node);
        window.tvwPI()->scrollToItem(node);
        QTimer::singleShot(0, [entry, then] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QAction *action = menu->findChild<QAction *>(QLatin1String(entry));
            QVERIFY(action && action->isVisible() && action->isEnabled());
            if (then)
                then();
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::mouseClick(window.tvwPI()->viewport(), Qt::RightButton, {},
                          window.tvwPI()->visualItemRect(node).center());
    }
};

} // namespace

void tst_GroupCommandsWiring::assignLogGroupFromTheTeamsLogsFolder()
{
    Window w;
    const QString folder = w.f.jv->NodeLogs;
    w.choose(folder, "mnuTeamsAddLog", [] {
        DialogDriver::whenShown<frmBook>([](frmBook &dialog) {
            DialogDriver::click(dialog, "cmdSelectAll");
            DialogDriver::click(dialog, "cmdOK");
        });
    });
    const AthleteClass &cy = *w.f.jv->Athletes().Item(1);
    QVERIFY(cy.GetBook(w.f.strength->ID));
    QCOMPARE(cy.GetBook(w.f.strength->ID)->Sheets().Count(), 2);
    const QString node = QStringLiteral("TL%1:%2").arg(cy.ID).arg(w.f.strength->ID);
    QTreeWidgetItem *assigned = w.item(node);
    QVERIFY(assigned);
    QCOMPARE(assigned->text(0), QStringLiteral("Strength"));
    QCOMPARE(w.window.tvwPI()->currentItem(), assigned);
    QVERIFY(w.prompter.shown().isEmpty());
}

void tst_GroupCommandsWiring::deleteRankingGroupFromItsPopupAndTheDeleteKey()
{
    Window w;
    RankingClass &agility = w.f.sport->Rankings().Add(QStringLiteral("Agility"), 0);
    const QString combine = w.f.combine->Node;
    w.prompter.scriptAnswer(Prompter::No); // the first question: nothing goes
    w.choose(combine, "mnuRankingDeleteRanking");
    QCOMPARE(w.prompter.shown().size(), 1);
    QCOMPARE(w.prompter.shown().first().title, QStringLiteral("Delete Ranking Group"));
    QVERIFY(w.item(combine));

    // The Delete key on the selected group runs the same command.
    w.prompter.scriptAnswer(Prompter::Yes);
    w.prompter.scriptAnswer(Prompter::Yes); // Varsity and JV use it
    w.window.tree().SelectNode(combine);
    QTest::keyClick(w.window.tvwPI(), Qt::Key_Delete);
    QCOMPARE(w.prompter.shown().size(), 3);
    QVERIFY(!w.item(combine));
    QCOMPARE(w.f.sport->Rankings().Count(), 1);
    QCOMPARE(w.window.tvwPI()->currentItem(), w.item(agility.Node));
}

QTEST_MAIN(tst_GroupCommandsWiring)
#include "tst_groupcommandswiring.moc"
