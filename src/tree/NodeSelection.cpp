/*
 * Turns the selected node's key chain into the current objects of the global state. The node type
 * gives the distances from the node up to its program, sport and team; these are looked up from
 * the top down, each in the collection of the one before, and then the node's own object is found.
 * The entry point clears the old selection first and afterwards compares the sport with the one
 * the athlete filter lists.
 */
#include "tree/NodeSelection.h"

#include "common/GlobalState.h"
#include "common/NodeKey.h"
#include "model/logs/Logs.h"
#include "model/logs/Skills.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/Programs.h"
#include "model/organisation/Sports.h"
#include "model/organisation/Teams.h"
#include "model/rankings/Components.h"
#include "model/rankings/Rankings.h"
#include "model/reports/Workouts.h"

namespace {

// How many levels above the node its program and sport stand.
struct Depths
{
    // An index into the key chain, where 0 is the node itself; -1 means that the chain has no such
    // object.
    int program = -1;
    int sport = -1;
    int team = -1; // -1: no team
};

// The numbers mirror the nesting of the tree and must change with it. For a log template the chain
// runs template 0, log group 1, log groups folder 2, templates folder 3, sport 4, program 5, which
// gives {5, 4}.
Depths depthsOf(int nodeType)
{
    using namespace NodeType;
    switch (nodeType) {
    case Program:
        return {0, -1};
    case Sport:
        return {1, 0};
    case TemplatesFolder:
    case TeamsFolder:
        return {2, 1};
    case LogGroupsFolder:
    case RankingGroupsFolder:
    case ReportTemplatesFolder:
        return {3, 2};
    case LogGroup:
    case RankingGroup:
    case ReportTemplate:
        return {4, 3};
    case LogTemplate:
    case RankingTemplate:
        return {5, 4};
    case Team:
        return {3, 2, 0};
    case AthletesFolder:
    case TeamLogsFolder:
    case TeamRankingsFolder:
    case TeamReportsFolder:
        return {4, 3, 1};
    case Athlete:
    case TeamLogGroup:
    case TeamRankingGroup:
    case TeamReportTemplate:
        return {5, 4, 2};
    default:
        return {};
    }
}

void resolve(const QStringList &keys)
{
    GlobalState &g = Global();
    const int type = g.CurrentNodeType;
    const QString id = QString::number(g.CurrentNodeID);
    const Depths depths = depthsOf(type);
    // An index past the end of the chain gives an empty key instead of an out-of-range access.
    const auto keyUp = [&keys](int levels) { return keys.value(levels); };

    if (depths.program < 0)
        return;
    g.CurrentProgram = g.AllPrograms().Item(keyUp(depths.program));
    if (depths.sport < 0)
        return;
    g.CurrentSport = g.CurrentProgram->Sports().Item(keyUp(depths.sport));
    if (depths.team >= 0)
        g.CurrentTeam = g.CurrentSport->Teams().Item(keyUp(depths.team));

    using namespace NodeType;
    switch (type) {
    case LogGroup:
        g.CurrentLog = g.CurrentSport->Logs().Item(keyUp(0));
        break;
    case LogTemplate:
        g.CurrentLog = g.CurrentSport->Logs().Item(keyUp(1));
        g.CurrentSkill = g.CurrentLog->Skills().Item(keyUp(0));
        break;
    case RankingGroup:
        g.CurrentRanking = g.CurrentSport->Rankings().Item(keyUp(0));
        break;
    case RankingTemplate:
        g.CurrentRanking = g.CurrentSport->Rankings().Item(keyUp(1));
        g.CurrentComponent = g.CurrentRanking->Components().Item(keyUp(0));
        break;
    case ReportTemplate:
        g.CurrentWorkout = g.CurrentSport->Workouts().Item(keyUp(0));
        break;
    case Athlete:
        g.CurrentAthlete = g.CurrentTeam->Athletes().Item(keyUp(0));
        break;
    case TeamLogGroup:
        // The node of an assignment under a team has a key of its own, so the key of the log is
        // built from its prefix and the node's ID instead of being taken from the chain.
        g.CurrentLog = g.CurrentSport->Logs().Item(LogClass::Prefix + id);
        break;
    case TeamRankingGroup:
        g.CurrentRanking = g.CurrentSport->Rankings().Item(RankingClass::Prefix + id);
        break;
    case TeamReportTemplate:
        g.CurrentWorkout = g.CurrentSport->Workouts().Item(WorkoutClass::Prefix + id);
        break;
    default:
        break;
    }
}

} // namespace

bool ProcessSelectedNodeType(const QStringList &keyChain)
{
    GlobalState &g = Global();
    // Cleared first because resolve() sets only what the node type calls for; a program node would
    // otherwise keep the sport of the previous selection.
    g.clearCurrentObjects();
    try {
        resolve(keyChain);
    } catch (...) {
        // The lookup may have failed halfway, for example with the program set and the sport
        // missing, so the partial selection is dropped before the error goes on.
        g.clearCurrentObjects();
        throw;
    }
    // A node without a sport leaves the remembered ID alone, so going from a sport to its program
    // and back asks for no refill.
    if (!g.CurrentSport || g.AthleteFilterSportID == g.CurrentSport->ID)
        return false;
    g.AthleteFilterSportID = g.CurrentSport->ID;
    g.RefreshWorkoutThumbnails = true;
    return true;
}
