/*
 * Files a sport's positions under keys made from their record IDs, inserting a row first when the
 * position is new. Copying goes through the destination's Add, so each copy gets a row and ID of
 * its own.
 */
#include "model/organisation/Positions.h"
#include "common/NodeKey.h"

#include "model/organisation/SportClass.h"

#include <QStringList>

Positions::Positions(SportClass &sport)
    : KeyedCollection<PositionClass>(QStringLiteral("Positions")), m_sport(sport)
{}

PositionClass &Positions::Add(const QString &description, int id)
{
    if (id == 0) {
        id =
            EntityRow::insert(QStringLiteral("Positions"),
                              {{QStringLiteral("PositionDescription"), description},
                               {QStringLiteral("PositionSportID"), m_sport.ID}},
                              name(), description,
                              EntityRow::Parent{QStringLiteral("Sports"), QStringLiteral("SportID"),
                                                m_sport.ID, m_sport.Description});
    } else {
        // A stored ID is checked before the object is built, so a key already in use adds nothing.
        checkKeyFree(MakeNodeKey(PositionClass::Prefix, id));
    }
    auto position = std::make_unique<PositionClass>();
    position->ID = id;
    position->Key = MakeNodeKey(PositionClass::Prefix, id);
    position->Description = description;
    position->Sport = &m_sport;
    return AddToCollection(std::move(position));
}

void Positions::Copy(SportClass &destinationSport) const
{
    ::Positions &destination = destinationSport.Positions();
    // The names are collected first because the destination may be this same sport: A, B then
    // becomes A, B, A, B instead of a loop over a growing collection.
    QStringList names;
    for (const PositionClass &position : *this)
        names.append(position.Description);
    Transaction transaction(EntityRow::database());
    for (const QString &description : names)
        destination.Add(description, 0);
    transaction.commit();
}
