/*
 * Answers two questions about positions from different sources: group membership from the
 * database, and the holder of a position from the athletes in memory.
 */
#include "model/organisation/PositionGroups.h"

#include "engine/Database.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/PositionClass.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/Teams.h"

namespace PositionGroups {

bool exists(const QString &groupName)
{
    return EntityRow::database()
               .openRecordset(QStringLiteral("SELECT PositionID FROM Positions "
                                             "WHERE PositionGroup = ?"),
                              {groupName})
               .recordCount() > 0;
}

AthleteClass *firstHolder(const SportClass &sport, const PositionClass &position)
{
    // Compares record IDs, not addresses, so a separate object for the same row also matches.
    // Athletes without a position are skipped.
    for (const TeamClass &team : sport.Teams())
        for (AthleteClass &athlete : team.Athletes())
            if (athlete.Position && athlete.Position->ID == position.ID)
                return &athlete;
    return nullptr;
}

} // namespace PositionGroups
