#pragma once

#include "commands/CopyRequest.h"

class AthleteClass;
class CommandWindow;
class ProgramClass;
class SportClass;
class TeamClass;

// Copy and move of training programs, sports, teams and athletes, for the
// paste of the tree clipboard and for drops. Each checks the access level
// first (administrators for programs and sports, users with edit rights for
// teams and athletes), asks the questions of its kind when copying, makes the
// deep copy under a copy-numbered name as one transaction and commits it;
// a move then removes the source through the kind's delete command. A move to
// the object's own parent changes nothing. Errors are shown; a failed copy
// leaves file, model and tree as they were. Each returns the copy, or none.
namespace OrganisationCopies {

// The program with its bars and everything under it, under the root. A move
// changes nothing: programs live only under the root.
ProgramClass *CopyProgram(CommandWindow &window, const ProgramClass &source,
                          const CopyRequest &request);
// The sport with its seasons, report templates, log and ranking groups,
// positions and teams with their athletes' data, into the program; a move
// selects the copy and carries the users' access-list entries along.
SportClass *CopySport(CommandWindow &window, SportClass &source, ProgramClass &destination,
                      const CopyRequest &request);
// The team into the sport: when copying, the user chooses whether its
// athletes and whether the source sport's groups and templates the
// destination lacks, with the athletes' data, come along (a move takes all).
TeamClass *CopyTeam(CommandWindow &window, TeamClass &source, SportClass &destination,
                    const CopyRequest &request);
// The athlete into the team, with its data when the user chooses (a move
// always); every athlete of the team is then given the team's assignments and
// the team's rankings are calculated anew.
AthleteClass *CopyAthlete(CommandWindow &window, AthleteClass &source, TeamClass &destination,
                          const CopyRequest &request);

} // namespace OrganisationCopies
