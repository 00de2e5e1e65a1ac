#pragma once

class TeamClass;

// Every ranking template assigned to a team calculated anew.
namespace TeamRankings {

// For each ranking group the team's first athlete holds, in order, each of
// its ranking templates is calculated for the team (with the program's
// progress display) and its recalculation flag cleared. False as soon as a
// calculation fails (it has reported why); the caller's transaction then
// takes everything back. A team without athletes needs nothing: true.
bool recalculate(TeamClass &team);

} // namespace TeamRankings
