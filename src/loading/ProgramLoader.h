#pragma once

#include "common/NumberedError.h"
#include "engine/StatementWatch.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <optional>

class AthleteClass;
class BookClass;
class Database;
class MeasureClass;
class StreamedTable;
class LoadedRow;
class LogClass;
class ProgramClass;
struct ProgramQueries;
class ProgressScope;
class RankingClass;
class SportClass;
class TeamClass;
class WorkoutClass;

// Builds training programs from the queries' rows into Global().AllPrograms()
// and the tree: first each program with its sports (season dates and
// positions), log groups with templates, report templates with pages,
// ranking groups with templates and teams; then, for every team loaded, its
// athletes and their cards, books with sheets and measures with readings, as
// the rows stream in. Objects are filed under their stored IDs; nothing is
// written to the file.
//
// Template nodes are added only below the View Me level; a View Me user's
// tree shows only the athlete of the user's own name. Every object is loaded
// whatever the level.
class ProgramLoader
{
public:
    // The progress, when given, counts each athlete twice (its maximum is
    // twice the athletes): once as each team's athletes are read, and once
    // more over the tables of their cards, books, sheets, measures and
    // readings, a fifth each by the parents read. It is given at each table
    // and every 50 ms, also while a statement of the file works towards its
    // next row (one program's rows are sorted before the first comes), so
    // that the window keeps painting. Value is the running total of the
    // athletes read.
    ProgramLoader(const Database &db, ProgramQueries &rows, ProgressScope *progress, int &value);

    // Loads the program of that program row down to its teams.
    void loadProgram(const LoadedRow &row);
    // Loads the athletes of the teams loaded, with everything they hold.
    // Returns the first error of the load: each error stops the program it
    // comes from, leaving what was added before in place, and the others go on.
    std::optional<NumberedError> loadAthletes();

private:
    void loadSport(ProgramClass &program, const LoadedRow &row);
    void loadPositions(SportClass &sport);
    void loadLogs(SportClass &sport);
    void loadWorkouts(SportClass &sport);
    void loadRankings(SportClass &sport);
    void loadTeams(SportClass &sport);
    AthleteClass &addAthlete(TeamClass &team, const LoadedRow &row, bool withNode);
    void loadTeamAthletes(TeamClass &team, const QList<LoadedRow> &rows);
    void loadCards(AthleteClass &athlete, const QList<LoadedRow> &rows);
    void loadBooks(AthleteClass &athlete, const QList<LoadedRow> &rows);
    void loadSheets(BookClass &book, const QList<LoadedRow> &rows);
    void loadMeasures(AthleteClass &athlete, const QList<LoadedRow> &rows);
    void loadReadings(MeasureClass &measure, const QList<LoadedRow> &rows);
    // Runs load on each parent's rows of the table whose parent was loaded, in
    // a program that has not failed.
    template <typename Parent, typename Load>
    void stream(StreamedTable &table, const QHash<int, Parent *> &parents, Load load);
    // Gives the progress its count: at once when `now`, else where 50 ms have
    // passed since it was last given.
    void keepShowing(bool now);
    static constexpr qint64 ResultTables = 5;
    // Whether loading into the program has stopped on an error.
    bool failed(const ProgramClass *program) const { return m_failed.contains(program); }
    void fail(const ProgramClass *program, const NumberedError &error);

    ProgramQueries &m_rows;
    ProgressScope *m_progress;
    int &m_value;
    int m_resultTable = -1; // of the results' tables read, from 0; -1: the athletes
    qint64 m_parentsRead = 0;
    qint64 m_parents = 0; // the parents loaded for the table read
    bool m_subNodes;
    // What the streamed rows are filed under, by ID, while the load runs.
    QHash<int, TeamClass *> m_teams;
    QHash<int, AthleteClass *> m_athletes;
    QHash<int, BookClass *> m_books;
    QHash<int, MeasureClass *> m_measures;
    // The athletes whose assignments stand for their team's: each team's first,
    // when it has a node.
    QSet<int> m_teamFirsts;
    QSet<const ProgramClass *> m_failed;
    std::optional<NumberedError> m_firstError;
    std::optional<StatementWatch> m_statements; // while the progress is given
};
