#pragma once

class NavigationTree;
class TeamClass;

// The assignment nodes under a team's Logs, Rankings and Reports folders are
// keyed with the ID of the team's first athlete ("TL117:8"). When that athlete
// goes they must follow the new first athlete, or go when none is left.
namespace TeamFolderKeys {

// Re-keys every assignment node of the team that carries the old athlete ID
// to the new one, keeping the nodes' order and texts.
void rekey(const NavigationTree &tree, const TeamClass &team, int oldAthleteID, int newAthleteID);
// Removes every assignment node of the team.
void clear(const NavigationTree &tree, const TeamClass &team);

} // namespace TeamFolderKeys
