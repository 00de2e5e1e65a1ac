/*
 * Changes a position's row before the object, and splits removal into deleting the row and
 * clearing the pointers that athletes in memory hold to it.
 */
#include "model/organisation/PositionClass.h"

#include "model/organisation/Athletes.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/ModelUndo.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/Teams.h"

bool PositionClass::Edit(const PositionChanges &changes)
{
    EntityRow::Assignments columns;
    if (changes.Description)
        EntityRow::addChanged(columns, QStringLiteral("PositionDescription"), *changes.Description,
                              Description);
    // Compared with the owning sport's ID, 0 when there is none; Sport itself is not reassigned
    // below.
    if (changes.SportID)
        EntityRow::addChanged(columns, QStringLiteral("PositionSportID"), *changes.SportID,
                              Sport ? Sport->ID : 0);
    EntityRow::update(QStringLiteral("Positions"), QStringLiteral("PositionID"), ID, columns,
                      QStringLiteral("Position.Edit"), Description);
    // Must come before the assignment, because it saves the value held at this moment.
    ModelUndo::keep(Description);
    Description = changes.Description.value_or(Description);
    return true;
}

void PositionClass::deleteRows(Database &db) const
{
    EntityRow::remove(db, QStringLiteral("Positions"), QStringLiteral("PositionID"), ID,
                      QStringLiteral("Positions"), Key);
}

void PositionClass::detach(NavigationTreeSink &)
{
    for (const TeamClass &team : Sport->Teams())
        for (AthleteClass &athlete : team.Athletes())
            if (athlete.Position == this) {
                // Registered per athlete, so a rollback gives back the position to exactly those
                // that held it.
                ModelUndo::keep(athlete.Position);
                athlete.Position = nullptr;
            }
}
