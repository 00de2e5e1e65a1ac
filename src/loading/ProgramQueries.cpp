/*
 * Builds the SELECT statements of a load and opens one table object on each, for a single program
 * or for all of them. The small tables go through QueryText::rows(), which leaves ordering to the
 * table object, the large ones through streamed(), which orders in SQL so that a parent's rows
 * arrive together or in runs. The join texts at the top are put together into the path from each
 * table up to Programs, and are used only when one program is asked for.
 */
#include "loading/ProgramQueries.h"

#include "engine/Database.h"

namespace {

// The joins that lead from a table up to its training program; a load of one
// program needs them to pick its rows, a load of every program reads the
// tables alone.
const QString ToProgram = QStringLiteral(" JOIN Programs ON ProgramID = SportProgramID");
// %1 takes the column that holds the sport's ID: with TeamSportID the text becomes " JOIN Sports
// ON SportID = TeamSportID JOIN Programs ON ProgramID = SportProgramID". These constants build on
// each other and are initialised in the order they are written, so ToProgram must stay above
// ToSport, and ToSport above ToAthlete.
const QString ToSport = QStringLiteral(" JOIN Sports ON SportID = %1") + ToProgram;
// ToSport has its own %1 filled in before it is appended, so just one is left here, for the column
// that holds the athlete's ID. With CardAthleteID the path runs from the card to its athlete,
// team, sport and program.
const QString ToAthlete = QStringLiteral(" JOIN Athletes ON AthleteID = %1"
                                         " JOIN Teams ON TeamID = AthleteTeamID") +
                          ToSport.arg(QStringLiteral("TeamSportID"));

// Holds what the queries have in common, the database and the choice of program, and nothing that
// changes between calls. Column and table names are put into the SQL as text and come from the
// constants in the constructor below; the program's ID is bound.
class QueryText
{
public:
    QueryText(Database &db, std::optional<int> programID) : m_db(db), m_programID(programID) {}

    // "SELECT <columns> FROM <from> [<toProgram> WHERE ProgramID = ?]", the
    // program as a bound value.
    LoadedTable rows(const QString &columns, const QString &from, const QString &toProgram,
                     const QString &parentColumn, const QStringList &order) const
    {
        // The pieces are joined without adding spaces, so each join text must begin with its own:
        // "SELECT Teams.* FROM Teams" is followed directly by " JOIN Sports ON ...".
        QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + from;
        QVariantList params;
        // What counts is whether an ID was given, not its value: an ID of 0 still restricts the
        // load to one program, and only an empty optional reads them all.
        if (m_programID) {
            sql += toProgram + QStringLiteral(" WHERE Programs.ProgramID = ?");
            params.append(*m_programID);
        }
        // The SQL has no ORDER BY here; the parent column and the order columns go to the table,
        // which groups and sorts the rows itself.
        return LoadedTable(m_db, sql, params, parentColumn, order);
    }

    // The same, streamed in the order of the parent's ID and the row's own
    // ID, which the table's index on its parent column holds: no sort when
    // every program is loaded (one program's rows come through the joins to
    // it, and SQLite sorts them before it hands over the first). Rows
    // that a parent keeps in the order of their own ID alone are read in the
    // table's own order when every program is loaded: a parent's rows may
    // then come in several runs, each in ID order, and reading the table from
    // end to end spares a search of the table for every row.
    StreamedTable streamed(const QString &columns, const QString &from, const QString &toProgram,
                           const QString &parentColumn, const QString &idColumn,
                           const QStringList &order) const
    {
        QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + from;
        QVariantList params;
        if (m_programID) {
            sql += toProgram + QStringLiteral(" WHERE Programs.ProgramID = ?");
            params.append(*m_programID);
        }
        // With every program loaded, sheets are read by SheetID alone, since that is their whole
        // order, and so are readings by ReadingID; cards are read by CardAthleteID, CardID. A
        // table with another order must keep a parent's rows together, because StreamedTable sorts
        // one run at a time: split into runs, a team's athletes would be in name order only within
        // each run, and each run would have a first athlete of its own.
        if (!m_programID && order == QStringList{idColumn})
            sql += QStringLiteral(" ORDER BY ") + idColumn;
        else
            sql += QStringLiteral(" ORDER BY ") + parentColumn + QStringLiteral(", ") + idColumn;
        return StreamedTable(m_db, sql, params, parentColumn, order);
    }

private:
    Database &m_db;
    std::optional<int> m_programID;
};

} // namespace

// Programs needs no join, as the ID filtered on is its own, and it has no parent column: the load
// reads its rows as the children of 0. Selecting "Sports.*" and the like keeps out the columns
// that the joins bring in. Cards, books and measures join their template's table even when every
// program is loaded, because its description orders the rows and labels the tree nodes; as an
// inner join, this drops a row whose template does not exist.
ProgramQueries::ProgramQueries(Database &db, std::optional<int> programID)
    : programs(QueryText(db, programID)
                   .rows(QStringLiteral("Programs.*"), QStringLiteral("Programs"), QString(),
                         QString(),
                         {QStringLiteral("ProgramDescription"), QStringLiteral("ProgramID")})),
      sports(QueryText(db, programID)
                 .rows(QStringLiteral("Sports.*"), QStringLiteral("Sports"), ToProgram,
                       QStringLiteral("SportProgramID"),
                       {QStringLiteral("SportDescription"), QStringLiteral("SportID")})),
      positions(QueryText(db, programID)
                    .rows(QStringLiteral("Positions.*"), QStringLiteral("Positions"),
                          ToSport.arg(QStringLiteral("PositionSportID")),
                          QStringLiteral("PositionSportID"), {QStringLiteral("PositionID")})),
      logs(QueryText(db, programID)
               .rows(QStringLiteral("Logs.*"), QStringLiteral("Logs"),
                     ToSport.arg(QStringLiteral("LogSportID")), QStringLiteral("LogSportID"),
                     {QStringLiteral("LogDescription"), QStringLiteral("LogID")})),
      skills(QueryText(db, programID)
                 .rows(QStringLiteral("Skills.*"), QStringLiteral("Skills"),
                       QStringLiteral(" JOIN Logs ON LogID = SkillLogID") +
                           ToSport.arg(QStringLiteral("LogSportID")),
                       QStringLiteral("SkillLogID"),
                       {QStringLiteral("SkillDescription"), QStringLiteral("SkillID")})),
      workouts(QueryText(db, programID)
                   .rows(QStringLiteral("Workouts.*"), QStringLiteral("Workouts"),
                         ToSport.arg(QStringLiteral("WorkoutSportID")),
                         QStringLiteral("WorkoutSportID"),
                         {QStringLiteral("WorkoutDescription"), QStringLiteral("WorkoutID")})),
      pages(QueryText(db, programID)
                .rows(QStringLiteral("Pages.*"), QStringLiteral("Pages"),
                      QStringLiteral(" JOIN Workouts ON WorkoutID = PageWorkoutID") +
                          ToSport.arg(QStringLiteral("WorkoutSportID")),
                      QStringLiteral("PageWorkoutID"), {QStringLiteral("PageID")})),
      rankings(QueryText(db, programID)
                   .rows(QStringLiteral("Rankings.*"), QStringLiteral("Rankings"),
                         ToSport.arg(QStringLiteral("RankingSportID")),
                         QStringLiteral("RankingSportID"),
                         {QStringLiteral("RankingDescription"), QStringLiteral("RankingID")})),
      components(
          QueryText(db, programID)
              .rows(QStringLiteral("Components.*"), QStringLiteral("Components"),
                    QStringLiteral(" JOIN Rankings ON RankingID = ComponentRankingID") +
                        ToSport.arg(QStringLiteral("RankingSportID")),
                    QStringLiteral("ComponentRankingID"),
                    {QStringLiteral("ComponentDescription"), QStringLiteral("ComponentID")})),
      teams(QueryText(db, programID)
                .rows(QStringLiteral("Teams.*"), QStringLiteral("Teams"),
                      ToSport.arg(QStringLiteral("TeamSportID")), QStringLiteral("TeamSportID"),
                      {QStringLiteral("TeamDescription"), QStringLiteral("TeamID")})),
      athletes(QueryText(db, programID)
                   .streamed(QStringLiteral("Athletes.*"), QStringLiteral("Athletes"),
                             QStringLiteral(" JOIN Teams ON TeamID = AthleteTeamID") +
                                 ToSport.arg(QStringLiteral("TeamSportID")),
                             QStringLiteral("AthleteTeamID"), QStringLiteral("AthleteID"),
                             {QStringLiteral("AthleteLastName"), QStringLiteral("AthleteFirstName"),
                              QStringLiteral("AthleteID")})),
      cards(QueryText(db, programID)
                .streamed(QStringLiteral("Cards.*, Workouts.WorkoutDescription"),
                          QStringLiteral("Cards JOIN Workouts ON WorkoutID = CardWorkoutID"),
                          ToAthlete.arg(QStringLiteral("CardAthleteID")),
                          QStringLiteral("CardAthleteID"), QStringLiteral("CardID"),
                          {QStringLiteral("WorkoutDescription"), QStringLiteral("CardID")})),
      books(QueryText(db, programID)
                .streamed(QStringLiteral("Books.*, Logs.LogDescription"),
                          QStringLiteral("Books JOIN Logs ON LogID = BookLogID"),
                          ToAthlete.arg(QStringLiteral("BookAthleteID")),
                          QStringLiteral("BookAthleteID"), QStringLiteral("BookID"),
                          {QStringLiteral("LogDescription"), QStringLiteral("BookID")})),
      sheets(QueryText(db, programID)
                 .streamed(QStringLiteral("Sheets.*"), QStringLiteral("Sheets"),
                           QStringLiteral(" JOIN Books ON BookID = SheetBookID") +
                               ToAthlete.arg(QStringLiteral("BookAthleteID")),
                           QStringLiteral("SheetBookID"), QStringLiteral("SheetID"),
                           {QStringLiteral("SheetID")})),
      measures(
          QueryText(db, programID)
              .streamed(QStringLiteral("Measures.*, Rankings.RankingDescription"),
                        QStringLiteral("Measures JOIN Rankings ON RankingID = MeasureRankingID"),
                        ToAthlete.arg(QStringLiteral("MeasureAthleteID")),
                        QStringLiteral("MeasureAthleteID"), QStringLiteral("MeasureID"),
                        {QStringLiteral("RankingDescription"), QStringLiteral("MeasureID")})),
      readings(QueryText(db, programID)
                   .streamed(QStringLiteral("Readings.*"), QStringLiteral("Readings"),
                             QStringLiteral(" JOIN Measures ON MeasureID = ReadingMeasureID") +
                                 ToAthlete.arg(QStringLiteral("MeasureAthleteID")),
                             QStringLiteral("ReadingMeasureID"), QStringLiteral("ReadingID"),
                             {QStringLiteral("ReadingID")}))
{}
