/*
 * Runs the commands with a lowered access level on a fresh fixture and expects one "Access Denied"
 * box and no other effect. Two tables meet by command name: commands() maps a name to a call, and
 * the data method pairs the same name with its refusal text and the levels to be refused. Qt Test
 * runs the test method once per row. The level lives in Global(), which outlives a fixture, so it
 * is set after the fixture is built and reset after every case. One more test goes the other way
 * and opens two tools with Edit access.
 */
#include "commands/CommandFixture.h"

#include <QTest>

#include <functional>
#include <map>

namespace {

using Run = std::function<void(CommandFixture &)>;

// Every command of programs, sports, teams, athletes and tools that checks
// the user's access, by a name for the table below.
const std::map<QString, Run> &commands()
{
    using ToolCommands::Tool;
    // Built on the first call and kept for the whole run, so the reference returned stays valid.
    // The lambdas capture nothing and get the fixture as an argument, which lets one table serve
    // every row. A new entry is only exercised once the data method has a row with exactly the
    // same name.
    static const std::map<QString, Run> all{
        {"NewProgram", [](CommandFixture &f) { ProgramCommands::NewProgram(f.window, f.dialogs); }},
        {"EditProgram",
         [](CommandFixture &f) { ProgramCommands::EditProgram(f.window, f.dialogs, *f.program); }},
        {"DeleteProgram",
         [](CommandFixture &f) { ProgramCommands::DeleteProgram(f.window, *f.program); }},
        {"NewSport",
         [](CommandFixture &f) { SportCommands::NewSport(f.window, f.dialogs, *f.program); }},
        {"EditSport",
         [](CommandFixture &f) { SportCommands::EditSport(f.window, f.dialogs, *f.sport); }},
        {"DeleteSport", [](CommandFixture &f) { SportCommands::DeleteSport(f.window, *f.sport); }},
        {"Positions", [](CommandFixture &f) { SportCommands::ShowPositions(f.dialogs); }},
        {"NewTeam",
         [](CommandFixture &f) { TeamCommands::NewTeam(f.window, f.dialogs, *f.sport); }},
        {"EditTeam",
         [](CommandFixture &f) { TeamCommands::EditTeam(f.window, f.dialogs, *f.varsity); }},
        {"DeleteTeam", [](CommandFixture &f) { TeamCommands::DeleteTeam(f.window, *f.varsity); }},
        {"DeleteAllAthletes",
         [](CommandFixture &f) { TeamCommands::DeleteAllAthletes(f.window, *f.varsity); }},
        {"AdvanceGrade",
         [](CommandFixture &f) { TeamCommands::AdvanceGrade(f.window, *f.varsity); }},
        {"Recalculate",
         [](CommandFixture &f) { TeamCommands::RecalculateRankings(f.window, *f.varsity); }},
        {"NewAthlete",
         [](CommandFixture &f) { AthleteCommands::NewAthlete(f.window, f.dialogs, *f.varsity); }},
        {"EditAthlete",
         [](CommandFixture &f) { AthleteCommands::EditAthlete(f.window, f.dialogs, f.ann()); }},
        {"DeleteAthlete",
         [](CommandFixture &f) { AthleteCommands::DeleteAthlete(f.window, f.ann()); }},
        {"PasteLogData",
         [](CommandFixture &f) {
             // The paste call names only its target, so an athlete is put on the tree clipboard
             // first. That way the refusal is due to the access level and not to an empty
             // clipboard.
             TreeClipboard::copy(TreeClipboard::Kind::Athlete, f.ann().ID);
             AthleteCommands::PasteLogData(f.window, *f.varsity->Athletes().Item(2));
         }},
        {"MoveAthlete",
         [](CommandFixture &f) { AthleteCommands::MoveAthlete(f.window, f.ann(), *f.jv, true); }},
        {"ExportProgram",
         [](CommandFixture &f) { ToolCommands::Open(Tool::ExportProgram, f.dialogs); }},
        {"ImportProgram",
         [](CommandFixture &f) { ToolCommands::Open(Tool::ImportProgram, f.dialogs); }},
        {"SetupAssistant",
         [](CommandFixture &f) { ToolCommands::Open(Tool::SetupAssistant, f.dialogs); }},
        {"SetupAssistantFromMenu",
         [](CommandFixture &f) { ToolCommands::Open(Tool::SetupAssistantFromMenu, f.dialogs); }},
        {"BarLoading", [](CommandFixture &f) { ToolCommands::Open(Tool::BarLoading, f.dialogs); }},
        {"DeviceDownload",
         [](CommandFixture &f) { ToolCommands::Open(Tool::DeviceDownload, f.dialogs); }},
        {"DeviceUpload",
         [](CommandFixture &f) { ToolCommands::Open(Tool::DeviceUpload, f.dialogs); }},
        {"MobileDevice",
         [](CommandFixture &f) { ToolCommands::Open(Tool::MobileDevice, f.dialogs); }},
        {"ImportAthletes",
         [](CommandFixture &f) { ToolCommands::Open(Tool::ImportAthletes, f.dialogs); }},
    };
    return all;
}

} // namespace

// Each command refuses a user below its level with its own text, before any
// question, dialog or change; and lets a user of its level through.
class tst_CommandAccess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function and after each data row. By then the local
    // fixture is gone, and the lowered access level must not reach the next case.
    void cleanup() { Global().reset(); }
    void refusedBeforeAnythingHappens_data();
    void refusedBeforeAnythingHappens();
    void editUsersReachTheirTools();
};

void tst_CommandAccess::refusedBeforeAnythingHappens_data()
{
    // The names here are the ones QFETCH asks for, and the values streamed into a row must follow
    // the same order and types: command, refusal, level.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<int>("level");

    // One entry stands for several test rows, so the limit and the text of a command are written
    // once. Texts are compared in full, so a changed message in a command needs the same change
    // here.
    const struct
    {
        const char *command;
        int level; // the widest level that passes
        const char *refusal;
    } rows[] = {
        {"NewProgram", 0, "You cannot add new training programs."},
        {"EditProgram", 0, "Sorry, you cannot make changes to this training program."},
        {"DeleteProgram", 0, "You are not allowed to delete training programs."},
        {"NewSport", 0, "You are not allowed to add new sports."},
        {"EditSport", 0, "Sorry, you are not allowed to edit sports."},
        {"DeleteSport", 0, "Sorry, you cannot delete sports."},
        {"Positions", 1, "Sorry, you cannot make changes to positions."},
        {"NewTeam", 1, "Sorry, you are not allowed to add new teams."},
        {"EditTeam", 1, "Sorry, you are not allowed to edit teams."},
        {"DeleteTeam", 1, "You are not allowed to delete teams."},
        {"DeleteAllAthletes", 1, "Sorry, you cannot delete athletes."},
        {"AdvanceGrade", 1, "Sorry, you are not allowed to advance athletes."},
        {"Recalculate", 1, "Sorry, you are not allowed to recalculate rankings."},
        {"NewAthlete", 1, "Sorry, but you cannot add new athletes."},
        {"EditAthlete", 1, "You are not allowed to make changes to athletes."},
        {"DeleteAthlete", 1, "Sorry, you cannot delete athletes."},
        {"PasteLogData", 1, "Sorry, you are not allowed to paste log data."},
        {"MoveAthlete", 1, "Sorry, you are not allowed to move athletes."},
        {"ExportProgram", 0, "Only administrative users can create exports of training programs."},
        {"ImportProgram", 0, "Sorry, only administrative users can import training programs."},
        {"SetupAssistant", 0, "You are not allowed to use the Setup Assistant."},
        {"SetupAssistantFromMenu", 0,
         "Sorry, you must be set up as an administrator to user the Setup Assistant."},
        {"BarLoading", 1, "Sorry, you are not allowed to make changes to the bar loadings."},
        {"DeviceDownload", 1, "Sorry, you are not allowed to download to the mobile device."},
        {"DeviceUpload", 1, "Sorry, you are not allowed to upload from the mobile device."},
        {"MobileDevice", 0, "Sorry, only administrative users can set up the mobile device."},
        {"ImportAthletes", 1, "Sorry, you cannot import athletes."},
    };
    // A higher number means less access, so a command must refuse the levels above its limit. With
    // a limit of 1, for example, a row is added for each listed level greater than 1 and none for
    // a level of 1 or below. The level goes into the row name to keep the names of one command
    // apart.
    for (const auto &row : rows)
        for (int level : {AccessLevels::Edit, AccessLevels::ViewAll, AccessLevels::ViewMe,
                          AccessLevels::NobodyLoggedIn})
            if (level > row.level)
                QTest::addRow("%s, level %d", row.command, level)
                    << QString::fromLatin1(row.command) << QString::fromLatin1(row.refusal)
                    << level;
}

void tst_CommandAccess::refusedBeforeAnythingHappens()
{
    QFETCH(QString, command);
    QFETCH(QString, refusal);
    QFETCH(int, level);
    CommandFixture f;
    // Checked first because at() throws on a name that is not in the map, while this ends the case
    // with a plain failure.
    QVERIFY(commands().count(command));
    // The template is flagged so that a recalculation that slips past the access check can be
    // noticed: the flag must still be set at the end.
    f.power->Edit({.RecalcNeeded = true});
    // The row counts and the tree nodes are copied after the edit above and before the command, so
    // that only the command can cause a difference.
    const QList<int> rows = CommandFixture::allRowCounts();
    const auto nodes = f.tree.nodes;
    // Lowered only now, so that the preparation above runs with the access the fixture starts
    // with.
    Global().AccessLevel = level;

    commands().at(command)(f);

    // Comes before the calls of first(): a failed QCOMPARE leaves the function, so first() is not
    // reached on an empty list.
    QCOMPARE(f.prompter.shown().size(), 1);
    QCOMPARE(f.prompter.shown().first().title, QStringLiteral("Access Denied"));
    QCOMPARE(f.prompter.shown().first().text, refusal);
    QCOMPARE(f.dialogs.shownCount(), 0);
    QCOMPARE(CommandFixture::allRowCounts(), rows);
    // Comparing the keys shows nodes added or removed; the texts of the nodes are not part of this
    // check.
    QCOMPARE(f.tree.nodes.keys(), nodes.keys());
    QVERIFY(f.power->RecalcNeeded);
    // A refused command does not move the selection either, not even back to the current node.
    QVERIFY(f.window.selected.isEmpty());
}

void tst_CommandAccess::editUsersReachTheirTools()
{
    CommandFixture f;
    Global().AccessLevel = AccessLevels::Edit;
    ToolCommands::Open(ToolCommands::Tool::BarLoading, f.dialogs);
    ToolCommands::Open(ToolCommands::Tool::ImportAthletes, f.dialogs);
    // Compares the whole list, so both tools must have opened, once each and in the order of the
    // calls.
    QCOMPARE(f.dialogs.toolsOpened,
             (QList<ToolCommands::Tool>{ToolCommands::Tool::BarLoading,
                                        ToolCommands::Tool::ImportAthletes}));
    // With Edit access the tools open without any box, which shows that the limit of 1 in the
    // table lets this level pass.
    QVERIFY(f.prompter.shown().isEmpty());
}

// Makes a main() with a QCoreApplication and no GUI, which is enough as boxes and dialogs are
// played by the fixture. The moc file is included below because the Q_OBJECT class is defined in
// this source file.
QTEST_GUILESS_MAIN(tst_CommandAccess)
#include "tst_commandaccess.moc"
