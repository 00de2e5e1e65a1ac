/*
 * Ties one athlete to one ranking group and owns the readings taken for it. Edits write the row
 * first and then the pointers, which ModelUndo keeps for a rollback. Copying finds the group by
 * name in the other athlete's sport. On removal the readings go along with the measure, in the
 * database and in memory separately.
 */
#include "model/rankings/MeasureClass.h"

#include "common/GlobalState.h"
#include "common/TraceLog.h"
#include "engine/Database.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/ModelUndo.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"
#include "model/rankings/Measures.h"
#include "model/rankings/Rankings.h"
#include "model/rankings/Readings.h"

// The readings receive a reference to this measure, so it must stay at its address; copying is
// deleted for the class.
MeasureClass::MeasureClass() : m_readings(std::make_unique<::Readings>(*this)) {}

// Defined here because the header only declares Readings, and unique_ptr needs the complete type
// to delete it.
MeasureClass::~MeasureClass() = default;

::Readings &MeasureClass::Readings() const
{
    // Read once, so the opening and closing trace lines appear together or not at all.
    const bool trace = Global().ReadingTraceOn;
    if (trace)
        WriteTraceLog(QStringLiteral("==>MeasureClass.Get Readings"));
    if (trace) {
        WriteTraceLog(QStringLiteral("   Readings=count ") + QString::number(m_readings->Count()));
        WriteTraceLog(QStringLiteral("<==MeasureClass.Get Readings"));
    }
    return *m_readings;
}

bool MeasureClass::Edit(RankingClass &ranking, AthleteClass *athlete)
{
    EntityRow::Assignments columns;
    if (athlete)
        columns.emplace_back(QStringLiteral("MeasureAthleteID"), athlete->ID);
    columns.emplace_back(QStringLiteral("MeasureRankingID"), ranking.ID);
    EntityRow::update(QStringLiteral("Measures"), QStringLiteral("MeasureID"), ID, columns,
                      QStringLiteral("Measure.Edit"));
    // Both pointers are changed without moving the measure between the athletes' collections; this
    // method does not touch those.
    ModelUndo::keep(Athlete, Ranking);
    if (athlete)
        Athlete = athlete;
    Ranking = &ranking;
    return true;
}

// The destination must have a team with a sport, and this measure a group, as all are dereferenced
// unchecked.
MeasureClass &MeasureClass::Copy(AthleteClass &destination) const
{
    SportClass &sport = *destination.Team->Sport;
    // Spans the group's copy and the new measure, so a failure before the commit leaves neither
    // row behind.
    Transaction transaction(EntityRow::database());
    RankingClass *ranking = sport.Rankings().Find(Ranking->Description);
    if (!ranking)
        ranking = &Ranking->Copy(sport);
    MeasureClass &measure = destination.Measures().Add(*ranking, 0);
    transaction.commit();
    return measure;
}

void MeasureClass::dropReadingsOf(const ComponentClass &component) const
{
    // Keys are collected first, because removing a reading while iterating would disturb the loop.
    QStringList keys;
    for (const ReadingClass &reading :
         static_cast<const KeyedCollection<ReadingClass> &>(*m_readings))
        if (reading.Component == &component)
            keys.append(reading.Key);
    for (const QString &key : keys)
        m_readings->RemoveFromCollection(key);
}

void MeasureClass::deleteRows(Database &db) const
{
    // Set-wise: a template removed in the same cascade deletes its readings too.
    db.execute(QStringLiteral("DELETE FROM Readings WHERE ReadingMeasureID = ?"), {ID});
    EntityRow::remove(db, QStringLiteral("Measures"), QStringLiteral("MeasureID"), ID,
                      QStringLiteral("Measures"), Key);
}

void MeasureClass::detach(NavigationTreeSink &tree)
{
    m_readings->detachAll(tree);
}
