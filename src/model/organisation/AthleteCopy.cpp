/*
 * Copies an athlete into another team inside one transaction. The position is settled first
 * because the new athlete is added with it; contact data follows, then on request the books,
 * measures and cards, each parent before its children. Every copied group is also shown in the
 * destination team's folder if missing there.
 */
#include "model/organisation/AthleteClass.h"

#include "common/CountedProgress.h"
#include "engine/Database.h"
#include "model/logs/BookClass.h"
#include "model/logs/Books.h"
#include "model/logs/LogClass.h"
#include "model/logs/Sheets.h"
#include "model/organisation/AthleteEntry.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/Positions.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"
#include "model/organisation/TeamFolderNodes.h"
#include "model/rankings/MeasureClass.h"
#include "model/rankings/Measures.h"
#include "model/rankings/RankingClass.h"
#include "model/rankings/Readings.h"
#include "model/reports/CardClass.h"
#include "model/reports/Cards.h"
#include "model/reports/WorkoutClass.h"

namespace {

// Shows a group newly assigned to the team in the team's folder, keyed with the
// team's first athlete, unless the folder shows it already.
void showInFolder(const TeamClass &team, TeamFolderNodes::Folder folder, int groupID,
                  const QString &text)
{
    // Item counts from 1. The team must have an athlete by now, which holds because Copy adds the
    // new one before it calls this.
    if (!TeamFolderNodes::shows(team, folder, groupID))
        TeamFolderNodes::add(team, folder, team.Athletes().Item(1)->ID, groupID, text);
}

} // namespace

AthleteClass &AthleteClass::Copy(TeamClass &destinationTeam, bool copyAthleteData) const
{
    SportClass &sport = *destinationTeam.Sport;
    Transaction transaction(EntityRow::database());
    PositionClass *position = nullptr;
    // Positions belong to a sport, so the match goes by description and not by pointer or ID. An
    // athlete without a position skips this and is added with none.
    if (Position) {
        position = sport.Positions().Find(Position->Description);
        if (!position)
            position = &sport.Positions().Add(Position->Description, 0);
    }
    AthleteClass &copy = destinationTeam.Athletes().Add(
        {FirstName, LastName, IDNumber, Grade, DOB, Weight, Height, position}, 0);
    copy.EditContactInfo(AthleteEntry::contactOf(*this));

    if (copyAthleteData) {
        using TeamFolderNodes::Folder;
        // The folder entry uses the new book's log group, since the destination sport may hold
        // that group under another ID than the source's.
        for (const BookClass &book : Books()) {
            BookClass &newBook = book.Copy(copy);
            for (const SheetClass &sheet : book.Sheets())
                sheet.Copy(newBook, true);
            showInFolder(destinationTeam, Folder::Logs, newBook.Log->ID, newBook.Log->Description);
        }
        for (const MeasureClass &measure : Measures()) {
            MeasureClass &newMeasure = measure.Copy(copy);
            for (const ReadingClass &reading : measure.Readings())
                reading.Copy(newMeasure, true);
            showInFolder(destinationTeam, Folder::Rankings, newMeasure.Ranking->ID,
                         newMeasure.Ranking->Description);
        }
        // Cards have no second level to copy here, so one call each is enough.
        for (const CardClass &card : Cards()) {
            CardClass &newCard = card.Copy(copy, true);
            showInFolder(destinationTeam, Folder::Reports, newCard.Workout->ID,
                         newCard.Workout->Description);
        }
    }
    // An exception before this point leaves the transaction uncommitted; progress is counted only
    // after the commit.
    transaction.commit();
    CountedProgress::step(CountedProgress::Unit::Athlete);
    return copy;
}
