/*
 * Loads the lower part of a training program: the teams, then, in one pass per streamed table,
 * their athletes, cards, books, sheets, measures and readings. Teams, athletes, books and measures
 * are filed by ID as they are made, and later passes look up their parents there, so a parent's
 * table must be read before its children's. stream() drives each pass: it finds the parent of a
 * run of rows, hands both to the matching load method and, on an error, shuts that program out of
 * the passes still to come.
 */
#include "common/GlobalState.h"
#include "common/NavigationTreeSink.h"
#include "common/NodeKey.h"
#include "common/ProgressSink.h"
#include "common/Today.h"
#include "loading/ProgramLoader.h"
#include "loading/ProgramQueries.h"
#include "model/logs/BookClass.h"
#include "model/logs/Books.h"
#include "model/logs/Logs.h"
#include "model/logs/Sheets.h"
#include "model/logs/Skills.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/Positions.h"
#include "model/organisation/ProgramClass.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamFolderNodes.h"
#include "model/organisation/Teams.h"
#include "model/rankings/Components.h"
#include "model/rankings/MeasureClass.h"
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
    // The folder is checked along with the ID because report, log and ranking templates come from
    // separate tables, where the same number may occur in each.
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
    // The names are joined by one space and compared with case; an empty last name leaves that
    // space at the end, and the user name must then have it too.
    return row.textOrEmpty(u"AthleteFirstName"_s) + QLatin1Char(' ') +
               row.textOrEmpty(u"AthleteLastName"_s) ==
           g.UserName;
}

// The member of a collection with that ID; a missing one is looked up by its
// key, which raises or gives none as the collection's Item does.
template <typename Collection> auto *memberOf(const Collection &collection, int id)
{
    auto *member = collection.ItemByID(id);
    using Member = std::remove_pointer_t<decltype(member)>;
    return member ? member : collection.Item(MakeNodeKey(Member::Prefix, id));
}

// Room in a collection for the rows of its first run (a parent's rows in ID
// order may come in several).
template <typename Collection> void reserveFor(Collection &collection, const QList<LoadedRow> &rows)
{
    // A later run finds members already there and skips this, as its size tells nothing of the
    // total.
    if (collection.Count() == 0)
        collection.reserve(int(rows.size()));
}

// The program an object of the load belongs to.
const ProgramClass *programOf(const TeamClass &team)
{
    return team.Sport->Program;
}
// stream() picks the overload by the type of its parents, and each climbs to the next: measure,
// athlete, team, sport, program. A table streamed under another type needs its own overload here.
const ProgramClass *programOf(const AthleteClass &athlete)
{
    return programOf(*athlete.Team);
}
const ProgramClass *programOf(const BookClass &book)
{
    return programOf(*book.Athlete);
}
const ProgramClass *programOf(const MeasureClass &measure)
{
    return programOf(*measure.Athlete);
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
        // The athletes' pass reaches the team through this pointer, so the team must stay at its
        // address until the load is over.
        m_teams.insert(team.ID, &team);
    }
}

std::optional<NumberedError> ProgramLoader::loadAthletes()
{
    // m_resultTable is still -1 in this pass, so the progress shows the bare count of athletes.
    // The pass must come first: it fills m_athletes and m_teamFirsts, on which cards, books and
    // measures depend.
    stream(m_rows.athletes, m_teams,
           [this](TeamClass &team, const QList<LoadedRow> &rows) { loadTeamAthletes(team, rows); });
    // The tables of the athletes' results count the athletes once more, a
    // fifth each, by the parents read of each.
    m_resultTable = 0;
    stream(m_rows.cards, m_athletes, [this](AthleteClass &athlete, const QList<LoadedRow> &rows) {
        loadCards(athlete, rows);
    });
    ++m_resultTable;
    stream(m_rows.books, m_athletes, [this](AthleteClass &athlete, const QList<LoadedRow> &rows) {
        loadBooks(athlete, rows);
    });
    ++m_resultTable;
    stream(m_rows.sheets, m_books,
           [this](BookClass &book, const QList<LoadedRow> &rows) { loadSheets(book, rows); });
    ++m_resultTable;
    stream(m_rows.measures, m_athletes,
           [this](AthleteClass &athlete, const QList<LoadedRow> &rows) {
               loadMeasures(athlete, rows);
           });
    ++m_resultTable;
    stream(m_rows.readings, m_measures,
           [this](MeasureClass &measure, const QList<LoadedRow> &rows) {
               loadReadings(measure, rows);
           });
    return m_firstError;
}

template <typename Parent, typename Load>
void ProgramLoader::stream(StreamedTable &table, const QHash<int, Parent *> &parents, Load load)
{
    m_parentsRead = 0;
    m_parents = parents.size();
    keepShowing(true);
    while (table.nextParent()) {
        ++m_parentsRead;
        keepShowing(false);
        // value() gives null for an ID that was not filed, such as a book that an earlier error
        // kept from being loaded.
        Parent *parent = parents.value(table.parentID());
        if (!parent)
            continue;
        const ProgramClass *program = programOf(*parent);
        if (failed(program))
            continue;
        try {
            // rows() refers to the list that the next nextParent() clears, so load must be done
            // with it when it returns.
            load(*parent, table.rows());
        } catch (const NumberedError &e) {
            // The program stays failed for all later tables: an error in one athlete's cards also
            // keeps out the books, sheets, measures and readings of the whole program.
            fail(program, e);
        }
    }
}

void ProgramLoader::keepShowing(bool now)
{
    if (!m_progress)
        return;
    if (m_resultTable < 0) {
        m_progress->setValueAtIntervals(m_value, now);
        return;
    }
    const qint64 athletes = m_value;
    // Sheets and readings may come in several runs per parent, so the runs can outnumber the
    // parents loaded; the cap keeps the share within its fifth. Multiplying before dividing
    // matters, as whole-number division would otherwise give 0 until the last parent.
    const qint64 read = m_parents > 0 ? qMin(m_parentsRead, m_parents) * athletes / m_parents : 0;
    // With 100 athletes, m_resultTable 1 and 25 of 50 parents read, read is 50 and the value 100 +
    // (100 + 50) / 5 = 130 of 200. Parents without rows never come up, so a table may end short of
    // its share; the next one starts from its own.
    m_progress->setValueAtIntervals(
        int(athletes + (m_resultTable * athletes + read) / ResultTables), now);
}

void ProgramLoader::loadTeamAthletes(TeamClass &team, const QList<LoadedRow> &rows)
{
    m_value += int(rows.size());
    keepShowing(true);
    bool first = true;
    for (const LoadedRow &row : rows) {
        const bool withNode = showsAthlete(row);
        AthleteClass &athlete = addAthlete(team, row, withNode);
        m_athletes.insert(athlete.ID, &athlete);
        // The first athlete's assignments stand for the team's.
        if (first && withNode)
            m_teamFirsts.insert(athlete.ID);
        // Cleared after the first row whether or not it has a node: if that athlete is hidden, no
        // other takes its place and the team gets no assignment nodes. Athletes are streamed by
        // team ID first, so a team comes in one run.
        first = false;
    }
}

AthleteClass &ProgramLoader::addAthlete(TeamClass &team, const LoadedRow &row, bool withNode)
{
    AthleteDetails details;
    details.FirstName = row.text(u"AthleteFirstName"_s);
    details.LastName = row.text(u"AthleteLastName"_s);
    details.IDNumber = row.textOrEmpty(u"AthleteIDNumber"_s);
    details.Grade = qint16(row.wholeOrZero(u"AthleteGrade"_s));
    // An unknown date of birth stays unknown.
    details.DOB = row.dateOr(u"AthleteDOB"_s, QDate());
    details.Weight = row.numberOrZero(u"AthleteWeight"_s);
    details.Height = row.numberOrZero(u"AthleteHeight"_s);
    // An ID of zero or below skips the lookup and leaves details.Position as constructed. Only the
    // positions of the team's own sport are searched, so they must be loaded before the athletes.
    const int positionID = row.wholeOrZero(u"AthletePositionID"_s);
    if (positionID > 0)
        details.Position = team.Sport->Positions().ItemByID(positionID);

    // An athlete without a node is added all the same, since its cards, books and measures still
    // need a parent.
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

void ProgramLoader::loadCards(AthleteClass &athlete, const QList<LoadedRow> &rows)
{
    reserveFor(athlete.Cards(), rows);
    SportClass &sport = *athlete.Team->Sport;
    // The set is complete by now, as the athletes' pass has ended. Rows come ordered by the
    // template's description, so the nodes are added in that order.
    const bool addNodes = m_teamFirsts.contains(athlete.ID);
    for (const LoadedRow &row : rows) {
        const int workoutID = row.whole(u"CardWorkoutID"_s);
        WorkoutClass *workout = memberOf(sport.Workouts(), workoutID);
        athlete.Cards().Add(*workout, row.whole(u"CardID"_s));
        if (addNodes)
            addAssignmentNode(TeamFolderNodes::Folder::Reports, athlete, workoutID,
                              row.text(u"WorkoutDescription"_s));
    }
}

void ProgramLoader::loadBooks(AthleteClass &athlete, const QList<LoadedRow> &rows)
{
    reserveFor(athlete.Books(), rows);
    SportClass &sport = *athlete.Team->Sport;
    const bool addNodes = m_teamFirsts.contains(athlete.ID);
    for (const LoadedRow &row : rows) {
        const int logID = row.whole(u"BookLogID"_s);
        LogClass *log = memberOf(sport.Logs(), logID);
        BookClass &book = athlete.Books().Add(*log, row.whole(u"BookID"_s));
        // The sheets' pass finds its parents here. Cards need no such entry, as no table is
        // streamed under them.
        m_books.insert(book.ID, &book);
        if (addNodes)
            addAssignmentNode(TeamFolderNodes::Folder::Logs, athlete, logID,
                              row.text(u"LogDescription"_s));
    }
}

void ProgramLoader::loadSheets(BookClass &book, const QList<LoadedRow> &rows)
{
    reserveFor(book.Sheets(), rows);
    for (const LoadedRow &row : rows) {
        const int sheetID = row.whole(u"SheetID"_s);
        // A sheet whose log template is not in the book's group keeps none.
        SkillClass *skill = memberOf(book.Log->Skills(), row.wholeOrZero(u"SheetSkillID"_s));
        if (skill) {
            book.Sheets().Add(*skill, sheetID);
            continue;
        }
        // Add() takes a skill, so a sheet without one is put together by hand: ID, key and book
        // are set here, and the skill stays as the constructor leaves it.
        auto sheet = std::make_unique<SheetClass>();
        sheet->ID = sheetID;
        sheet->Key = MakeNodeKey(SheetClass::Prefix, sheetID);
        sheet->Book = &book;
        book.Sheets().AddToCollection(std::move(sheet));
    }
}

void ProgramLoader::loadMeasures(AthleteClass &athlete, const QList<LoadedRow> &rows)
{
    reserveFor(athlete.Measures(), rows);
    SportClass &sport = *athlete.Team->Sport;
    const bool addNodes = m_teamFirsts.contains(athlete.ID);
    for (const LoadedRow &row : rows) {
        const int rankingID = row.whole(u"MeasureRankingID"_s);
        RankingClass *ranking = memberOf(sport.Rankings(), rankingID);
        MeasureClass &measure = athlete.Measures().Add(*ranking, row.whole(u"MeasureID"_s));
        m_measures.insert(measure.ID, &measure);
        if (addNodes)
            addAssignmentNode(TeamFolderNodes::Folder::Rankings, athlete, rankingID,
                              row.text(u"RankingDescription"_s));
    }
}

void ProgramLoader::loadReadings(MeasureClass &measure, const QList<LoadedRow> &rows)
{
    reserveFor(measure.Readings(), rows);
    for (const LoadedRow &row : rows) {
        ComponentClass *component =
            memberOf(measure.Ranking->Components(), row.wholeOrZero(u"ReadingComponentID"_s));
        ReadingClass &reading = measure.Readings().Add(*component, row.whole(u"ReadingID"_s));
        // Totals and ranks are taken from the row, not worked out from the other readings, so they
        // do not depend on what else has been loaded.
        reading.TeamTotal = row.numberOrZero(u"ReadingTeamTotal"_s);
        reading.TeamRank = row.wholeOrZero(u"ReadingTeamRank"_s);
        reading.PositionTotal = row.numberOrZero(u"ReadingPositionTotal"_s);
        reading.PositionRank = row.wholeOrZero(u"ReadingPositionRank"_s);
        reading.SportTotal = row.numberOrZero(u"ReadingSportTotal"_s);
        reading.SportRank = row.wholeOrZero(u"ReadingSportRank"_s);
    }
}
