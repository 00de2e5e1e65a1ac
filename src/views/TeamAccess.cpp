#include "views/TeamAccess.h"

#include "common/AccessCheck.h"
#include "common/GlobalState.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/ProgramClass.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"
#include "users/AccessList.h"

ViewingUser ViewingUser::loggedIn()
{
    const GlobalState &g = Global();
    return {g.AccessLevel, g.UserName, g.AccessList};
}

namespace TeamAccess {

bool showsTeam(const ViewingUser &user, const TeamClass &team)
{
    if (!AccessList::levelUsesList(user.accessLevel))
        return true;
    const QStringList entries = SplitAccessList(user.accessList);
    if (entries.isEmpty())
        return true;
    // Fail closed: without its program and sport the team's entry is unknown.
    if (!team.Sport || !team.Sport->Program)
        return false;
    return entries.contains(AccessList::entry(team.Sport->Program->Description,
                                              team.Sport->Description, team.Description),
                            Qt::CaseSensitive);
}

bool showsAthlete(const ViewingUser &user, const AthleteClass &athlete)
{
    return user.accessLevel != AccessLevels::ViewMe || athlete.FullName() == user.userName;
}

} // namespace TeamAccess
