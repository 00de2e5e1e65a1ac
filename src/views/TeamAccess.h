#pragma once

#include <QSet>
#include <QString>

class AthleteClass;
class ProgramClass;
class Programs;
class SportClass;
class TeamClass;

// Which teams the logged-in user may see in the views that list teams, the
// same teams the pruned navigation tree keeps. Users with the Edit or View
// Only level and an access list see the teams its entries name in full
// ("Program - Sport - Team"); a list of which no entry names a team shows
// none. View Me users see the teams of the first program that hold an athlete
// of their name, and of the athletes only the one whose full name ("First
// Last") equals their user name exactly. Everyone else sees every team.
class TeamAccess
{
public:
    // Every team.
    static TeamAccess everyone() { return TeamAccess(); }
    static TeamAccess forUser(const Programs &programs, int accessLevel, const QString &accessList,
                              const QString &userName);
    // For the logged-in user of Global().
    static TeamAccess forCurrentUser();

    bool restricted() const { return m_restricted; }
    // The View Me level: the user sees their own athlete alone.
    bool viewMe() const { return m_viewMe; }
    bool mayShow(const TeamClass &team) const;
    // A sport or program holding a team the user may see (every one when
    // unrestricted).
    bool mayShow(const SportClass &sport) const;
    bool mayShow(const ProgramClass &program) const;
    bool mayShow(const AthleteClass &athlete) const;

private:
    bool m_restricted = false;
    bool m_viewMe = false;
    QString m_userName;
    QSet<const TeamClass *> m_teams;
};
