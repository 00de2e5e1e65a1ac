/*
 * Loads a sport's teams with their athletes, and for each athlete the assigned cards, books and
 * measures with their sheets and readings. It continues the walk over the shared, forward-moving
 * row sets, so the child rows of an athlete must be taken before the next athlete is loaded.
 * Assignments are tied to templates found by key in the sport's collections, which have to be
 * filled already. Athletes are loaded into the model for all users; the access level decides just
 * which of them, and which team assignments, get a node in the tree.
 */
#include "common/GlobalState.h"
#include "common/NavigationTreeSink.h"
#include "common/ProgressSink.h"
#include "files/ProgramLoader.h"
#include "files/ProgramQueries.h"
#include "model/logs/Books.h"
#include "model/logs/Logs.h"
#include "model/logs/Sheets.h"
#include "model/logs/Skills.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/Positions.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/Teams.h"
#include "model/rankings/Components.h"
#include "model/rankings/Measures.h"
#include "model/rankings/Rankings.h"
#include "model/rankings/Readings.h"
#include "model/reports/Cards.h"
#include "model/reports/Workouts.h"

namespace {

QString column(const char *name)
{
    return QString::fromLatin1(name);
}

// The node that stands for a group or report template assigned to a team,
// keyed with the team's first athlete. A team shows each assignment once: a
// key already in the tree (the same template assigned twice) is passed over.
void addAssignmentNode(const QString &prefix, const AthleteClass &athlete, int assignedID,
                       const QString &parentKey, const QString &text, const QString &image)
{
    NavigationTreeSink &tree = Global().tree();
    // With the prefix TW, athlete 12 and template 5 the key is TW12:5. The colon keeps athlete 1
    // with template 23 apart from athlete 12 with template 3.
    const QString key =
        prefix + QString::number(athlete.ID) + QLatin1Char(':') + QString::number(assignedID);
    if (!tree.findNode(key))
        tree.addNode(key, parentKey, text, image);
}

// Whether the athlete gets a node: always, except for a View Me user, who
// sees only the athlete of the user's own name.
bool showsAthlete(const LoadedRows &row)
{
    const GlobalState &g = Global();
    if (g.AccessLevel != AccessLevels::ViewMe)
        return true;
    // The stored names, joined by one blank, must equal the user name exactly, including upper and
    // lower case. A Null name counts as empty.
    return row.textOrEmpty(column("AthleteFirstName")) + QLatin1Char(' ') +
               row.textOrEmpty(column("AthleteLastName")) ==
           g.UserName;
}

} // namespace

void ProgramLoader::loadTeams(SportClass &sport)
{
    for (LoadedRows &row = m_rows.teams; row.at(column("TeamSportID"), sport.ID); row.next()) {
        // The flags are matched by position, so their order here must follow the declaration of
        // TeamFlags.
        const TeamFlags flags{
            row.flag(column("TeamExpanded")), row.flag(column("TeamLogsExpanded")),
            row.flag(column("TeamRankingsExpanded")), row.flag(column("TeamCardsExpanded")),
            row.flag(column("TeamAthletesExpanded"))};
        TeamClass &team = sport.Teams().Add(row.text(column("TeamDescription")),
                                            row.whole(column("TeamID")), flags);
        loadAthletes(team);
    }
}

void ProgramLoader::loadAthletes(TeamClass &team)
{
    LoadedRows &row = m_rows.athletes;
    // A team without athletes ends here, before the progress is touched.
    if (!row.at(column("AthleteTeamID"), team.ID))
        return;
    if (m_progress) {
        // The whole team is counted before its athletes are loaded, so the progress moves in steps
        // of a team: at 40, a team of 25 takes it to 65 at once.
        m_value += row.countAt(column("AthleteTeamID"), team.ID);
        m_progress->setValue(m_value);
    }
    bool first = true;
    for (; row.at(column("AthleteTeamID"), team.ID); row.next()) {
        // An athlete who gets no node is still added with all data; the flag affects the display
        // alone.
        const bool withNode = showsAthlete(row);
        AthleteClass &athlete = addAthlete(team, withNode);
        // The first athlete's assignments stand for the team's.
        const bool addNodes = first && withNode;
        // Cleared after the first row whether or not that athlete has a node. A View Me user who
        // comes second in the team therefore gets no assignment nodes from this loop.
        first = false;
        // These three calls are needed even when no nodes are wanted, because they also move the
        // card, book and measure rows past this athlete. Left out, those rows would stay at the
        // front and the athletes after this one would match none of theirs.
        loadCards(athlete, addNodes);
        loadBooks(athlete, addNodes);
        loadMeasures(athlete, addNodes);
    }
}

// Reads the current athlete row without moving it. Names and the ID must not be Null; for the
// other columns an empty value is replaced, a missing birth date by today's date.
AthleteClass &ProgramLoader::addAthlete(TeamClass &team, bool withNode)
{
    const LoadedRows &row = m_rows.athletes;
    AthleteDetails details;
    details.FirstName = row.text(column("AthleteFirstName"));
    details.LastName = row.text(column("AthleteLastName"));
    details.IDNumber = row.textOrEmpty(column("AthleteIDNumber"));
    details.Grade = qint16(row.wholeOrZero(column("AthleteGrade")));
    details.DOB = row.dateOr(column("AthleteDOB"), QDate::currentDate());
    details.Weight = row.numberOrZero(column("AthleteWeight"));
    details.Height = row.numberOrZero(column("AthleteHeight"));
    const int positionID = row.wholeOrZero(column("AthletePositionID"));
    const QString positionKey = PositionClass::Prefix + QString::number(positionID);
    // The position is looked up in the team's own sport. An ID of 0, or one the sport does not
    // have, leaves the athlete without a position taken from the row.
    if (positionID > 0 && team.Sport->Positions().contains(positionKey))
        details.Position = team.Sport->Positions().Item(positionKey);

    AthleteClass &athlete = team.Athletes().Add(details, row.whole(column("AthleteID")), withNode);
    AthleteContact contact;
    contact.Guardian = row.textOrEmpty(column("AthleteParent"));
    contact.Address1 = row.textOrEmpty(column("AthleteAddress1"));
    contact.Address2 = row.textOrEmpty(column("AthleteAddress2"));
    contact.City = row.textOrEmpty(column("AthleteCity"));
    contact.State = row.textOrEmpty(column("AthleteState"));
    contact.Zip = row.textOrEmpty(column("AthleteZip"));
    contact.HomePhone = row.textOrEmpty(column("AthleteHomePhone"));
    contact.Email = row.textOrEmpty(column("AthleteEmail"));
    contact.EmergencyContact = row.textOrEmpty(column("AthleteEmergencyContact"));
    contact.EmergencyPhone = row.textOrEmpty(column("AthleteEmergencyPhone"));
    athlete.EditContactInfo(contact, false);
    return athlete;
}

void ProgramLoader::loadCards(AthleteClass &athlete, bool addNodes)
{
    SportClass &sport = *athlete.Team->Sport;
    for (LoadedRows &row = m_rows.cards; row.at(column("CardAthleteID"), athlete.ID); row.next()) {
        // The ID serves twice: with the class prefix it finds the template among the sport's
        // workouts, and with the athlete's ID it forms the node's key.
        const int workoutID = row.whole(column("CardWorkoutID"));
        WorkoutClass *workout =
            sport.Workouts().Item(WorkoutClass::Prefix + QString::number(workoutID));
        athlete.Cards().Add(*workout, row.whole(column("CardID")));
        // The template's name comes with the card row and is read just when a node is wanted, so a
        // Null name raises an error in that case alone.
        if (addNodes)
            addAssignmentNode(QStringLiteral("TW"), athlete, workoutID, athlete.Team->NodeWorkouts,
                              row.text(column("WorkoutDescription")), QStringLiteral("23"));
    }
}

void ProgramLoader::loadBooks(AthleteClass &athlete, bool addNodes)
{
    SportClass &sport = *athlete.Team->Sport;
    for (LoadedRows &row = m_rows.books; row.at(column("BookAthleteID"), athlete.ID); row.next()) {
        const int logID = row.whole(column("BookLogID"));
        LogClass *log = sport.Logs().Item(LogClass::Prefix + QString::number(logID));
        BookClass &book = athlete.Books().Add(*log, row.whole(column("BookID")));
        if (addNodes)
            addAssignmentNode(QStringLiteral("TL"), athlete, logID, athlete.Team->NodeLogs,
                              row.text(column("LogDescription")), QStringLiteral("24"));
        // The sheets of this book are taken before the book row moves on, as the sheet rows follow
        // the order of the books.
        for (LoadedRows &sheetRow = m_rows.sheets; sheetRow.at(column("SheetBookID"), book.ID);
             sheetRow.next()) {
            const int sheetID = sheetRow.whole(column("SheetID"));
            // A sheet whose log template is not in the book's group keeps none.
            SkillClass *skill = log->Skills().Item(
                SkillClass::Prefix + QString::number(sheetRow.wholeOrZero(column("SheetSkillID"))));
            if (skill) {
                book.Sheets().Add(*skill, sheetID);
                // The loop's own step still moves to the next sheet row, so nothing is skipped but
                // the code below.
                continue;
            }
            // Add() needs a skill, so a sheet without one is put together by hand. Its ID, key and
            // book are set before it is handed over, since the collection takes ownership and the
            // local pointer is empty afterwards.
            auto sheet = std::make_unique<SheetClass>();
            sheet->ID = sheetID;
            sheet->Key = SheetClass::Prefix + QString::number(sheetID);
            sheet->Book = &book;
            book.Sheets().AddToCollection(std::move(sheet));
        }
    }
}

void ProgramLoader::loadMeasures(AthleteClass &athlete, bool addNodes)
{
    SportClass &sport = *athlete.Team->Sport;
    for (LoadedRows &row = m_rows.measures; row.at(column("MeasureAthleteID"), athlete.ID);
         row.next()) {
        // As with cards and books, this ID both finds the template, here a ranking of the sport,
        // and forms the key of the team's node.
        const int rankingID = row.whole(column("MeasureRankingID"));
        RankingClass *ranking =
            sport.Rankings().Item(RankingClass::Prefix + QString::number(rankingID));
        MeasureClass &measure = athlete.Measures().Add(*ranking, row.whole(column("MeasureID")));
        if (addNodes)
            addAssignmentNode(QStringLiteral("TR"), athlete, rankingID, athlete.Team->NodeRankings,
                              row.text(column("RankingDescription")), QStringLiteral("25"));
        // The readings of this measure are used up before the next measure. Each is tied to a
        // component of the measure's own ranking, not of the sport as a whole.
        for (LoadedRows &readingRow = m_rows.readings;
             readingRow.at(column("ReadingMeasureID"), measure.ID); readingRow.next()) {
            ComponentClass *component = ranking->Components().Item(
                ComponentClass::Prefix +
                QString::number(readingRow.wholeOrZero(column("ReadingComponentID"))));
            ReadingClass &reading =
                measure.Readings().Add(*component, readingRow.whole(column("ReadingID")));
            // Totals and ranks are taken as they were stored and nothing is calculated here. A
            // Null becomes 0, so a reading without a stored result looks the same as one whose
            // result is 0.
            reading.TeamTotal = readingRow.numberOrZero(column("ReadingTeamTotal"));
            reading.TeamRank = readingRow.wholeOrZero(column("ReadingTeamRank"));
            reading.PositionTotal = readingRow.numberOrZero(column("ReadingPositionTotal"));
            reading.PositionRank = readingRow.wholeOrZero(column("ReadingPositionRank"));
            reading.SportTotal = readingRow.numberOrZero(column("ReadingSportTotal"));
            reading.SportRank = readingRow.wholeOrZero(column("ReadingSportRank"));
        }
    }
}
