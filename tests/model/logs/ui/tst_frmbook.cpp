/*
 * Drives the frmBook dialog through its real list and buttons. Each test gives the dialog a team,
 * shows it, clicks rows or buttons and then looks at CancelClicked() and at
 * Global().SelectedLogGroups, where OK leaves the chosen groups. That list is global and outlives
 * a dialog, so the later dialogs also show that OK replaces what an earlier choice left there.
 */
#include "model/logs/LogsFixture.h"
#include "model/logs/ui/DialogHelpers.h"

#include "model/logs/ui/frmBook.h"

#include <QListWidget>

using DialogHelpers::button;

namespace {

QListWidget *listOf(const frmBook &dialog)
{
    return dialog.findChild<QListWidget *>("lstLog");
}

QStringList rowTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

// A failing QVERIFY leaves just this helper: the test is marked as failed, but the calling
// function goes on.
void clickRow(frmBook &dialog, const QString &text)
{
    QListWidget *list = listOf(dialog);
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    DialogHelpers::clickRow(list, list->indexFromItem(found.first()));
}

} // namespace

// "Assign Log Group": the groups a team lacks, and the checked ones handed back
// in list order.
class tst_frmBook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsTheGroupsTheTeamLacksAndReturnsTheCheckedOnesInListOrder()
    {
        LogsFixture f; // Strength is assigned to Varsity
        // The references are compared by address at the end, so the sport must keep its groups in
        // place while more are added.
        LogClass &zone = f.sport->Logs().Add(QStringLiteral("Zone Drills"), 0);
        f.sport->Logs().Add(QStringLiteral("speed"), 0);
        LogClass &agility = f.sport->Logs().Add(QStringLiteral("Agility"), 0);
        frmBook dialog;
        dialog.setTeamPassed(f.varsity);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Assign Log Group"));
        // Sorted without regard to letter case: by character code "speed" would come after "Zone
        // Drills". Strength is missing because the team has it already.
        QCOMPARE(rowTexts(listOf(dialog)), QStringList({"Agility", "speed", "Zone Drills"}));
        QVERIFY(listOf(dialog)->selectedItems().isEmpty());
        // Clicked in the opposite of list order, so the result below shows that the order of
        // clicks does not count.
        clickRow(dialog, "Zone Drills");
        clickRow(dialog, "Agility");
        button(dialog, "cmdOK")->click();
        QVERIFY(!dialog.CancelClicked());
        QCOMPARE(Global().SelectedLogGroups, QList<LogClass *>({&agility, &zone}));
    }

    void selectAllNoneAndCancel()
    {
        LogsFixture f;
        f.sport->Logs().Add(QStringLiteral("Speed"), 0);
        frmBook dialog;
        dialog.setTeamPassed(f.jv); // JV holds nothing yet
        dialog.show();
        QCOMPARE(rowTexts(listOf(dialog)), QStringList({"Speed", "Strength"}));
        button(dialog, "cmdSelectAll")->click();
        button(dialog, "cmdOK")->click();
        QCOMPARE(Global().SelectedLogGroups.size(), 2);

        // The first dialog left two groups in the global list, so the empty result below means
        // that OK with nothing checked clears it.
        frmBook again;
        again.setTeamPassed(f.jv);
        again.show();
        button(again, "cmdSelectAll")->click();
        button(again, "cmdSelectNone")->click();
        button(again, "cmdOK")->click();
        QVERIFY(!again.CancelClicked());
        QVERIFY(Global().SelectedLogGroups.isEmpty());

        frmBook cancelled;
        cancelled.setTeamPassed(f.jv);
        cancelled.show();
        QTest::keyClick(&cancelled, Qt::Key_Escape); // Escape is not Cancel here
        QVERIFY(cancelled.isVisible());
        button(cancelled, "cmdCancel")->click();
        QVERIFY(!cancelled.isVisible());
        QVERIFY(cancelled.CancelClicked());
    }

    void aSportWithoutGroupsGivesAnEmptyChoice()
    {
        OrganisationFixture f;
        f.addOrganisation();
        // A leftover entry, so that an empty list after OK can come only from the dialog.
        Global().SelectedLogGroups = {nullptr};
        frmBook dialog;
        dialog.setTeamPassed(f.varsity);
        dialog.show();
        QCOMPARE(listOf(dialog)->count(), 0);
        button(dialog, "cmdOK")->click();
        QVERIFY(!dialog.CancelClicked());
        QVERIFY(Global().SelectedLogGroups.isEmpty());
    }
};

QTEST_MAIN(tst_frmBook)
#include "tst_frmbook.moc"
