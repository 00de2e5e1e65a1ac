/*
 * Runs each command of a table against a database file that a second connection is holding, and
 * checks that the command refuses with one message and changes nothing, then succeeds once the
 * file is released. The table, commands(), maps a name to a function that sets the dialog answers
 * and starts the command; the data function turns each name into two rows, one per kind of hold. A
 * separate test covers the team dialog, which can offer a refused name again. The local dialog
 * types differ in how often they try to store the name.
 */
#include "commands/CommandFixture.h"
#include "commands/CommandsFixture.h"

#include "commands/AssignmentCommands.h"
#include "commands/CommandSteps.h"
#include "commands/LogGroupCommands.h"
#include "commands/LogTemplateCommands.h"
#include "commands/PasteCommands.h"
#include "commands/RankingGroupCommands.h"
#include "commands/ReportTemplateCommands.h"
#include "engine/FileInUseText.h"
#include "model/organisation/AthleteEntry.h"
#include "model/reports/Workouts.h"
#include "support/OtherProgram.h"

#include <QTest>

#include <functional>

namespace {

// The team dialog as a user answers it: the name typed the first time it
// shows, cancelled after.
struct TypedOnceTeamDialog final : TeamDialogHost
{
    explicit TypedOnceTeamDialog(QString name) : typed(std::move(name)) {}
    QString typed;
    // The dialog does not just return a name: it hands the name to `store`, which does the writing
    // while the dialog is still open and reports what became of it.
    std::optional<QString> askTeam(const TeamDialogInput &,
                                   const AnswerStore<QString> &store) override
    {
        return storedOnce(std::optional<QString>(typed), store);
    }
};

// The team dialog as the window shows it: OK with the typed name until the
// name is stored or no more tries are wanted; `betweenTries` runs after each
// refusal, and what became of each try is recorded.
struct RetriedTeamDialog final : TeamDialogHost
{
    // Given to `store` unchanged on each try, as if the user pressed OK again without retyping.
    QString typed;
    // Has to be set before a try can be refused, because calling an empty std::function throws.
    std::function<void()> betweenTries;
    QList<AnswerStored> tries;
    std::optional<QString> askTeam(const TeamDialogInput &,
                                   const AnswerStore<QString> &store) override
    {
        // Three tries at most, so a file that is never released ends the test with a failure and
        // not with an endless loop.
        while (tries.size() < 3) {
            tries.append(store(typed));
            // Anything but TryAgain closes the dialog: Yes returns the name, and any other answer
            // returns nothing, as a cancel would.
            if (tries.last() != AnswerStored::TryAgain)
                return tries.last() == AnswerStored::Yes ? std::optional<QString>(typed)
                                                         : std::nullopt;
            betweenTries();
        }
        return std::nullopt;
    }
};

// The commands of the tree, each as a user starts it, with the dialogs' answers.
using Command = std::function<void(CommandFixture &, ScriptedGroupDialogs &)>;

// The functions capture nothing and work only on the fixture and dialogs passed in. Each runs
// twice on the same fixture, first refused and then successful, so an entry has to set its answers
// or clipboard itself on every call and must find its objects again after a refusal.
const QMap<QString, Command> &commands()
{
    using F = CommandFixture;
    using G = ScriptedGroupDialogs;
    // Built on the first call and shared from then on. QMap sorts by key, so the test rows come in
    // alphabetical order and not in the order written here.
    static const QMap<QString, Command> all{
        {"New Program",
         [](F &f, G &) {
             f.dialogs.program = ProgramDialogOutput{QStringLiteral("South High"), 1};
             ProgramCommands::NewProgram(f.window, f.dialogs);
         }},
        {"Edit Program",
         [](F &f, G &) {
             f.dialogs.program = ProgramDialogOutput{QStringLiteral("North"), 1};
             ProgramCommands::EditProgram(f.window, f.dialogs, *f.program);
         }},
        {"Delete Program", [](F &f, G &) { ProgramCommands::DeleteProgram(f.window, *f.program); }},
        {"New Sport",
         [](F &f, G &) {
             f.dialogs.sport = SportDialogOutput{
                 .SportName = QStringLiteral("Track"), .ThisSeason = {}, .LastSeason = {}};
             SportCommands::NewSport(f.window, f.dialogs, *f.program);
         }},
        {"Edit Sport",
         [](F &f, G &) {
             f.dialogs.sport = SportDialogOutput{
                 .SportName = QStringLiteral("Soccer"), .ThisSeason = {}, .LastSeason = {}};
             SportCommands::EditSport(f.window, f.dialogs, *f.sport);
         }},
        {"Delete Sport", [](F &f, G &) { SportCommands::DeleteSport(f.window, *f.sport); }},
        {"New Team",
         [](F &f, G &) {
             // A new dialog for each run: the name typed in the refused run must not count as the
             // one try of the second.
             TypedOnceTeamDialog dialog(QStringLiteral("Freshmen"));
             TeamCommands::NewTeam(f.window, dialog, *f.sport);
         }},
        {"Edit Team",
         [](F &f, G &) {
             TypedOnceTeamDialog dialog(QStringLiteral("Seniors"));
             TeamCommands::EditTeam(f.window, dialog, *f.varsity);
         }},
        {"Delete Team", [](F &f, G &) { TeamCommands::DeleteTeam(f.window, *f.jv); }},
        {"Delete All Athletes",
         [](F &f, G &) { TeamCommands::DeleteAllAthletes(f.window, *f.varsity); }},
        {"Recalculate Rankings",
         [](F &f, G &) { TeamCommands::RecalculateRankings(f.window, *f.varsity); }},
        {"New Athlete (save)",
         [](F &f, G &) {
             // Saving an athlete goes straight to AthleteEntry, with no command around it to
             // report an error. The entry therefore catches the NumberedError and shows it itself;
             // otherwise it would escape into the test and fail it.
             try {
                 AthleteEntry::addToTeam(
                     *f.varsity,
                     OrganisationFixture::athlete(QStringLiteral("Di"), QStringLiteral("Ng")),
                     {.Email = QStringLiteral("di@north.edu")});
             } catch (const NumberedError &error) {
                 CommandSteps::showError(error);
             }
         }},
        {"Edit Athlete (save)",
         [](F &f, G &) {
             try {
                 AthleteDetails details =
                     OrganisationFixture::athlete(QStringLiteral("Ann"), QStringLiteral("Lee"));
                 // Only the weight is set apart from the fixture's details, and the contact data
                 // is passed back as it stands.
                 details.Weight = 230;
                 AthleteEntry::edit(f.ann(), details, AthleteEntry::contactOf(f.ann()));
             } catch (const NumberedError &error) {
                 CommandSteps::showError(error);
             }
         }},
        {"Delete Athlete", [](F &f, G &) { AthleteCommands::DeleteAthlete(f.window, f.ann()); }},
        {"Move Athlete",
         [](F &f, G &) { AthleteCommands::MoveAthlete(f.window, f.ann(), *f.jv, true); }},
        {"Paste Athlete",
         [](F &f, G &) {
             // The copy comes before the paste in the same entry, so the clipboard does not depend
             // on which command ran before.
             TreeClipboard::copy(TreeClipboard::Kind::Athlete, f.ann().ID);
             PasteCommands::PasteAthlete(f.window, *f.jv);
         }},
        {"Paste Team",
         [](F &f, G &) {
             TreeClipboard::copy(TreeClipboard::Kind::Team, f.varsity->ID);
             PasteCommands::PasteTeam(f.window, *f.sport);
         }},
        {"Paste Sport",
         [](F &f, G &) {
             TreeClipboard::copy(TreeClipboard::Kind::Sport, f.sport->ID);
             PasteCommands::PasteSport(f.window, *f.program);
         }},
        {"New Log Group",
         [](F &f, G &g) {
             g.name = QStringLiteral("Speed");
             LogGroupCommands::NewLogGroup(f.window, g, *f.sport);
         }},
        {"Edit Log Group",
         [](F &f, G &g) {
             g.name = QStringLiteral("Power");
             LogGroupCommands::EditLog(f.window, g, *f.strength);
         }},
        {"Delete Log Group",
         [](F &f, G &) { LogGroupCommands::DeleteLog(f.window, *f.sport->Logs().Item(2)); }},
        {"Delete Log Template",
         [](F &f, G &) {
             // Item counts from 1. The second log group is the Speed group that the test adds, and
             // its only template is Sprint, which has no data or ranking template to block the
             // delete.
             LogTemplateCommands::DeleteLogTemplate(f.window,
                                                    *f.sport->Logs().Item(2)->Skills().Item(1));
         }},
        {"New Ranking Group",
         [](F &f, G &g) {
             g.name = QStringLiteral("Speed");
             RankingGroupCommands::NewRankingGroup(f.window, g, *f.sport);
         }},
        {"Edit Ranking Group",
         [](F &f, G &g) {
             g.name = QStringLiteral("Testing");
             RankingGroupCommands::EditRanking(f.window, g, *f.combine);
         }},
        {"Delete Ranking Group",
         [](F &f, G &) { RankingGroupCommands::DeleteRanking(f.window, *f.combine); }},
        {"Assign Log Group",
         [](F &f, G &g) {
             g.logGroups = {f.strength};
             AssignmentCommands::AssignLogGroup(f.window, g, *f.jv);
         }},
        {"Unassign Log Group",
         [](F &f, G &) {
             AssignmentCommands::UnassignLogGroup(
                 f.window, *f.varsity, *f.strength,
                 CommandsFixture::node("TL", f.ann(), f.strength->ID));
         }},
        {"Advance Grade", [](F &f, G &) { TeamCommands::AdvanceGrade(f.window, *f.varsity); }},
        {"Paste Log Data",
         [](F &f, G &) {
             // Ann is Varsity's first athlete, so her log data goes to the other one and the paste
             // has something to change.
             AthleteCommands::CopyLogData(f.ann());
             AthleteCommands::PasteLogData(f.window, *f.varsity->Athletes().Item(2));
         }},
        {"Paste Program",
         [](F &f, G &) {
             TreeClipboard::copy(TreeClipboard::Kind::Program, f.program->ID);
             PasteCommands::PasteProgram(f.window);
         }},
        {"Paste Log Group",
         [](F &f, G &) {
             TreeClipboard::copy(TreeClipboard::Kind::LogGroup, f.strength->ID);
             PasteCommands::PasteLogGroup(f.window, *f.sport);
         }},
        {"Paste Log Template",
         [](F &f, G &) {
             TreeClipboard::copy(TreeClipboard::Kind::LogTemplate,
                                 f.strength->Skills().Item(1)->ID);
             // Pastes a template of Strength into the added Speed group, so source and target are
             // different groups.
             PasteCommands::PasteLogTemplate(f.window, *f.sport->Logs().Item(2));
         }},
        {"Paste Ranking Group",
         [](F &f, G &) {
             TreeClipboard::copy(TreeClipboard::Kind::RankingGroup, f.combine->ID);
             PasteCommands::PasteRankingGroup(f.window, *f.sport);
         }},
        {"Paste Ranking Template",
         [](F &f, G &) {
             TreeClipboard::copy(TreeClipboard::Kind::RankingTemplate, f.power->ID);
             PasteCommands::PasteRankingTemplate(f.window, *f.combine);
         }},
        {"Paste Report Template",
         [](F &f, G &) {
             TreeClipboard::copy(TreeClipboard::Kind::ReportTemplate,
                                 f.sport->Workouts().Item(1)->ID);
             PasteCommands::PasteReportTemplate(f.window, *f.sport);
         }},
        {"New Log Template",
         [](F &f, G &g) {
             g.entries = LogTemplateEntries{.Description = QStringLiteral("Dash")};
             LogTemplateCommands::NewLogTemplate(f.window, g, *f.strength);
         }},
        {"Edit Log Template",
         [](F &f, G &g) {
             g.entries = LogTemplateEntries{.Description = QStringLiteral("Dash")};
             LogTemplateCommands::EditSkill(f.window, g, *f.strength->Skills().Item(1));
         }},
        {"Assign Ranking Group",
         [](F &f, G &g) {
             // The second ranking group is the one the test adds; no team holds it, so assigning
             // it is a real change.
             g.rankingGroups = {f.sport->Rankings().Item(2)};
             AssignmentCommands::AssignRankingGroup(f.window, g, *f.jv);
         }},
        {"Assign Report Template",
         [](F &f, G &g) {
             // Likewise the added Workout B, which JV does not have yet.
             g.workout = f.sport->Workouts().Item(2);
             AssignmentCommands::AssignReportTemplate(f.window, g, *f.jv);
         }},
        {"Unassign Ranking Group",
         [](F &f, G &) {
             AssignmentCommands::UnassignRankingGroup(
                 f.window, *f.varsity, *f.combine,
                 CommandsFixture::node("TR", f.ann(), f.combine->ID));
         }},
        {"Unassign Report Template",
         [](F &f, G &) {
             const WorkoutClass &workout = *f.sport->Workouts().Item(1);
             AssignmentCommands::UnassignReportTemplate(
                 f.window, *f.varsity, *f.sport->Workouts().Item(1),
                 CommandsFixture::node("TW", f.ann(), workout.ID));
         }},
        {"Delete Report Template",
         [](F &f, G &) {
             ReportTemplateCommands::DeleteReportTemplate(f.window, *f.sport->Workouts().Item(1));
         }},
    };
    return all;
}

} // namespace

// Two programs on one file: while another holds it, reading or writing, every
// command that writes refuses in the program's words with nothing changed, and
// goes through once the file is free.
class tst_SharedFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Global().reset(); }
    void aCommandRefusesWhileAnotherProgramHoldsTheFile_data();
    void aCommandRefusesWhileAnotherProgramHoldsTheFile();
    void aRefusedTeamNameIsTriedAgainAsTyped();
};

void tst_SharedFile::aCommandRefusesWhileAnotherProgramHoldsTheFile_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<OtherProgram::Hold>("hold");
    // The names come from the table itself, so a command added there is tested without a change
    // here.
    for (const QString &command : commands().keys()) {
        QTest::addRow("%s, the other reading", qPrintable(command))
            << command << OtherProgram::Hold::Read;
        QTest::addRow("%s, the other writing", qPrintable(command))
            << command << OtherProgram::Hold::Write;
    }
}

void tst_SharedFile::aCommandRefusesWhileAnotherProgramHoldsTheFile()
{
    QFETCH(QString, command);
    QFETCH(OtherProgram::Hold, hold);
    // The name is one of the table's keys, so value() finds a function; for an unknown name it
    // would return an empty one, and calling that throws.
    const Command run = commands().value(command);
    CommandFixture f;
    ScriptedGroupDialogs groups;
    // A log group without data, whose template no ranking template reads.
    f.sport->Logs().Add(QStringLiteral("Speed"), 0).Skills().Add(QStringLiteral("Sprint"), 0);
    // A ranking group and a report template no team holds yet.
    f.sport->Rankings().Add(QStringLiteral("Speed"), 0);
    f.sport->Workouts().Add(QStringLiteral("Workout B"), 0);
    f.showAssignments();
    // More answers than many commands need. They are scripted up front because the entries
    // themselves do not set any, and a command that asks nothing simply leaves them unused.
    for (int i = 0; i < 4; ++i)
        f.prompter.scriptAnswer(Prompter::Yes);
    // Taken after the extra groups and assignments are in place and before the other program takes
    // the file, so the comparison covers the command alone.
    const QStringList before = CommandsFixture::everything(f.tree);
    OtherProgram other(f.db.path());
    other.hold(hold);

    // A command has to turn the database error into a message box. An exception that gets this far
    // is caught to fail the row with its text.
    try {
        run(f, groups);
    } catch (const std::exception &error) {
        QFAIL(qPrintable(QStringLiteral("escaped: ") + QString::fromLocal8Bit(error.what())));
    }

    // Checked while the other program still holds the file: a refused command must not leave its
    // own transaction open behind it.
    QVERIFY(!f.db.inTransaction());
    // Questions may come before the refusal and are left out; what remains has to be exactly one
    // box, with the file-in-use text.
    QStringList boxes;
    for (const FakePrompter::Shown &shown : f.prompter.shown())
        if (shown.kind != QLatin1String("question"))
            boxes.append(shown.text);
    QCOMPARE(boxes, QStringList{DbErrors::fileInUseText()});
    QCOMPARE(CommandsFixture::everything(f.tree), before);

    // The second try, the file free, goes through.
    other.release();
    // Empties the list of boxes, so that the check after the second run does not meet the refusal
    // from the first.
    f.prompter.clear();
    for (int i = 0; i < 4; ++i)
        f.prompter.scriptAnswer(Prompter::Yes);
    run(f, groups);
    // On the second run only questions may appear; any other kind of box would be a message the
    // command should have had no reason to show.
    for (const FakePrompter::Shown &shown : f.prompter.shown())
        QCOMPARE(shown.kind, QStringLiteral("question"));
    // Guards against an entry that does nothing: such a command would pass the unchanged check
    // above without ever having tried to write.
    QVERIFY(CommandsFixture::everything(f.tree) != before);
}

// A name refused because another program holds the file is for the dialog
// to show again; once the file is free, the same name is stored.
void tst_SharedFile::aRefusedTeamNameIsTriedAgainAsTyped()
{
    CommandFixture f;
    OtherProgram other(f.db.path());
    other.hold(OtherProgram::Hold::Write);
    RetriedTeamDialog dialog;
    dialog.typed = QStringLiteral("Seniors");
    // Runs between the refusal and the next try. It first checks that the refused name has not
    // reached the model, then frees the file so that the second try can succeed. If the check
    // fails, QCOMPARE leaves the lambda before the release, and the dialog's limit of three tries
    // ends the loop.
    dialog.betweenTries = [&] {
        QCOMPARE(f.varsity->Description, QStringLiteral("Varsity"));
        other.release();
    };

    TeamCommands::EditTeam(f.window, dialog, *f.varsity);

    // Exactly two tries: one refused while the file was held, one stored after the release.
    QCOMPARE(dialog.tries, (QList<AnswerStored>{AnswerStored::TryAgain, AnswerStored::Yes}));
    // The refusal is reported once, and the successful try adds no box of its own.
    QCOMPARE(f.prompter.shown().size(), 1);
    QCOMPARE(f.prompter.shown().first().text, DbErrors::fileInUseText());
    QCOMPARE(f.varsity->Description, QStringLiteral("Seniors"));
}

QTEST_GUILESS_MAIN(tst_SharedFile)
#include "tst_sharedfile.moc"
