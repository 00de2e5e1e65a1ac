/*
 * Copies the teams of one sport into another, with their athletes and what these are assigned.
 * Teams::Copy drives it: for each team it makes the new team, copies the athletes one by one, and
 * matches each one's cards, measures and books by name to the destination's own groups and
 * templates. The folder nodes are added after the first athlete of each new team has its
 * assignments, as they are read from that athlete. A single transaction spans all teams.
 */
#include "model/organisation/TeamClass.h"
#include "model/organisation/Teams.h"

#include "engine/Database.h"
#include "model/logs/BookClass.h"
#include "model/logs/Books.h"
#include "model/logs/LogClass.h"
#include "model/logs/Logs.h"
#include "model/logs/Sheets.h"
#include "model/logs/Skills.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamFolderNodes.h"
#include "model/rankings/ComponentClass.h"
#include "model/rankings/Components.h"
#include "model/rankings/MeasureClass.h"
#include "model/rankings/Measures.h"
#include "model/rankings/RankingClass.h"
#include "model/rankings/Rankings.h"
#include "model/rankings/Readings.h"
#include "model/reports/CardClass.h"
#include "model/reports/Cards.h"
#include "model/reports/WorkoutClass.h"
#include "model/reports/Workouts.h"

#include <vector>

namespace {

// Gives the copy the source's cards, measures with their stored results and
// books with their History, for each report template, ranking group and log
// group (and their templates) of the same name in the copy's sport.
void copyAssignments(const AthleteClass &source, AthleteClass &copy)
{
    // Reached through the copy, so the copy must already be filed in its new team. Everything
    // assigned below belongs to this sport, not to the source's.
    const SportClass &sport = *copy.Team->Sport;
    for (const CardClass &card : source.Cards())
        if (WorkoutClass *workout = sport.Workouts().Find(card.Workout->Description))
            copy.Cards().Add(*workout, 0);
    for (const MeasureClass &measure : source.Measures()) {
        // A ranking group without a namesake is passed over together with all its readings.
        RankingClass *ranking = sport.Rankings().Find(measure.Ranking->Description);
        if (!ranking)
            continue;
        MeasureClass &newMeasure = copy.Measures().Add(*ranking, 0);
        for (const ReadingClass &reading : measure.Readings()) {
            // Searched only within the matched ranking group, so a template of the same name in
            // another group is not taken by mistake.
            ComponentClass *component = ranking->Components().Find(reading.Component->Description);
            if (!component)
                continue;
            // The reading is added first and then given the six stored results of the source
            // reading.
            newMeasure.Readings()
                .Add(*component, 0)
                .Edit({.TeamTotal = reading.TeamTotal,
                       .TeamRank = reading.TeamRank,
                       .PositionTotal = reading.PositionTotal,
                       .PositionRank = reading.PositionRank,
                       .SportTotal = reading.SportTotal,
                       .SportRank = reading.SportRank});
        }
    }
    for (const BookClass &book : source.Books()) {
        // Works like the rankings: if the source has books for "Strength" and "Speed" and the
        // sport has only "Strength", one book is made, with sheets just for the templates found by
        // name in that log group.
        LogClass *log = sport.Logs().Find(book.Log->Description);
        if (!log)
            continue;
        BookClass &newBook = copy.Books().Add(*log, 0);
        for (const SheetClass &sheet : book.Sheets())
            if (SkillClass *skill = log->Skills().Find(sheet.Skill->Description))
                newBook.Sheets().Add(*skill, 0).CopyHistory(sheet.ID);
    }
}

// The team's folders show what its first athlete holds.
void showAssignmentsOf(const AthleteClass &first)
{
    using TeamFolderNodes::Folder;
    // The nodes are keyed with this athlete's ID and the IDs of the destination's groups, so none
    // of the source team's keys is used again.
    const TeamClass &team = *first.Team;
    for (const CardClass &card : first.Cards())
        TeamFolderNodes::add(team, Folder::Reports, first.ID, card.Workout->ID,
                             card.Workout->Description);
    for (const BookClass &book : first.Books())
        TeamFolderNodes::add(team, Folder::Logs, first.ID, book.Log->ID, book.Log->Description);
    for (const MeasureClass &measure : first.Measures())
        TeamFolderNodes::add(team, Folder::Rankings, first.ID, measure.Ranking->ID,
                             measure.Ranking->Description);
}

} // namespace

TeamClass &TeamClass::Copy(SportClass &destinationSport) const
{
    // ID 0 makes Add insert a new row. The flags are left at their defaults, so the copy's row
    // starts with all five false, whatever the source has.
    return destinationSport.Teams().Add(Description, 0);
}

void Teams::Copy(SportClass &destinationSport) const
{
    // The teams as they stand: copying into the same sport adds to this
    // collection while it is walked.
    std::vector<const TeamClass *> sources;
    // Pointers to the teams are enough, as the sources are only read.
    for (const TeamClass &team : *this)
        sources.push_back(&team);

    Transaction transaction(EntityRow::database());
    for (const TeamClass *team : sources) {
        TeamClass &newTeam = team->Copy(destinationSport);
        // Athletes are copied in the team's order, so the first copy is that of the source team's
        // first athlete.
        for (const AthleteClass &athlete : team->Athletes()) {
            AthleteClass &copy = athlete.Copy(newTeam, false);
            copyAssignments(athlete, copy);
            // The count is 1 only after the team's first athlete. This has to follow
            // copyAssignments, which fills the cards, books and measures that the folders show.
            if (newTeam.Athletes().Count() == 1)
                showAssignmentsOf(copy);
        }
    }
    // Reached only once every team has been copied; an exception on the way leaves the method with
    // the transaction uncommitted.
    transaction.commit();
}
