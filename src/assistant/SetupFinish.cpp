/*
 * Turns the collected choices into model objects, working from the outside in: program, sport, the
 * sport's contents, team, athletes. Each level is either the chosen existing object or one just
 * added, and the next level is added to it, so a level that ends up null ends the work below it.
 * Run wraps the whole sequence in one transaction. Skipped writes nothing and is meant to be
 * called first, so that clashes between presets and own entries can be put to the user.
 */
#include "assistant/SetupFinish.h"

#include "assistant/AssistantLogs.h"
#include "assistant/AssistantPresets.h"
#include "assistant/AssistantRankings.h"
#include "assistant/AssistantReports.h"
#include "assistant/SetupChoices.h"
#include "assistant/TickedPresets.h"
#include "commands/CommandSteps.h"
#include "commands/ProgramCommands.h"
#include "common/GlobalState.h"
#include "common/Today.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/PositionClass.h"
#include "model/organisation/Positions.h"
#include "model/organisation/ProgramClass.h"
#include "model/organisation/Programs.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/Sports.h"
#include "model/organisation/TeamClass.h"
#include "model/organisation/Teams.h"

namespace SetupFinish {

namespace {

constexpr int ViewOwnAthleteOnly = 3;

void finish(const SetupChoices &choices, MissingLogHost &missingLogs)
{
    const bool treeFlag = Global().AccessLevel < ViewOwnAthleteOnly;

    ProgramClass *program = choices.SelectedProgram;
    if (choices.IsNewProgram) {
        program = &Global().AllPrograms().Add(choices.ProgramName, 0, 0, true);
        ProgramCommands::InsertDefaultBars(program->ID);
    }

    SportClass *sport = choices.SelectedSport;
    // A new program calls for a new sport even when IsNewSport is off, because a selected sport
    // could only belong to another program.
    if ((choices.IsNewProgram || choices.IsNewSport) && program) {
        const SportFlags expanded{true, true, true, true, true, true};
        sport = &program->Sports().Add(choices.SportName, 0, expanded, treeFlag);
    }

    if (sport) {
        // Names already in the sport come back here too, since the form shows its existing
        // positions in the same boxes. Find keeps them from being added twice.
        for (const QString &name : choices.PositionNames)
            if (!name.isEmpty() && !sport->Positions().Find(name))
                sport->Positions().Add(name, 0);
        // The order matters: rankings are built from log names, and reports look for logs and
        // rankings that the sport lacks, so each kind must exist before the next one asks for it.
        AssistantLogs::Create(*sport, choices);
        AssistantRankings::Create(*sport, choices);
        AssistantReports::Create(*sport, choices, missingLogs);
        if (!choices.Reports.isEmpty())
            Global().RefreshWorkoutThumbnails = true; // the report panes draw them afresh
    }

    TeamClass *team = choices.TeamChosen ? choices.SelectedTeam : nullptr;
    if (choices.IsNewTeam && choices.TeamChosen && sport) {
        const TeamFlags expanded{true, true, true, true, true};
        team = &sport->Teams().Add(choices.TeamName, 0, expanded, treeFlag);
    }
    if (!team)
        return;
    for (int i = 0; i < SetupChoices::AthleteRows; ++i) {
        const QString &first = choices.AthleteFirstNames[std::size_t(i)];
        const QString &last = choices.AthleteLastNames[std::size_t(i)];
        // A row needs both names; one with only a first or a last name is passed over.
        if (first.isEmpty() || last.isEmpty())
            continue;
        // Athletes are looked up by first name, space, last name, so a name the team already has
        // is skipped.
        if (team->Athletes().Find(first + QLatin1Char(' ') + last))
            continue;
        // The assistant asks for names only, so the remaining fields get neutral starting values,
        // with today's date as the date of birth.
        team->Athletes().Add({.FirstName = first,
                              .LastName = last,
                              .IDNumber = QString(),
                              .Grade = 0,
                              .DOB = Today(),
                              .Weight = 0,
                              .Height = 0,
                              .Position = nullptr},
                             0, treeFlag);
    }
}

} // namespace

bool Run(const SetupChoices &choices, MissingLogHost &missingLogs)
{
    return CommandSteps::storedInTransaction([&] { finish(choices, missingLogs); });
}

SkippedPresets Skipped(const SetupChoices &choices)
{
    // Unused log rows are left out of the comparison. Ranking entries need no such test, because
    // the form refuses to list one without a name.
    QStringList ownLogs;
    for (const QString &name : choices.LogNames)
        if (!name.isEmpty())
            ownLogs << name;
    QStringList ownRankings;
    for (const SetupChoices::OwnRanking &own : choices.Rankings)
        ownRankings << own.Name;
    return {PresetsNamedLike(AssistantPresets::LogBoxes(), choices.LogBoxes, ownLogs),
            PresetsNamedLike(AssistantPresets::RankingBoxes(), choices.RankingBoxes, ownRankings)};
}

QString SkippedPresets::question() const
{
    const QString lineBreak = QStringLiteral("\r\n");
    QString list;
    for (const QString &name : Logs)
        list += name + QStringLiteral(" (log)") + lineBreak;
    for (const QString &name : Rankings)
        list += name + QStringLiteral(" (ranking)") + lineBreak;
    return QStringLiteral("The assistant will not add these preset logs and rankings, because you "
                          "entered one of your own with the same name:") +
           lineBreak + lineBreak + list + lineBreak +
           QStringLiteral("Only yours will be added.  Do you want to finish now?  Click No to go "
                          "back and change the names.");
}

} // namespace SetupFinish
