/*
 * Moves, edits, copies and removes one stored reading, keeping its Readings row and the object in
 * step. Move and Edit write the row first and change the fields last, with ModelUndo::keep called
 * just before the fields change, while the old values are still there. Copy builds on other parts:
 * it finds or makes the template in the destination group, has Readings::Add insert a row, and
 * fills in the results through Edit.
 */
#include "model/rankings/ReadingClass.h"

#include "common/GlobalState.h"
#include "engine/Database.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/ModelUndo.h"
#include "model/rankings/ComponentClass.h"
#include "model/rankings/Components.h"
#include "model/rankings/MeasureClass.h"
#include "model/rankings/RankingClass.h"
#include "model/rankings/Readings.h"

bool ReadingClass::Move(MeasureClass &destinationMeasure, ComponentClass &destinationComponent)
{
    // The row first: should it fail, the reading stays where it was.
    EntityRow::database().execute(QStringLiteral("UPDATE Readings SET ReadingMeasureID = ?, "
                                                 "ReadingComponentID = ? WHERE ReadingID = ?"),
                                  {destinationMeasure.ID, destinationComponent.ID, ID});
    // Measure still names the old owner here, so this must come before it is reassigned below.
    Measure->Readings().MoveToCollection(Key, destinationMeasure.Readings());
    ModelUndo::keep(Measure, Component);
    Measure = &destinationMeasure;
    Component = &destinationComponent;
    return true;
}

bool ReadingClass::Edit(const ReadingChanges &changes)
{
    EntityRow::Assignments columns;
    // A given null pointer is written as ID 0, unlike an empty field, which leaves the column
    // alone.
    if (changes.Component)
        columns.emplace_back(QStringLiteral("ReadingComponentID"),
                             *changes.Component ? (*changes.Component)->ID : 0);
    if (changes.Measure)
        columns.emplace_back(QStringLiteral("ReadingMeasureID"),
                             *changes.Measure ? (*changes.Measure)->ID : 0);
    const std::pair<const char *, const std::optional<float> &> totals[] = {
        {"ReadingTeamTotal", changes.TeamTotal},
        {"ReadingPositionTotal", changes.PositionTotal},
        {"ReadingSportTotal", changes.SportTotal}};
    const std::pair<const char *, const std::optional<qint32> &> ranks[] = {
        {"ReadingTeamRank", changes.TeamRank},
        {"ReadingPositionRank", changes.PositionRank},
        {"ReadingSportRank", changes.SportRank}};
    // Tests for presence and not for value, so a given 0 is written too.
    for (const auto &[column, value] : totals)
        if (value)
            columns.emplace_back(QLatin1StringView(column), *value);
    for (const auto &[column, value] : ranks)
        if (value)
            columns.emplace_back(QLatin1StringView(column), *value);
    EntityRow::update(QStringLiteral("Readings"), QStringLiteral("ReadingID"), ID, columns,
                      QStringLiteral("Reading.Edit"));

    ModelUndo::keep(Component, Measure, TeamTotal, TeamRank, PositionTotal, PositionRank,
                    SportTotal, SportRank);
    Component = changes.Component.value_or(Component);
    Measure = changes.Measure.value_or(Measure);
    TeamTotal = changes.TeamTotal.value_or(TeamTotal);
    TeamRank = changes.TeamRank.value_or(TeamRank);
    PositionTotal = changes.PositionTotal.value_or(PositionTotal);
    PositionRank = changes.PositionRank.value_or(PositionRank);
    SportTotal = changes.SportTotal.value_or(SportTotal);
    SportRank = changes.SportRank.value_or(SportRank);
    return true;
}

ReadingClass &ReadingClass::Copy(MeasureClass &destinationMeasure, bool copyMissingLogs) const
{
    // Holds the template, the new row and its results together, so a failure does not leave a
    // reading with zeros in the file.
    Transaction transaction(EntityRow::database());
    // Needs a destination measure with a ranking group and a reading with a template, as both
    // pointers are followed directly.
    RankingClass &group = *destinationMeasure.Ranking;
    // Matched by name, since the destination group's templates have IDs of their own.
    ComponentClass *component = group.Components().Find(Component->Description);
    if (!component)
        component = &Component->Copy(group, copyMissingLogs);
    ReadingClass &copy = destinationMeasure.Readings().Add(*component, 0);
    // Add leaves totals and places at 0, so the results need this second write.
    copy.Edit({.TeamTotal = TeamTotal,
               .TeamRank = TeamRank,
               .PositionTotal = PositionTotal,
               .PositionRank = PositionRank,
               .SportTotal = SportTotal,
               .SportRank = SportRank});
    transaction.commit();
    return copy;
}

void ReadingClass::deleteRows(Database &db) const
{
    EntityRow::remove(db, QStringLiteral("Readings"), QStringLiteral("ReadingID"), ID,
                      QStringLiteral("Readings"), Key);
}
