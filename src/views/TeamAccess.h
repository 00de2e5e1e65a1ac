#pragma once

#include <QString>

class AthleteClass;
class TeamClass;

// The logged-in user as far as the team views filter by it.
struct ViewingUser
{
    int accessLevel = 0;
    QString userName;
    QString accessList;

    // The user of the program-wide state.
    static ViewingUser loggedIn();
};

// What the team views may list for a user.
namespace TeamAccess {

// Whether the Teams folder lists the team. Users at the Edit and View Only
// levels see the teams their access list names ("Program - Sport - Team",
// compared exactly) and no others; a list that names no team readably, or a
// team whose program or sport is unknown, shows nothing. An empty list
// restricts nothing, as it does in the navigation tree; other levels see every
// team.
bool showsTeam(const ViewingUser &user, const TeamClass &team);
// Whether the team views list the athlete: a user at the View Me level sees
// only the athlete whose full name ("First Last") equals the user's name
// exactly; everybody else sees every athlete.
bool showsAthlete(const ViewingUser &user, const AthleteClass &athlete);

} // namespace TeamAccess
