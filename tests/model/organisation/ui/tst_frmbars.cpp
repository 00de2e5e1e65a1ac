/*
 * Drives the bar list and its editor through their widgets and compares the grid, the prompts and
 * the stored rows. The editor opens modally from the list, so the steps to carry out inside it are
 * handed to whenModal before the button that opens it is clicked. Answers to questions are
 * likewise scripted in the prompter before the click that asks. A second connection to the same
 * file plays another program, to test refused writes and edits that overlap.
 */
#include "model/logs/ui/DialogHelpers.h"
#include "model/organisation/OrganisationFile.h"

#include "engine/FileInUseText.h"
#include "model/organisation/BarConfiguration.h"
#include "model/organisation/ui/frmBars.h"
#include "model/organisation/ui/frmEditBar.h"
#include "support/FakePrompter.h"
#include "support/OtherProgram.h"
#include "support/WindowGrabs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>

using DialogHelpers::button;

// The bar configuration list and its editor.
class TestFrmBars : public QObject
{
    Q_OBJECT

private:
    // Reads the description, the bar weight and the ten plate columns. Every cell needs an item,
    // even a blank one, because item() gives null for a cell without one.
    static QStringList barRow(const QTableWidget &grid, int row)
    {
        QStringList cells;
        for (int column = 0; column < 12; ++column)
            cells << grid.item(row, column)->text();
        return cells;
    }

private Q_SLOTS:
    void barsAreListedAddedEditedAndDeleted()
    {
        OrganisationFixture f;
        f.addOrganisation();
        Global().CurrentProgram = f.program;
        FakePrompter prompter;
        frmBars list;
        // The message comes while the list is being constructed, before show().
        QCOMPARE(prompter.shown().size(), 1); // no bars yet
        QCOMPARE(prompter.shown().first().text,
                 QStringLiteral("No bars have been configured for this training program."));
        list.show();
        auto *grid = list.findChild<QTableWidget *>("flxBars");
        // With no bars the grid holds its headings alone. The row number 2 used below is the first
        // bar row, which holds only while HeadingRows is 2.
        QCOMPARE(grid->rowCount(), frmBars::HeadingRows);

        DialogHelpers::whenModal<frmEditBar>([](frmEditBar &editor) {
            editor.findChild<QLineEdit *>("txtBarDescription")
                ->setText(QStringLiteral("Bench Bar"));
            editor.findChild<QLineEdit *>("txtBarWeight")->setText(QStringLiteral("45"));
            const char *weights[] = {"45", "25", "2.5"};
            for (int slot = 0; slot < 3; ++slot) {
                editor.findChild<QCheckBox *>(QStringLiteral("chkInUse%1").arg(slot))
                    ->setChecked(true);
                editor.findChild<QLineEdit *>(QStringLiteral("txtPlateWeight%1").arg(slot))
                    ->setText(QLatin1StringView(weights[slot]));
            }
            // Slot 5 gets a weight but its box is left unticked, to see what becomes of a plate
            // that is not in use.
            editor.findChild<QLineEdit *>("txtPlateWeight5")->setText(QStringLiteral("100"));
            WindowGrabs::save(editor, QStringLiteral("frmEditBar"));
            button(editor, "cmdOK")->click();
        });
        button(list, "cmdNew")->click();
        QCOMPARE(grid->rowCount(), frmBars::HeadingRows + 1);
        // Slots 0 to 2 fill columns 2 to 4. The 100 of slot 5 would stand in column 7, which stays
        // blank because the plate is not in use.
        QCOMPARE(barRow(*grid, 2),
                 (QStringList{"Bench Bar", "45", "45", "25", "2.5", "", "", "", "", "", "", ""}));
        QCOMPARE(grid->currentRow(), 2); // the new bar is current
        WindowGrabs::save(list, QStringLiteral("frmBars"));

        DialogHelpers::whenModal<frmEditBar>([](frmEditBar &editor) {
            auto *weight = editor.findChild<QLineEdit *>("txtPlateWeight5");
            // The weight of the unused plate was stored all the same: the reopened editor shows
            // 100, in a box that cannot be edited until the plate is in use.
            QVERIFY(!weight->isEnabled());
            QCOMPARE(weight->text(), QStringLiteral("100"));
            editor.findChild<QLineEdit *>("txtBarDescription")->setText(QStringLiteral("Bench"));
            button(editor, "cmdOK")->click();
        });
        button(list, "cmdEdit")->click();
        QCOMPARE(grid->item(2, 0)->text(), QStringLiteral("Bench"));

        prompter.clear();
        prompter.scriptAnswer(Prompter::Yes);
        grid->selectRow(2);
        button(list, "cmdDelete")->click();
        // The question carries the new name, so the list has taken up the edit made just before.
        QCOMPARE(prompter.shown().first().text, QStringLiteral("Delete bar configuration Bench?"));
        // The file and the grid are checked separately, since either could be updated without the
        // other.
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Bars")), 0);
        QCOMPARE(grid->rowCount(), frmBars::HeadingRows);
    }

    // Another program on the same file: a delete it holds off is refused in
    // the program's words and goes through once the file is free; an edit
    // writes only what was changed in the editor, keeping what the other
    // stored meanwhile.
    void barsBesideAnotherProgram()
    {
        OrganisationFixture f;
        f.addOrganisation();
        Global().CurrentProgram = f.program;
        BarConfiguration bench;
        bench.Description = QStringLiteral("Bench");
        bench.BarWeight = QStringLiteral("45");
        bench.Plates[0] = {true, QStringLiteral("45")};
        // The bar is stored before the list is constructed, so the list has it from the start.
        const int id = bench.Insert(f.program->ID);
        FakePrompter prompter;
        frmBars list;
        list.show();
        auto *grid = list.findChild<QTableWidget *>("flxBars");
        grid->selectRow(frmBars::HeadingRows);

        DialogHelpers::whenModal<frmEditBar>([&f, &prompter, id](frmEditBar &editor) {
            OtherProgram other(f.db.path());
            // Changed while the editor is open and still shows the old values. The bar weight goes
            // from 45 to 50 and the second plate gets 10, neither of which the editor's user
            // touches.
            other.execute(QStringLiteral("UPDATE Bars SET BarBarWeight = 50, BarPlateWeight2 = 10 "
                                         "WHERE BarID = ?"),
                          {id});
            editor.findChild<QLineEdit *>("txtBarDescription")
                ->setText(QStringLiteral("Bench Bar"));
            other.hold(OtherProgram::Hold::Write);
            button(editor, "cmdOK")->click();
            // The refused save leaves the editor open with its text, so once the file is released
            // the same button can be pressed again.
            QCOMPARE(prompter.shown().last().text, DbErrors::fileInUseText());
            QVERIFY(editor.isVisible());
            other.release();
            button(editor, "cmdOK")->click();
        });
        button(list, "cmdEdit")->click();
        const std::optional<BarConfiguration> stored = BarConfiguration::Load(id);
        // Only the description was changed in the editor. Had it written every field, the weight
        // would be back at 45 and the second plate empty.
        QCOMPARE(stored->Description, QStringLiteral("Bench Bar"));
        QCOMPARE(stored->BarWeight, QStringLiteral("50"));
        // The column names count plates from 1 and the array from 0, so BarPlateWeight2 is
        // Plates[1].
        QCOMPARE(stored->Plates[1].Weight, QStringLiteral("10"));

        OtherProgram other(f.db.path());
        other.hold(OtherProgram::Hold::Write);
        prompter.scriptAnswer(Prompter::Yes);
        grid->selectRow(frmBars::HeadingRows);
        button(list, "cmdDelete")->click();
        // The scripted Yes answers the question first, so the refusal is the last box shown. The
        // bar has to remain in both the file and the grid.
        QCOMPARE(prompter.shown().last().text, DbErrors::fileInUseText());
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Bars")), 1);
        QCOMPARE(grid->rowCount(), frmBars::HeadingRows + 1);

        other.release();
        prompter.clear();
        // The first Yes was spent on the refused delete, so another is needed. The row is not
        // selected again: it has to stay current through the refusal.
        prompter.scriptAnswer(Prompter::Yes);
        button(list, "cmdDelete")->click();
        // The delete question itself is still shown, so the test looks for boxes of the error kind
        // and not for an empty list.
        for (const FakePrompter::Shown &shown : prompter.shown())
            QVERIFY(shown.kind != QLatin1String("error"));
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Bars")), 0);
    }

    void platesOutOfOrderAreSortedOnRequest()
    {
        OrganisationFixture f;
        f.addOrganisation();
        Global().CurrentProgram = f.program;
        FakePrompter prompter;
        // Agrees to the sorting that the first OK will offer.
        prompter.scriptAnswer(Prompter::Yes);
        frmEditBar editor;
        editor.show();
        editor.findChild<QLineEdit *>("txtBarDescription")->setText(QStringLiteral("B"));
        editor.findChild<QLineEdit *>("txtBarWeight")->setText(QStringLiteral("45"));
        auto check = [&editor](int slot) {
            return editor.findChild<QCheckBox *>(QStringLiteral("chkInUse%1").arg(slot));
        };
        auto weight = [&editor](int slot) {
            return editor.findChild<QLineEdit *>(QStringLiteral("txtPlateWeight%1").arg(slot));
        };
        // 25 before 45 is out of order, as plates are expected from heavy to light.
        check(0)->setChecked(true);
        weight(0)->setText(QStringLiteral("25"));
        check(1)->setChecked(true);
        weight(1)->setText(QStringLiteral("45"));
        button(editor, "cmdOK")->click();
        QVERIFY(editor.isVisible()); // nothing saved; the user looks again
        QCOMPARE(weight(0)->text(), QStringLiteral("45"));
        QCOMPARE(weight(1)->text(), QStringLiteral("25"));
        // Both ticks are checked as well, since sorting must not leave a plate out of use.
        QVERIFY(check(0)->isChecked() && check(1)->isChecked());
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Bars")), 0);
        // The plates now run 45, 25, so this second OK saves the bar.
        button(editor, "cmdOK")->click();
        QVERIFY(!editor.Cancelled());
        // The key is read after the save and used to load the bar from the file, which shows that
        // the sorted order was stored.
        QCOMPARE(BarConfiguration::Load(editor.KeyID())->Plates[0].Weight, QStringLiteral("45"));
    }
};

QTEST_MAIN(TestFrmBars)
#include "tst_frmbars.moc"
