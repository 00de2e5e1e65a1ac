/*
 * Works out once which teams a user may see and answers later questions from that set. Sports and
 * programs are judged by the teams below them, so a single permitted team makes its whole path
 * visible. The set holds the addresses of the teams, so an object is good only while the programs
 * it was built from keep those teams in place.
 */
#include "views/TeamAccess.h"

#include "common/AccessCheck.h"
#include "common/GlobalState.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/Programs.h"
#include "model/organisation/Sports.h"
#include "model/organisation/Teams.h"

#include <QStringList>

TeamAccess TeamAccess::forUser(const Programs &programs, int accessLevel, const QString &accessList,
                               const QString &userName)
{
    // Starts out unrestricted, which is also the result for levels that neither branch below
    // handles.
    TeamAccess access;
    if (accessLevel == AccessLevels::Edit || accessLevel == AccessLevels::ViewAll) {
        const QStringList entries = SplitAccessList(accessList);
        // An empty list sets no restriction, unlike a list whose entries match no team.
        if (entries.isEmpty())
            return access;
        // Entries are compared whole and with case, so "Club - Rowing - Juniors" matches only a
        // team with exactly that path.
        const QSet<QString> wanted(entries.cbegin(), entries.cend());
        access.m_restricted = true;
        const QString separator = QStringLiteral(" - ");
        for (const ProgramClass &program : programs)
            for (const SportClass &sport : program.Sports())
                for (const TeamClass &team : sport.Teams())
                    if (wanted.contains(program.Description + separator + sport.Description +
                                        separator + team.Description))
                        access.m_teams.insert(&team);
    } else if (accessLevel == AccessLevels::ViewMe) {
        // Set before the early return, so that a View Me user sees no team when there are no
        // programs.
        access.m_restricted = true;
        access.m_viewMe = true;
        access.m_userName = userName;
        if (programs.Count() == 0)
            return access;
        // Items count from 1, and the check above makes sure the first one exists.
        for (const SportClass &sport : programs.Item(1)->Sports())
            for (const TeamClass &team : sport.Teams())
                if (team.Athletes().Find(userName))
                    access.m_teams.insert(&team);
    }
    return access;
}

TeamAccess TeamAccess::forCurrentUser()
{
    GlobalState &g = Global();
    return forUser(g.AllPrograms(), g.AccessLevel, g.AccessList, g.UserName);
}

bool TeamAccess::mayShow(const TeamClass &team) const
{
    return !m_restricted || m_teams.contains(&team);
}

bool TeamAccess::mayShow(const SportClass &sport) const
{
    if (!m_restricted)
        return true;
    for (const TeamClass &team : sport.Teams())
        if (m_teams.contains(&team))
            return true;
    return false;
}

bool TeamAccess::mayShow(const ProgramClass &program) const
{
    if (!m_restricted)
        return true;
    for (const SportClass &sport : program.Sports())
        if (mayShow(sport))
            return true;
    return false;
}

bool TeamAccess::mayShow(const AthleteClass &athlete) const
{
    // Compares the name only. Whether the athlete's team may be shown is a separate question for
    // the caller.
    return !m_viewMe || athlete.FullName() == m_userName;
}
