/*
 * Builds and looks up the nodes that show a team's assigned groups in its Logs, Rankings and
 * Reports folders. The folder decides the key prefix, the image and the parent node, and both
 * functions form their keys through nodeKey, so that shows finds what add has made.
 */
#include "model/organisation/TeamFolderNodes.h"

#include "common/NavigationTreeSink.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/ModelTree.h"
#include "model/organisation/TeamClass.h"

namespace {

struct FolderParts
{
    QString prefix;
    QString image;
};

FolderParts parts(TeamFolderNodes::Folder folder)
{
    switch (folder) {
    case TeamFolderNodes::Folder::Logs:
        return {QStringLiteral("TL"), QStringLiteral("24")};
    case TeamFolderNodes::Folder::Rankings:
        return {QStringLiteral("TR"), QStringLiteral("25")};
    case TeamFolderNodes::Folder::Reports:
        break;
    }
    // Reports leaves the switch and ends here, so the function returns a value on every path.
    return {QStringLiteral("TW"), QStringLiteral("23")};
}

// The result is empty for a team added without its group nodes, which add checks for.
QString folderKey(const TeamClass &team, TeamFolderNodes::Folder folder)
{
    switch (folder) {
    case TeamFolderNodes::Folder::Logs:
        return team.NodeLogs;
    case TeamFolderNodes::Folder::Rankings:
        return team.NodeRankings;
    case TeamFolderNodes::Folder::Reports:
        break;
    }
    return team.NodeWorkouts;
}

// Logs with athlete 12 and group 5 gives "TL12:5". The colon keeps the two IDs apart: without it,
// athlete 1 with group 25 would get the same key.
QString nodeKey(TeamFolderNodes::Folder folder, int athleteID, int groupID)
{
    return parts(folder).prefix + QString::number(athleteID) + QLatin1Char(':') +
           QString::number(groupID);
}

} // namespace

namespace TeamFolderNodes {

bool shows(const TeamClass &team, Folder folder, int groupID)
{
    const NavigationTreeSink &tree = ModelTree();
    // The node may carry the ID of any athlete of the team, so each one is tried. For a team
    // without athletes the answer is false.
    for (const AthleteClass &athlete : team.Athletes())
        if (tree.findNode(nodeKey(folder, athlete.ID, groupID)))
            return true;
    return false;
}

QString add(const TeamClass &team, Folder folder, int athleteID, int groupID, const QString &text)
{
    const QString parent = folderKey(team, folder);
    if (parent.isEmpty())
        return {}; // a team added without its group nodes shows no assignments
    const QString key = nodeKey(folder, athleteID, groupID);
    ModelTree().addNode(key, parent, text, parts(folder).image);
    return key;
}

} // namespace TeamFolderNodes
