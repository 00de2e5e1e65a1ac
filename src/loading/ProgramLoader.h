#pragma once

class AthleteClass;
class LoadedRow;
class LogClass;
class ProgramClass;
class ProgramQueries;
class ProgressScope;
class RankingClass;
class SportClass;
class TeamClass;
class WorkoutClass;

// Builds the training program at the front of the queries' program rows, with
// everything beneath it, into Global().AllPrograms() and the tree: sports with
// their season dates and positions, log groups with templates, report
// templates with pages, ranking groups with templates, then teams, athletes and
// their cards, books with sheets and measures with readings. Objects are filed
// under their stored IDs; nothing is written to the file.
//
// Template nodes are added only below the View Me level; a View Me user's
// tree shows only the athlete of the user's own name. Every object is loaded
// whatever the level.
class ProgramLoader
{
public:
    // The progress, when given, advances by each team's athletes; value is the
    // running total shared by every program of one load.
    ProgramLoader(ProgramQueries &rows, ProgressScope *progress, int &value);

    // Loads the program of that program row; the error that stops it leaves
    // what was added before in place.
    ProgramClass &loadProgram(const LoadedRow &row);

private:
    void loadSport(ProgramClass &program, const LoadedRow &row);
    void loadPositions(SportClass &sport);
    void loadLogs(SportClass &sport);
    void loadWorkouts(SportClass &sport);
    void loadRankings(SportClass &sport);
    void loadTeams(SportClass &sport);
    void loadAthletes(TeamClass &team);
    AthleteClass &addAthlete(TeamClass &team, const LoadedRow &row, bool withNode);
    void loadCards(AthleteClass &athlete, bool addNodes);
    void loadBooks(AthleteClass &athlete, bool addNodes);
    void loadMeasures(AthleteClass &athlete, bool addNodes);

    ProgramQueries &m_rows;
    ProgressScope *m_progress;
    int &m_value;
    bool m_subNodes;
};
