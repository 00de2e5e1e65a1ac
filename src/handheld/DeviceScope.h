#pragma once

#include <QString>

class ProgramClass;
class SportClass;
class TeamClass;

// What a device command works on: the selected node's type (1 all programs,
// 2 a training program, 3 a sport, 7 a team) and the current training
// program, sport and team of the selection.
struct DeviceScope
{
    enum Type
    {
        All = 1,
        Program = 2,
        Sport = 3,
        Team = 7
    };

    int type = 0;
    ProgramClass *program = nullptr;
    SportClass *sport = nullptr;
    TeamClass *team = nullptr;

    // The scope of the current selection; type 0 when it is none of the four
    // or an object it needs is missing.
    static DeviceScope current();
    bool valid() const { return type != 0; }
};

// Whether the logged-in user's access list lets the handheld reach the team
// that a data file names by its training program, sport and team: always
// when the list restricts nothing, else only for a team the list names.
bool DeviceTeamAllowed(const QString &program, const QString &sport, const QString &team);
