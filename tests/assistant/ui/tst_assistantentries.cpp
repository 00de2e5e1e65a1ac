#include "mainwindow/FilledWindow.h"

#include "assistant/ui/frmSetupAssistant.h"
#include "mainwindow/DetailPanes.h"
#include "support/DialogDriver.h"
#include "views/ui/ListPane.h"
#include "views/ui/ViewGridView.h"

#include <QPushButton>

namespace {

// The texts of the list pane's grid, row by row.
QStringList gridTexts(const ListPane &pane)
{
    const QAbstractItemModel &model = *pane.grid().model();
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        for (int column = 0; column < model.columnCount(); ++column)
            texts << model.index(row, column).data().toString();
    return texts;
}

} // namespace

// Both "Setup Assistant" entries of the main window open the assistant
// (refused below full access), and what its Finish makes shows in the tree
// and in the view shown.
class TestAssistantEntries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Global().reset(); }

    void menuEntryOpensTheAssistantAndTheTreeShowsTheFinish()
    {
        FilledWindow w;
        w.window.tree().SelectNode(Programs::RootNodeKey);
        QVERIFY(
            !gridTexts(w.window.detailPanes().listPane()).contains(QStringLiteral("South High")));
        bool opened = false;
        DialogDriver::whenShown<frmSetupAssistant>([&opened](frmSetupAssistant &assistant) {
            opened = true;
            auto *next = assistant.findChild<QPushButton *>(QStringLiteral("cmdNext"));
            next->click();
            DialogDriver::type(assistant, "txtProgramName", QStringLiteral("South High"));
            next->click();
            DialogDriver::type(assistant, "txtSportName", QStringLiteral("Track"));
            while (assistant.CurrentStep() != frmSetupAssistant::LastStep)
                next->click();
            DialogDriver::click(assistant, "cmdDone");
        });
        w.window.findChild<QAction *>(QStringLiteral("mnuRunAssistant"))->trigger();
        QVERIFY(opened);
        QVERIFY(w.prompter.shown().isEmpty());
        const ProgramClass *program = Global().AllPrograms().Find(QStringLiteral("South High"));
        QVERIFY(program);
        QVERIFY(w.node(program->Node));
        QVERIFY(w.node(program->Sports().Item(1)->Node));
        // The root's view, still shown, lists the new program.
        QCOMPARE(QString(Global().CurrentNodeKey), Programs::RootNodeKey);
        QVERIFY(
            gridTexts(w.window.detailPanes().listPane()).contains(QStringLiteral("South High")));
    }

    void rootPopupEntryOpensTheAssistant()
    {
        FilledWindow w;
        bool opened = false;
        // Armed once the popup is up, so that it acts on the assistant.
        w.chooseFromPopup(Programs::RootNodeKey, "mnuRootList4", [&opened] {
            DialogDriver::whenShown<frmSetupAssistant>([&opened](frmSetupAssistant &assistant) {
                opened = true;
                DialogDriver::click(assistant, "cmdDone"); // Cancel on the first step
            });
        });
        QVERIFY(opened);
        QVERIFY(w.prompter.shown().isEmpty());
        QCOMPARE(Global().AllPrograms().Count(), 1);
    }
};

QTEST_MAIN(TestAssistantEntries)
#include "tst_assistantentries.moc"
