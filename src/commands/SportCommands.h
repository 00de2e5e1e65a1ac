#pragma once

#include "commands/AnswerStore.h"
#include "model/organisation/SeasonDates.h"

#include <QString>

#include <optional>

class CommandWindow;
class ProgramClass;
class SportClass;

// The sport dialog as the sport commands drive it: a new sport of the
// program (KeyID 0) or the sport whose ID is KeyID, with its season dates.
struct SportDialogInput
{
    int KeyID = 0;
    QString SportName;
    ProgramClass *PassedProgram = nullptr;
    std::optional<SeasonDates> ThisSeason = std::nullopt; // none: the dialog's own start
    std::optional<SeasonDates> LastSeason = std::nullopt;
};
struct SportDialogOutput
{
    QString SportName;
    SeasonDates ThisSeason;
    SeasonDates LastSeason;
    bool SeasonsChanged = false;
};

class SportDialogHost
{
public:
    virtual ~SportDialogHost() = default;
    // Shows the dialog modally and hands its answer to `store`, showing it
    // again as the user left it while the answer is to be tried again. The
    // answer stored; none when cancelled or not stored.
    virtual std::optional<SportDialogOutput>
    askSport(const SportDialogInput &input, const AnswerStore<SportDialogOutput> &store) = 0;
    // The positions of the current sport, edited in their own dialog.
    virtual void showPositions() = 0;
};

// New, edit and delete of sports, and the positions list. Each checks the
// access level first, runs its change as one transaction and shows the node
// it changed.
namespace SportCommands {

// A sport of the program with its folders; its node is selected.
SportClass *NewSport(CommandWindow &window, SportDialogHost &dialogs, ProgramClass &program);
// Renames the sport (and the users' access-list entries that name it) and
// takes its season dates; when a date changed, every ranking template
// assigned to a team of the sport is calculated anew, all in one transaction.
void EditSport(CommandWindow &window, SportDialogHost &dialogs, SportClass &sport);
// Asks (unless told not to), then removes the sport with everything under it;
// the node's neighbour is selected unless told not to.
void DeleteSport(CommandWindow &window, SportClass &sport, bool prompt = true,
                 bool doSelect = true);
void ShowPositions(SportDialogHost &dialogs);

} // namespace SportCommands
