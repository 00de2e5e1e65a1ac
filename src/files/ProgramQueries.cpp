/*
 * Builds one SELECT per table for a load, each joined upward to its training program and sorted so
 * that its rows come in the same order as their parents. The shared constants hold the upward
 * joins and the nested sort keys; QueryText wraps them into a statement, with or without a filter
 * on one program, and hands it to a LoadedRows. The orders must agree with each other: a change to
 * one table's sort keys has to be made in the tables below it too. skipProgram moves the queries
 * past a program together.
 */
#include "files/ProgramQueries.h"

#include "engine/Database.h"

namespace {

// The joins that lead from a table up to its training program, and the orders
// that put a table's rows under their parents in the loader's order.
const QString ToProgram = QStringLiteral(" JOIN Programs ON ProgramID = SportProgramID");
// Left open at the end for the column that holds the sport's ID: with "LogSportID" appended it
// reads " JOIN Sports ON SportID = LogSportID".
const QString ToSport = QStringLiteral(" JOIN Sports ON SportID = ");
const QString ProgramOrder = QStringLiteral("ProgramDescription, ProgramID");
// Each level puts its ID after its description, so that parents with equal descriptions do not mix
// their children. With two sports "Track" of one program, IDs 4 and 9, all rows under 4 come
// before those under 9 instead of being interleaved by team. Starting from the order above keeps
// children in step with their parents.
const QString SportOrder = ProgramOrder + QStringLiteral(", SportDescription, SportID");
const QString TeamOrder = SportOrder + QStringLiteral(", TeamDescription, TeamID");
const QString AthleteOrder =
    TeamOrder + QStringLiteral(", AthleteLastName, AthleteFirstName, AthleteID");
// The way up for what is assigned to an athlete: athlete, team, sport, program. The placeholder
// takes the column with the athlete's ID, so "CardAthleteID" gives " JOIN Athletes ON AthleteID =
// CardAthleteID" and the rest follows unchanged. It must stand below ToProgram, since constants of
// one source file are initialised from top to bottom.
const QString ToAthleteProgram = QStringLiteral(" JOIN Athletes ON AthleteID = %1"
                                                " JOIN Teams ON TeamID = AthleteTeamID"
                                                " JOIN Sports ON SportID = TeamSportID") +
                                 ToProgram;

// Holds the program filter and turns column, join and order texts into a finished query. The
// `from` text must bring in Programs, because both the added column and the filter name it.
class QueryText
{
public:
    explicit QueryText(std::optional<int> programID) : m_programID(programID) {}

    // "SELECT <columns>, ProgramID AS LoadProgramID FROM <from> [WHERE ProgramID = ?]
    // ORDER BY <order>", with the program as a bound value.
    LoadedRows rows(Database &db, const QString &columns, const QString &from,
                    const QString &order) const
    {
        // The program's ID goes along under a name of its own, so that rows of tables without a
        // ProgramID column, such as Pages, still tell which program they belong to.
        QString sql = QStringLiteral("SELECT ") + columns +
                      QStringLiteral(", Programs.ProgramID AS LoadProgramID FROM ") + from;
        QVariantList params;
        // The placeholder and its value are added together; without a program there is neither,
        // and the rows of every program are read.
        if (m_programID) {
            sql += QStringLiteral(" WHERE Programs.ProgramID = ?");
            params.append(*m_programID);
        }
        return LoadedRows(db, sql + QStringLiteral(" ORDER BY ") + order, params);
    }

private:
    std::optional<int> m_programID;
};

} // namespace

// The joins are inner joins, so a row whose parent is missing is left out. Assigned rows reach
// their program through the athlete's team, while the join to Workouts, Logs or Rankings supplies
// the description they are sorted by. Readings, for example, join Measures for the athlete's ID
// and Rankings for RankingDescription, then sort by athlete, RankingDescription, MeasureID and
// ReadingID, the same keys as Measures with one more at the end. Positions and pages have no
// description in their order and follow their IDs within the parent.
ProgramQueries::ProgramQueries(Database &db, std::optional<int> programID)
    : programs(QueryText(programID).rows(db, QStringLiteral("Programs.*"),
                                         QStringLiteral("Programs"), ProgramOrder)),
      sports(QueryText(programID).rows(db, QStringLiteral("Sports.*"),
                                       QStringLiteral("Sports") + ToProgram, SportOrder)),
      positions(QueryText(programID).rows(db, QStringLiteral("Positions.*"),
                                          QStringLiteral("Positions") + ToSport +
                                              QStringLiteral("PositionSportID") + ToProgram,
                                          SportOrder + QStringLiteral(", PositionID"))),
      logs(QueryText(programID).rows(db, QStringLiteral("Logs.*"),
                                     QStringLiteral("Logs") + ToSport +
                                         QStringLiteral("LogSportID") + ToProgram,
                                     SportOrder + QStringLiteral(", LogDescription, LogID"))),
      skills(QueryText(programID).rows(
          db, QStringLiteral("Skills.*"),
          QStringLiteral("Skills JOIN Logs ON LogID = SkillLogID") + ToSport +
              QStringLiteral("LogSportID") + ToProgram,
          SportOrder + QStringLiteral(", LogDescription, LogID, SkillDescription, SkillID"))),
      workouts(QueryText(programID).rows(
          db, QStringLiteral("Workouts.*"),
          QStringLiteral("Workouts") + ToSport + QStringLiteral("WorkoutSportID") + ToProgram,
          SportOrder + QStringLiteral(", WorkoutDescription, WorkoutID"))),
      pages(QueryText(programID).rows(
          db, QStringLiteral("Pages.*"),
          QStringLiteral("Pages JOIN Workouts ON WorkoutID = PageWorkoutID") + ToSport +
              QStringLiteral("WorkoutSportID") + ToProgram,
          SportOrder + QStringLiteral(", WorkoutDescription, WorkoutID, PageID"))),
      rankings(QueryText(programID).rows(
          db, QStringLiteral("Rankings.*"),
          QStringLiteral("Rankings") + ToSport + QStringLiteral("RankingSportID") + ToProgram,
          SportOrder + QStringLiteral(", RankingDescription, RankingID"))),
      components(QueryText(programID).rows(
          db, QStringLiteral("Components.*"),
          QStringLiteral("Components JOIN Rankings ON RankingID = ComponentRankingID") + ToSport +
              QStringLiteral("RankingSportID") + ToProgram,
          SportOrder + QStringLiteral(
                           ", RankingDescription, RankingID, ComponentDescription, ComponentID"))),
      teams(QueryText(programID).rows(db, QStringLiteral("Teams.*"),
                                      QStringLiteral("Teams") + ToSport +
                                          QStringLiteral("TeamSportID") + ToProgram,
                                      TeamOrder)),
      athletes(QueryText(programID).rows(db, QStringLiteral("Athletes.*"),
                                         QStringLiteral("Athletes JOIN Teams ON TeamID = "
                                                        "AthleteTeamID") +
                                             ToSport + QStringLiteral("TeamSportID") + ToProgram,
                                         AthleteOrder)),
      cards(QueryText(programID).rows(
          db, QStringLiteral("Cards.*, Workouts.WorkoutDescription"),
          QStringLiteral("Cards JOIN Workouts ON WorkoutID = CardWorkoutID") +
              ToAthleteProgram.arg(QStringLiteral("CardAthleteID")),
          AthleteOrder + QStringLiteral(", WorkoutDescription, CardID"))),
      books(QueryText(programID).rows(db, QStringLiteral("Books.*, Logs.LogDescription"),
                                      QStringLiteral("Books JOIN Logs ON LogID = BookLogID") +
                                          ToAthleteProgram.arg(QStringLiteral("BookAthleteID")),
                                      AthleteOrder + QStringLiteral(", LogDescription, BookID"))),
      sheets(QueryText(programID).rows(db, QStringLiteral("Sheets.*"),
                                       QStringLiteral("Sheets JOIN Books ON BookID = SheetBookID"
                                                      " JOIN Logs ON LogID = BookLogID") +
                                           ToAthleteProgram.arg(QStringLiteral("BookAthleteID")),
                                       AthleteOrder +
                                           QStringLiteral(", LogDescription, BookID, SheetID"))),
      measures(QueryText(programID).rows(
          db, QStringLiteral("Measures.*, Rankings.RankingDescription"),
          QStringLiteral("Measures JOIN Rankings ON RankingID = MeasureRankingID") +
              ToAthleteProgram.arg(QStringLiteral("MeasureAthleteID")),
          AthleteOrder + QStringLiteral(", RankingDescription, MeasureID"))),
      readings(QueryText(programID).rows(
          db, QStringLiteral("Readings.*"),
          QStringLiteral("Readings JOIN Measures ON MeasureID = ReadingMeasureID"
                         " JOIN Rankings ON RankingID = MeasureRankingID") +
              ToAthleteProgram.arg(QStringLiteral("MeasureAthleteID")),
          AthleteOrder + QStringLiteral(", RankingDescription, MeasureID, ReadingID")))
{}

// The list has to name each query of the struct: one left out would stay at the old program's rows
// while the others moved on. A query that has no rows left for the program is included as well, so
// the caller need not know how far the load got.
void ProgramQueries::skipProgram(int programID)
{
    for (LoadedRows *rows :
         {&programs, &sports, &positions, &logs, &skills, &workouts, &pages, &rankings, &components,
          &teams, &athletes, &cards, &books, &sheets, &measures, &readings})
        rows->skipProgram(programID);
}
