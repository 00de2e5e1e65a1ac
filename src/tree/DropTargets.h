#pragma once

#include <QStringList>

#include <optional>

class LogClass;
class ProgramClass;
class RankingClass;
class SportClass;
class TeamClass;

// What a node dropped on the tree may land on, and the objects a drop target
// stands for.
namespace DropTargets {

// Whether a node of the dragged kind may be dropped on a node of the target
// kind: a program on the root; a sport on a program; a report template, team,
// log group or ranking group on a sport; each kind on its folder; an athlete on
// a team or its Athletes folder; a log template on a log group; a ranking
// template on a ranking group.
bool IsDropPair(int targetType, int draggedType);

// The highest access level that may drag a node of the kind: administrators
// for programs, sports, groups and templates, users with edit rights for teams
// and athletes; none for the kinds whose drag no node takes.
std::optional<int> DragAccessLevel(int draggedType);

// The objects of the target node and the nodes above it.
struct Target
{
    int type = 0;
    ProgramClass *DropProgram = nullptr;
    SportClass *DropSport = nullptr;
    TeamClass *DropTeam = nullptr;
    LogClass *DropLogGroup = nullptr;
    RankingClass *DropRankingGroup = nullptr;
};

// Resolves them from the keys of the node (first) and its ancestors. A key
// the model does not hold raises the collection's error.
Target Resolve(int type, const QStringList &keyChain);

} // namespace DropTargets
