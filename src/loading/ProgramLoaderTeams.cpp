#include "common/GlobalState.h"
#include "common/NavigationTreeSink.h"
#include "common/NodeKey.h"
#include "common/ProgressSink.h"
#include "common/Today.h"
#include "loading/ProgramLoader.h"
#include "loading/ProgramQueries.h"
#include "model/logs/Books.h"
#include "model/logs/Logs.h"
#include "model/logs/Sheets.h"
#include "model/logs/Skills.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/Positions.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamFolderNodes.h"
#include "model/organisation/Teams.h"
#include "model/rankings/Components.h"
#include "model/rankings/Measures.h"
#include "model/rankings/Rankings.h"
#include "model/rankings/Readings.h"
#include "model/reports/Cards.h"
#include "model/reports/Workouts.h"

using namespace Qt::StringLiterals;

namespace {

// The node that stands for a group or report template assigned to a team,
// keyed with the team's first athlete. A team shows each assignment once: the
// same template assigned twice is passed over.
void addAssignmentNode(TeamFolderNodes::Folder folder, const AthleteClass &athlete, int assignedID,
                       const QString &text)
{
    if (!TeamFolderNodes::shows(*athlete.Team, folder, assignedID))
        TeamFolderNodes::add(*athlete.Team, folder, athlete.ID, assignedID, text);
}

// Whether the athlete gets a node: always, except for a View Me user, who
// sees only the athlete of the user's own name.
bool showsAthlete(const LoadedRow &row)
{
    const GlobalState &g = Global();
    if (g.AccessLevel != AccessLevels::ViewMe)
        return true;
    return row.textOrEmpty(u"AthleteFirstName"_s) + QLatin1Char(' ') +
               row.textOrEmpty(u"AthleteLastName"_s) ==
           g.UserName;
}

} // namespace

void ProgramLoader::loadTeams(SportClass &sport)
{
    for (const LoadedRow &row : m_rows.teams.childrenOf(sport.ID)) {
        const TeamFlags flags{row.flag(u"TeamExpanded"_s), row.flag(u"TeamLogsExpanded"_s),
                              row.flag(u"TeamRankingsExpanded"_s), row.flag(u"TeamCardsExpanded"_s),
                              row.flag(u"TeamAthletesExpanded"_s)};
        TeamClass &team =
            sport.Teams().Add(row.text(u"TeamDescription"_s), row.whole(u"TeamID"_s), flags);
        loadAthletes(team);
    }
}

void ProgramLoader::loadAthletes(TeamClass &team)
{
    const QList<LoadedRow> &rows = m_rows.athletes.childrenOf(team.ID);
    if (rows.isEmpty())
        return;
    if (m_progress) {
        m_value += int(rows.size());
        m_progress->setValue(m_value);
    }
    bool first = true;
    for (const LoadedRow &row : rows) {
        const bool withNode = showsAthlete(row);
        AthleteClass &athlete = addAthlete(team, row, withNode);
        // The first athlete's assignments stand for the team's.
        const bool addNodes = first && withNode;
        first = false;
        loadCards(athlete, addNodes);
        loadBooks(athlete, addNodes);
        loadMeasures(athlete, addNodes);
    }
}

AthleteClass &ProgramLoader::addAthlete(TeamClass &team, const LoadedRow &row, bool withNode)
{
    AthleteDetails details;
    details.FirstName = row.text(u"AthleteFirstName"_s);
    details.LastName = row.text(u"AthleteLastName"_s);
    details.IDNumber = row.textOrEmpty(u"AthleteIDNumber"_s);
    details.Grade = qint16(row.wholeOrZero(u"AthleteGrade"_s));
    details.DOB = row.dateOr(u"AthleteDOB"_s, Today());
    details.Weight = row.numberOrZero(u"AthleteWeight"_s);
    details.Height = row.numberOrZero(u"AthleteHeight"_s);
    const int positionID = row.wholeOrZero(u"AthletePositionID"_s);
    const QString positionKey = MakeNodeKey(PositionClass::Prefix, positionID);
    if (positionID > 0 && team.Sport->Positions().contains(positionKey))
        details.Position = team.Sport->Positions().Item(positionKey);

    AthleteClass &athlete = team.Athletes().Add(details, row.whole(u"AthleteID"_s), withNode);
    AthleteContact contact;
    contact.Guardian = row.textOrEmpty(u"AthleteParent"_s);
    contact.Address1 = row.textOrEmpty(u"AthleteAddress1"_s);
    contact.Address2 = row.textOrEmpty(u"AthleteAddress2"_s);
    contact.City = row.textOrEmpty(u"AthleteCity"_s);
    contact.State = row.textOrEmpty(u"AthleteState"_s);
    contact.Zip = row.textOrEmpty(u"AthleteZip"_s);
    contact.HomePhone = row.textOrEmpty(u"AthleteHomePhone"_s);
    contact.Email = row.textOrEmpty(u"AthleteEmail"_s);
    contact.EmergencyContact = row.textOrEmpty(u"AthleteEmergencyContact"_s);
    contact.EmergencyPhone = row.textOrEmpty(u"AthleteEmergencyPhone"_s);
    athlete.EditContactInfo(contact, false);
    return athlete;
}

void ProgramLoader::loadCards(AthleteClass &athlete, bool addNodes)
{
    SportClass &sport = *athlete.Team->Sport;
    for (const LoadedRow &row : m_rows.cards.childrenOf(athlete.ID)) {
        const int workoutID = row.whole(u"CardWorkoutID"_s);
        WorkoutClass *workout = sport.Workouts().Item(MakeNodeKey(WorkoutClass::Prefix, workoutID));
        athlete.Cards().Add(*workout, row.whole(u"CardID"_s));
        if (addNodes)
            addAssignmentNode(TeamFolderNodes::Folder::Reports, athlete, workoutID,
                              row.text(u"WorkoutDescription"_s));
    }
}

void ProgramLoader::loadBooks(AthleteClass &athlete, bool addNodes)
{
    SportClass &sport = *athlete.Team->Sport;
    for (const LoadedRow &row : m_rows.books.childrenOf(athlete.ID)) {
        const int logID = row.whole(u"BookLogID"_s);
        LogClass *log = sport.Logs().Item(MakeNodeKey(LogClass::Prefix, logID));
        BookClass &book = athlete.Books().Add(*log, row.whole(u"BookID"_s));
        if (addNodes)
            addAssignmentNode(TeamFolderNodes::Folder::Logs, athlete, logID,
                              row.text(u"LogDescription"_s));
        for (const LoadedRow &sheetRow : m_rows.sheets.childrenOf(book.ID)) {
            const int sheetID = sheetRow.whole(u"SheetID"_s);
            // A sheet whose log template is not in the book's group keeps none.
            SkillClass *skill = log->Skills().Item(
                MakeNodeKey(SkillClass::Prefix, sheetRow.wholeOrZero(u"SheetSkillID"_s)));
            if (skill) {
                book.Sheets().Add(*skill, sheetID);
                continue;
            }
            auto sheet = std::make_unique<SheetClass>();
            sheet->ID = sheetID;
            sheet->Key = MakeNodeKey(SheetClass::Prefix, sheetID);
            sheet->Book = &book;
            book.Sheets().AddToCollection(std::move(sheet));
        }
    }
}

void ProgramLoader::loadMeasures(AthleteClass &athlete, bool addNodes)
{
    SportClass &sport = *athlete.Team->Sport;
    for (const LoadedRow &row : m_rows.measures.childrenOf(athlete.ID)) {
        const int rankingID = row.whole(u"MeasureRankingID"_s);
        RankingClass *ranking = sport.Rankings().Item(MakeNodeKey(RankingClass::Prefix, rankingID));
        MeasureClass &measure = athlete.Measures().Add(*ranking, row.whole(u"MeasureID"_s));
        if (addNodes)
            addAssignmentNode(TeamFolderNodes::Folder::Rankings, athlete, rankingID,
                              row.text(u"RankingDescription"_s));
        for (const LoadedRow &readingRow : m_rows.readings.childrenOf(measure.ID)) {
            ComponentClass *component = ranking->Components().Item(MakeNodeKey(
                ComponentClass::Prefix, readingRow.wholeOrZero(u"ReadingComponentID"_s)));
            ReadingClass &reading =
                measure.Readings().Add(*component, readingRow.whole(u"ReadingID"_s));
            reading.TeamTotal = readingRow.numberOrZero(u"ReadingTeamTotal"_s);
            reading.TeamRank = readingRow.wholeOrZero(u"ReadingTeamRank"_s);
            reading.PositionTotal = readingRow.numberOrZero(u"ReadingPositionTotal"_s);
            reading.PositionRank = readingRow.wholeOrZero(u"ReadingPositionRank"_s);
            reading.SportTotal = readingRow.numberOrZero(u"ReadingSportTotal"_s);
            reading.SportRank = readingRow.wholeOrZero(u"ReadingSportRank"_s);
        }
    }
}
