/*
 * Two lookups keyed by node type tell the tree how a node behaves and what its tooltip says.
 * Neither keeps state nor touches the tree, so the caller acts on the answer. They must be changed
 * together: the kinds given a popup menu in the first are exactly those whose tooltip promises a
 * right click in the second.
 */
#include "tree/NodeKinds.h"

#include "common/NodeKey.h"

NodeKindActions ActionsForNodeType(int nodeType)
{
    // The arguments follow the field order of NodeKindActions: menu, drag, Delete key,
    // double-click. An empty literal becomes an empty string, which stands for none.
    const auto kind = [](const char *menu, bool drag, const char *onDelete,
                         const char *onDoubleClick) {
        return NodeKindActions{QString::fromLatin1(menu), drag, QString::fromLatin1(onDelete),
                               QString::fromLatin1(onDoubleClick)};
    };
    using namespace NodeType;
    switch (nodeType) {
    // The root and the folders with false here cannot start a drag, though each of them still has
    // a menu.
    case Root:
        return kind("mnuRoot", false, "", "NewProgram");
    case Program:
        return kind("mnuPrograms", true, "DeleteProgram", "EditProgram");
    case Sport:
        return kind("mnuSports", true, "DeleteSport", "EditSport");
    case TemplatesFolder:
        return kind("", true, "", "");
    case LogGroupsFolder:
        return kind("mnuLogs", false, "", "");
    case LogGroup:
        return kind("mnuLogsList3", true, "DeleteLog", "EditLog");
    case LogTemplate:
        return kind("mnuSkills", true, "DeleteLogTemplate", "EditSkill");
    case RankingGroupsFolder:
        return kind("mnuRankings", false, "", "");
    case RankingGroup:
        return kind("mnuRankingsList3", true, "DeleteRanking", "EditRanking");
    case RankingTemplate:
        return kind("mnuComponents", true, "DeleteComponent", "EditComponent");
    case ReportTemplatesFolder:
        return kind("mnuWorkout", false, "", "");
    case ReportTemplate:
        return kind("mnuWorkoutList3", true, "DeleteReportTemplate", "EditReportTemplate");
    case TeamsFolder:
        return kind("mnuTeam", false, "", "");
    case Team:
        return kind("mnuTeamsList3", true, "DeleteTeam", "EditTeam");
    case AthletesFolder:
        return kind("mnuAthletes", true, "", "");
    case Athlete:
        return kind("mnuAthlete", true, "DeleteAthlete", "EditAthlete");
    case TeamLogsFolder:
        return kind("mnuTeamLogAnchor", true, "", "");
    // Nodes under a team stand for an assignment, so their delete command differs from the one of
    // the log group itself (DeleteLog), and a double-click runs nothing.
    case TeamLogGroup:
        return kind("mnuTeamLog", true, "mnuTeamLogDeleteLog", "");
    case TeamRankingsFolder:
        return kind("mnuTeamRankingAnchor", true, "", "");
    case TeamRankingGroup:
        return kind("mnuTeamRanking", true, "mnuTeamRankingDeleteRanking", "");
    case TeamReportsFolder:
        return kind("mnuTeamWorkoutAnchor", true, "", "");
    case TeamReportTemplate:
        return kind("mnuTeamWorkout", true, "mnuTeamWorkoutDeleteWorkout", "");
    // An unlisted type gets the same answer as TemplatesFolder: it can be dragged but has no menu
    // and no commands.
    default:
        return kind("", true, "", "");
    }
}

QString ToolTipForNodeType(int nodeType)
{
    using namespace NodeType;
    // This kind can be selected but has no popup menu, so the text leaves the right click out.
    if (nodeType == TemplatesFolder)
        return QStringLiteral("Click to select.");
    switch (nodeType) {
    case Root:
    case Program:
    case Sport:
    case ReportTemplatesFolder:
    case TeamsFolder:
    case ReportTemplate:
    case Team:
    case Athlete:
    case LogGroup:
    case LogTemplate:
    case LogGroupsFolder:
    case RankingGroupsFolder:
    case RankingGroup:
    case RankingTemplate:
    case TeamReportTemplate:
    case TeamLogGroup:
    case TeamRankingGroup:
    case TeamReportsFolder:
    case TeamLogsFolder:
    case TeamRankingsFolder:
    case AthletesFolder:
        return QStringLiteral("Click to select. Right-click for options.");
    default:
        return {};
    }
}
