#pragma once

#include <optional>

class AthleteClass;
class CommandWindow;
class NavigationTree;
class TeamClass;

// What the athlete dialog reports when it closes.
struct AthleteDialogOutput
{
    bool RefreshRequested = false;    // a save succeeded
    bool RecalculateRankings = false; // an existing athlete was saved
};

class AthleteDialogHost
{
public:
    virtual ~AthleteDialogHost() = default;
    // Shows the athlete dialog modally: with no athlete it enters new
    // athletes into the team, each save storing one; else it edits the
    // athlete. The dialog stores what the user saves itself.
    virtual AthleteDialogOutput runAthleteDialog(AthleteClass *athlete, TeamClass &team) = 0;
};

// How DeleteAthlete is asked to work; the defaults are those of the Delete
// Athlete command.
struct DeleteAthleteOptions
{
    bool DoSelect = true;            // select the neighbouring node afterwards
    bool PromptBeforeDelete = true;  // ask first
    bool RecalculateRankings = true; // the team's ranking templates afterwards
};

// The commands on one athlete. Those that write check the access level first
// (users with edit rights), run as one transaction and show what they changed.
namespace AthleteCommands {

void NewAthlete(CommandWindow &window, AthleteDialogHost &dialogs, TeamClass &team);
void EditAthlete(CommandWindow &window, AthleteDialogHost &dialogs, AthleteClass &athlete);

// Removes the athlete with its books, measures and cards. The team's
// assignment nodes follow the team's new first athlete, or go with the last
// athlete. False when refused, declined or failed (then nothing changed).
bool DeleteAthlete(CommandWindow &window, AthleteClass &athlete,
                   const DeleteAthleteOptions &options = {});

// The removal itself, for commands that remove several athletes in one
// transaction: no access check, question or selection. Runs inside the
// caller's transaction. Returns the team's first athlete afterwards, or none.
AthleteClass *RemoveFromTeam(const NavigationTree &tree, AthleteClass &athlete);

// Puts the athlete on the tree clipboard for its log data; nothing is
// written. (Copy and Cut of an athlete are those of TreeClipboard.)
void CopyLogData(const AthleteClass &athlete);

// Copies the History of the athlete on the clipboard onto the target: each
// of the source's sheets into the target's sheet of the log template of the
// same name, dates the target already holds kept as they are. Asks first when
// the two names do not look like one athlete. Nothing happens without an
// athlete on the clipboard.
void PasteLogData(CommandWindow &window, AthleteClass &target);

// Moves the athlete, with its books, measures and cards, to another team (of
// any sport of the program) in one transaction, optionally recalculating both
// teams' rankings. The access check comes before anything is copied. Returns
// the athlete in its new team, or none. (See AthleteMove::MoveAthlete.)
AthleteClass *MoveAthlete(CommandWindow &window, AthleteClass &athlete, TeamClass &destination,
                          bool recalculateRankings);

// The access check of moving athletes (users with edit rights), which the
// move dialog also makes before it opens.
bool MayMoveAthletes();

// Whether two athletes' names look like one person: the same last name
// (exact), and first names equal or one inside the other (letter case aside).
bool SameAthleteNames(const AthleteClass &a, const AthleteClass &b);

} // namespace AthleteCommands
