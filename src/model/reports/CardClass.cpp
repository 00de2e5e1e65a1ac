/*
 * Reads and changes one card, the row that ties an athlete to a report template. GetSheets follows
 * the tags on the template's pages to the athlete's own sheets. Edit writes the row before it
 * touches the fields, while Copy leaves looking up and filing the new card to the destination
 * athlete's Cards.
 */
#include "model/reports/CardClass.h"

#include "engine/Database.h"
#include "model/logs/BookClass.h"
#include "model/logs/SheetClass.h"
#include "model/logs/SkillClass.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/ModelUndo.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"
#include "model/reports/Cards.h"
#include "model/reports/Pages.h"
#include "model/reports/TagList.h"
#include "model/reports/TaggedTemplates.h"
#include "model/reports/WorkoutClass.h"
#include "model/reports/Workouts.h"

#include <algorithm>

std::vector<SheetClass *> CardClass::GetSheets() const
{
    std::vector<SheetClass *> sheets;
    // The loop below dereferences all three unchecked, so a card lacking any of them gives an
    // empty list.
    if (!Workout || !Workout->Sport || !Athlete)
        return sheets;
    for (const PageClass &page : Workout->Pages()) {
        if (page.CardStyle != PageClass::RichText && page.CardStyle != PageClass::Grid)
            continue;
        for (const QString &body : ListLogTags(page.Contents())) {
            const SkillClass *skill = TaggedTemplates::skill(*Workout->Sport, body);
            SheetClass *sheet = skill ? Athlete->GetSheet(skill->ID) : nullptr;
            if (sheet && std::find(sheets.begin(), sheets.end(), sheet) == sheets.end())
                sheets.push_back(sheet);
        }
    }
    return sheets;
}

bool CardClass::Edit(const CardChanges &changes)
{
    EntityRow::Assignments columns;
    // A value that is given must point to an object, since its ID is read here.
    if (changes.Athlete)
        columns.emplace_back(QStringLiteral("CardAthleteID"), (*changes.Athlete)->ID);
    if (changes.Workout)
        columns.emplace_back(QStringLiteral("CardWorkoutID"), (*changes.Workout)->ID);
    EntityRow::update(QStringLiteral("Cards"), QStringLiteral("CardID"), ID, columns,
                      QStringLiteral("Card.Edit"));
    // keep is handed the fields while they still hold the old values, so it has to stand before
    // the two assignments.
    ModelUndo::keep(Athlete, Workout);
    Athlete = changes.Athlete.value_or(Athlete);
    Workout = changes.Workout.value_or(Workout);
    return true;
}

CardClass &CardClass::Copy(AthleteClass &destination, bool copyMissingData) const
{
    SportClass &sport = *destination.Team->Sport;
    Transaction transaction(EntityRow::database());
    // The name is what links templates across sports; the one found may be another object than
    // this card's.
    WorkoutClass *workout = sport.Workouts().Find(Workout->Description);
    if (!workout)
        workout = &Workout->Copy(sport, copyMissingData);
    CardClass *card = destination.Cards().FindWorkout(*workout);
    // ID 0 makes Add insert a row, inside the same transaction as a template copied above.
    if (!card)
        card = &destination.Cards().Add(*workout, 0);
    transaction.commit();
    return *card;
}

void CardClass::deleteRows(Database &db) const
{
    EntityRow::remove(db, QStringLiteral("Cards"), QStringLiteral("CardID"), ID,
                      QStringLiteral("Cards"), Key);
}
