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
        columns.emplace_back(QStringLiteral("PositionDescription"), *changes.Description);
    if (changes.SportID)
        columns.emplace_back(QStringLiteral("PositionSportID"), *changes.SportID);
    EntityRow::update(QStringLiteral("Positions"), QStringLiteral("PositionID"), ID, columns,
                      QStringLiteral("Position.Edit"));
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
                ModelUndo::keep(athlete.Position);
                athlete.Position = nullptr;
            }
}
