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
    const CopyRequest request{
        .move = move, .byDrop = true, .ontoObjectNode = target.type == NodeType::Sport};
    using namespace NodeType;
    switch (draggedType) {
    case Program:
        if (g.CurrentProgram)
            OrganisationCopies::CopyProgram(window, *g.CurrentProgram, request);
        break;
    case Sport:
        if (g.CurrentSport && target.program)
            OrganisationCopies::CopySport(window, *g.CurrentSport, *target.program, request);
        break;
    case Team:
        if (g.CurrentTeam && target.sport)
            OrganisationCopies::CopyTeam(window, *g.CurrentTeam, *target.sport, request);
        break;
    case Athlete:
        if (g.CurrentAthlete && target.team)
            OrganisationCopies::CopyAthlete(window, *g.CurrentAthlete, *target.team, request);
        break;
    case LogGroup:
        if (g.CurrentLog && target.sport)
            GroupCopies::CopyLogGroup(window, *g.CurrentLog, *target.sport, request);
        break;
    case LogTemplate:
        if (g.CurrentSkill && target.log)
            GroupCopies::CopyLogTemplate(window, *g.CurrentSkill, *target.log, request);
        break;
    case RankingGroup:
        if (g.CurrentRanking && target.sport)
            GroupCopies::CopyRankingGroup(window, *g.CurrentRanking, *target.sport, request);
        break;
    case RankingTemplate:
        if (g.CurrentComponent && target.ranking)
            GroupCopies::CopyRankingTemplate(window, *g.CurrentComponent, *target.ranking, request);
        break;
    case ReportTemplate:
        if (g.CurrentWorkout && target.sport)
            ReportTemplateCopies::CopyReportTemplate(window, *g.CurrentWorkout, *target.sport,
                                                     request);
        break;
    default:
        break;
    }
}

} // namespace TreeDrops
