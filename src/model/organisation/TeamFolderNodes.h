#pragma once

#include <QString>

class TeamClass;

// The child nodes of a team's Logs, Rankings and Reports folders: one for each
// log group, ranking group or report template assigned to the team, keyed
// "TL", "TR" or "TW", the ID of an athlete of the team, ":" and the group's ID.
namespace TeamFolderNodes {

enum class Folder
{
    Logs,
    Rankings,
    Reports
};

// Whether the folder already shows the group, under the ID of any athlete of
// the team.
bool shows(const TeamClass &team, Folder folder, int groupID);

// Adds the node for the group, keyed with the athlete's ID, as the folder's
// last child; returns its key, or an empty text for a team without folders.
QString add(const TeamClass &team, Folder folder, int athleteID, int groupID, const QString &text);

} // namespace TeamFolderNodes
