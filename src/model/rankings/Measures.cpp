/*
 * Files an athlete's measures, inserting a row first when there is none yet, and deletes all of
 * the athlete's measure rows in two statements.
 */
#include "model/rankings/Measures.h"
#include "common/NodeKey.h"

#include "model/organisation/AthleteClass.h"
#include "model/rankings/RankingClass.h"

Measures::Measures(AthleteClass &athlete)
    : KeyedCollection<MeasureClass>(QStringLiteral("Measures")), m_athlete(athlete)
{}

MeasureClass &Measures::Add(RankingClass &ranking, int id)
{
    // Only a new measure touches the database; the loader's stored ID goes straight into the key.
    if (id == 0)
        id = EntityRow::insert(QStringLiteral("Measures"),
                               {{QStringLiteral("MeasureAthleteID"), m_athlete.ID},
                                {QStringLiteral("MeasureRankingID"), ranking.ID}},
                               name(), ranking.Description,
                               EntityRow::Parent{QStringLiteral("Athletes"),
                                                 QStringLiteral("AthleteID"), m_athlete.ID,
                                                 m_athlete.FullName()});
    auto measure = std::make_unique<MeasureClass>();
    measure->ID = id;
    measure->Key = MakeNodeKey(MeasureClass::Prefix, id);
    measure->Ranking = &ranking;
    measure->Athlete = &m_athlete;
    return AddToCollection(std::move(measure));
}

// Compares names rather than IDs or pointers, so a target from another sport can match. A measure
// without a group on either side never matches.
MeasureClass *Measures::Find(const MeasureClass &target) const
{
    for (MeasureClass &measure : *this)
        if (measure.Ranking && target.Ranking &&
            measure.Ranking->Description == target.Ranking->Description)
            return &measure;
    return nullptr;
}

void Measures::deleteRows(Database &db) const
{
    // Readings go first, since the subquery finds them through the measure rows; in the other
    // order it would find none and the readings would stay behind.
    db.execute(QStringLiteral("DELETE FROM Readings WHERE ReadingMeasureID IN "
                              "(SELECT MeasureID FROM Measures WHERE MeasureAthleteID = ?)"),
               {m_athlete.ID});
    db.execute(QStringLiteral("DELETE FROM Measures WHERE MeasureAthleteID = ?"), {m_athlete.ID});
}
