/*
 * Inserts a sport (ID 0 asks Add for a new row) and writes both seasons under one outer
 * transaction, so an error before commit() takes back all three changes together.
 */
#include "model/organisation/NewSport.h"

#include "engine/Database.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/ProgramClass.h"
#include "model/organisation/Sports.h"

SportClass &AddSportWithSeasons(ProgramClass &program, const QString &description,
                                const SeasonDates &thisSeason, const SeasonDates &lastSeason)
{
    Transaction transaction(EntityRow::database());
    SportClass &sport = program.Sports().Add(description, 0);
    sport.EditThisSeason(thisSeason);
    sport.EditLastSeason(lastSeason);
    transaction.commit();
    return sport;
}
