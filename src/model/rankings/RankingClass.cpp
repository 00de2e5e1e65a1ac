/*
 * Edits, copies and removes one ranking group, with its Rankings row written before the object
 * changes. Edit gathers the columns for the fields it was given, has EntityRow::update write them,
 * and then takes the values over. Removal comes in two halves: deleteRows works on the database,
 * from the templates up to the group's own row, and detach works on the objects and the tree.
 */
#include "model/rankings/RankingClass.h"

#include "common/NavigationTreeSink.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/GroupAssignments.h"
#include "model/organisation/ModelTree.h"
#include "model/organisation/ModelUndo.h"
#include "model/organisation/SportClass.h"
#include "model/rankings/Components.h"
#include "model/rankings/MeasureClass.h"
#include "model/rankings/Measures.h"
#include "model/rankings/Rankings.h"

RankingClass::RankingClass() : m_components(std::make_unique<::Components>(*this)) {}

RankingClass::~RankingClass() = default;

bool RankingClass::Edit(const RankingChanges &changes)
{
    EntityRow::Assignments columns;
    if (changes.Description)
        EntityRow::addChanged(columns, QStringLiteral("RankingDescription"), *changes.Description,
                              Description);
    // The outer optional tells whether the sport changes at all; a null pointer inside it is
    // written as ID 0.
    if (changes.Sport)
        EntityRow::addChanged(columns, QStringLiteral("RankingSportID"),
                              *changes.Sport ? (*changes.Sport)->ID : 0, Sport ? Sport->ID : 0);
    if (changes.Expanded)
        EntityRow::addChanged(columns, QStringLiteral("RankingExpanded"), *changes.Expanded,
                              Expanded);
    // Should this write throw, the fields below still hold their old values.
    EntityRow::update(QStringLiteral("Rankings"), QStringLiteral("RankingID"), ID, columns,
                      QStringLiteral("Ranking.Edit"), Description);

    // Has to come before the assignments, while the old values are still there to keep.
    ModelUndo::keep(Description, Sport, Expanded);
    Description = changes.Description.value_or(Description);
    Sport = changes.Sport.value_or(Sport);
    Expanded = changes.Expanded.value_or(Expanded);
    if (changes.Description && !Node.isEmpty())
        ModelTree().setText(Node, Description);
    return true;
}

RankingClass &RankingClass::Copy(SportClass &destination) const
{
    return destination.Rankings().Add(Description, 0);
}

void RankingClass::deleteRows(Database &db) const
{
    m_components->deleteRows(db);
    // The athletes' measures of the group, with whatever readings they still hold.
    db.execute(QStringLiteral("DELETE FROM Readings WHERE ReadingMeasureID IN "
                              "(SELECT MeasureID FROM Measures WHERE MeasureRankingID = ?)"),
               {ID});
    // Only after the readings, because the delete above finds them through these rows.
    db.execute(QStringLiteral("DELETE FROM Measures WHERE MeasureRankingID = ?"), {ID});
    EntityRow::remove(db, QStringLiteral("Rankings"), QStringLiteral("RankingID"), ID,
                      QStringLiteral("Rankings"), Key);
}

void RankingClass::detach(NavigationTreeSink &tree)
{
    GroupAssignments::drop(*this, &AthleteClass::Measures, &MeasureClass::Ranking, tree);
    m_components->detachAll(tree);
    if (!Node.isEmpty())
        tree.removeNode(Node);
}
