/*
 * Runs the commands that assign groups and report templates to a team, or take them away, and
 * checks that database, loaded model and tree still agree. A test builds its own fixture, sets
 * what the dialogs and the prompter will answer, calls the command and then looks at rows,
 * objects, nodes and the window's selection. Tests of a refusal or failure compare a snapshot
 * taken before the command with one taken after it, so all setup that writes has to come before
 * the first snapshot. The fixture works on global state, which is reset between tests.
 */
#include "commands/CommandsFixture.h"

#include "commands/AssignmentCommands.h"

// Assigning log groups, ranking groups and report templates to a team and
// taking them away, on the filled fixture: Varsity (Ann, Bo) holds Strength,
// Combine and Workout A; JV (Cy) holds Combine and Workout A.
class tst_AssignmentCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test and each data row, when the test's local fixture is
    // already gone. Without it the access level set by the fixture would carry over to the next
    // test.
    void cleanup() { Global().reset(); }
    void assigningSkipsAthletesThatAlreadyHoldTheGroup();
    void assigningARankingGroupCalculatesItsTemplates();
    void aFailedCalculationAfterAssigningLeavesItsTemplateFlagged();
    void aTemplateTheFirstAthleteHoldsIsNotAssignedAgain();
    void aTeamWithoutAthletesIsToldSoBeforeAnyDialog();
    void unassigningALogGroupMatchesItsNodeByIdAndMarksTheRankings();
    void unassigningAsksAndNoKeepsEverything_data();
    void unassigningAsksAndNoKeepsEverything();
    void failingCommandsLeaveFileModelAndTreeAsTheyWere_data();
    void failingCommandsLeaveFileModelAndTreeAsTheyWere();
};

// Counts the books instead of looking one up, so a group given twice shows as 2. Books are matched
// by the address of their log group.
static int booksOf(const AthleteClass &athlete, const LogClass &log)
{
    int n = 0;
    for (const BookClass &book : athlete.Books())
        n += book.Log == &log ? 1 : 0;
    return n;
}

// A template of the group that ranks the athletes by their bench press.
static ComponentClass &benchIndex(RankingClass &group, SkillClass &bench)
{
    ComponentClass &index = group.Components().Add(QStringLiteral("Bench Index"), 0);
    index.Edit({.Mode = ComponentClass::RowsMode,
                .CalculationType = ComponentClass::SumOfRows,
                .ResultSort = 1,
                .ResultTie = 1});
    // Row 1 is the only one set, so the sum of rows comes from the bench press alone.
    index.EditRow(1, RankingsFixture::logRow(bench));
    return index;
}

// Both athletes hold Strength and Bo alone holds Speed, so the command has one book to add, Ann's
// for Speed. Adding without a look at what is held would give Bo a second Speed book and both a
// second Strength book.
void tst_AssignmentCommands::assigningSkipsAthletesThatAlreadyHoldTheGroup()
{
    CommandsFixture f;
    LogClass &speed = f.sport->Logs().Add(QStringLiteral("Speed"), 0);
    SkillClass &sprint = speed.Skills().Add(QStringLiteral("Sprint"), 0);
    AthleteClass &bo = *f.varsity->Athletes().Item(2);
    bo.Books().Add(speed, 0).Sheets().Add(sprint, 0); // Bo alone holds Speed
    f.tree.log.clear();

    f.dialogs.logGroups = {f.strength, &speed};
    AssignmentCommands::AssignLogGroup(f.window, f.dialogs, *f.varsity);

    for (const AthleteClass &athlete : f.varsity->Athletes()) {
        QCOMPARE(booksOf(athlete, *f.strength), 1);
        QCOMPARE(booksOf(athlete, speed), 1);
        // Speed has one template, so one sheet is right for Ann's new book and for the one Bo had.
        QCOMPARE(athlete.GetBook(speed.ID)->Sheets().Count(), 1);
    }
    QCOMPARE(OrganisationFile::rows("Books", "BookLogID = ?", {speed.ID}), 2);
    // Strength showed already; Speed gets its node, keyed by the first athlete.
    const QString speedNode = CommandsFixture::node("TL", f.ann(), speed.ID);
    QCOMPARE(f.tree.childrenOf(f.varsity->NodeLogs),
             (QStringList{CommandsFixture::node("TL", f.ann(), f.strength->ID), speedNode}));
    QCOMPARE(f.tree.text(speedNode), QStringLiteral("Speed"));
    QCOMPARE(f.window.selected, QStringList{speedNode});
}

void tst_AssignmentCommands::assigningARankingGroupCalculatesItsTemplates()
{
    CommandsFixture f;
    RankingClass &speed = f.sport->Rankings().Add(QStringLiteral("Speed"), 0);
    ComponentClass &index = benchIndex(speed, *f.bench);

    // Combine is held already and still comes last in the list: the window is to end on the node
    // of the last group chosen, whether or not it was new.
    f.dialogs.rankingGroups = {&speed, f.combine};
    AssignmentCommands::AssignRankingGroup(f.window, f.dialogs, *f.varsity);

    for (const AthleteClass &athlete : f.varsity->Athletes()) {
        QCOMPARE(athlete.Measures().Count(), 2); // Combine not given twice
        // Creating the readings is not enough: a rank other than 0 shows that the command also
        // scored the template.
        QVERIFY(athlete.GetReading(index.ID)->TeamRank != 0);
    }
    // Ann's bench press is the lower of the two.
    QCOMPARE(f.ann().GetReading(index.ID)->TeamRank, 2);
    QCOMPARE(f.window.selected, QStringList{CommandsFixture::node("TR", f.ann(), f.combine->ID)});
}

void tst_AssignmentCommands::aFailedCalculationAfterAssigningLeavesItsTemplateFlagged()
{
    CommandsFixture f;
    RankingClass &speed = f.sport->Rankings().Add(QStringLiteral("Speed"), 0);
    ComponentClass &broken = speed.Components().Add(QStringLiteral("Broken"), 0);
    // The formula ends in an operator with nothing after it, so it cannot be evaluated, although
    // its row 1 has a valid source. The good template added next to it shows that one failure does
    // not stop the other from being scored.
    broken.Edit({.Mode = ComponentClass::RowsMode,
                 .CalculationType = ComponentClass::FormulaCalculation,
                 .Formula = QStringLiteral("row1 +")});
    broken.EditRow(1, RankingsFixture::logRow(*f.bench));
    ComponentClass &index = benchIndex(speed, *f.bench);

    f.dialogs.rankingGroups = {&speed};
    AssignmentCommands::AssignRankingGroup(f.window, f.dialogs, *f.varsity);

    // The assignment stays; the failure was reported, its template waits for
    // the catch-up, and the other one was scored and keeps its flag cleared.
    QCOMPARE(OrganisationFile::rows("Measures", "MeasureRankingID = ?", {speed.ID}), 2);
    QVERIFY(!f.prompter.shown().isEmpty());
    QVERIFY(broken.RecalcNeeded);
    // A flag set in memory alone would be gone once the file is loaded again, so its column is
    // read too.
    QVERIFY(RankingsFixture::componentColumn(broken, "ComponentRecalcNeeded").toBool());
    QVERIFY(!index.RecalcNeeded);
    QCOMPARE(f.ann().GetReading(index.ID)->TeamRank, 2);
    QCOMPARE(f.window.selected, QStringList{CommandsFixture::node("TR", f.ann(), speed.ID)});
}

void tst_AssignmentCommands::aTemplateTheFirstAthleteHoldsIsNotAssignedAgain()
{
    CommandsFixture f;
    WorkoutClass *workout = f.sport->Workouts().Item(1);
    const QStringList before = CommandsFixture::everything(f.tree);
    f.dialogs.workout = workout;
    // Cy is JV's first and only athlete and holds Workout A. Unlike a held group, which is passed
    // over, a held template is answered with a message and nothing is selected.
    AssignmentCommands::AssignReportTemplate(f.window, f.dialogs, *f.jv);
    QCOMPARE(f.prompter.shown().size(), 1);
    QCOMPARE(f.prompter.shown().first().text, QStringLiteral("Workout A is already in use."));
    QCOMPARE(CommandsFixture::everything(f.tree), before);
    QVERIFY(f.window.selected.isEmpty());

    // A new template: every athlete of the team gets one card.
    WorkoutClass &other = f.sport->Workouts().Add(QStringLiteral("Workout B"), 0);
    f.dialogs.workout = &other;
    // Drops the message from the first half, which would fail the check for an empty list below.
    f.prompter.clear();
    AssignmentCommands::AssignReportTemplate(f.window, f.dialogs, *f.varsity);
    QVERIFY(f.prompter.shown().isEmpty());
    QCOMPARE(OrganisationFile::rows("Cards", "CardWorkoutID = ?", {other.ID}), 2);
    QCOMPARE(f.window.selected, QStringList{CommandsFixture::node("TW", f.ann(), other.ID)});
}

void tst_AssignmentCommands::aTeamWithoutAthletesIsToldSoBeforeAnyDialog()
{
    CommandsFixture f;
    TeamClass &empty = f.sport->Teams().Add(QStringLiteral("Freshmen"), 0);
    // The keys of assignment nodes contain the ID of the team's first athlete, and this team has
    // none. The messages are recorded in the order of the calls, so index 0 belongs to the log
    // group and index 2 to the report.
    AssignmentCommands::AssignLogGroup(f.window, f.dialogs, empty);
    AssignmentCommands::AssignRankingGroup(f.window, f.dialogs, empty);
    AssignmentCommands::AssignReportTemplate(f.window, f.dialogs, empty);
    QVERIFY(f.dialogs.asked.isEmpty());
    QCOMPARE(f.prompter.shown().size(), 3);
    QCOMPARE(f.prompter.shown().at(0).title, QStringLiteral("No Athletes"));
    QCOMPARE(f.prompter.shown().at(2).text,
             QStringLiteral("There must be at least one athlete on the team before a report can "
                            "be assigned."));
}

void tst_AssignmentCommands::unassigningALogGroupMatchesItsNodeByIdAndMarksTheRankings()
{
    CommandsFixture f;
    const QString node = CommandsFixture::node("TL", f.ann(), f.strength->ID);
    // Another node with the group's name but another group's ID stays.
    f.tree.addNode("TL1:999", f.varsity->NodeLogs, "Strength", "24");
    // The decoy now bears the text Strength and the real node does not. A search by text would
    // remove the wrong one.
    f.tree.setText(node, "renamed elsewhere");
    f.prompter.scriptAnswer(Prompter::Yes);
    f.prompter.scriptAnswer(Prompter::Yes);
    // The flag has to start out clear, or its check below would prove nothing.
    QVERIFY(!f.power->RecalcNeeded);

    AssignmentCommands::UnassignLogGroup(f.window, *f.varsity, *f.strength, node);

    QCOMPARE(f.prompter.shown().size(), 2);
    QVERIFY(f.prompter.shown().at(0).text.startsWith(
        "Are you sure you want to remove Strength from Varsity?\r\n\r\nThis action will  detach"));
    QVERIFY(!f.tree.findNode(node));
    QVERIFY(f.tree.findNode("TL1:999"));
    // JV does not hold Strength, so removing it from Varsity empties both tables.
    QCOMPARE(OrganisationFile::rows("Books"), 0);
    QCOMPARE(OrganisationFile::rows("History"), 0);
    QCOMPARE(f.ann().Books().Count(), 0);
    QCOMPARE(f.strength->Skills().Count(), 2); // the group itself stays
    // Power Index draws on Strength's templates: it must be recalculated.
    QVERIFY(f.power->RecalcNeeded);
    QCOMPARE(RankingsFixture::componentColumn(*f.power, "ComponentRecalcNeeded").toBool(), true);
    // With the group's node gone, the selection goes to the one left in the folder.
    QCOMPARE(f.window.selected, QStringList{"TL1:999"});
}

void tst_AssignmentCommands::unassigningAsksAndNoKeepsEverything_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("yeses"); // answers Yes before the No
    // Removing a log group asks twice, so No is tried at either question; the other two ask once.
    QTest::newRow("log group, No to the first question") << "log" << 0;
    QTest::newRow("log group, No to the warning") << "log" << 1;
    QTest::newRow("ranking group") << "ranking" << 0;
    QTest::newRow("report template") << "report" << 0;
}

void tst_AssignmentCommands::unassigningAsksAndNoKeepsEverything()
{
    QFETCH(QString, kind);
    QFETCH(int, yeses);
    CommandsFixture f;
    for (int n = 0; n < yeses; ++n)
        f.prompter.scriptAnswer(Prompter::Yes);
    f.prompter.scriptAnswer(Prompter::No);
    const QStringList before = CommandsFixture::everything(f.tree);
    if (kind == "log")
        AssignmentCommands::UnassignLogGroup(f.window, *f.varsity, *f.strength,
                                             CommandsFixture::node("TL", f.ann(), f.strength->ID));
    else if (kind == "ranking")
        AssignmentCommands::UnassignRankingGroup(
            f.window, *f.varsity, *f.combine, CommandsFixture::node("TR", f.ann(), f.combine->ID));
    else
        AssignmentCommands::UnassignReportTemplate(
            f.window, *f.varsity, *f.sport->Workouts().Item(1),
            CommandsFixture::node("TW", f.ann(), f.sport->Workouts().Item(1)->ID));
    // A No ends the questions: with yeses at 0, one was shown and the log group's warning did not
    // follow.
    QCOMPARE(f.prompter.shown().size(), yeses + 1);
    QCOMPARE(CommandsFixture::everything(f.tree), before);
    QVERIFY(f.window.selected.isEmpty());
}

void tst_AssignmentCommands::failingCommandsLeaveFileModelAndTreeAsTheyWere_data()
{
    QTest::addColumn<QString>("command");
    // Statement and table describe the trigger that makes the command fail, for example INSERT and
    // Sheets: a book can be written, its sheets cannot.
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("table");
    // Each fails after its first rows were written.
    QTest::newRow("assign log group: second book's sheets") << "assign log"
                                                            << "INSERT"
                                                            << "Sheets";
    QTest::newRow("assign ranking group: a reading") << "assign ranking"
                                                     << "INSERT"
                                                     << "Readings";
    QTest::newRow("assign report template: a card") << "assign report"
                                                    << "INSERT"
                                                    << "Cards";
    QTest::newRow("unassign log group: History") << "unassign log"
                                                 << "DELETE"
                                                 << "Books";
    QTest::newRow("unassign ranking group: a measure") << "unassign ranking"
                                                       << "DELETE"
                                                       << "Measures";
    QTest::newRow("unassign report template: a card") << "unassign report"
                                                      << "DELETE"
                                                      << "Cards";
}

void tst_AssignmentCommands::failingCommandsLeaveFileModelAndTreeAsTheyWere()
{
    QFETCH(QString, command);
    QFETCH(QString, statement);
    QFETCH(QString, table);
    CommandsFixture f;
    // The assign commands need groups that Varsity does not hold, since held ones are skipped.
    // Each gets a template as well: without one no row would go into Sheets or Readings, and the
    // trigger would not fire.
    LogClass &speed = f.sport->Logs().Add(QStringLiteral("Speed"), 0);
    speed.Skills().Add(QStringLiteral("Sprint"), 0);
    RankingClass &agility = f.sport->Rankings().Add(QStringLiteral("Agility"), 0);
    agility.Components().Add(QStringLiteral("Cone Drill"), 0);
    WorkoutClass &other = f.sport->Workouts().Add(QStringLiteral("Workout B"), 0);
    f.dialogs.logGroups = {&speed};
    f.dialogs.rankingGroups = {&agility};
    f.dialogs.workout = &other;
    f.prompter.scriptAnswer(Prompter::Yes);
    f.prompter.scriptAnswer(Prompter::Yes);
    WorkoutClass &held = *f.sport->Workouts().Item(1);

    const QStringList before = CommandsFixture::everything(f.tree);
    CommandsFixture::refuse(qPrintable(statement), qPrintable(table));
    if (command == "assign log")
        AssignmentCommands::AssignLogGroup(f.window, f.dialogs, *f.varsity);
    else if (command == "assign ranking")
        AssignmentCommands::AssignRankingGroup(f.window, f.dialogs, *f.varsity);
    else if (command == "assign report")
        AssignmentCommands::AssignReportTemplate(f.window, f.dialogs, *f.varsity);
    else if (command == "unassign log")
        AssignmentCommands::UnassignLogGroup(f.window, *f.varsity, *f.strength,
                                             CommandsFixture::node("TL", f.ann(), f.strength->ID));
    else if (command == "unassign ranking")
        AssignmentCommands::UnassignRankingGroup(
            f.window, *f.varsity, *f.combine, CommandsFixture::node("TR", f.ann(), f.combine->ID));
    else
        AssignmentCommands::UnassignReportTemplate(f.window, *f.varsity, held,
                                                   CommandsFixture::node("TW", f.ann(), held.ID));
    Global().CurrentDatabase->execute(QStringLiteral("DROP TRIGGER refuse_") + table);

    // What was written before the refused statement must be undone in the file, and neither model
    // nor tree may keep a trace of it.
    QCOMPARE(CommandsFixture::everything(f.tree), before);
    // The error is looked for at the end, as the unassign commands have shown their questions
    // before it.
    QCOMPARE(f.prompter.shown().last().kind, QStringLiteral("error"));
    QVERIFY(f.window.selected.isEmpty());
}

// The dialogs are scripted, so a QCoreApplication without a GUI is enough.
QTEST_GUILESS_MAIN(tst_AssignmentCommands)
#include "tst_assignmentcommands.moc"
