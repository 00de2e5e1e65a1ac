/*
 * Drives the log template commands with scripted dialog entries and prompt answers, then checks
 * the model, the database rows, the tree and the node the window was told to show. Each command
 * test builds its own CommandsFixture and sets the answers before it starts the command; where
 * nothing may change, it takes a snapshot with CommandsFixture::everything first and compares it
 * afterwards. The colour tests are data-driven: a _data function supplies the rows and the
 * function of the same name runs once for each.
 */
#include "commands/CommandsFixture.h"

#include "commands/LogTemplateColours.h"
#include "commands/LogTemplateCommands.h"

// Log template commands on the filled fixture: Strength holds Bench Press
// (line colour 255) and 40-Yard Dash; Varsity holds the group with History;
// Power Index draws on both templates.
class tst_LogTemplateCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Global() is shared by the tests. Qt Test calls this after each test function and each data
    // row, when the fixture local to the test has already been destroyed.
    void cleanup() { Global().reset(); }
    void aNewTemplateGetsASheetInEveryBookOfItsGroup();
    void colourBumps_data();
    void colourBumps();
    void editKeepsColoursApart_data();
    void editKeepsColoursApart();
    void deleteIsRefusedWhileRankingsOrHistoryUseTheTemplate();
    void deleteRemovesTheTemplateWithItsSheetsAndSelectsTheNextNode();
    void aFailingNewTemplateLeavesFileModelAndTreeAsTheyWere();
};

void tst_LogTemplateCommands::aNewTemplateGetsASheetInEveryBookOfItsGroup()
{
    CommandsFixture f;
    f.dialogs.entries = LogTemplateEntries{.Description = "Squat",
                                           .ImprovementDirection = 1,
                                           .LineColor = 4,
                                           .TeamAvgLineColor = 5,
                                           .PositionAvgLineColor = 6,
                                           .PositionList = "Quarterback"};
    LogTemplateCommands::NewLogTemplate(f.window, f.dialogs, *f.strength);
    const SkillClass *squat = f.strength->Skills().Find(QStringLiteral("Squat"));
    QVERIFY(squat);
    // The three colours entered are 4, 5 and 6, so a mix-up of the colour fields would show here.
    QCOMPARE(squat->PositionAvgLineColor, 6);
    QCOMPARE(squat->PositionList(), QStringLiteral("Quarterback"));
    for (const AthleteClass &athlete : f.varsity->Athletes())
        QVERIFY(athlete.GetSheet(squat->ID));
    QVERIFY(!f.jv->Athletes().Item(1)->GetSheet(squat->ID)); // JV holds no Strength
    // Varsity's two athletes account for both rows; a third would mean a sheet written for a team
    // without the group.
    QCOMPARE(OrganisationFile::rows("Sheets", "SheetSkillID = ?", {squat->ID}), 2);
    QCOMPARE(f.window.selected, QStringList{squat->Node});
}

void tst_LogTemplateCommands::colourBumps_data()
{
    QTest::addColumn<qint32>("colour");
    QTest::addColumn<qint32>("bumped"); // -1: the bump fails
    // Each of the three colour bytes below 255 goes up by one. 255 is 0x0000FF: the full byte
    // stays and the other two become 1, which gives 0x0101FF, or 66047.
    QTest::newRow("pure red") << 255 << 66047;
    QTest::newRow("black") << 0 << 65793;
    // No byte can rise any further, so the bump succeeds but returns the colour it was given. Code
    // that bumps until a clash is gone has to expect this.
    QTest::newRow("white stays white") << 0xFFFFFF << 0xFFFFFF;
    // With the top bit set the value refers to a system colour and does not hold three colour
    // bytes, so there is nothing to raise and the bump returns no value.
    QTest::newRow("system colour reference") << qint32(0x80000005u) << -1;
}

void tst_LogTemplateCommands::colourBumps()
{
    QFETCH(qint32, colour);
    QFETCH(qint32, bumped);
    QCOMPARE(LogTemplateColours::bumped(colour).value_or(-1), bumped);
}

void tst_LogTemplateCommands::editKeepsColoursApart_data()
{
    QTest::addColumn<qint32>("line");
    QTest::addColumn<qint32>("stored"); // -1: nothing stored
    QTest::newRow("clash with the other template's line is bumped") << 255 << 66047;
    QTest::newRow("no clash") << 1000 << 1000;
    // Equal to the position average colour the test gives Bench Press, yet stored as it is,
    // because a system colour cannot be bumped.
    QTest::newRow("system colour kept") << qint32(0x80000008u) << qint32(0x80000008u);
    // White is Bench Press's team average colour in this test. Bumping it gives white again, so
    // the clash stays and the edit has to end with a message.
    QTest::newRow("white clash is refused, not looped") << 0xFFFFFF << -1;
}

void tst_LogTemplateCommands::editKeepsColoursApart()
{
    QFETCH(qint32, line);
    QFETCH(qint32, stored);
    CommandsFixture f;
    // Sets up the clashes for the last two rows; the line colour is left at 255 for the first row.
    f.bench->Edit({.TeamAvgLineColor = 0xFFFFFF, .PositionAvgLineColor = qint32(0x80000008u)});
    f.dash->Edit({.LineColor = 1, .TeamAvgLineColor = 2, .PositionAvgLineColor = 3});
    Global().CurrentNodeKey = f.dash->Node;
    f.dialogs.entries = LogTemplateEntries{.Description = "Dash",
                                           .ImprovementDirection = 2,
                                           .LineColor = line,
                                           .TeamAvgLineColor = 7,
                                           .PositionAvgLineColor = 8,
                                           .PositionList = {}};
    const QStringList before = CommandsFixture::everything(f.tree);
    LogTemplateCommands::EditSkill(f.window, f.dialogs, *f.dash);
    QCOMPARE(f.dialogs.shown.LineColor, 1); // the dialog showed the stored values
    // The refused row ends here, since the checks further down expect a stored colour and a
    // selected node.
    if (stored == -1) {
        QCOMPARE(f.prompter.shown().size(), 1);
        QCOMPARE(f.prompter.shown().first().title, QStringLiteral("Edit Log Template"));
        QCOMPARE(CommandsFixture::everything(f.tree), before);
        QVERIFY(f.window.selected.isEmpty());
        return;
    }
    QCOMPARE(f.dash->LineColor, stored);
    QCOMPARE(f.dash->TeamAvgLineColor, 7);
    QCOMPARE(f.bench->LineColor, 255); // the other template keeps its colours
    QCOMPARE(f.tree.text(f.dash->Node), QStringLiteral("Dash"));
    QCOMPARE(f.window.selected, QStringList{f.dash->Node});
}

// Tries to delete Bench Press twice: first with ranking components on it, then with those cleared
// and history left. Each time the question is answered Yes, so the refusal is the second box, at
// index 1.
void tst_LogTemplateCommands::deleteIsRefusedWhileRankingsOrHistoryUseTheTemplate()
{
    CommandsFixture f;
    // The message has one line for each component row, not for each ranking template, which is why
    // Combine - Power Index stands twice in the expected text.
    f.power->EditRow(5, {.RowActive = false,
                         .Source = ComponentClass::LogTemplateSource,
                         .SourceChildID = f.bench->ID}); // inactive rows count too
    f.prompter.scriptAnswer(Prompter::Yes);
    const QStringList before = CommandsFixture::everything(f.tree);
    LogTemplateCommands::DeleteLogTemplate(f.window, *f.bench);
    QCOMPARE(f.prompter.shown().size(), 2);
    QCOMPARE(f.prompter.shown().at(1).text,
             QStringLiteral("The Bench Press log template is being used as a component of the "
                            "following ranking templates and cannot be deleted:\r\n\r\nCombine - "
                            "Power Index\r\nCombine - Power Index\r\n\r\nYou must edit these "
                            "ranking templates and reassign their components before this log "
                            "template can be deleted."));
    QCOMPARE(CommandsFixture::everything(f.tree), before);
    QCOMPARE(f.window.selected, QStringList{f.dash->Node});

    // History of the team's second athlete alone keeps it too.
    for (int n : {1, 2, 5})
        f.power->EditRow(n, {});
    // With the component rows blank, history is the only obstacle left. Ann's is removed, so a
    // check of the first sheet alone would let the delete through.
    Global().CurrentDatabase->execute("DELETE FROM History WHERE HistorySheetID = ?",
                                      {f.annSheet(*f.bench).ID});
    // Drops the boxes of the first attempt, so that index 1 is again the box after the question.
    f.prompter.clear();
    f.prompter.scriptAnswer(Prompter::Yes);
    LogTemplateCommands::DeleteLogTemplate(f.window, *f.bench);
    QVERIFY(f.prompter.shown().at(1).text.startsWith(
        "The Bench Press log contains log data and cannot be deleted at this time."));
    QVERIFY(f.strength->Skills().Find(QStringLiteral("Bench Press")));
}

// Clears both obstacles, components and history, before the delete; either one alone would have it
// refused.
void tst_LogTemplateCommands::deleteRemovesTheTemplateWithItsSheetsAndSelectsTheNextNode()
{
    CommandsFixture f;
    for (int n : {1, 2})
        f.power->EditRow(n, {});
    Global().CurrentDatabase->execute("DELETE FROM History");
    f.prompter.scriptAnswer(Prompter::Yes);
    // Read before the command runs, so the expected key does not depend on what the delete leaves
    // behind.
    const QString next = f.dash->Node;
    LogTemplateCommands::DeleteLogTemplate(f.window, *f.bench);
    QCOMPARE(f.strength->Skills().Count(), 1);
    // The two sheets left are those of Varsity's two athletes for 40-Yard Dash.
    QCOMPARE(OrganisationFile::rows("Sheets"), 2);
    QCOMPARE(f.window.selected, QStringList{next});
}

void tst_LogTemplateCommands::aFailingNewTemplateLeavesFileModelAndTreeAsTheyWere()
{
    CommandsFixture f;
    f.dialogs.entries = LogTemplateEntries{.Description = "Squat"};
    // Taken before the trigger exists and compared after it is dropped, so the trigger itself
    // plays no part in the comparison.
    const QStringList before = CommandsFixture::everything(f.tree);
    CommandsFixture::refuse("INSERT", "Sheets"); // after the template's own row
    LogTemplateCommands::NewLogTemplate(f.window, f.dialogs, *f.strength);
    Global().CurrentDatabase->execute("DROP TRIGGER refuse_Sheets");
    QCOMPARE(CommandsFixture::everything(f.tree), before);
    QCOMPARE(f.prompter.shown().size(), 1);
    QVERIFY(f.window.selected.isEmpty());
}

QTEST_GUILESS_MAIN(tst_LogTemplateCommands)
#include "tst_logtemplatecommands.moc"
