/*
 * Runs the copy and print selection dialogs modally and checks what they leave in their public
 * fields after each way of closing. A test makes a dialog, hands showAndAct an action such as a
 * button press, Esc or the close box, and reads Cancel and the selection once exec has returned.
 * Most cases show the same dialog twice, because a cancelled showing must keep the earlier choice.
 */
#include "views/ui/frmCopySelection.h"
#include "views/ui/frmPrintSelection.h"

#include "support/DialogDriver.h"

#include <QCheckBox>
#include <QTest>

#include <functional>

namespace {

using Act = std::function<void(QDialog &)>;

// Shows the dialog modally, as its callers do, and acts on it once shown.
template <typename Dialog> void showAndAct(Dialog &dialog, const Act &act)
{
    // Registered before exec, which blocks until the dialog closes. The action therefore has to
    // close the dialog, or exec would not return.
    DialogDriver::whenShown<Dialog>([act](Dialog &shown) { act(shown); });
    dialog.exec();
    QVERIFY(dialog.isHidden());
}

// The lambda keeps the pointer, not a copy of the text, so pass a string literal or something else
// that outlives the action.
Act press(const char *button)
{
    return [button](QDialog &d) { DialogDriver::click(d, button); };
}

void pressEscape(QDialog &d)
{
    QTest::keyClick(&d, Qt::Key_Escape);
}

void closeBox(QDialog &d)
{
    d.close();
}

void check(QDialog &d)
{
    d.findChild<QCheckBox *>(QStringLiteral("chkNewPage"))->setChecked(true);
}

} // namespace

// The dialogs asking what to copy or print from a view with a grid and graphs.
class TestSelectionDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void copyChoices_data()
    {
        QTest::addColumn<Act>("act");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<int>("selection");
        // Every cancelling way keeps the choice of the showing before.
        QTest::newRow("data table") << press("cmdCopyData") << false << 1;
        QTest::newRow("graph shown") << press("cmdCopyGraphs") << false << 2;
        QTest::newRow("Cancel") << press("cmdCancel") << true << 2;
        // Wrapped in Act because the column's type must match exactly; a bare function pointer
        // would not.
        QTest::newRow("Esc") << Act(pressEscape) << true << 2;
        QTest::newRow("close box") << Act(closeBox) << true << 2;
    }

    void copyChoices()
    {
        QFETCH(Act, act);
        QFETCH(bool, cancel);
        QFETCH(int, selection);
        frmCopySelection dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Copy Selection"));
        // The first showing sets the selection to 2. A cancelling second showing must leave that
        // 2, while pressing cmdCopyData replaces it with 1.
        showAndAct(dialog, press("cmdCopyGraphs"));
        showAndAct(dialog, act);
        QCOMPARE(dialog.Cancel, cancel);
        QCOMPARE(int(dialog.CopySelection), selection);
    }

    void printChoices_data()
    {
        QTest::addColumn<Act>("act");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<int>("selection");
        QTest::addColumn<bool>("groupByAthlete");
        QTest::newRow("log table, box checked") << Act([](QDialog &d) {
            check(d);
            DialogDriver::click(d, "cmdPrintData");
        }) << false << 1 << true;
        QTest::newRow("graphs") << press("cmdPrintGraphs") << false << 2 << false;
        QTest::newRow("both") << press("cmdPrintBoth") << false << 3 << false;
        // The box is ticked, but Cancel must not carry the tick into GroupByAthlete, which stays
        // false from the first showing; the selection stays at 3, both.
        QTest::newRow("checked, then Cancel") << Act([](QDialog &d) {
            check(d);
            DialogDriver::click(d, "cmdCancel");
        }) << true << 3 << false;
        QTest::newRow("Esc") << Act(pressEscape) << true << 3 << false;
        QTest::newRow("close box") << Act(closeBox) << true << 3 << false;
    }

    void printChoices()
    {
        QFETCH(Act, act);
        QFETCH(bool, cancel);
        QFETCH(int, selection);
        QFETCH(bool, groupByAthlete);
        frmPrintSelection dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Print Selection"));
        showAndAct(dialog, press("cmdPrintBoth"));
        showAndAct(dialog, act);
        QCOMPARE(dialog.Cancel, cancel);
        QCOMPARE(int(dialog.PrintSelection), selection);
        QCOMPARE(dialog.GroupByAthlete, groupByAthlete);
    }

    // The box keeps its state while the dialog lives (after a cancel); a new
    // dialog, as after a completed print, starts with it clear.
    void newPageBoxKeptAfterCancelOnly()
    {
        {
            frmPrintSelection dialog;
            auto *box = dialog.findChild<QCheckBox *>(QStringLiteral("chkNewPage"));
            QVERIFY(!box->isChecked());
            showAndAct(dialog, [](QDialog &d) {
                check(d);
                DialogDriver::click(d, "cmdCancel");
            });
            // The box is not touched in this showing, so GroupByAthlete can only be true if the
            // tick outlived the cancel.
            showAndAct(dialog, press("cmdPrintGraphs"));
            QVERIFY(dialog.GroupByAthlete);
        }
        frmPrintSelection again;
        QVERIFY(!again.findChild<QCheckBox *>(QStringLiteral("chkNewPage"))->isChecked());
    }

    void grayBoxCountsAsUnchecked()
    {
        frmPrintSelection dialog;
        showAndAct(dialog, [](QDialog &d) {
            // Qt's isChecked() is also true for a partly checked box, so this case tells a test
            // for the full Checked state from a plain isChecked().
            d.findChild<QCheckBox *>(QStringLiteral("chkNewPage"))
                ->setCheckState(Qt::PartiallyChecked);
            DialogDriver::click(d, "cmdPrintData");
        });
        QVERIFY(!dialog.GroupByAthlete);
        QVERIFY(!dialog.Cancel);
    }
};

QTEST_MAIN(TestSelectionDialogs)
#include "tst_selectiondialogs.moc"
