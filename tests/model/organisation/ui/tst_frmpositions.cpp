/*
 * Runs the positions dialog through adding, renaming and deleting, and the group prompt through a
 * refused and an accepted name. The name prompt is modal, so its steps are set up before the click
 * that opens it. Results are compared in the list, in the sport's own collection and in the file,
 * because a change has to reach each of them.
 */
#include "model/logs/ui/DialogHelpers.h"
#include "model/organisation/OrganisationFile.h"

#include "model/organisation/ui/frmNewGroup.h"
#include "model/organisation/ui/frmNewPosition.h"
#include "model/organisation/ui/frmPositions.h"
#include "support/FakePrompter.h"
#include "support/WindowGrabs.h"

#include <QLineEdit>
#include <QListWidget>

using DialogHelpers::button;

// The positions dialog with its name prompt, and the position group prompt.
class TestFrmPositions : public QObject
{
    Q_OBJECT

private:
    // Reads the texts in list order, so a comparison also catches an entry in the wrong place.
    static QStringList entries(const frmPositions &dialog)
    {
        const auto *list = dialog.findChild<QListWidget *>("lstPositions");
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }

private Q_SLOTS:
    void positionsAreAddedRenamedAndDeleted()
    {
        OrganisationFixture f;
        f.addOrganisation();
        f.sport->Positions().Add(QStringLiteral("Kicker"), 0);
        Global().CurrentSport = f.sport;
        FakePrompter prompter;
        frmPositions dialog;
        dialog.show();
        QCOMPARE(entries(dialog), (QStringList{"Quarterback", "Receiver", "Kicker"}));

        DialogHelpers::whenModal<frmNewPosition>([](frmNewPosition &prompt) {
            prompt.findChild<QLineEdit *>("txtPositionName")->setText(QStringLiteral(" Punter "));
            button(prompt, "cmdOK")->click();
        });
        button(dialog, "cmdNew")->click();
        // The new position is the fourth, after Quarterback, Receiver and Kicker.
        QCOMPARE(f.sport->Positions().Item(4)->Description, QStringLiteral("Punter")); // trimmed

        auto *list = dialog.findChild<QListWidget *>("lstPositions");
        // Edit and Delete act on the current row, so it is set before each click. Row 2 is Kicker.
        list->setCurrentRow(2);
        DialogHelpers::whenModal<frmNewPosition>([](frmNewPosition &prompt) {
            auto *name = prompt.findChild<QLineEdit *>("txtPositionName");
            QCOMPARE(name->text(), QStringLiteral("Kicker"));
            name->setText(QStringLiteral("Place Kicker "));
            button(prompt, "cmdOK")->click();
        });
        button(dialog, "cmdEdit")->click();
        // Unlike a new name, a renamed one keeps its trailing space. Punter stays last, so the
        // list is not sorted by name.
        QCOMPARE(entries(dialog),
                 (QStringList{"Quarterback", "Receiver", "Place Kicker ", "Punter"}));
        WindowGrabs::save(dialog, QStringLiteral("frmPositions"));

        // Ann Lee holds the Quarterback position.
        list->setCurrentRow(0);
        button(dialog, "cmdDelete")->click();
        QCOMPARE(prompter.shown().size(), 1);
        QCOMPARE(prompter.shown().first().text,
                 QStringLiteral("Cannot delete position Quarterback.  There are athletes "
                                "assigned to this position."));
        // Still four: the refusal must leave the collection whole.
        QCOMPARE(f.sport->Positions().Count(), 4);

        // Row 3 is Punter, which no athlete holds, so this delete goes through.
        list->setCurrentRow(3);
        button(dialog, "cmdDelete")->click();
        QCOMPARE(f.sport->Positions().Count(), 3);
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Positions"),
                                        QStringLiteral("PositionDescription = 'Punter'")),
                 0);
        // The first row becomes current after a delete, so a further Delete would act on
        // Quarterback.
        QCOMPARE(list->currentRow(), 0);
    }

    void groupNamesInUseAreRefused()
    {
        OrganisationFixture f;
        f.addOrganisation();
        // The group is written straight to the file, so the prompt has to find it among the stored
        // positions.
        f.db.execute(QStringLiteral("UPDATE Positions SET PositionGroup = 'Backs'"));
        FakePrompter prompter;
        frmNewGroup prompt;
        prompt.show();
        auto *name = prompt.findChild<QLineEdit *>("txtGroupName");
        name->setText(QStringLiteral(" Backs "));
        button(prompt, "cmdOK")->click();
        QCOMPARE(prompter.shown().size(), 1);
        // The name is compared without its outer spaces but quoted as typed, which is why two
        // spaces stand on each side of it.
        QCOMPARE(prompter.shown().first().text, QStringLiteral("Group  Backs  already exists."));
        QVERIFY(prompt.isVisible());
        name->setText(QStringLiteral(" Linemen "));
        button(prompt, "cmdOK")->click();
        // The accepted name is handed back trimmed, and the prompt closes.
        QCOMPARE(prompt.GroupName(), QStringLiteral("Linemen"));
        QVERIFY(!prompt.isVisible());
    }
};

QTEST_MAIN(TestFrmPositions)
#include "tst_frmpositions.moc"
