#include "handheld/DeviceScope.h"

#include "common/GlobalState.h"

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
    if (!complete)
        scope.type = 0;
    return scope;
}
