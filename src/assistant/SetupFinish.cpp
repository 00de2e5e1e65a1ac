#include "assistant/SetupFinish.h"

#include "assistant/AssistantLogs.h"
#include "assistant/AssistantRankings.h"
#include "assistant/AssistantReports.h"
#include "assistant/SetupChoices.h"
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
    if ((choices.IsNewProgram || choices.IsNewSport) && program) {
        const SportFlags expanded{true, true, true, true, true, true};
        sport = &program->Sports().Add(choices.SportName, 0, expanded, treeFlag);
    }

    if (sport) {
        for (const QString &name : choices.PositionNames)
            if (!name.isEmpty() && !sport->Positions().Find(name))
                sport->Positions().Add(name, 0);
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
        if (first.isEmpty() || last.isEmpty())
            continue;
        if (team->Athletes().Find(first + QLatin1Char(' ') + last))
            continue;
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

} // namespace SetupFinish
