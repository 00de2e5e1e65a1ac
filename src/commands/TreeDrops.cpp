/*
 * Turns a drop on the tree into at most one call of a copy command. The dragged object does not
 * arrive as an argument: it is read from the current selection in GlobalState, while the target
 * supplies the parent that receives it. The pair of kinds is checked first, then the dragged kind
 * selects which selection pointer and which target pointer to combine, and the call is made only
 * when both are set.
 */
#include "commands/TreeDrops.h"

#include "commands/GroupCopies.h"
#include "commands/OrganisationCopies.h"
#include "commands/ReportTemplateCopies.h"
#include "common/GlobalState.h"
#include "common/NodeKey.h"

namespace TreeDrops {

void Drop(CommandWindow &window, const DropTargets::Target &target, int draggedType, bool move)
{
    if (!DropTargets::IsDropPair(target.type, draggedType))
        return;
    const GlobalState &g = Global();
    // Built once for all kinds. A target node of type Sport gives ontoObjectNode true, a node of
    // any other type gives false, even where the object still ends up in a sport through
    // DropSport.
    const CopyRequest request{
        .move = move, .byDrop = true, .ontoObjectNode = target.type == NodeType::Sport};
    using namespace NodeType;
    switch (draggedType) {
    // The one kind with no receiving parent to look up, so only the selection is tested.
    case Program:
        if (g.CurrentProgram)
            OrganisationCopies::CopyProgram(window, *g.CurrentProgram, request);
        break;
    case Sport:
        if (g.CurrentSport && target.DropProgram)
            OrganisationCopies::CopySport(window, *g.CurrentSport, *target.DropProgram, request);
        break;
    case Team:
        if (g.CurrentTeam && target.DropSport)
            OrganisationCopies::CopyTeam(window, *g.CurrentTeam, *target.DropSport, request);
        break;
    case Athlete:
        if (g.CurrentAthlete && target.DropTeam)
            OrganisationCopies::CopyAthlete(window, *g.CurrentAthlete, *target.DropTeam, request);
        break;
    case LogGroup:
        if (g.CurrentLog && target.DropSport)
            GroupCopies::CopyLogGroup(window, *g.CurrentLog, *target.DropSport, request);
        break;
    // Templates of logs and rankings go into a group, whereas report templates go straight into a
    // sport.
    case LogTemplate:
        if (g.CurrentSkill && target.DropLogGroup)
            GroupCopies::CopyLogTemplate(window, *g.CurrentSkill, *target.DropLogGroup, request);
        break;
    case RankingGroup:
        if (g.CurrentRanking && target.DropSport)
            GroupCopies::CopyRankingGroup(window, *g.CurrentRanking, *target.DropSport, request);
        break;
    case RankingTemplate:
        if (g.CurrentComponent && target.DropRankingGroup)
            GroupCopies::CopyRankingTemplate(window, *g.CurrentComponent, *target.DropRankingGroup,
                                             request);
        break;
    case ReportTemplate:
        if (g.CurrentWorkout && target.DropSport)
            ReportTemplateCopies::CopyReportTemplate(window, *g.CurrentWorkout, *target.DropSport,
                                                     request);
        break;
    default:
        break;
    }
}

} // namespace TreeDrops
