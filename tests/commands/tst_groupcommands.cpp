/*
 * Runs the commands of groups, templates and assignments on a filled fixture and compares
 * database, objects and tree with what they were before. Questions are answered by scripted
 * replies, and the boxes shown, the dialogs asked for and the nodes selected are recorded for the
 * checks. Two data-driven tests look commands up by name in commands(): one for refused access,
 * one for deletes that fail halfway. The others call a command directly and follow one path, such
 * as a rename, a cancelled dialog or a "No". Global() carries the access level, the current node
 * and the database between the parts, so it is reset after each case.
 */
#include "commands/CommandsFixture.h"

#include "commands/AssignmentCommands.h"
#include "commands/LogGroupCommands.h"
#include "commands/LogTemplateCommands.h"
#include "commands/RankingGroupCommands.h"
#include "commands/RankingTemplateCatchUp.h"
#include "commands/RankingTemplateDelete.h"
#include "commands/ReportTemplateCommands.h"

#include <functional>

// The commands of log groups, ranking groups, ranking and report templates on
// the filled fixture, and the access every group and template command asks.
class tst_GroupCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after every test function and every data row, so that a level, current node or flag set
    // by one case is not seen by the next.
    void cleanup() { Global().reset(); }
    void refusedAccessShowsOneBoxAndChangesNothing_data();
    void refusedAccessShowsOneBoxAndChangesNothing();
    void newGroupsAreAddedAndShown();
    void renamingAGroupRenamesItsTeamNodesById();
    void deletingALogGroupWithHistoryOfAnyAthleteIsRefused();
    void deletingAGroupInUseTakesItsTeamNodesByIdAndSelectsTheNextNode();
    void deletingAReportTemplateInUseRemovesEveryTeamsCards();
    void deletingARankingTemplateInUseAsksTwice();
    void noToTheQuestionOfUseKeepsTheObjectButMovesOn();
    void newAndEditOpenTheDesignerForAdministrators();
    void rankingsCatchUpAfterTheTemplateDialog();
    void failingDeletesLeaveFileModelAndTreeAsTheyWere_data();
    void failingDeletesLeaveFileModelAndTreeAsTheyWere();
};

namespace {

using Command = std::function<void(CommandsFixture &)>;

// Each command of the groups and templates, on the fixture's objects.
QMap<QString, Command> commands()
{
    using namespace AssignmentCommands;
    // The map is built anew on each call, and its keys are the names used by both data methods.
    // The lambdas look up their objects in the fixture only when they run, so the map itself is
    // not tied to one fixture.
    return {
        {"Assign Log Group",
         [](CommandsFixture &f) { AssignLogGroup(f.window, f.dialogs, *f.jv); }},
        {"Assign Ranking Group",
         [](CommandsFixture &f) { AssignRankingGroup(f.window, f.dialogs, *f.jv); }},
        {"Assign Report Template",
         [](CommandsFixture &f) { AssignReportTemplate(f.window, f.dialogs, *f.jv); }},
        {"Unassign Log Group",
         [](CommandsFixture &f) {
             // An unassign command gets the key of the tree node besides the objects. The fixture
             // builds that key from a prefix, an athlete and the ID of what is assigned: TL for
             // log groups, TR for ranking groups and TW for report templates.
             UnassignLogGroup(f.window, *f.varsity, *f.strength,
                              CommandsFixture::node("TL", f.ann(), f.strength->ID));
         }},
        {"Unassign Ranking Group",
         [](CommandsFixture &f) {
             UnassignRankingGroup(f.window, *f.varsity, *f.combine,
                                  CommandsFixture::node("TR", f.ann(), f.combine->ID));
         }},
        {"Unassign Report Template",
         [](CommandsFixture &f) {
             // The report template is taken from the sport's collection once, as both the command
             // and the node key need it.
             WorkoutClass &w = *f.sport->Workouts().Item(1);
             UnassignReportTemplate(f.window, *f.varsity, w,
                                    CommandsFixture::node("TW", f.ann(), w.ID));
         }},
        {"New Log Group",
         [](CommandsFixture &f) { LogGroupCommands::NewLogGroup(f.window, f.dialogs, *f.sport); }},
        {"Edit Log Group",
         [](CommandsFixture &f) { LogGroupCommands::EditLog(f.window, f.dialogs, *f.strength); }},
        {"Delete Log Group",
         [](CommandsFixture &f) { LogGroupCommands::DeleteLog(f.window, *f.strength); }},
        {"New Log Template",
         [](CommandsFixture &f) {
             LogTemplateCommands::NewLogTemplate(f.window, f.dialogs, *f.strength);
         }},
        {"Edit Log Template",
         [](CommandsFixture &f) { LogTemplateCommands::EditSkill(f.window, f.dialogs, *f.bench); }},
        {"Delete Log Template",
         [](CommandsFixture &f) { LogTemplateCommands::DeleteLogTemplate(f.window, *f.bench); }},
        {"New Ranking Group",
         [](CommandsFixture &f) {
             RankingGroupCommands::NewRankingGroup(f.window, f.dialogs, *f.sport);
         }},
        {"Edit Ranking Group",
         [](CommandsFixture &f) {
             RankingGroupCommands::EditRanking(f.window, f.dialogs, *f.combine);
         }},
        {"Delete Ranking Group",
         [](CommandsFixture &f) { RankingGroupCommands::DeleteRanking(f.window, *f.combine); }},
        {"Delete Ranking Template",
         [](CommandsFixture &f) { DeleteComponent(f.window, *f.power); }},
        {"New Report Template",
         [](CommandsFixture &) { ReportTemplateCommands::NewReportTemplate(); }},
        {"Edit Report Template",
         [](CommandsFixture &f) {
             // Neither this command nor the one for a new report template takes the window or the
             // dialogs; they open a designer that is set separately.
             ReportTemplateCommands::EditReportTemplate(*f.sport->Workouts().Item(1));
         }},
        {"Delete Report Template",
         [](CommandsFixture &f) {
             ReportTemplateCommands::DeleteReportTemplate(f.window, *f.sport->Workouts().Item(1));
         }},
    };
}

} // namespace

void tst_GroupCommands::refusedAccessShowsOneBoxAndChangesNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("refusal");
    // Streaming a plain C string into a QString column is allowed, as Qt Test converts it. The
    // order of the three values must be that of the columns above. The level is part of the row
    // name because each command comes up once per level.
    const auto row = [](const char *command, int level, const char *refusal) {
        QTest::addRow("%s, level %d", command, level) << command << level << refusal;
    };
    // The assignments are open to Edit access; the rest to Full access only.
    for (int level : {AccessLevels::ViewAll, AccessLevels::ViewMe, AccessLevels::NobodyLoggedIn}) {
        // Six commands at three levels give 18 rows. Edit is left out of this loop because these
        // commands let it through.
        row("Assign Log Group", level, "Sorry, you are not allowed to assign log groups.");
        row("Assign Ranking Group", level, "Sorry, you are not allowed to assign ranking groups.");
        row("Assign Report Template", level, "Sorry, you are not allowed to assign reports.");
        row("Unassign Log Group", level, "Sorry, you cannot remove this log group.");
        row("Unassign Ranking Group", level, "Sorry, you cannot remove this ranking group.");
        row("Unassign Report Template", level, "You are not allowed to delete reports.");
    }
    // Edit is added here, as it must be refused too. Thirteen commands at two levels give 26 rows,
    // 44 in all with the loop above.
    for (int level : {AccessLevels::Edit, AccessLevels::ViewAll}) {
        row("New Log Group", level, "Only administrative users can add new log groups.");
        row("Edit Log Group", level,
            "Sorry, only administrative users can make changes to log groups.");
        row("Delete Log Group", level,
            "Sorry, you must be an administrative user to delete log groups.");
        row("New Log Template", level, "Sorry only administrators can create new log templates.");
        row("Edit Log Template", level,
            "Sorry, only administrative users can make changes to log templates.");
        row("Delete Log Template", level,
            "Sorry, only administrative users can delete log templates.");
        row("New Ranking Group", level,
            "Sorry, only administrative users can add new ranking groups.");
        row("Edit Ranking Group", level, "Sorry, only administrators can edit ranking groups.");
        row("Delete Ranking Group", level,
            "Sorry, only administrative users can delete ranking groups.");
        row("Delete Ranking Template", level,
            "Sorry, only administrative users can delete ranking templates.");
        row("New Report Template", level, "Sorry, only administrative users can add new reports.");
        row("Edit Report Template", level,
            "Sorry, you must be an administrative user to edit reports.");
        row("Delete Report Template", level, "Only administrators can delete reports.");
    }
}

void tst_GroupCommands::refusedAccessShowsOneBoxAndChangesNothing()
{
    QFETCH(QString, command);
    QFETCH(int, level);
    QFETCH(QString, refusal);
    CommandsFixture f;
    // Set after the fixture is filled and before the snapshot, so that the command is the only
    // step between the two snapshots.
    Global().AccessLevel = level;
    const QStringList before = CommandsFixture::everything(f.tree);
    // For a name missing from the map, value() gives an empty function, and calling that throws.
    // The names in the rows must therefore match the keys exactly.
    commands().value(command)(f);
    QCOMPARE(f.prompter.shown().size(), 1);
    QCOMPARE(f.prompter.shown().first().title, QStringLiteral("Access Denied"));
    QCOMPARE(f.prompter.shown().first().text, refusal);
    // No dialog may have been asked for: the access check has to come before the user is bothered
    // with a name or a choice.
    QVERIFY(f.dialogs.asked.isEmpty());
    QVERIFY(f.window.selected.isEmpty());
    QCOMPARE(CommandsFixture::everything(f.tree), before);
}

void tst_GroupCommands::newGroupsAreAddedAndShown()
{
    CommandsFixture f;
    // This one name answers both dialogs, so the log group and the ranking group are both called
    // Speed. They do not clash, as each is looked up in its own collection.
    f.dialogs.name = QStringLiteral("Speed");
    LogGroupCommands::NewLogGroup(f.window, f.dialogs, *f.sport);
    RankingGroupCommands::NewRankingGroup(f.window, f.dialogs, *f.sport);
    const LogClass *log = f.sport->Logs().Find(QStringLiteral("Speed"));
    const RankingClass *ranking = f.sport->Rankings().Find(QStringLiteral("Speed"));
    // Both pointers are checked before their nodes are read below, as Find may not have found the
    // name.
    QVERIFY(log && ranking);
    // The order matters: the log group was made first, so its node was selected first.
    QCOMPARE(f.window.selected, (QStringList{log->Node, ranking->Node}));
    QCOMPARE(f.tree.text(log->Node), QStringLiteral("Speed"));

    // Cancelled: the current node is shown afresh, nothing is added.
    f.dialogs.name.reset();
    // Gives the cancelled command a known current node to go back to, which the check below
    // expects to see selected.
    Global().CurrentNodeKey = f.sport->Node;
    f.window.selected.clear();
    LogGroupCommands::NewLogGroup(f.window, f.dialogs, *f.sport);
    QCOMPARE(f.window.selected, QStringList{f.sport->Node});
    // The fixture's own log group and the Speed added above make 2; a third would mean that the
    // cancelled dialog still added one.
    QCOMPARE(f.sport->Logs().Count(), 2);
}

void tst_GroupCommands::renamingAGroupRenamesItsTeamNodesById()
{
    CommandsFixture f;
    // The same ranking group has a node under both teams. The keys differ by the athlete given,
    // here one from each team, and share the group's ID.
    const QString varsityNode = CommandsFixture::node("TR", f.ann(), f.combine->ID);
    const QString jvNode = CommandsFixture::node("TR", *f.jv->Athletes().Item(1), f.combine->ID);
    // This node no longer carries the group's old name. A rename that searched by text would miss
    // it, so the checks below pass only if nodes are found by ID.
    f.tree.setText(jvNode, "an old name");
    Global().CurrentNodeKey = f.combine->Node;
    f.dialogs.name = QStringLiteral("Combine 2026");
    RankingGroupCommands::EditRanking(f.window, f.dialogs, *f.combine);
    // Three places must show the new name: the group's own node and its node under each of the two
    // teams.
    for (const QString &key : {f.combine->Node, varsityNode, jvNode})
        QCOMPARE(f.tree.text(key), QStringLiteral("Combine 2026"));
    QCOMPARE(f.window.selected, QStringList{f.combine->Node});

    const QString logNode = CommandsFixture::node("TL", f.ann(), f.strength->ID);
    // Forgets the selection made by the first rename, so that the last check speaks for the log
    // group alone.
    f.window.selected.clear();
    f.dialogs.name = QStringLiteral("Power");
    LogGroupCommands::EditLog(f.window, f.dialogs, *f.strength);
    QCOMPARE(f.tree.text(logNode), QStringLiteral("Power"));
    // Looks in the database as well, since a new text in the tree does not prove that the name was
    // stored.
    QCOMPARE(OrganisationFile::rows("Logs", "LogDescription = 'Power'"), 1);
    QVERIFY(f.window.selected.isEmpty()); // renaming a log group selects nothing
}

void tst_GroupCommands::deletingALogGroupWithHistoryOfAnyAthleteIsRefused()
{
    CommandsFixture f;
    // Only Bo, the team's second athlete, keeps History.
    for (const BookClass &book : f.ann().Books())
        for (SheetClass &sheet : book.Sheets())
            Global().CurrentDatabase->execute("DELETE FROM History WHERE HistorySheetID = ?",
                                              {sheet.ID});
    // Two answers for two questions: whether to delete at all, and whether to do so although a
    // team uses the group. The third box only tells why the delete is refused.
    f.prompter.scriptAnswer(Prompter::Yes);
    f.prompter.scriptAnswer(Prompter::Yes);
    const QStringList before = CommandsFixture::everything(f.tree);
    LogGroupCommands::DeleteLog(f.window, *f.strength);
    QCOMPARE(f.prompter.shown().size(), 3);
    // Index 1 is the second box; the general question comes first at index 0.
    QCOMPARE(f.prompter.shown().at(1).text,
             QStringLiteral("Log group Strength is being used by team Varsity.  Do you still "
                            "want to delete it?"));
    QCOMPARE(f.prompter.shown().at(2).text,
             QStringLiteral("The logs in Strength contain data and cannot be deleted at this "
                            "time.\r\n\r\nYou must delete all data in this log group before it "
                            "can be deleted."));
    // Even with both questions answered by Yes, the history of one athlete is enough to keep
    // database, objects and tree unchanged.
    QCOMPARE(CommandsFixture::everything(f.tree), before);
    // The selection moves on all the same: the group's node has no sibling.
    QCOMPARE(f.window.selected, QStringList{f.strength->Node});
}

void tst_GroupCommands::deletingAGroupInUseTakesItsTeamNodesByIdAndSelectsTheNextNode()
{
    CommandsFixture f;
    // A second ranking group gives the tree a node to move to once Combine is gone. Without it
    // there would be no next group to select.
    RankingClass &agility = f.sport->Rankings().Add(QStringLiteral("Agility"), 0);
    const QString varsityNode = CommandsFixture::node("TR", f.ann(), f.combine->ID);
    const QString jvNode = CommandsFixture::node("TR", *f.jv->Athletes().Item(1), f.combine->ID);
    // As in the rename test, the text is made to differ from the group's name, so the node can
    // only be found by its ID.
    f.tree.setText(jvNode, "renamed elsewhere");
    f.tree.addNode("TR1:999", f.varsity->NodeRankings, "Combine", "25"); // same text, other ID
    f.prompter.scriptAnswer(Prompter::Yes);
    f.prompter.scriptAnswer(Prompter::Yes);
    RankingGroupCommands::DeleteRanking(f.window, *f.combine);
    QCOMPARE(f.prompter.shown().at(1).text,
             QStringLiteral("This ranking group is being used by team Varsity.  Do you still "
                            "want to delete it?"));
    QVERIFY(!f.tree.findNode(varsityNode));
    QVERIFY(!f.tree.findNode(jvNode));
    // This node has the text of the deleted group but another ID, so it must stay. Together with
    // the renamed node it covers both ways in which a match by text would go wrong.
    QVERIFY(f.tree.findNode("TR1:999"));
    // Agility is all that is left, which accounts for the 1; the other counts have dropped to 0
    // along with Combine.
    QCOMPARE(RankingsFixture::rankingRowCounts(), (QList<int>{1, 0, 0, 0}));
    // The athlete's objects in memory must follow the database, or they would still list readings
    // whose rows are gone.
    QCOMPARE(f.ann().Measures().Count(), 0);
    QCOMPARE(f.window.selected, QStringList{agility.Node});
}

void tst_GroupCommands::deletingAReportTemplateInUseRemovesEveryTeamsCards()
{
    CommandsFixture f;
    // The checks after the delete go through the sport and not through this reference, because the
    // template has left the collection by then.
    WorkoutClass &workout = *f.sport->Workouts().Item(1);
    f.prompter.scriptAnswer(Prompter::Yes);
    f.prompter.scriptAnswer(Prompter::Yes);
    ReportTemplateCommands::DeleteReportTemplate(f.window, workout);
    QCOMPARE(f.prompter.shown().at(1).text,
             QStringLiteral("This report template is being used by team Varsity.  Do you still "
                            "want to delete it?"));
    // Counted without a condition, so no card of any athlete in any team may remain, not only
    // those of the team named in the question.
    QCOMPARE(OrganisationFile::rows("Cards"), 0);
    QCOMPARE(OrganisationFile::rows("Workouts"), 0);
    // The question names just one team, yet the delete reaches all of them. Each team of the sport
    // is checked for its tree nodes and for the cards its first athlete holds in memory.
    for (const TeamClass &team : f.sport->Teams()) {
        QVERIFY(f.tree.childrenOf(team.NodeWorkouts).isEmpty());
        QCOMPARE(team.Athletes().Item(1)->Cards().Count(), 0);
    }
    // The delete must leave this flag set, which marks the thumbnails of the report templates as
    // out of date.
    QVERIFY(Global().RefreshWorkoutThumbnails);
    QCOMPARE(f.sport->Workouts().Count(), 0);
}

void tst_GroupCommands::deletingARankingTemplateInUseAsksTwice()
{
    CommandsFixture f;
    f.prompter.scriptAnswer(Prompter::Yes);
    f.prompter.scriptAnswer(Prompter::Yes);
    DeleteComponent(f.window, *f.power);
    QCOMPARE(f.prompter.shown().size(), 2);
    QCOMPARE(f.prompter.shown().at(0).text,
             QStringLiteral("Are you sure you want to delete ranking template Power "
                            "Index?\r\n\r\nThis action will permanently delete this ranking "
                            "template and cannot be undone."));
    QCOMPARE(f.prompter.shown().at(1).text,
             QStringLiteral("This ranking template is assigned to Ranking Group Combine, which "
                            "is being used by team Varsity.  Do you still want to delete it?"));
    // The third count is still 3 here, while deleting the whole group brings it to 0. Removing the
    // template keeps the group and its row.
    QCOMPARE(RankingsFixture::rankingRowCounts(), (QList<int>{1, 0, 3, 0}));
    QCOMPARE(f.window.selected, QStringList{f.combine->Node}); // the group has no template left
}

void tst_GroupCommands::noToTheQuestionOfUseKeepsTheObjectButMovesOn()
{
    CommandsFixture f;
    // Added before the snapshot, so it counts as part of the state to be kept. It also gives the
    // selection a sibling to move to.
    LogClass &speed = f.sport->Logs().Add(QStringLiteral("Speed"), 0);
    f.prompter.scriptAnswer(Prompter::Yes);
    // Yes to the general question, then No to the one about the team that uses the group.
    f.prompter.scriptAnswer(Prompter::No);
    const QStringList before = CommandsFixture::everything(f.tree);
    LogGroupCommands::DeleteLog(f.window, *f.strength);
    QCOMPARE(CommandsFixture::everything(f.tree), before);
    QCOMPARE(f.window.selected, QStringList{speed.Node});

    // Without the first question, as when a move completes: only the second.
    f.prompter.clear();
    // The boxes of the first half were cleared above, so the count below covers only this second
    // call.
    f.prompter.scriptAnswer(Prompter::No);
    // With ask off the general question is skipped, but the question about use still comes, so one
    // answer is enough. With select off the selection must not move.
    DeleteComponent(f.window, *f.power, {.select = false, .ask = false});
    QCOMPARE(f.prompter.shown().size(), 1);
    // The list was not cleared between the halves: its one entry is the Speed node from above, so
    // this call added none.
    QCOMPARE(f.window.selected.size(), 1);
}

void tst_GroupCommands::newAndEditOpenTheDesignerForAdministrators()
{
    CommandsFixture f;
    QStringList opened;
    // Stands in for the designer and notes what it was opened with. A null workout means a new
    // template. It returns false for a new one and true for an existing one, so the test covers
    // both a cancelled and a stored result.
    ReportTemplateCommands::setDesigner([&](SportClass &sport, WorkoutClass *workout) {
        opened.append(sport.Description + QLatin1Char('/') +
                      (workout ? workout->Description : QStringLiteral("new")));
        return workout != nullptr;
    });
    // The command for a new report template takes no sport as an argument, so the sport is set
    // here; the first entry in the list below must carry its name.
    Global().CurrentSport = f.sport;
    // Starts from false, so that the two checks below show which of the calls sets it.
    Global().RefreshWorkoutThumbnails = false;
    ReportTemplateCommands::NewReportTemplate();
    QVERIFY(!Global().RefreshWorkoutThumbnails); // nothing stored
    WorkoutClass &workout = *f.sport->Workouts().Item(1);
    ReportTemplateCommands::EditReportTemplate(workout);
    QVERIFY(Global().RefreshWorkoutThumbnails);
    QCOMPARE(opened, (QStringList{f.sport->Description + QStringLiteral("/new"),
                                  f.sport->Description + QLatin1Char('/') + workout.Description}));
    QCOMPARE(f.prompter.shown().size(), 0);

    // Others are refused before the designer opens.
    Global().AccessLevel = AccessLevels::Edit;
    ReportTemplateCommands::NewReportTemplate();
    ReportTemplateCommands::EditReportTemplate(workout);
    // Still the two entries from before: neither refused call reached the designer, and each
    // showed one box instead.
    QCOMPARE(opened.size(), 2);
    QCOMPARE(f.prompter.shown().size(), 2);
    // The lambda holds a reference to the local list, so it is taken out before the list goes out
    // of scope.
    ReportTemplateCommands::setDesigner({});
}

void tst_GroupCommands::rankingsCatchUpAfterTheTemplateDialog()
{
    CommandsFixture f;
    // As the dialog stores a template: flagged, its readings not yet scored.
    f.power->Edit({.RecalcNeeded = true});
    // Records the starting point: the second athlete has place 2, so the mark found later must
    // come from the recalculation.
    QCOMPARE(f.varsity->Athletes().Item(2)->GetReading(f.power->ID)->TeamRank, 2);
    // Takes the whole sport and not one template, and goes by the flag to find what needs work.
    // The last argument is the node to be selected afterwards.
    CatchUpRankingTemplates(f.window, *f.sport, f.power->Node);
    QVERIFY(!f.power->RecalcNeeded);
    // The flag must be cleared in the object and in the database alike. If only the object
    // changed, the template would count as outdated again when next loaded.
    QCOMPARE(RankingsFixture::componentColumn(*f.power, "ComponentRecalcNeeded").toBool(), false);
    // Varsity is recalculated: the calculation scores none of the fixture's
    // rows, so the places the fixture stored give way to the no-score mark.
    for (const AthleteClass &athlete : f.varsity->Athletes())
        QCOMPARE(athlete.GetReading(f.power->ID)->TeamRank, 99999);
    QCOMPARE(f.window.selected, QStringList{f.power->Node});
}

void tst_GroupCommands::failingDeletesLeaveFileModelAndTreeAsTheyWere_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("table");
    // How many questions the command asks before it starts to delete, which is also how many Yes
    // answers the test scripts.
    QTest::addColumn<int>("questions");
    // Each fails after the team nodes went and the first rows were deleted.
    QTest::newRow("log group, at its own row") << "Delete Log Group"
                                               << "Logs" << 2;
    // The refusal sits on the table of the templates and not on that of the groups, so the delete
    // fails at a part of the group before reaching the group itself.
    QTest::newRow("ranking group, at its templates") << "Delete Ranking Group"
                                                     << "Components" << 2;
    QTest::newRow("ranking template, at its row") << "Delete Ranking Template"
                                                  << "Components" << 2;
    QTest::newRow("report template, at its own row") << "Delete Report Template"
                                                     << "Workouts" << 2;
}

void tst_GroupCommands::failingDeletesLeaveFileModelAndTreeAsTheyWere()
{
    QFETCH(QString, command);
    QFETCH(QString, table);
    QFETCH(int, questions);
    CommandsFixture f;
    Global().CurrentDatabase->execute("DELETE FROM History"); // nothing keeps the log group
    for (int n = 0; n < questions; ++n)
        f.prompter.scriptAnswer(Prompter::Yes);
    // Taken after the history was emptied, so that this preparation does not show up as a change.
    const QStringList before = CommandsFixture::everything(f.tree);
    // Sets a trigger on the table that makes each delete there fail. The database thus breaks off
    // the command partway, and what was done up to then has to be undone.
    CommandsFixture::refuse("DELETE", qPrintable(table));
    commands().value(command)(f);
    // The trigger's name is made of refuse_ and the table, for example refuse_Logs. It is dropped
    // before the state is compared.
    Global().CurrentDatabase->execute(QStringLiteral("DROP TRIGGER refuse_") + table);
    // Covers all three sides at once: deleted rows are back, the objects still exist, and the team
    // nodes taken out earlier are in the tree again.
    QCOMPARE(CommandsFixture::everything(f.tree), before);
    // The questions plus one box about the failure: 2 + 1 gives 3.
    QCOMPARE(f.prompter.shown().size(), questions + 1);
    // Unlike after a No or a refusal because of history, the selection does not move on when a
    // delete fails.
    QVERIFY(f.window.selected.isEmpty());
}

// Makes a main() without a GUI. The include below brings in the moc code that a Q_OBJECT class
// defined in a source file needs.
QTEST_GUILESS_MAIN(tst_GroupCommands)
#include "tst_groupcommands.moc"
