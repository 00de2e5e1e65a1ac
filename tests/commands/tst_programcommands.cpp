/*
 * Runs the program, sport and team commands against a filled CommandFixture and checks what
 * reaches the database, the model, the tree, the prompts and the window's selection. The dialogs
 * return whatever the test stored in f.dialogs and count as cancelled when nothing was stored;
 * yes-or-no questions take their answers from f.prompter. Both have to be set before the command
 * is called. Tests that expect no change record row counts and tree nodes first and compare them
 * after the command.
 */
#include "commands/CommandFixture.h"

#include "model/organisation/BarConfiguration.h"
#include "model/rankings/ReadingClass.h"

#include <QTest>

// The training program and sport commands on the filled fixture: what they
// write, which node they show, and that a failure half-way changes nothing.
class tst_ProgramCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Global().reset(); }
    void newProgramStartsWithTheThreeDefaultBars();
    void cancelledDialogsChangeNothing();
    void renamingAProgramRewritesTheAccessListsThatNameIt();
    void deletingAProgramTakesItsBarsAndShowsTheRoot();
    void aDeleteThatFailsHalfWayLeavesEverythingAsItWas();
    void newSportTakesTheDialogsSeasons();
    void changedSeasonsRecalculateTheSportsTeams();
    void deleteSportWithoutPromptAsksNothing();
};

void tst_ProgramCommands::newProgramStartsWithTheThreeDefaultBars()
{
    CommandFixture f;
    const QList<std::pair<int, BarConfiguration>> before =
        BarConfiguration::OfProgram(f.program->ID);
    f.dialogs.program = ProgramDialogOutput{QStringLiteral("South High"), 1};

    ProgramClass *added = ProgramCommands::NewProgram(f.window, f.dialogs);

    QVERIFY(added);
    QCOMPARE(f.dialogs.programShown.size(), 1);
    // A program that is not stored yet has no key, so the dialog opens with 0.
    QCOMPARE(f.dialogs.programShown.first().KeyID, 0);
    QCOMPARE(f.tree.text(added->Node), QStringLiteral("South High"));
    QCOMPARE(f.tree.nodes.value(added->Node).parentKey, Programs::RootNodeKey);
    QCOMPARE(f.window.selected, QStringList{added->Node});

    const QList<std::pair<int, BarConfiguration>> bars = BarConfiguration::OfProgram(added->ID);
    // Has to hold before the loop: a failed QCOMPARE returns from the test, so bars.at(i) is not
    // reached with a short list.
    QCOMPARE(bars.size(), 3);
    // The bars are expected in this order, each with its plates from heaviest to lightest; the
    // Squat Bar differs from the other two only by its extra 100.
    const struct
    {
        const char *name;
        QStringList plates;
    } expected[] = {{"Bench Bar", {"45", "35", "25", "10", "5", "2.5"}},
                    {"Olympic Bar", {"45", "35", "25", "10", "5", "2.5"}},
                    {"Squat Bar", {"100", "45", "35", "25", "10", "5", "2.5"}}};
    for (int i = 0; i < 3; ++i) {
        const BarConfiguration &bar = bars.at(i).second;
        QCOMPARE(bar.Description, QLatin1String(expected[i].name));
        QCOMPARE(bar.BarWeight.toDouble(), 45.0);
        // Collects the plates in use in their stored order. QString::number writes 45.0 as 45 and
        // 2.5 as 2.5, so the weights can be compared as text.
        QStringList inUse;
        for (const BarConfiguration::Plate &plate : bar.Plates) {
            if (plate.InUse)
                inUse.append(QString::number(plate.Weight.toDouble()));
        }
        QCOMPARE(inUse, expected[i].plates);
    }
    // No other program's bars changed.
    QCOMPARE(BarConfiguration::OfProgram(f.program->ID).size(), before.size());
    QVERIFY(f.prompter.shown().isEmpty());
}

void tst_ProgramCommands::cancelledDialogsChangeNothing()
{
    CommandFixture f;
    const QList<int> rows = CommandFixture::allRowCounts();
    const auto nodes = f.tree.nodes;

    QVERIFY(!ProgramCommands::NewProgram(f.window, f.dialogs));
    QVERIFY(!SportCommands::NewSport(f.window, f.dialogs, *f.program));
    ProgramCommands::EditProgram(f.window, f.dialogs, *f.program);
    QVERIFY(!TeamCommands::NewTeam(f.window, f.dialogs, *f.sport));
    TeamCommands::EditTeam(f.window, f.dialogs, *f.varsity);

    // One dialog for each of the five commands. Without this check, a command that returned before
    // asking would pass all the others.
    QCOMPARE(f.dialogs.shownCount(), 5);
    QCOMPARE(CommandFixture::allRowCounts(), rows);
    QCOMPARE(f.tree.nodes.keys(), nodes.keys());
    // Row counts and node keys would not reveal a rename, so the name is checked by itself.
    QCOMPARE(f.program->Description, QStringLiteral("North High"));
    QVERIFY(f.prompter.shown().isEmpty());
}

void tst_ProgramCommands::renamingAProgramRewritesTheAccessListsThatNameIt()
{
    CommandFixture f;
    // An access list joins its entries with a plus sign. North Highland begins with the name being
    // changed, so a plain text replacement would turn it into O'Neil Highland; the match has to
    // cover the whole program name.
    f.addUser(QStringLiteral("coach"), QStringLiteral("North High - Football - Varsity+North "
                                                      "Highland - Football - JV"));
    // A user with a null list has to come through the rewrite with the list still empty.
    f.addUser(QStringLiteral("none"), QVariant());
    Global().UserID = QStringLiteral("coach");
    // The signed-in user's list is held in memory as well as in the file, so the command has two
    // copies to rewrite.
    Global().AccessList = QStringLiteral("North High - Football - Varsity");
    // The apostrophe would end a quoted SQL literal, so the new name passes only if it reaches the
    // database bound or escaped.
    f.dialogs.program = ProgramDialogOutput{QStringLiteral("O'Neil High"), 1};
    Global().CurrentNodeKey = f.program->Node;

    ProgramCommands::EditProgram(f.window, f.dialogs, *f.program);

    QCOMPARE(f.dialogs.programShown.first().KeyID, f.program->ID);
    QCOMPARE(f.dialogs.programShown.first().ProgramName, QStringLiteral("North High"));
    QCOMPARE(f.tree.text(f.program->Node), QStringLiteral("O'Neil High"));
    QCOMPARE(CommandFixture::accessListOf(QStringLiteral("coach")),
             QStringLiteral("O'Neil High - Football - Varsity+North Highland - Football - JV"));
    QVERIFY(CommandFixture::accessListOf(QStringLiteral("none")).isEmpty());
    QCOMPARE(Global().AccessList, QStringLiteral("O'Neil High - Football - Varsity"));
    QCOMPARE(f.window.selected, QStringList{f.program->Node});
}

void tst_ProgramCommands::deletingAProgramTakesItsBarsAndShowsTheRoot()
{
    CommandFixture f;
    // Makes sure the program has bars, so that a count of 0 at the end means they were deleted.
    ProgramCommands::InsertDefaultBars(f.program->ID);
    // The first call is answered No and has to leave the program's row in place; the second,
    // answered Yes, deletes it.
    f.prompter.scriptAnswer(Prompter::No);
    ProgramCommands::DeleteProgram(f.window, *f.program);
    QCOMPARE(OrganisationFile::rows(QStringLiteral("Programs")), 1);

    f.prompter.scriptAnswer(Prompter::Yes);
    // Kept because the bars are counted by this key after the program itself has been deleted.
    const int programID = f.program->ID;
    ProgramCommands::DeleteProgram(f.window, *f.program);

    QCOMPARE(f.prompter.shown().last().title, QStringLiteral("Delete Training Program"));
    QCOMPARE(f.prompter.shown().last().text,
             QStringLiteral("Are you sure you want to delete North High?"));
    QCOMPARE(OrganisationFile::rows(QStringLiteral("Programs")), 0);
    QCOMPARE(OrganisationFile::rows(QStringLiteral("Athletes")), 0);
    QCOMPARE(OrganisationFile::rows(QStringLiteral("Bars"), QStringLiteral("BarProgramID = ?"),
                                    {programID}),
             0);
    QCOMPARE(f.tree.childrenOf(Programs::RootNodeKey), QStringList());
    QCOMPARE(f.window.selected, QStringList{Programs::RootNodeKey});
}

void tst_ProgramCommands::aDeleteThatFailsHalfWayLeavesEverythingAsItWas()
{
    // The program's sports and everything under them go before its bars; the
    // bars' delete fails, and the whole command goes back.
    CommandFixture f;
    ProgramCommands::InsertDefaultBars(f.program->ID);
    // Set after the bars are inserted, so the delete has rows to fail on.
    f.refuseDelete(QStringLiteral("Bars"));
    const QList<int> rows = CommandFixture::allRowCounts();
    const auto nodes = f.tree.nodes;
    const QStringList order = f.tree.childrenOf(f.sport->NodeTeams);
    f.prompter.scriptAnswer(Prompter::Yes);

    ProgramCommands::DeleteProgram(f.window, *f.program);

    QCOMPARE(f.prompter.shown().last().kind, QStringLiteral("error"));
    QVERIFY(f.prompter.shown().last().text.contains(QStringLiteral("refused")));
    QCOMPARE(CommandFixture::allRowCounts(), rows);
    QCOMPARE(f.tree.nodes.keys(), nodes.keys());
    // Equal keys say nothing about the order of siblings, so the order of the teams is compared
    // too.
    QCOMPARE(f.tree.childrenOf(f.sport->NodeTeams), order);
    // The model has to go back along with the file: the program is still listed and Varsity still
    // has both athletes.
    QCOMPARE(Global().AllPrograms().Count(), 1);
    QCOMPARE(f.varsity->Athletes().Count(), 2);
    QVERIFY(f.window.selected.isEmpty());
}

void tst_ProgramCommands::newSportTakesTheDialogsSeasons()
{
    CommandFixture f;
    const SeasonDates season = SeasonDates::allOn(QDate(2026, 8, 1));
    f.dialogs.sport = SportDialogOutput{QStringLiteral("Soccer"), season, season, true};

    SportClass *added = SportCommands::NewSport(f.window, f.dialogs, *f.program);

    QVERIFY(added);
    QCOMPARE(f.dialogs.sportShown.first().PassedProgram, f.program);
    QCOMPARE(added->ThisSeason, season);
    QCOMPARE(added->LastSeason, season);
    QVERIFY(f.tree.findNode(added->NodeTeams) && f.tree.findNode(added->NodeLogs));
    QCOMPARE(f.window.selected, QStringList{added->Node});
}

// Edits the sport twice with the same name and dates; only SeasonsChanged differs. The flag alone
// therefore decides whether the teams are recalculated.
void tst_ProgramCommands::changedSeasonsRecalculateTheSportsTeams()
{
    CommandFixture f;
    // With the flag set beforehand, a recalculation shows in two ways: the flag is cleared and the
    // team total changes.
    f.power->Edit({.RecalcNeeded = true});
    // A reference into the model, so the later checks read what the command has written there,
    // while storedTotal below keeps a copy of the old value.
    const ReadingClass &reading = *f.ann().GetReading(f.power->ID);
    const float storedTotal = reading.TeamTotal;
    // South also has a Football. Its entry has to keep the old name, so the rewrite must match
    // program and sport together.
    f.addUser(QStringLiteral("coach"), QStringLiteral("North High - Football - Varsity+South - "
                                                      "Football - JV"));
    const SeasonDates season = SeasonDates::allOn(QDate(2026, 8, 1));

    // Unchanged dates: a rename only.
    f.dialogs.sport = SportDialogOutput{QStringLiteral("Futsal"), season, season, false};
    SportCommands::EditSport(f.window, f.dialogs, *f.sport);
    QCOMPARE(f.sport->Description, QStringLiteral("Futsal"));
    QCOMPARE(CommandFixture::accessListOf(QStringLiteral("coach")),
             QStringLiteral("North High - Futsal - Varsity+South - Football - JV"));
    QCOMPARE(reading.TeamTotal, storedTotal);
    QVERIFY(f.power->RecalcNeeded);

    // The dialog's answer is still in place from the first edit, so changing this one member is
    // enough.
    f.dialogs.sport->SeasonsChanged = true;
    SportCommands::EditSport(f.window, f.dialogs, *f.sport);
    QCOMPARE(f.sport->ThisSeason, season);
    QVERIFY(reading.TeamTotal != storedTotal);
    QVERIFY(!f.power->RecalcNeeded);
}

void tst_ProgramCommands::deleteSportWithoutPromptAsksNothing()
{
    CommandFixture f;
    // With false as the last argument no confirmation is shown. No answer is scripted, and the
    // sport has to be gone all the same.
    SportCommands::DeleteSport(f.window, *f.sport, false);
    QVERIFY(f.prompter.shown().isEmpty());
    QCOMPARE(f.program->Sports().Count(), 0);
    QCOMPARE(f.window.selected, QStringList{f.program->Node});
}

QTEST_GUILESS_MAIN(tst_ProgramCommands)
#include "tst_programcommands.moc"
