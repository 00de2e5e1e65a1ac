/*
 * Files an athlete's cards in memory and in the Cards table. Add serves both new cards and stored
 * ones, and the two searches differ in what counts as the same template: its name or the object
 * itself.
 */
#include "model/reports/Cards.h"
#include "common/NodeKey.h"

#include "model/organisation/AthleteClass.h"
#include "model/reports/WorkoutClass.h"

Cards::Cards(AthleteClass &athlete)
    : KeyedCollection<CardClass>(QStringLiteral("Cards")), m_athlete(athlete)
{}

CardClass &Cards::Add(WorkoutClass &workout, int id)
{
    // The row is inserted before the object is built, because the card's key is made from the ID
    // the insert returns. An insert that throws therefore files nothing.
    if (id == 0) {
        id = EntityRow::insert(QStringLiteral("Cards"),
                               {{QStringLiteral("CardAthleteID"), m_athlete.ID},
                                {QStringLiteral("CardWorkoutID"), workout.ID}},
                               name(), workout.Description,
                               EntityRow::Parent{QStringLiteral("Athletes"),
                                                 QStringLiteral("AthleteID"), m_athlete.ID,
                                                 m_athlete.FullName()});
    }
    auto card = std::make_unique<CardClass>();
    card->ID = id;
    card->Key = MakeNodeKey(CardClass::Prefix, id);
    card->Workout = &workout;
    card->Athlete = &m_athlete;
    return AddToCollection(std::move(card));
}

CardClass *Cards::Find(const CardClass &target) const
{
    if (!target.Workout)
        return nullptr;
    // Comparing names lets a card of another athlete, whose sport has its own template objects,
    // find its counterpart here.
    for (CardClass &card : *this)
        if (card.Workout && card.Workout->Description == target.Workout->Description)
            return &card;
    return nullptr;
}

CardClass *Cards::FindWorkout(const WorkoutClass &workout) const
{
    // Addresses are compared, so a template of the same name from another sport does not match.
    for (CardClass &card : *this)
        if (card.Workout == &workout)
            return &card;
    return nullptr;
}

void Cards::deleteRows(Database &db) const
{
    db.execute(QStringLiteral("DELETE FROM Cards WHERE CardAthleteID = ?"), {m_athlete.ID});
}
