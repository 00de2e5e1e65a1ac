/*
 * Drives the ranking template dialog through its widgets, looked up by object name, and reads the
 * outcome from Definition() and CancelClicked(), from the component objects or from the database.
 * Each test first builds its own RankingsFixture, whose ranking, logs and templates the dialog
 * works on. Messages land in a FakePrompter whose shown() list grows through a test, so the
 * expected sizes are running totals. Where a click or a command opens another dialog, a whenShown
 * handler is set up beforehand, because the checks straight after that call expect the nested
 * dialog to be finished.
 */
#include "model/logs/ui/frmPreconfiguredRankings.h"
#include "model/rankings/RankingsFixture.h"
#include "rankingeditor/RankingTemplateCommands.h"
#include "rankingeditor/frmComponent.h"
#include "rankingeditor/frmFormulaEditor.h"
#include "support/DialogDriver.h"
#include "support/FakePrompter.h"
#include "support/FileBytes.h"
#include "support/ReturnKeyPresses.h"
#include "support/WindowGrabs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

// The ranking template dialog on the real window: loading a new and an
// existing template, the rows and the positions list, OK's checks and Cancel's
// question, the formula editor, and the commands that store the result.
class TestFrmComponent : public QObject
{
    Q_OBJECT

private:
    // The lookup goes by object name and type, through all nested widgets. A missing control ends
    // the whole test program through qFatal, so callers use the pointer without a null check. The
    // result is not const even for a const dialog, which lets helpers that take a const reference
    // change the controls.
    template <typename W> static W *child(const QWidget &dialog, const QString &name)
    {
        auto *found = dialog.findChild<W *>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    // Row controls carry a zero-based suffix: row 3 of "cboComponentSources" is
    // "cboComponentSources3". Formulas and ComponentClass::Row() count from one, so row 0 here is
    // Row1 in a formula and Row(1) on a stored template.
    static QComboBox *list(const QWidget &d, const char *name, int row)
    {
        return child<QComboBox>(d, QLatin1String(name) + QString::number(row));
    }
    // Picks a source as a user would, so that the dialog's reaction to the changed index runs too.
    // The text must match exactly, in the form "log - log template". When it is not in the list,
    // QVERIFY records the failure but returns from this helper only, and the calling test goes on.
    static void chooseSource(const frmComponent &d, int row, const QString &text)
    {
        QComboBox *box = list(d, "cboComponentSources", row);
        const int index = box->findText(text);
        QVERIFY(index >= 0);
        box->setCurrentIndex(index);
    }
    // Texts come back in list order, so a comparison with the result checks the sorting of the
    // positions as well as which ones are there.
    static QStringList items(const QListWidget *positions, bool checkedOnly)
    {
        QStringList texts;
        for (int i = 0; i < positions->count(); ++i)
            if (!checkedOnly || positions->item(i)->checkState() == Qt::Checked)
                texts.append(positions->item(i)->text());
        return texts;
    }
    static QListWidget *positions(const frmComponent &d)
    {
        return child<QListWidget>(d, QStringLiteral("lstPositions"));
    }

private Q_SLOTS:
    void aNewTemplateOpensEmpty()
    {
        RankingsFixture f;
        frmComponent d(*f.combine, 0, ComponentDefinition());
        // Qt reports a child as visible only while its window is shown, so without this call the
        // visibility checks below would hold whatever the dialog did.
        d.show();
        WindowGrabs::save(d, QStringLiteral("new"));
        QCOMPARE(d.windowTitle(), QStringLiteral("New Ranking Template"));
        QVERIFY(child<QPushButton>(d, QStringLiteral("cmdPreconfigured"))->isEnabled());
        for (int row = 0; row < 10; ++row) {
            QVERIFY(!child<QCheckBox>(d, QStringLiteral("chkRowActive%1").arg(row))->isChecked());
            // Index -1 means that nothing is chosen. The two entries are the fixture's log
            // templates, 40-Yard Dash and Bench Press, which are on offer before any row is in
            // use.
            QCOMPARE(list(d, "cboComponentSources", row)->currentIndex(), -1);
            QCOMPARE(list(d, "cboComponentSources", row)->count(), 2);
            QCOMPARE(list(d, "cboPreviousTypes", row)->currentText(), QStringLiteral("Months"));
            QVERIFY(!list(d, "cboPreviousTypes", row)->isVisible());
        }
        QVERIFY(child<QRadioButton>(d, QStringLiteral("optCalculateSum"))->isChecked());
        QVERIFY(!child<QPlainTextEdit>(d, QStringLiteral("txtComponentFormula"))->isEnabled());
        QVERIFY(child<QRadioButton>(d, QStringLiteral("optBump"))->isChecked());
        QCOMPARE(child<QComboBox>(d, QStringLiteral("cboRoundingMultiple"))->currentText(),
                 QStringLiteral("1"));
        QCOMPARE(child<QLineEdit>(d, QStringLiteral("txtDecimalPlaces"))->text(),
                 QStringLiteral("0"));
        QCOMPARE(items(positions(d), false), QStringList{"All Positions"});
        QCOMPARE(items(positions(d), true), QStringList{"All Positions"});
    }

    void choosingLogTemplatesKeepsPositionChecks()
    {
        RankingsFixture f;
        // The positions must be set before the dialog is built. Bench Press then brings QB and
        // Receiver, while 40-Yard Dash brings only Receiver, so the two sources can be told apart
        // in the positions list.
        f.bench->Edit({.PositionList = QStringLiteral("QB,Receiver")});
        frmComponent d(*f.combine, 0, ComponentDefinition());
        d.show();
        chooseSource(d, 0, QStringLiteral("Strength - 40-Yard Dash"));
        // Choosing a source also ticks the row as active and fills in its type and time frame; the
        // test touches neither of those.
        QVERIFY(child<QCheckBox>(d, QStringLiteral("chkRowActive0"))->isChecked());
        QCOMPARE(list(d, "cboComponentTypes", 0)->currentText(), QStringLiteral("Most Recent"));
        QCOMPARE(list(d, "cboComponentTimeFrames", 0)->currentText(), QStringLiteral("All Dates"));
        QCOMPARE(items(positions(d), false), (QStringList{"All Positions", "Receiver"}));
        // Checking a position unchecks "All Positions"; a rebuild keeps the check.
        positions(d)->item(1)->setCheckState(Qt::Checked);
        QCOMPARE(items(positions(d), true), QStringList{"Receiver"});
        // The second source adds QB, and Receiver, which both sources have, is still listed once.
        // QB sorts in ahead of it and moves Receiver from index 1 to index 2, so the check has to
        // follow the position's text and not its place in the list.
        chooseSource(d, 3, QStringLiteral("Strength - Bench Press"));
        QCOMPARE(items(positions(d), false), (QStringList{"All Positions", "QB", "Receiver"}));
        QCOMPARE(items(positions(d), true), QStringList{"Receiver"});
        // The rule works in both directions: checking "All Positions" takes the check off the
        // single positions.
        positions(d)->item(0)->setCheckState(Qt::Checked);
        QCOMPARE(items(positions(d), true), QStringList{"All Positions"});

        // "Previous" shows its count and unit; Clear Row refuses an active row.
        list(d, "cboComponentTimeFrames", 0)->setCurrentIndex(4);
        QVERIFY(child<QLineEdit>(d, QStringLiteral("txtPreviousValues0"))->isVisible());
        QVERIFY(list(d, "cboPreviousTypes", 0)->isVisible());
        FakePrompter prompter;
        DialogDriver::click(d, "cmdClearRow0");
        QCOMPARE(prompter.shown().size(), 1);
        QCOMPARE(prompter.shown().first().text,
                 QStringLiteral("Can't clear this row because it is active."));
        // Clearing works once the row is inactive. It empties the source and hides the "Previous"
        // fields again, which shows that the time frame was reset too.
        child<QCheckBox>(d, QStringLiteral("chkRowActive0"))->setChecked(false);
        DialogDriver::click(d, "cmdClearRow0");
        QCOMPARE(list(d, "cboComponentSources", 0)->currentIndex(), -1);
        QVERIFY(!child<QLineEdit>(d, QStringLiteral("txtPreviousValues0"))->isVisible());
        // Row 0 no longer adds anything, yet both positions stay because Bench Press in row 3
        // still supplies them.
        QCOMPARE(items(positions(d), false), (QStringList{"All Positions", "QB", "Receiver"}));
        WindowGrabs::save(d, QStringLiteral("rows"));
    }

    void okChecksTheEntriesAndHandsThemBack()
    {
        RankingsFixture f;
        FakePrompter prompter;
        frmComponent d(*f.combine, 0, ComponentDefinition());
        d.show();
        // This name already belongs to a template in the fixture, and the formula set below is
        // wrong as well. The first OK reports just the formula, so the formula is checked before
        // the name.
        DialogDriver::type(d, "txtComponentName", QStringLiteral("Power Index"));
        chooseSource(d, 1, QStringLiteral("Strength - Bench Press"));
        child<QRadioButton>(d, QStringLiteral("optCalculateFormula"))->setChecked(true);
        child<QPlainTextEdit>(d, QStringLiteral("txtComponentFormula"))
            ->setPlainText(QStringLiteral("Row2 * Strength"));
        DialogDriver::click(d, "cmdOK");
        QVERIFY(d.isVisible());
        QCOMPARE(prompter.shown().size(), 1);
        // Positions in the message count from one: in "Row2 * Strength" the name takes characters
        // 1 to 4, the star is character 6 and "Strength" starts at 8. A log's name is not a valid
        // name in a formula; rows are addressed as Row1, Row2 and so on.
        QVERIFY(prompter.shown().first().text.contains(
            QStringLiteral("Unknown name \"Strength\" at position 8")));

        // With a valid formula the next OK gets as far as the name check, which adds the second
        // message.
        child<QPlainTextEdit>(d, QStringLiteral("txtComponentFormula"))
            ->setPlainText(QStringLiteral("Row2 * 2"));
        DialogDriver::click(d, "cmdOK");
        QCOMPARE(prompter.shown().size(), 2);
        QCOMPARE(prompter.shown().last().text,
                 QStringLiteral("This ranking template name is already in use.  Please use "
                                "another name."));

        DialogDriver::type(d, "txtComponentName", QStringLiteral("Bench Twice"));
        // Decimal places are a whole number in the definition. The entry "2.5" is accepted without
        // a message and comes back as 2.
        child<QLineEdit>(d, QStringLiteral("txtDecimalPlaces"))->setText(QStringLiteral("2.5"));
        DialogDriver::click(d, "cmdOK");
        QCOMPARE(prompter.shown().size(), 2);
        QVERIFY(!d.isVisible());
        QVERIFY(!d.CancelClicked());
        const ComponentDefinition &out = d.Definition();
        QCOMPARE(out.Description, QStringLiteral("Bench Twice"));
        // Mode and calculation type are separate: a new template is in rows mode even when its
        // result comes from a formula.
        QCOMPARE(out.Mode, ComponentClass::RowsMode);
        QCOMPARE(out.CalculationType, qint16(ComponentClass::FormulaCalculation));
        QCOMPARE(out.ResultDecimalPlaces, qint16(2));
        // The chosen text "Strength - Bench Press" comes back as two ids, the log template as the
        // child and the log it belongs to as the parent.
        QCOMPARE(out.Rows[1].SourceChildID, f.bench->ID);
        QCOMPARE(out.Rows[1].SourceParentID, f.strength->ID);
        QVERIFY(out.Rows[1].RowActive && !out.Rows[0].RowActive);
        // A row that was never touched still gets the log template source; it is RowActive that
        // tells used rows from unused ones.
        QCOMPARE(out.Rows[0].Source, ComponentClass::LogTemplateSource);
        QCOMPARE(out.PositionActive, QString());
    }

    void editingLoadsTheTemplateAndCancelAsksOnlyAfterChanges()
    {
        RankingsFixture f;
        // Single source mode differs from the rows mode a new template gets, so the check at the
        // end can show that editing keeps the mode the template came with.
        f.power->Edit({.Mode = ComponentClass::SingleSourceMode,
                       .CalculationType = ComponentClass::FormulaCalculation,
                       .Formula = QStringLiteral("Row1 - Row2"),
                       .PositionActive = QStringLiteral("Receiver")});
        // Declared outside the inner block so that it serves both dialogs: the first Cancel must
        // leave it empty, and the second must bring the count to one.
        FakePrompter prompter;
        {
            frmComponent d(*f.combine, f.power->ID, ComponentDefinition::of(*f.power));
            d.show();
            WindowGrabs::save(d, QStringLiteral("edit"));
            QCOMPARE(d.windowTitle(), QStringLiteral("Edit Ranking Template"));
            QVERIFY(!child<QPushButton>(d, QStringLiteral("cmdPreconfigured"))->isEnabled());
            QCOMPARE(list(d, "cboComponentSources", 1)->currentText(),
                     QStringLiteral("Strength - 40-Yard Dash"));
            QVERIFY(child<QPlainTextEdit>(d, QStringLiteral("txtComponentFormula"))->isEnabled());
            QCOMPARE(items(positions(d), true), QStringList{"Receiver"});
            // Nothing was changed, so Cancel closes without a question. The dialog counts as
            // cancelled and its definition stays unfilled, even though the controls showed a
            // loaded template.
            DialogDriver::click(d, "cmdCancel");
            QVERIFY(prompter.shown().isEmpty());
            QVERIFY(d.CancelClicked());
            QCOMPARE(d.Definition().Description, QString());
        }
        frmComponent d(*f.combine, f.power->ID, ComponentDefinition::of(*f.power));
        d.show();
        // The formula editor's text replaces the formula.
        DialogDriver::whenShown<frmFormulaEditor>([](frmFormulaEditor &editor) {
            // The editor has to open with the dialog's current formula. Its OK hands the new text
            // back to the dialog's formula box, where it counts as a change for the Cancel below.
            auto *box = editor.findChild<QPlainTextEdit *>(QStringLiteral("txtFormula"));
            QCOMPARE(box->toPlainText(), QStringLiteral("Row1 - Row2"));
            box->setPlainText(QStringLiteral("Row1 * 2"));
            DialogDriver::click(editor, "cmdOK");
        });
        DialogDriver::click(d, "cmdFormulaEditor");
        QCOMPARE(child<QPlainTextEdit>(d, QStringLiteral("txtComponentFormula"))->toPlainText(),
                 QStringLiteral("Row1 * 2"));
        // The answer must be in place before the click, because the question comes up during it.
        // Yes makes Cancel act like OK: CancelClicked() is false and the definition holds the
        // edited formula.
        prompter.scriptAnswer(Prompter::Yes);
        DialogDriver::click(d, "cmdCancel");
        QCOMPARE(prompter.shown().size(), 1);
        QVERIFY(!d.CancelClicked());
        QCOMPARE(d.Definition().Formula, QStringLiteral("Row1 * 2"));
        QCOMPARE(d.Definition().Mode, ComponentClass::SingleSourceMode);
        // Rows without dates keep none; the pickers only showed today.
        QVERIFY(d.Definition().Rows[0].TheDate.isNull());
        QVERIFY(d.Definition().Rows[9].EndDate.isNull());
    }

    // OK is the editor's default button: Return in the name box accepts the
    // entries, and Return in any box or list presses OK or nothing, never
    // another button. The editor stores nothing itself.
    void returnPressesOnlyOK()
    {
        RankingsFixture f;
        FakePrompter prompter;
        const QString file = Global().CurrentDatabase->path();
        // Taken before the dialog is built, so a write by its constructor would show up in the
        // final comparison as well as one caused by a key press.
        const QByteArray stored = FileBytes::digest(file);
        frmComponent d(*f.combine, f.power->ID, ComponentDefinition::of(*f.power));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // The name box is tested by itself because Return there must close the dialog with its
        // entries accepted. The sweep over the inputs below does not check closed, since some
        // controls keep Return for themselves, as a plain text box does for a new line.
        const ReturnKeyPresses::Press name =
            ReturnKeyPresses::pressIn(d, *child<QLineEdit>(d, QStringLiteral("txtComponentName")));
        QVERIFY(name.closed && name.opened.isEmpty());
        QCOMPARE(name.result, int(QDialog::Accepted));
        QVERIFY(!d.CancelClicked());
        QCOMPARE(d.Definition().Description, f.power->Description);

        const QList<ReturnKeyPresses::Press> presses = ReturnKeyPresses::pressInEveryInput(d);
        for (const ReturnKeyPresses::Press &press : presses)
            QVERIFY2(press.opened.isEmpty() && press.result == QDialog::Accepted,
                     qPrintable(ReturnKeyPresses::describe({press})));
        QCOMPARE(FileBytes::digest(file), stored);
    }

    void aPreconfiguredTemplateFillsTheDialogAndMakesMissingLogs()
    {
        RankingsFixture f;
        f.bench->Edit({.PositionList = QStringLiteral("QB,1B")});
        Database &db = *Global().CurrentDatabase;
        // The sample log template names its log by the text 'Power', which the dialog reports as
        // missing. That leads to the "Missing Logs" question further down.
        db.execute(QStringLiteral(
            "INSERT INTO Skills (SkillDescription, SkillLogID, SkillGroupName, "
            "SkillImprovementDirection, SkillPositionList) VALUES ('Vertical Jump', 0, 'Power', "
            "1, 'QB')"));
        // The sample template names its sources by text, not by id, so the dialog has to find or
        // make the log templates. The stored codes reappear as texts below: calculation type 3
        // selects the formula option, sort 2 is low to high, source type 5 is "Best" and time
        // frame 5 is "Previous". Columns ending in 1 fill row 0 of the dialog, those ending in 2
        // fill row 1.
        db.execute(QStringLiteral(
            "INSERT INTO Components (ComponentDescription, ComponentRankingID, "
            "ComponentGroupNumber, ComponentCalculationType, ComponentFormula, "
            "ComponentResultSort, ComponentResultTie, ComponentResultDecimalPlaces, "
            "ComponentResultRoundingType, ComponentResultRoundingMultiple, "
            "ComponentPositionActive, ComponentSourceName1, ComponentRowActive1, "
            "ComponentSourceType1, ComponentTimeFrame1, ComponentSourceName2, "
            "ComponentRowActive2, ComponentSourceType2, ComponentTimeFrame2, "
            "ComponentPreviousType2, ComponentPreviousValue2, ComponentRankIt2) VALUES ('Jump "
            "Index', 0, 1, 3, 'Row1 * 2 + Row2', 2, 2, 1, 1, 0.5, 'QB', 'Bench Press', 1, 5, 1, "
            "'Vertical Jump', 1, 2, 5, 2, 6, 1)"));
        FakePrompter prompter;
        // Answers the question about the missing log, which is asked within the click on
        // cmdPreconfigured, after the picker has closed.
        prompter.scriptAnswer(Prompter::Yes);
        frmComponent d(*f.combine, 0, ComponentDefinition());
        d.show();
        DialogDriver::whenShown<frmPreconfiguredRankings>([](frmPreconfiguredRankings &picker) {
            auto *tree = picker.findChild<QTreeWidget *>();
            // Without MatchRecursive, findItems looks at top-level items only and would miss a
            // template nested under a group.
            const auto found = tree->findItems(QStringLiteral("Jump Index"),
                                               Qt::MatchExactly | Qt::MatchRecursive);
            QCOMPARE(found.size(), 1);
            tree->setCurrentItem(found.first());
            DialogDriver::click(picker, "cmdOK");
        });
        DialogDriver::click(d, "cmdPreconfigured");
        QCOMPARE(prompter.shown().size(), 1);
        QCOMPARE(prompter.shown().first().title, QStringLiteral("Missing Logs"));
        // Yes created the log as well as the log template in it, so the second source can be shown
        // as "Power - Vertical Jump".
        QVERIFY(f.sport->FindLog(QStringLiteral("Power")));
        QCOMPARE(child<QLineEdit>(d, QStringLiteral("txtComponentName"))->text(),
                 QStringLiteral("Jump Index"));
        QCOMPARE(list(d, "cboComponentSources", 0)->currentText(),
                 QStringLiteral("Strength - Bench Press"));
        QCOMPARE(list(d, "cboComponentTypes", 0)->currentText(), QStringLiteral("Best"));
        QCOMPARE(list(d, "cboComponentSources", 1)->currentText(),
                 QStringLiteral("Power - Vertical Jump"));
        // Row 5 takes no part in the sample, yet its list grew from two entries to three: the new
        // log template is offered in unused rows too.
        QCOMPARE(list(d, "cboComponentSources", 5)->count(), 3);
        QCOMPARE(list(d, "cboComponentTimeFrames", 1)->currentText(), QStringLiteral("Previous"));
        QCOMPARE(child<QLineEdit>(d, QStringLiteral("txtPreviousValues1"))->text(),
                 QStringLiteral("6"));
        QVERIFY(child<QCheckBox>(d, QStringLiteral("chkReverse1"))->isEnabled());
        QVERIFY(child<QRadioButton>(d, QStringLiteral("optCalculateFormula"))->isChecked());
        QVERIFY(child<QRadioButton>(d, QStringLiteral("optLowToHigh"))->isChecked());
        QCOMPARE(child<QComboBox>(d, QStringLiteral("cboRoundingMultiple"))->currentText(),
                 QStringLiteral("0.5"));
        // A made log template does not take the sample's positions.
        QCOMPARE(items(positions(d), false), (QStringList{"All Positions", "1B", "QB"}));
        QCOMPARE(items(positions(d), true), QStringList{"QB"});
        WindowGrabs::save(d, QStringLiteral("preconfigured"));
    }

    void theCommandsStoreWhatOkHandsBack()
    {
        RankingsFixture f;
        Global().AccessLevel = AccessLevels::Full;
        FakePrompter quiet;
        // No message is due while the two templates are stored. Messages are allowed again before
        // the refused command, which is expected to show one.
        quiet.allowMessages = false;
        // NewRankingTemplate builds its dialog itself and returns after it has closed, so the
        // entries can be made only from this handler.
        DialogDriver::whenShown<frmComponent>([](frmComponent &d) {
            DialogDriver::type(d, "txtComponentName", QStringLiteral("Dash Only"));
            chooseSource(d, 0, QStringLiteral("Strength - 40-Yard Dash"));
            DialogDriver::click(d, "cmdOK");
        });
        ComponentClass *created = NewRankingTemplate(*f.combine, nullptr);
        QVERIFY(created);
        QCOMPARE(created->Description, QStringLiteral("Dash Only"));
        QVERIFY(created->RecalcNeeded);
        // Row 0 of the dialog is Row(1) of the stored template.
        QCOMPARE(created->Row(1).SourceChildID, f.dash->ID);
        QCOMPARE(created->PositionList(), QStringLiteral("Receiver"));

        // The edit command opens a second dialog, which needs a handler of its own.
        DialogDriver::whenShown<frmComponent>([](frmComponent &d) {
            child<QRadioButton>(d, QStringLiteral("optLowToHigh"))->setChecked(true);
            DialogDriver::click(d, "cmdOK");
        });
        QVERIFY(EditRankingTemplate(*created, nullptr));
        // The new sort order has to reach both the object in memory and its database row, so the
        // two are checked separately.
        QCOMPARE(created->ResultSort, qint16(2));
        QCOMPARE(RankingsFixture::componentColumn(*created, QStringLiteral("ComponentResultSort"))
                     .toInt(),
                 2);

        // Without full access the dialog does not open.
        Global().AccessLevel = AccessLevels::Edit;
        quiet.allowMessages = true;
        // A refused command returns null, so callers must test the result before using it.
        QVERIFY(!NewRankingTemplate(*f.combine, nullptr));
        QCOMPARE(quiet.shown().size(), 1);
        QCOMPARE(quiet.shown().first().text,
                 QStringLiteral("You must be an administrative user to create new ranking "
                                "templates."));
    }

    // A template a file holds without a mode (as the setup assistant once
    // made them) computes from its rows once the dialog's OK stored it, even
    // with nothing changed; the window itself already stored the mode so.
    void okGivesATemplateWithoutAModeItsRows()
    {
        RankingsFixture f;
        Global().AccessLevel = AccessLevels::Full;
        Global().CurrentDatabase->execute(
            QStringLiteral("UPDATE Components SET ComponentMode = NULL WHERE ComponentID = ?"),
            {f.power->ID});
        // The fixture has already loaded the template, so the SQL update does not reach this
        // object. The mode is cleared here too, so that neither the file nor the object in memory
        // holds one.
        f.power->Mode = 0;
        DialogDriver::whenShown<frmComponent>(
            [](frmComponent &d) { DialogDriver::click(d, "cmdOK"); });
        QVERIFY(EditRankingTemplate(*f.power, nullptr));
        // OK fills in rows mode where there was none, in the object and in the file, whereas an
        // existing mode such as single source is kept. The template is also marked for
        // recalculation, although no entry was changed.
        QCOMPARE(f.power->Mode, ComponentClass::RowsMode);
        QCOMPARE(
            RankingsFixture::componentColumn(*f.power, QStringLiteral("ComponentMode")).toInt(),
            int(ComponentClass::RowsMode));
        QVERIFY(f.power->RecalcNeeded);
    }
};

// Provides a main function with an application object, which widgets need, and runs the private
// slots as tests. The include after it is needed because the Q_OBJECT class is declared in this
// source file and not in a header.
QTEST_MAIN(TestFrmComponent)
#include "tst_frmcomponent.moc"
