#include "model/organisation/NewSport.h"

#include "common/GlobalState.h"
#include "engine/Database.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/ProgramClass.h"
#include "model/organisation/Sports.h"
#include "model/organisation/UndoOnFailure.h"

SportClass &AddSportWithSeasons(ProgramClass &program, const QString &description,
                                const SeasonDates &thisSeason, const SeasonDates &lastSeason)
{
    Transaction transaction(EntityRow::database());
    SportClass &sport = program.Sports().Add(description, 0);
    UndoOnFailure undo;
    undo.add([&program, key = sport.Key] {
        program.Sports().RemoveFromCollection(key)->detach(Global().tree());
    });
    sport.EditThisSeason(thisSeason);
    sport.EditLastSeason(lastSeason);
    transaction.commit();
    undo.dismiss();
    return sport;
}
