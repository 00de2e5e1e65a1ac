#pragma once

#include <QString>

class AthleteClass;
class CommandWindow;
class NavigationTree;
class TeamClass;

// Moving an athlete with everything recorded for it to another team of its
// training program: a copy into the team, the team's athletes brought to one
// set of assignments, then the athlete's own record removed.
namespace AthleteMove {

// The last name the athlete's copy gets in the team: its own, or while the
// team has someone of that full name (exactly), "Lee (Copy 1)", "Lee (Copy 2)" ...
QString FreeLastName(const TeamClass &team, const AthleteClass &athlete);

// Gives every athlete of the team that lacks one a book (with a sheet per log
// template), a measure (with an empty reading per ranking template) and a
// card for each log group, ranking group and report template the team's
// Logs, Rankings and Reports folders show. A node whose group the sport
// lacks gives nothing.
void BringToTeamAssignments(const NavigationTree &tree, const TeamClass &team);

// The move, after the access check (users with edit rights): copy under a
// free last name, assignments, removal; with recalculateRankings the target
// team's rankings and then the source team's. One transaction: on a failure
// the file, the model and the tree stay as they were and the error is shown.
// Shows the copy's node; returns the copy, or none.
AthleteClass *MoveAthlete(CommandWindow &window, AthleteClass &athlete, TeamClass &destination,
                          bool recalculateRankings);

} // namespace AthleteMove
