/*
 * Drives frmSkill as a user would and checks the values it hands back. SkillFixture supplies two
 * log groups with templates, a set of positions and a FakePrompter, and makes the sport current,
 * since names, positions and free colours are looked up there. A test loads the dialog through its
 * setters, shows it, works the controls and reads the getters after OK or Cancel. Colour choices
 * go through a replaceable picker function, and the sample picker is a modal dialog that is
 * handled by a callback queued beforehand.
 */
#include "model/logs/LogsFixture.h"
#include "model/logs/ui/DialogHelpers.h"

#include "common/ColourNumber.h"
#include "model/logs/ui/frmPreconfiguredLogs.h"
#include "model/logs/ui/frmSkill.h"
#include "support/FakePrompter.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTreeWidget>

using DialogHelpers::button;

namespace {

QListWidget *positionsOf(const frmSkill &dialog)
{
    return dialog.findChild<QListWidget *>("lstPositions");
}

QStringList rowTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

// The texts come in list order, whatever the order in which the rows were checked.
QStringList checkedTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            texts.append(list->item(i)->text());
    return texts;
}

// Sends a real mouse click to the row instead of setting its check state, so that the dialog's own
// handling of clicks decides what ends up checked.
void clickPosition(frmSkill &dialog, const QString &text)
{
    QListWidget *list = positionsOf(dialog);
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    DialogHelpers::clickRow(list, list->indexFromItem(found.first()));
}

// Replaces the whole text of the field, including a name that was loaded for editing.
void setName(frmSkill &dialog, const QString &name)
{
    dialog.findChild<QLineEdit *>("txtSkillDescription")->setText(name);
}

// The template fixture with a second log group "Speed" holding "Shuttle", and
// the Football positions Guard, Center and "2nd Down Back" besides
// Quarterback and Receiver. The sport is the current one.
struct SkillFixture : LogsFixture
{
    // Points to the group held by the sport, as shuttle does to its template; the fixture does not
    // own either.
    LogClass *speed = nullptr;
    SkillClass *shuttle = nullptr;
    // Lives as long as the fixture, so it collects the messages of all dialogs in a test, and
    // shown() counts them together.
    FakePrompter prompter;

    SkillFixture()
    {
        speed = &sport->Logs().Add(QStringLiteral("Speed"), 0);
        shuttle = &speed->Skills().Add(QStringLiteral("Shuttle"), 0);
        for (const char *name : {"Guard", "Center", "2nd Down Back"})
            sport->Positions().Add(QLatin1String(name), 0);
        // The dialogs take their positions from the current sport, so this must be set before one
        // is shown.
        Global().CurrentSport = sport;
    }
};

} // namespace

// The log template dialog: new and edit mode, the name checks, the positions
// list, the colour buttons, the preconfigured samples and Cancel.
class tst_frmSkill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newTemplateStartsWithDesignValues()
    {
        SkillFixture f;
        // Red (Bench Press) and blue are taken: the new template's lines take
        // the next palette colour, green, and its averages their Auto Color,
        // never the window background.
        f.shuttle->Edit({.LineColor = qint32(ColourNumber::fromRgb(0, 0, 255))});
        frmSkill dialog;
        dialog.setCurrentLog(f.strength);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("New Log Template"));
        QVERIFY(button(dialog, "cmdPreconfigured")->isEnabled());
        // Asked after show(), because a child of a hidden window is never visible and the check
        // would then prove nothing.
        QVERIFY(!button(dialog, "cmdSaveAsSample")->isVisible());
        // With no position list loaded, the dialog starts with "All Positions" checked, and OK
        // below hands that back as an empty string.
        QCOMPARE(checkedTexts(positionsOf(dialog)), QStringList({"All Positions"}));
        setName(dialog, QStringLiteral("Vertical"));
        button(dialog, "cmdOK")->click();
        QVERIFY(!dialog.CancelClicked());
        QVERIFY(!dialog.SaveAsSample());
        QCOMPARE(dialog.SkillDescription(), QStringLiteral("Vertical"));
        QCOMPARE(dialog.SkillImprovementDirection(), qint16(1));
        QCOMPARE(dialog.SkillLineColor(), qint32(ColourNumber::fromRgb(0, 255, 0)));
        // Auto Color darkens the line colour: 255 becomes 191, about three quarters, for the team
        // average and 128, about half, for the position average.
        QCOMPARE(dialog.SkillTeamAvgLineColor(), qint32(ColourNumber::fromRgb(0, 191, 0)));
        QCOMPARE(dialog.SkillPositionAvgLineColor(), qint32(ColourNumber::fromRgb(0, 128, 0)));
        QCOMPARE(dialog.SkillPositionList(), QString());
    }

    void editModeShowsAndHandsBackTheValues()
    {
        SkillFixture f;
        frmSkill dialog;
        // Giving an ID puts the dialog in edit mode, which changes the title and disables the
        // choice of a sample.
        dialog.setKeyID(f.bench->ID);
        dialog.setCurrentLog(f.strength);
        dialog.setSkillDescription(f.bench->Description);
        // Direction 2 is "less is better", as the radio button checked below shows; a new template
        // starts with 1.
        dialog.setSkillImprovementDirection(2);
        dialog.setSkillLineColor(255);
        dialog.setSkillTeamAvgLineColor(191);
        dialog.setSkillPositionAvgLineColor(128);
        // A position that no longer exists is dropped; "Guard" does not match "Guard ".
        dialog.setSkillPositionList(QStringLiteral("Receiver,Long Snapper,Guard "));
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Log Template"));
        QVERIFY(!button(dialog, "cmdPreconfigured")->isEnabled());
        QVERIFY(dialog.findChild<QRadioButton *>("optLessIsBetter")->isChecked());
        QCOMPARE(checkedTexts(positionsOf(dialog)), QStringList({"Receiver"}));
        button(dialog, "cmdOK")->click(); // its own name is no clash
        QVERIFY(!dialog.CancelClicked());
        QCOMPARE(dialog.SkillDescription(), QStringLiteral("Bench Press"));
        QCOMPARE(dialog.SkillImprovementDirection(), qint16(2));
        QCOMPARE(dialog.SkillLineColor(), 255);
        QCOMPARE(dialog.SkillTeamAvgLineColor(), 191);
        QCOMPARE(dialog.SkillPositionAvgLineColor(), 128);
        // The names that matched no position are gone from the returned list too, so saving after
        // an edit drops them for good.
        QCOMPARE(dialog.SkillPositionList(), QStringLiteral("Receiver"));
    }

    void refusedNamesKeepTheDialogOpen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inSpeed");      // the current log group is Speed, not Strength
        QTest::addColumn<bool>("editingBench"); // else a new template
        QTest::addColumn<QString>("message");   // empty: accepted
        const QString invalid =
            QStringLiteral("The characters %+-*/@ are invalid for use in the log name.");
        QTest::newRow("plus") << "Bench+" << false << false << invalid;
        QTest::newRow("hyphen") << "40-yard" << false << false << invalid;
        QTest::newRow("at, when editing") << "Max@1" << false << true << invalid;
        // The message names no group when the clash is in the current one. The next row has the
        // clash in Strength while Speed is current, and there the message says where the name is
        // taken.
        QTest::newRow("taken in the same group")
            << "Shuttle" << true << false
            << "This log template name is already in use.  Please use another name.";
        QTest::newRow("taken in another group")
            << "Bench Press" << true << false
            << "This log template name is already in use in log group Strength.  Please use "
               "another name.";
        QTest::newRow("editing keeps its own name") << "Bench Press" << false << true << "";
        // Template names are compared with regard to letter case, as log group names are.
        QTest::newRow("other letter case is another name") << "bench press" << true << false << "";
    }
    void refusedNamesKeepTheDialogOpen()
    {
        QFETCH(QString, name);
        QFETCH(bool, inSpeed);
        QFETCH(bool, editingBench);
        QFETCH(QString, message);
        SkillFixture f;
        frmSkill dialog;
        // The current group does not limit the search for a clash; it decides which of the two
        // messages appears.
        dialog.setCurrentLog(inSpeed ? f.speed : f.strength);
        if (editingBench) {
            dialog.setKeyID(f.bench->ID);
            dialog.setSkillDescription(f.bench->Description);
        }
        dialog.show();
        setName(dialog, name);
        button(dialog, "cmdOK")->click();
        if (message.isEmpty()) {
            QVERIFY(f.prompter.shown().isEmpty());
            QVERIFY(!dialog.CancelClicked());
            return;
        }
        QCOMPARE(f.prompter.shown().size(), 1);
        QCOMPARE(f.prompter.shown().first().kind, QStringLiteral("information"));
        // The title is the same for a new template and for an edited one: the row "at, when
        // editing" expects it too.
        QCOMPARE(f.prompter.shown().first().title, QStringLiteral("New Log Template"));
        QCOMPARE(f.prompter.shown().first().text, message);
        QVERIFY(dialog.isVisible());
        // Until OK succeeds the dialog counts as cancelled, while SkillDescription() already
        // returns the refused name. Callers need to check CancelClicked() first.
        QVERIFY(dialog.CancelClicked());
        QCOMPARE(dialog.SkillDescription(), name);
    }

    void allPositionsAndSinglePositionsExcludeEachOther()
    {
        SkillFixture f;
        frmSkill dialog;
        dialog.show();
        QListWidget *list = positionsOf(dialog);
        // "All Positions" is sorted in among the positions by its text and has no fixed place at
        // the top: "2nd Down Back" comes before it because digits sort before letters.
        QCOMPARE(rowTexts(list), QStringList({"2nd Down Back", "All Positions", "Center", "Guard",
                                              "Quarterback", "Receiver"}));
        // "All Positions" is checked at the start, so this one click has to check Guard and clear
        // that row.
        clickPosition(dialog, "Guard");
        QCOMPARE(checkedTexts(list), QStringList({"Guard"}));
        clickPosition(dialog, "2nd Down Back");
        clickPosition(dialog, "Center");
        clickPosition(dialog, "2nd Down Back"); // unchecks it again
        QCOMPARE(checkedTexts(list), QStringList({"Center", "Guard"}));
        // Works the other way round as well: the single positions lose their checks.
        clickPosition(dialog, "All Positions");
        QCOMPARE(checkedTexts(list), QStringList({"All Positions"}));
        clickPosition(dialog, "All Positions"); // unchecking it clears the others as well
        QCOMPARE(checkedTexts(list), QStringList());
        clickPosition(dialog, "Guard");
        clickPosition(dialog, "Center");
        setName(dialog, QStringLiteral("Snaps"));
        button(dialog, "cmdOK")->click();
        // Joined with commas in list order: Guard was clicked first, yet Center leads.
        QCOMPARE(dialog.SkillPositionList(), QStringLiteral("Center,Guard"));
    }

    void colourButtonsEditDeriveAndReset()
    {
        SkillFixture f;
        frmSkill dialog;
        dialog.setKeyID(f.bench->ID);
        dialog.setSkillDescription(f.bench->Description);
        dialog.setSkillLineColor(65280);
        // 7 and 8 are not what Auto Color would derive from the line colour, so a later change or
        // reset of them can be seen.
        dialog.setSkillTeamAvgLineColor(7);
        dialog.setSkillPositionAvgLineColor(8);
        QList<QColor> offered;
        // The picker captures this by reference, so assigning to it changes the answer of the next
        // pick. An empty optional stands for a cancelled picker.
        std::optional<QColor> answer = QColor(10, 20, 30);
        dialog.setColourPicker([&](const QColor &initial) {
            offered.append(initial);
            return answer;
        });
        dialog.show();
        // Derives from the line colour 65280, green 255: the team average becomes green 191, or
        // 191 * 256 = 48896, and the position average green 128, or 32768.
        button(dialog, "cmdAutoTeamColor")->click();
        button(dialog, "cmdAutoPositionColor")->click();
        button(dialog, "cmdEditColor")->click(); // the averages stay as derived
        answer = std::nullopt;
        button(dialog, "cmdEditTeamColor")->click(); // cancelled: no change
        // Each pick opens with the colour in use at that moment: the loaded green for the line,
        // then the derived green 191 for the team average, no longer the loaded 7.
        QCOMPARE(offered, QList<QColor>({QColor(0, 255, 0), QColor(0, 191, 0)}));
        button(dialog, "cmdOK")->click();
        QCOMPARE(dialog.SkillLineColor(), qint32(ColourNumber::fromRgb(10, 20, 30)));
        QCOMPARE(dialog.SkillTeamAvgLineColor(), 48896);
        QCOMPARE(dialog.SkillPositionAvgLineColor(), 32768);

        // A second dialog with the same loaded values, this time to change all three colours and
        // take each change back.
        frmSkill again;
        again.setKeyID(f.bench->ID);
        again.setSkillDescription(f.bench->Description);
        again.setSkillLineColor(65280);
        again.setSkillTeamAvgLineColor(7);
        again.setSkillPositionAvgLineColor(8);
        again.setColourPicker([](const QColor &) { return QColor(1, 1, 1); });
        again.show();
        button(again, "cmdAutoTeamColor")->click();
        button(again, "cmdEditPositionColor")->click();
        button(again, "cmdEditColor")->click();
        // Each reset returns its colour to the loaded value, 65280, 7 and 8, even where the change
        // came from Auto Color.
        for (const char *reset : {"cmdResetColor", "cmdResetTeamColor", "cmdResetPositionColor"})
            button(again, reset)->click();
        // Whether to ask is decided by comparing with the loaded values. Merely having changed
        // something along the way does not count.
        QTest::keyClick(&again, Qt::Key_Escape); // back as loaded: no question
        QVERIFY(f.prompter.shown().isEmpty());
        QVERIFY(again.CancelClicked());
    }

    void aPickedSampleFillsTheFieldsAndCountsAsAChange()
    {
        SkillFixture f;
        // Puts the samples into the database first, as the picker would otherwise have no "40yd"
        // to offer.
        TestDatabase::addPreconfiguredTemplates(f.db);
        frmSkill dialog;
        dialog.setCurrentLog(f.strength);
        dialog.show();
        // Has to be queued before the button is clicked: the click opens the picker modally and
        // returns only after it has closed. The callback runs from the picker's own event loop and
        // must close it, or the test would hang.
        DialogHelpers::whenModal<frmPreconfiguredLogs>([](frmPreconfiguredLogs &picker) {
            auto *list = picker.findChild<QTreeWidget *>("lstLogs");
            // The samples sit below group rows in the tree, so a search without MatchRecursive
            // would look at the top level only.
            const QList<QTreeWidgetItem *> rows =
                list->findItems(QStringLiteral("40yd"), Qt::MatchExactly | Qt::MatchRecursive);
            QCOMPARE(rows.size(), 1);
            rows.first()->setSelected(true);
            button(picker, "cmdOK")->click();
        });
        button(dialog, "cmdPreconfigured")->click();
        QCOMPARE(dialog.findChild<QLineEdit *>("txtSkillDescription")->text(),
                 QStringLiteral("40yd"));
        QVERIFY(dialog.findChild<QRadioButton *>("optLessIsBetter")->isChecked());
        // The sample carries no position list: the positions stay as they were.
        QCOMPARE(checkedTexts(positionsOf(dialog)), QStringList({"All Positions"}));

        // Reset goes back to the colours shown at loading, not the sample's.
        button(dialog, "cmdResetPositionColor")->click();
        f.prompter.scriptAnswer(Prompter::Yes); // the question's Yes runs OK
        button(dialog, "cmdCancel")->click();
        QCOMPARE(f.prompter.shown().size(), 1);
        QCOMPARE(f.prompter.shown().first().kind, QStringLiteral("question"));
        QVERIFY(!dialog.CancelClicked());
        QCOMPARE(dialog.SkillDescription(), QStringLiteral("40yd"));
        QCOMPARE(dialog.SkillImprovementDirection(), qint16(2));
        // The sample's own colours: 65535 is red 255 plus green 255 * 256. The team average 49087
        // is the same with 191 in both places.
        QCOMPARE(dialog.SkillLineColor(), 65535);
        QCOMPARE(dialog.SkillTeamAvgLineColor(), 49087);
        // The loading colour: the first free palette colour (Bench Press has
        // red), blue, by Auto Color.
        QCOMPARE(dialog.SkillPositionAvgLineColor(), qint32(ColourNumber::fromRgb(0, 0, 128)));
    }

    void cancellingThePickerChangesNothing()
    {
        SkillFixture f;
        TestDatabase::addPreconfiguredTemplates(f.db);
        frmSkill dialog;
        // Shown without a current log group; picking a sample and cancelling do not need one.
        dialog.show();
        // Queued ahead of the click for the same reason as in the test above.
        DialogHelpers::whenModal<frmPreconfiguredLogs>(
            [](frmPreconfiguredLogs &picker) { button(picker, "cmdCancel")->click(); });
        button(dialog, "cmdPreconfigured")->click();
        button(dialog, "cmdCancel")->click(); // nothing changed: no question
        QVERIFY(f.prompter.shown().isEmpty());
        QVERIFY(dialog.CancelClicked());
        QCOMPARE(dialog.SkillDescription(), QString());
    }

    void saveAsSampleRunsOkWithItsChecks()
    {
        SkillFixture f;
        frmSkill dialog;
        dialog.setCurrentLog(f.strength);
        dialog.show();
        // The fixture's Strength group already has a template of this name.
        setName(dialog, QStringLiteral("Bench Press"));
        button(dialog, "cmdSaveAsSample")->click(); // refused: a taken name
        QVERIFY(dialog.isVisible());
        // The flag must stay false after a refusal, or a later plain OK in the same dialog would
        // also save a sample.
        QVERIFY(!dialog.SaveAsSample());
        setName(dialog, QStringLiteral("Broad Jump"));
        // The same dialog goes through once the name is free, so the refusal leaves nothing behind
        // that blocks a second try.
        button(dialog, "cmdSaveAsSample")->click();
        QVERIFY(!dialog.CancelClicked());
        QVERIFY(dialog.SaveAsSample());
    }
};

QTEST_MAIN(tst_frmSkill)
#include "tst_frmskill.moc"
