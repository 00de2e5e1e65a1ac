/*
 * Decides which tree nodes may be dropped on which, who may drag them, and which model objects a
 * drop target stands for. The two rules work on node types alone and need no model. Resolve reads
 * the keys of a node and its ancestors and walks the model from the program downwards, looking
 * each object up in the collection of its parent.
 */
#include "tree/DropTargets.h"

#include "common/GlobalState.h"
#include "common/NodeKey.h"
#include "model/logs/Logs.h"
#include "model/organisation/Programs.h"
#include "model/organisation/Sports.h"
#include "model/organisation/Teams.h"
#include "model/rankings/Rankings.h"

#include <QSet>

namespace DropTargets {

bool IsDropPair(int targetType, int draggedType)
{
    using namespace NodeType;
    // Each pair is target first, dragged second, and the order matters: {Team, Athlete} lets an
    // athlete land on a team but not a team on an athlete. The set is built once, on the first
    // call.
    static const QSet<QPair<int, int>> pairs{{Root, Program},
                                             {Program, Sport},
                                             {Sport, LogGroup},
                                             {Sport, RankingGroup},
                                             {Sport, ReportTemplate},
                                             {Sport, Team},
                                             {ReportTemplatesFolder, ReportTemplate},
                                             {TeamsFolder, Team},
                                             {Team, Athlete},
                                             {LogGroup, LogTemplate},
                                             {LogGroupsFolder, LogGroup},
                                             {RankingGroupsFolder, RankingGroup},
                                             {RankingGroup, RankingTemplate},
                                             {AthletesFolder, Athlete}};
    return pairs.contains({targetType, draggedType});
}

std::optional<int> DragAccessLevel(int draggedType)
{
    using namespace NodeType;
    switch (draggedType) {
    case Team:
    case Athlete:
        return 1;
    case Program:
    case Sport:
    case ReportTemplate:
    case LogGroup:
    case LogTemplate:
    case RankingGroup:
    case RankingTemplate:
        return 0;
    default:
        // Distinct from 0, which is a real level, so callers must test whether there is a value
        // before comparing.
        return std::nullopt;
    }
}

Target Resolve(int type, const QStringList &keyChain)
{
    // The key of the chain with the prefix (letter case counts), nearest first.
    const auto keyOf = [&keyChain](const QString &prefix) {
        for (const QString &key : keyChain)
            if (key.startsWith(prefix))
                return key;
        return QString();
    };
    Target target;
    target.type = type;
    const QString program = keyOf(ProgramClass::Prefix);
    // Without a program there is no collection to search further down, so the target keeps only
    // its type, as for a chain that holds just the root.
    if (program.isEmpty())
        return target;
    target.DropProgram = Global().AllPrograms().Item(program);
    const QString sport = keyOf(SportClass::Prefix);
    if (sport.isEmpty())
        return target;
    target.DropSport = target.DropProgram->Sports().Item(sport);
    // Team, log group and ranking group are siblings below the sport and are looked up
    // independently. A chain of athlete, team, sport and program fills DropTeam, DropSport and
    // DropProgram and leaves the other two null.
    if (const QString team = keyOf(TeamClass::Prefix); !team.isEmpty())
        target.DropTeam = target.DropSport->Teams().Item(team);
    if (const QString log = keyOf(LogClass::Prefix); !log.isEmpty())
        target.DropLogGroup = target.DropSport->Logs().Item(log);
    if (const QString ranking = keyOf(RankingClass::Prefix); !ranking.isEmpty())
        target.DropRankingGroup = target.DropSport->Rankings().Item(ranking);
    return target;
}

} // namespace DropTargets
