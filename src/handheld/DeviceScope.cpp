/*
 * Takes the current selection as the scope of a device command and decides whether a team named by
 * a data file may be reached. Both read the global state at the time of the call, and the scope
 * holds plain pointers into that model, so it should not outlive the selected objects.
 */
#include "handheld/DeviceScope.h"

#include "common/GlobalState.h"
#include "model/organisation/ProgramClass.h"
#include "model/organisation/Programs.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/Sports.h"
#include "model/organisation/TeamClass.h"
#include "model/organisation/Teams.h"
#include "views/TeamAccess.h"

DeviceScope DeviceScope::current()
{
    const GlobalState &g = Global();
    DeviceScope scope{g.CurrentNodeType, g.CurrentProgram, g.CurrentSport, g.CurrentTeam};
    const bool complete = [&] {
        switch (scope.type) {
        case All:
            return true;
        case Program:
            return scope.program != nullptr;
        case Sport:
            return scope.program && scope.sport;
        case Team:
            return scope.program && scope.sport && scope.team;
        default:
            return false;
        }
    }();
    // Only the type is cleared; the pointers may still be set, so callers must ask valid() first.
    if (!complete)
        scope.type = 0;
    return scope;
}

bool DeviceTeamAllowed(const QString &program, const QString &sport, const QString &team)
{
    const TeamAccess access = TeamAccess::forCurrentUser();
    // Without a restriction the names are not looked up, so even an unknown team is allowed.
    if (!access.restricted())
        return true;
    // Names may repeat, so the search goes on until one matching team may be shown.
    for (const ProgramClass &p : Global().AllPrograms())
        if (p.Description == program)
            for (const SportClass &s : p.Sports())
                if (s.Description == sport)
                    for (const TeamClass &t : s.Teams())
                        if (t.Description == team && access.mayShow(t))
                            return true;
    return false;
}
