/*
 * Drives the log and ranking template pickers as a user would, clicking rows and buttons or
 * pressing Return, then reads back whether the dialog counts as cancelled and which ID it hands
 * over. Each test works on a new database in its own TestHome, which init opens as the current one
 * before a dialog is built. The helpers find a dialog's list by object name and tell a heading
 * from a sample by the Qt::UserRole data in column 0, which only samples carry.
 */
#include "model/logs/ui/DialogHelpers.h"

#include "common/GlobalState.h"
#include "model/logs/ui/frmPreconfiguredLogs.h"
#include "model/logs/ui/frmPreconfiguredRankings.h"
#include "support/TestDatabase.h"
#include "support/TestHome.h"

#include <QLabel>
#include <QTreeWidget>

using DialogHelpers::button;

namespace {

// findChild gives null when no tree widget has that object name, so the names passed in must match
// those the dialogs set.
QTreeWidget *listOf(const QDialog &picker, const char *name)
{
    return picker.findChild<QTreeWidget *>(QLatin1String(name));
}

QStringList headingTexts(const QTreeWidget *list)
{
    QStringList texts;
    // Only top-level rows are visited, so a sample that ended up outside its group is left out
    // here because it has an ID.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (!list->topLevelItem(i)->data(0, Qt::UserRole).isValid())
            texts.append(list->topLevelItem(i)->text(0));
    return texts;
}

QTreeWidgetItem *rowNamed(const QTreeWidget *list, const QString &text)
{
    // Samples are children of the headings, and findItems looks at top-level rows alone unless
    // MatchRecursive is set. It compares column 0, and of several equal texts the first is taken.
    const QList<QTreeWidgetItem *> found =
        list->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

// The preconfigured template pickers: sample rows under group headings, a
// heading never chosen, and what OK and Cancel hand back.
class tst_PreconfiguredPickers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before each test function, and before each data row of a data-driven one.
    void init()
    {
        m_home = std::make_unique<TestHome>();
        const QString path = m_home->file(QStringLiteral("current.mdb"));
        TestDatabase::createCurrent(path).close();
        Global().CurrentDatabase = Database::open(path);
    }
    void cleanup() { m_home.reset(); }

    void logSamplesStandUnderTheirGroupHeadings()
    {
        frmPreconfiguredLogs picker;
        picker.show();
        QCOMPARE(picker.windowTitle(), QStringLiteral("Preconfigured Logs"));
        QVERIFY(picker.findChild<QLabel *>()->text() ==
                QStringLiteral("Select a log from the list"));
        QTreeWidget *list = listOf(picker, "lstLogs");
        QCOMPARE(headingTexts(list),
                 QStringList({"Weights:", "Speed/Agility:", "Conditioning:", "Physical:"}));
        QTreeWidgetItem *weights = list->topLevelItem(0);
        QCOMPARE(weights->child(0)->text(0), QStringLiteral("Bench"));
        QCOMPARE(weights->child(1)->text(0), QStringLiteral("Curls"));
        QTreeWidgetItem *vertical = rowNamed(list, "Vertical");
        QCOMPARE(vertical->text(1), QStringLiteral("Vertical Jump"));
        QVERIFY(list->selectedItems().isEmpty());
        // With nothing selected OK still counts as accepted, and an ID of 0 stands for no choice.
        button(picker, "cmdOK")->click();
        QVERIFY(!picker.Cancelled());
        QCOMPARE(picker.LogSelected(), 0);
    }

    void okHandsBackTheChosenSampleButNeverAHeading()
    {
        frmPreconfiguredLogs picker;
        picker.show();
        QTreeWidget *list = listOf(picker, "lstLogs");
        QTreeWidgetItem *squat = rowNamed(list, "Squat");
        DialogHelpers::clickRow(list, list->indexFromItem(squat));
        QCOMPARE(list->selectedItems(), QList<QTreeWidgetItem *>({squat}));
        const int squatID = squat->data(0, Qt::UserRole).toInt();
        QVERIFY(squatID > 0);

        // Row 1 at the top level is the heading "Speed/Agility:". Clicking it must also drop the
        // earlier choice of Squat, or OK would hand back squatID.
        DialogHelpers::clickRow(list, list->indexFromItem(list->topLevelItem(1)));
        QVERIFY(list->selectedItems().isEmpty()); // a heading does not stay chosen
        button(picker, "cmdOK")->click();
        QVERIFY(!picker.Cancelled());
        QCOMPARE(picker.LogSelected(), 0);

        frmPreconfiguredLogs again;
        again.show();
        QTreeWidget *againList = listOf(again, "lstLogs");
        DialogHelpers::clickRow(againList, againList->indexFromItem(rowNamed(againList, "Squat")));
        // The key goes to the list, not to the button, so this also shows that the list lets
        // Return through to the dialog.
        QTest::keyClick(againList, Qt::Key_Return); // OK is the default button
        QVERIFY(!again.isVisible());
        QCOMPARE(again.LogSelected(), squatID);
    }

    void cancelHandsBackNothing_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Cancel") << false;
        QTest::newRow("close box") << true;
    }
    void cancelHandsBackNothing()
    {
        QFETCH(bool, closeBox);
        frmPreconfiguredRankings picker;
        picker.show();
        QCOMPARE(picker.windowTitle(), QStringLiteral("Preconfigured Rankings"));
        QTreeWidget *list = listOf(picker, "lstRankings");
        QVERIFY(!headingTexts(list).isEmpty());
        // A sample is chosen first, since a result of 0 would prove nothing about cancelling if no
        // row had been selected.
        QTreeWidgetItem *first = list->topLevelItem(0)->child(0);
        DialogHelpers::clickRow(list, list->indexFromItem(first));
        QCOMPARE(list->selectedItems().size(), 1);
        if (closeBox)
            picker.close();
        else
            button(picker, "cmdCancel")->click();
        QVERIFY(picker.Cancelled());
        QCOMPARE(picker.RankingSelected(), 0);
    }

private:
    std::unique_ptr<TestHome> m_home;
};

// The dialogs are widgets, so the test needs the QApplication that this macro creates.
QTEST_MAIN(tst_PreconfiguredPickers)
#include "tst_preconfiguredpickers.moc"
