#include "commands/TreeClipboard.h"

#include "common/GlobalState.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/Programs.h"
#include "model/organisation/Sports.h"
#include "model/organisation/Teams.h"

namespace TreeClipboard {

namespace {

struct Held
{
    Kind kind = Kind::None;
    int id = 0;
};

Held &held()
{
    static Held clipboard;
    return clipboard;
}

void take(Kind kind, int id, bool isCopy, bool logDataOnly)
{
    held() = {kind, id};
    GlobalState &g = Global();
    g.ClipboardCopy = isCopy;
    g.ClipboardCut = !isCopy;
    g.ClipboardLogDataOnly = logDataOnly;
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
    return held().kind;
}

int id()
{
    return held().id;
}

ProgramClass *program()
{
    if (held().kind != Kind::Program)
        return nullptr;
    const QString key = ProgramClass::Prefix + QString::number(held().id);
    const Programs &programs = Global().AllPrograms();
    return programs.contains(key) ? programs.Item(key) : nullptr;
}

SportClass *sport()
{
    if (held().kind != Kind::Sport)
        return nullptr;
    const QString key = SportClass::Prefix + QString::number(held().id);
    for (const ProgramClass &program : Global().AllPrograms())
        if (program.Sports().contains(key))
            return program.Sports().Item(key);
    return nullptr;
}

TeamClass *team()
{
    if (held().kind != Kind::Team)
        return nullptr;
    const QString key = TeamClass::Prefix + QString::number(held().id);
    return inSports<TeamClass>([&key](const SportClass &sport) {
        return sport.Teams().contains(key) ? sport.Teams().Item(key) : nullptr;
    });
}

AthleteClass *athlete()
{
    if (held().kind != Kind::Athlete)
        return nullptr;
    const int athleteID = held().id;
    return inSports<AthleteClass>(
        [athleteID](const SportClass &sport) { return sport.GetAthlete(athleteID); });
}

} // namespace TreeClipboard
