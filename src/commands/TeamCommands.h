#pragma once

#include "commands/AnswerStore.h"

#include <QString>

#include <optional>

class CommandWindow;
class SportClass;
class TeamClass;

// The team dialog as the team commands drive it: a new team of the current
// sport (KeyID 0) or the team whose ID is KeyID.
struct TeamDialogInput
{
    int KeyID = 0;
    QString TeamName;
};

class TeamDialogHost
{
public:
    virtual ~TeamDialogHost() = default;
    // Shows the dialog modally and hands the name to `store`, showing it
    // again as the user left it while the name is to be tried again. The name
    // stored; none when cancelled or not stored.
    virtual std::optional<QString> askTeam(const TeamDialogInput &input,
                                           const AnswerStore<QString> &store) = 0;
};

// The commands on one team of a sport. Those that write check the access
// level first (users with edit rights), run as one transaction and show what
// they changed.
namespace TeamCommands {

// A team with its four folders in the sport; its node is selected. Returns
// the new team, or none.
TeamClass *NewTeam(CommandWindow &window, TeamDialogHost &dialogs, SportClass &sport);
// Renames the team, its node and the users' access-list entries naming it.
void EditTeam(CommandWindow &window, TeamDialogHost &dialogs, TeamClass &team);
// Asks (unless told not to), then removes the team with its athletes.
bool DeleteTeam(CommandWindow &window, TeamClass &team, bool doSelect = true, bool prompt = true);
// Removes every athlete of the team, after one question, in one transaction.
void DeleteAllAthletes(CommandWindow &window, TeamClass &team);
// Moves every athlete on a school year (a red shirt only when the user says
// so for that athlete), in one transaction once all questions are answered.
void AdvanceGrade(CommandWindow &window, TeamClass &team);
// Calculates every ranking template assigned to the team anew.
void RecalculateRankings(CommandWindow &window, TeamClass &team);

} // namespace TeamCommands
