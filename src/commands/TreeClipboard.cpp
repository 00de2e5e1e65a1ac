/*
 * Remembers one tree object for a later paste, by kind and ID rather than by pointer, and finds it
 * again on request. copy, cut and copyLogData store through take, which also stamps the current
 * model generation. Every lookup goes through kind(), directly or by heldID, so an entry from
 * another generation counts as empty. The object getters then search the loaded programs and
 * return null when the object is gone. The copy, cut and log-data flags live in the global state,
 * apart from the held entry.
 */
#include "commands/TreeClipboard.h"

#include "common/GlobalState.h"
#include "common/ModelGeneration.h"
#include "model/logs/LogClass.h"
#include "model/logs/Logs.h"
#include "model/logs/SkillClass.h"
#include "model/logs/Skills.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/Programs.h"
#include "model/organisation/Sports.h"
#include "model/organisation/Teams.h"
#include "model/rankings/ComponentClass.h"
#include "model/rankings/Components.h"
#include "model/rankings/RankingClass.h"
#include "model/rankings/Rankings.h"
#include "model/reports/WorkoutClass.h"
#include "model/reports/Workouts.h"

namespace TreeClipboard {

namespace {

struct Held
{
    Kind kind = Kind::None;
    int id = 0;
    quint64 generation = 0;
};

// The single entry, created on first use; the reference lets take and clear replace it.
Held &held()
{
    static Held clipboard;
    return clipboard;
}

void take(Kind kind, int id, bool isCopy, bool logDataOnly)
{
    GlobalState &g = Global();
    // Replaces whatever was held. The copy and cut flags below are set as opposites, so after a
    // take exactly one of them is true.
    held() = {kind, id, ModelGeneration()};
    g.ClipboardCopy = isCopy;
    g.ClipboardCut = !isCopy;
    g.ClipboardLogDataOnly = logDataOnly;
}

// The held ID when the clipboard holds that kind from the current model.
int heldID(Kind wanted)
{
    // Zero stands for no match. With log template 8 held, heldID(Kind::LogTemplate) gives 8 and
    // heldID(Kind::Team) gives 0.
    return kind() == wanted ? held().id : 0;
}

// The first object of the model for which find gives one.
template <typename T, typename Find> T *inSports(Find find)
{
    for (const ProgramClass &program : Global().AllPrograms())
        for (const SportClass &sport : program.Sports())
            if (T *found = find(sport))
                return found;
    return nullptr;
}

// The member of a sport's collection with the prefix and ID, in any sport.
template <typename T, typename Collection>
T *inCollections(Kind wanted, const QString &prefix, Collection &(SportClass::*collection)() const)
{
    // Collection is deduced from the getter passed in, so one search serves the kinds that sit
    // directly in a sport.
    const int wantedID = heldID(wanted);
    if (!wantedID)
        return nullptr;
    const QString key = prefix + QString::number(wantedID);
    return inSports<T>([&key, collection](const SportClass &sport) -> T * {
        const Collection &members = (sport.*collection)();
        // A null from here sends inSports on to the next sport; Item is called only with a key
        // that is present.
        return members.contains(key) ? members.Item(key) : nullptr;
    });
}

} // namespace

void copy(Kind kind, int id)
{
    take(kind, id, true, false);
}

void cut(Kind kind, int id)
{
    take(kind, id, false, false);
}

void copyLogData(const AthleteClass &athlete)
{
    take(Kind::Athlete, athlete.ID, true, true);
}

void clear()
{
    held() = {};
    GlobalState &g = Global();
    g.ClipboardCopy = g.ClipboardCut = g.ClipboardLogDataOnly = false;
}

Kind kind()
{
    // An entry taken under another generation is not erased, only reported as None.
    return held().generation == ModelGeneration() ? held().kind : Kind::None;
}

int id()
{
    return kind() == Kind::None ? 0 : held().id;
}

bool isCut()
{
    // The global flag can still be set when the entry has gone stale, so kind() is asked first.
    return kind() != Kind::None && Global().ClipboardCut;
}

ProgramClass *program()
{
    const int programID = heldID(Kind::Program);
    if (!programID)
        return nullptr;
    const QString key = ProgramClass::Prefix + QString::number(programID);
    const Programs &programs = Global().AllPrograms();
    return programs.contains(key) ? programs.Item(key) : nullptr;
}

SportClass *sport()
{
    const int sportID = heldID(Kind::Sport);
    if (!sportID)
        return nullptr;
    const QString key = SportClass::Prefix + QString::number(sportID);
    // Sports sit one level above what inSports searches, so the programs are walked here.
    for (const ProgramClass &program : Global().AllPrograms())
        if (program.Sports().contains(key))
            return program.Sports().Item(key);
    return nullptr;
}

TeamClass *team()
{
    return inCollections<TeamClass>(Kind::Team, TeamClass::Prefix, &SportClass::Teams);
}

AthleteClass *athlete()
{
    const int athleteID = heldID(Kind::Athlete);
    if (!athleteID)
        return nullptr;
    return inSports<AthleteClass>(
        [athleteID](const SportClass &sport) { return sport.GetAthlete(athleteID); });
}

LogClass *logGroup()
{
    return inCollections<LogClass>(Kind::LogGroup, LogClass::Prefix, &SportClass::Logs);
}

SkillClass *logTemplate()
{
    const int skillID = heldID(Kind::LogTemplate);
    if (!skillID)
        return nullptr;
    const QString key = SkillClass::Prefix + QString::number(skillID);
    // Templates lie inside groups, so the groups of each sport are searched in turn. The return
    // type is spelled out because the two returns, a pointer and nullptr, would not deduce to one
    // type.
    return inSports<SkillClass>([&key](const SportClass &sport) -> SkillClass * {
        for (const LogClass &log : sport.Logs())
            if (log.Skills().contains(key))
                return log.Skills().Item(key);
        return nullptr;
    });
}

RankingClass *rankingGroup()
{
    return inCollections<RankingClass>(Kind::RankingGroup, RankingClass::Prefix,
                                       &SportClass::Rankings);
}

ComponentClass *rankingTemplate()
{
    const int componentID = heldID(Kind::RankingTemplate);
    if (!componentID)
        return nullptr;
    const QString key = ComponentClass::Prefix + QString::number(componentID);
    // Goes through the ranking groups in the way logTemplate goes through the log groups.
    return inSports<ComponentClass>([&key](const SportClass &sport) -> ComponentClass * {
        for (const RankingClass &ranking : sport.Rankings())
            if (ranking.Components().contains(key))
                return ranking.Components().Item(key);
        return nullptr;
    });
}

WorkoutClass *reportTemplate()
{
    return inCollections<WorkoutClass>(Kind::ReportTemplate, WorkoutClass::Prefix,
                                       &SportClass::Workouts);
}

} // namespace TreeClipboard
