/*
 * Runs the team commands against a filled fixture whose window, dialogs, prompter and tree record
 * what a command asks and shows. A test queues the answers first, calls a command, then compares
 * the places that have to agree: the model objects, the database rows, the tree nodes and the node
 * the window selected. The grade table is checked by itself, without a fixture, in a data-driven
 * test. Commands and tests share state through Global(), so it is reset between tests.
 */
#include "commands/CommandFixture.h"

#include "commands/GradeAdvance.h"
#include "model/rankings/ReadingClass.h"

#include <QTest>

// The team commands on the filled fixture.
class tst_TeamCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, failed ones included, so a
    // CurrentNodeKey set by one test does not reach the next.
    void cleanup() { Global().reset(); }
    void newTeamGetsItsFoldersAndIsShown();
    void editingATeamRenamesItsNodeAndItsAccessEntries();
    void deleteTeamShowsTheNextTeam();
    void deleteAllAthletesEmptiesTheTeamAndItsFolders();
    void deleteAllAthletesThatFailsHalfWayKeepsEveryAthlete();
    void gradesAdvanceByTheTable_data();
    void gradesAdvanceByTheTable();
    void advanceGradeAsksPerRedShirtThenWritesAll();
    void recalculateCalculatesTheTeamsTemplates();
    void recalculateOnATeamWithoutAthletesDoesNothing();
};

void tst_TeamCommands::newTeamGetsItsFoldersAndIsShown()
{
    CommandFixture f;
    f.dialogs.team = QStringLiteral("Freshmen");

    TeamClass *added = TeamCommands::NewTeam(f.window, f.dialogs, *f.sport);

    QVERIFY(added);
    QCOMPARE(f.dialogs.teamShown.first().KeyID, 0);
    QCOMPARE(f.tree.nodes.value(added->Node).parentKey, f.sport->NodeTeams);
    // The list comparison is ordered, so the folders must be created as athletes, logs, rankings,
    // workouts.
    QCOMPARE(f.tree.childrenOf(added->Node),
             (QStringList{added->NodeAthletes, added->NodeLogs, added->NodeRankings,
                          added->NodeWorkouts}));
    QCOMPARE(f.window.selected, QStringList{added->Node});
}

void tst_TeamCommands::editingATeamRenamesItsNodeAndItsAccessEntries()
{
    CommandFixture f;
    // Entries read program - sport - team and are joined by plus signs. Just the first one is the
    // edited team: "Varsity B" merely starts with its name, the lower-case entry differs in case,
    // and JV is another team. A rename by plain or case-blind text replacement would damage them.
    f.addUser(QStringLiteral("coach"),
              QStringLiteral("North High - Football - Varsity+North High - Football - Varsity "
                             "B+north high - football - varsity+North High - Football - JV"));
    f.dialogs.team = QStringLiteral("Seniors");

    TeamCommands::EditTeam(f.window, f.dialogs, *f.varsity);

    QCOMPARE(f.dialogs.teamShown.first().TeamName, QStringLiteral("Varsity"));
    QCOMPARE(f.varsity->Description, QStringLiteral("Seniors"));
    QCOMPARE(f.tree.text(f.varsity->Node), QStringLiteral("Seniors"));
    QCOMPARE(OrganisationFile::rows(QStringLiteral("Teams"), QStringLiteral("TeamDescription = ?"),
                                    {QStringLiteral("Seniors")}),
             1);
    QCOMPARE(CommandFixture::accessListOf(QStringLiteral("coach")),
             QStringLiteral("North High - Football - Seniors+North High - Football - Varsity "
                            "B+north high - football - varsity+North High - Football - JV"));
}

void tst_TeamCommands::deleteTeamShowsTheNextTeam()
{
    CommandFixture f;
    // One answer serves two deletions: the first call takes it, the second passes extra flags and
    // gets none.
    f.prompter.scriptAnswer(Prompter::Yes);
    const QString jvNode = f.jv->Node;

    QVERIFY(TeamCommands::DeleteTeam(f.window, *f.varsity));

    QCOMPARE(f.prompter.shown().first().text,
             QStringLiteral("Are you sure you want to delete team Varsity?"));
    QCOMPARE(f.sport->Teams().Count(), 1);
    QCOMPARE(OrganisationFile::rows(QStringLiteral("Athletes")), 1);
    QCOMPARE(f.window.selected, QStringList{jvNode});

    // The last team: the Teams folder.
    QVERIFY(TeamCommands::DeleteTeam(f.window, *f.jv, true, false));
    QCOMPARE(f.window.selected.last(), f.sport->NodeTeams);
}

void tst_TeamCommands::deleteAllAthletesEmptiesTheTeamAndItsFolders()
{
    CommandFixture f;
    f.showAssignments();
    // Without nodes to start with, the empty-folder checks at the end would pass even if the
    // command removed nothing.
    QVERIFY(!f.tree.childrenOf(f.varsity->NodeLogs).isEmpty());
    QVERIFY(!f.tree.childrenOf(f.varsity->NodeRankings).isEmpty());
    f.prompter.scriptAnswer(Prompter::Yes);

    TeamCommands::DeleteAllAthletes(f.window, *f.varsity);

    QCOMPARE(f.prompter.shown().size(), 1);
    QCOMPARE(f.prompter.shown().first().title, QStringLiteral("Delete All Athletes"));
    QCOMPARE(f.varsity->Athletes().Count(), 0);
    QCOMPARE(OrganisationFile::rows(QStringLiteral("Athletes"), QStringLiteral("AthleteTeamID = ?"),
                                    {f.varsity->ID}),
             0);
    for (const QString &folder : {f.varsity->NodeAthletes, f.varsity->NodeLogs,
                                  f.varsity->NodeRankings, f.varsity->NodeWorkouts})
        QCOMPARE(f.tree.childrenOf(folder), QStringList());
    QCOMPARE(f.window.selected, QStringList{f.varsity->NodeAthletes});
    QCOMPARE(f.jv->Athletes().Count(), 1);
}

void tst_TeamCommands::deleteAllAthletesThatFailsHalfWayKeepsEveryAthlete()
{
    // The first athlete goes; the second's History cannot be deleted.
    CommandFixture f;
    AthleteClass &second = *f.varsity->Athletes().Item(2);
    // The trigger refuses one row, matched by ID, so the command fails after work has already been
    // done and has to undo it.
    f.db.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON Athletes WHEN "
                                "old.AthleteID = %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                     .arg(second.ID));
    f.showAssignments();
    // The snapshots come after showAssignments, so they hold the filled folders the failed command
    // must leave in place.
    const QList<int> rows = CommandFixture::allRowCounts();
    const auto nodes = f.tree.nodes;
    const QStringList logs = f.tree.childrenOf(f.varsity->NodeLogs);
    f.prompter.scriptAnswer(Prompter::Yes);

    TeamCommands::DeleteAllAthletes(f.window, *f.varsity);

    QCOMPARE(f.prompter.shown().last().kind, QStringLiteral("error"));
    QCOMPARE(CommandFixture::allRowCounts(), rows);
    QCOMPARE(f.tree.nodes.keys(), nodes.keys());
    QCOMPARE(f.tree.childrenOf(f.varsity->NodeLogs), logs);
    QCOMPARE(f.varsity->Athletes().Count(), 2);
    QCOMPARE(f.varsity->Athletes().Item(1)->FirstName, QStringLiteral("Ann"));
    QVERIFY(f.window.selected.isEmpty());
}

// Grades climb two ladders, 6 to 12 ending at 13, and 15 to 18 ending at 19. The flag matters for
// 14 alone, which goes to 15 on Yes and stays on No. The rows for 0, 5, 13 and 19 pass true to
// show that the flag does not push other grades on.
void tst_TeamCommands::gradesAdvanceByTheTable_data()
{
    QTest::addColumn<int>("grade");
    QTest::addColumn<bool>("advanceRedShirt");
    QTest::addColumn<int>("expected");

    QTest::newRow("N/A stays") << 0 << true << 0;
    QTest::newRow("5 is no grade of the table") << 5 << true << 5;
    QTest::newRow("6th") << 6 << false << 7;
    QTest::newRow("11th") << 11 << false << 12;
    QTest::newRow("12th graduates") << 12 << false << 13;
    QTest::newRow("HS Graduate stays") << 13 << true << 13;
    QTest::newRow("red shirt, No") << 14 << false << 14;
    QTest::newRow("red shirt, Yes") << 14 << true << 15;
    QTest::newRow("Freshman") << 15 << false << 16;
    QTest::newRow("Junior") << 17 << false << 18;
    QTest::newRow("Senior graduates") << 18 << false << 19;
    QTest::newRow("Col. Graduate stays") << 19 << true << 19;
}

void tst_TeamCommands::gradesAdvanceByTheTable()
{
    QFETCH(int, grade);
    QFETCH(bool, advanceRedShirt);
    QFETCH(int, expected);
    QCOMPARE(int(GradeAdvance::advanced(qint16(grade), advanceRedShirt)), expected);
}

void tst_TeamCommands::advanceGradeAsksPerRedShirtThenWritesAll()
{
    CommandFixture f;
    AthleteClass &ann = f.ann();
    AthleteClass &bo = *f.varsity->Athletes().Item(2);
    ann.Edit({.Grade = 14});
    bo.Edit({.Grade = 12});
    f.prompter.scriptAnswer(Prompter::Yes); // the advance
    f.prompter.scriptAnswer(Prompter::No);  // Ann stays a red shirt
    // The command selects this node again when it is done, which the last check relies on.
    Global().CurrentNodeKey = f.varsity->NodeAthletes;

    TeamCommands::AdvanceGrade(f.window, *f.varsity);

    // Two prompts for two athletes: the general question and one for Ann. Bo, in grade 12, is not
    // asked about and goes to 13.
    QCOMPARE(f.prompter.shown().size(), 2);
    QCOMPARE(f.prompter.shown().first().text.count(QStringLiteral("\r\n")), 11);
    QCOMPARE(f.prompter.shown().at(1).title, QStringLiteral("Red shirt"));
    QCOMPARE(f.prompter.shown().at(1).text,
             QStringLiteral("Ann Lee is currently red-shirted.  Do you want to advance to "
                            "Freshman?"));
    QCOMPARE(int(ann.Grade), 14);
    QCOMPARE(int(bo.Grade), 13);
    // Bo's grade is checked in the database as well, since a changed object alone would not show
    // that it was written.
    QCOMPARE(OrganisationFile::rows(QStringLiteral("Athletes"),
                                    QStringLiteral("AthleteID = ? AND AthleteGrade = 13"), {bo.ID}),
             1);
    QCOMPARE(f.window.selected, QStringList{f.varsity->NodeAthletes});
}

void tst_TeamCommands::recalculateCalculatesTheTeamsTemplates()
{
    CommandFixture f;
    f.power->Edit({.RecalcNeeded = true});
    // The reference is kept across the command, so the new total has to arrive in this same
    // reading object, while the old total must be copied out beforehand.
    const ReadingClass &reading = *f.ann().GetReading(f.power->ID);
    const float stored = reading.TeamTotal;
    Global().CurrentNodeKey = f.varsity->NodeRankings;

    TeamCommands::RecalculateRankings(f.window, *f.varsity);

    QVERIFY(reading.TeamTotal != stored);
    QVERIFY(!f.power->RecalcNeeded);
    QCOMPARE(f.window.selected, QStringList{f.varsity->NodeRankings});
    QVERIFY(f.prompter.shown().isEmpty());
}

void tst_TeamCommands::recalculateOnATeamWithoutAthletesDoesNothing()
{
    CommandFixture f;
    // With no athletes there is nothing to calculate, so the command returns without selecting a
    // node or showing a message.
    TeamClass &empty = f.sport->Teams().Add(QStringLiteral("Empty"), 0);
    TeamCommands::RecalculateRankings(f.window, empty);
    QVERIFY(f.window.selected.isEmpty());
    QVERIFY(f.prompter.shown().isEmpty());
}

// The fixture stands in for window and dialogs, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(tst_TeamCommands)
#include "tst_teamcommands.moc"
