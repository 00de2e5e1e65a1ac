/*
 * Carries changes of a ranking template to its Components row and to the object in memory. Each
 * change writes the row first and touches the fields after it, so a statement that throws leaves
 * the object as it was. Fields are handed to ModelUndo before they are overwritten, which lets a
 * rollback of a surrounding transaction restore them. Removal is split in the same way: deleteRows
 * works on the database, while detach clears readings in memory and the tree node.
 */
#include "model/rankings/ComponentClass.h"

#include "common/CountedProgress.h"
#include "common/NavigationTreeSink.h"
#include "common/NumberedError.h"
#include "engine/Database.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/ModelTree.h"
#include "model/organisation/ModelUndo.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/Teams.h"
#include "model/rankings/Components.h"
#include "model/rankings/Measures.h"
#include "model/rankings/RankingClass.h"
#include "model/rankings/Readings.h"

namespace {

// Overload resolution prefers this over the template below for a QDate, so dates are written, and
// compared with the held ones, in the form EntityRow::dateValue gives them.
QVariant stored(const QDate &value)
{
    return EntityRow::dateValue(value);
}

template <typename T> QVariant stored(const T &value)
{
    return QVariant::fromValue(value);
}

// Appends a given setting that differs from the one the model holds, so that
// a save never puts back a field another program changed meanwhile; every
// given setting to a row added here.
template <typename T>
void put(EntityRow::Assignments &columns, const QString &column, const std::optional<T> &value,
         const T &held, bool addedHere)
{
    if (value)
        EntityRow::addChanged(columns, column, stored(*value),
                              addedHere ? QVariant() : stored(held));
}

// Takes over a given setting; should the transaction roll back, the field
// gets its old value again.
template <typename T> void take(T &field, const std::optional<T> &value)
{
    if (value) {
        // Must come before the assignment, or the new value would be the one kept for the
        // rollback.
        ModelUndo::keep(field);
        field = *value;
    }
}

} // namespace

// Handles only the settings that hold a value; an empty optional is neither written nor taken
// over. All put calls compare with the fields as they were, so they have to come before the first
// take. With Mode held as 1, a given 2 writes ComponentMode, while a given 1 writes nothing unless
// the row was added here.
bool ComponentClass::Edit(const ComponentChanges &c)
{
    EntityRow::Assignments columns;
    const auto column = [](const char *name) -> QString {
        return QStringLiteral("Component") + QLatin1StringView(name);
    };
    put(columns, column("Description"), c.Description, Description, AddedHere);
    // Always written when given, so that the rankings catch up whatever
    // another program did meanwhile.
    if (c.RecalcNeeded)
        columns.emplace_back(column("RecalcNeeded"), *c.RecalcNeeded);
    put(columns, column("Mode"), c.Mode, Mode, AddedHere);
    put(columns, column("Source"), c.Source, Source, AddedHere);
    put(columns, column("SourceParentID"), c.SourceParentID, SourceParentID, AddedHere);
    put(columns, column("SourceChildID"), c.SourceChildID, SourceChildID, AddedHere);
    put(columns, column("SourceType"), c.SourceType, SourceType, AddedHere);
    put(columns, column("TimeFrame"), c.TimeFrame, TimeFrame, AddedHere);
    put(columns, column("Date"), c.TheDate, TheDate, AddedHere);
    put(columns, column("BeginDate"), c.BeginDate, BeginDate, AddedHere);
    put(columns, column("EndDate"), c.EndDate, EndDate, AddedHere);
    put(columns, column("PreviousType"), c.PreviousType, PreviousType, AddedHere);
    put(columns, column("PreviousValue"), c.PreviousValue, PreviousValue, AddedHere);
    put(columns, column("CalculationType"), c.CalculationType, CalculationType, AddedHere);
    put(columns, column("Formula"), c.Formula, Formula, AddedHere);
    put(columns, column("ResultSort"), c.ResultSort, ResultSort, AddedHere);
    put(columns, column("ResultTie"), c.ResultTie, ResultTie, AddedHere);
    put(columns, column("ResultDecimalPlaces"), c.ResultDecimalPlaces, ResultDecimalPlaces,
        AddedHere);
    put(columns, column("ResultRoundingType"), c.ResultRoundingType, ResultRoundingType, AddedHere);
    put(columns, column("ResultRoundingMultiple"), c.ResultRoundingMultiple, ResultRoundingMultiple,
        AddedHere);
    put(columns, column("PositionList"), c.PositionList, m_positionList, AddedHere);
    put(columns, column("PositionActive"), c.PositionActive, m_positionActive, AddedHere);
    // Two levels of absence: an empty optional leaves the group alone, while an optional holding a
    // null pointer means no group and writes 0, the value AddSample inserts. It is written without
    // comparing it with the held group.
    if (c.Ranking)
        columns.emplace_back(column("RankingID"), *c.Ranking ? (*c.Ranking)->ID : 0);
    EntityRow::update(QStringLiteral("Components"), QStringLiteral("ComponentID"), ID, columns,
                      QStringLiteral("Component.Edit"), Description);

    // Given settings that equal the held ones are taken over too, which changes nothing, so this
    // list need not know which columns were written. A setting added to the put calls needs its
    // take here, or the object would lag behind its row.
    take(Description, c.Description);
    take(RecalcNeeded, c.RecalcNeeded);
    take(Mode, c.Mode);
    take(Source, c.Source);
    take(SourceParentID, c.SourceParentID);
    take(SourceChildID, c.SourceChildID);
    take(SourceType, c.SourceType);
    take(TimeFrame, c.TimeFrame);
    take(TheDate, c.TheDate);
    take(BeginDate, c.BeginDate);
    take(EndDate, c.EndDate);
    take(PreviousType, c.PreviousType);
    take(PreviousValue, c.PreviousValue);
    take(CalculationType, c.CalculationType);
    take(Formula, c.Formula);
    take(ResultSort, c.ResultSort);
    take(ResultTie, c.ResultTie);
    take(ResultDecimalPlaces, c.ResultDecimalPlaces);
    take(ResultRoundingType, c.ResultRoundingType);
    take(ResultRoundingMultiple, c.ResultRoundingMultiple);
    take(m_positionList, c.PositionList);
    take(m_positionActive, c.PositionActive);
    take(Ranking, c.Ranking);
    // The create command names the template at Add; the edit command renames
    // it and passes the group.
    if (c.Description && c.Ranking && !Node.isEmpty())
        ModelTree().setText(Node, Description);
    return true;
}

// RecalcNeeded is set on top of what SettingsOf delivers. Passing the result unchanged to Edit
// therefore writes that column even when its value is the same.
ComponentChanges ComponentClass::Settings() const
{
    ComponentChanges settings = SettingsOf(*this, m_positionList, m_positionActive);
    settings.RecalcNeeded = RecalcNeeded;
    return settings;
}

// Replaces the whole row, with no optional cells as in Edit, so the caller must fill in every
// cell, including those it wants to keep. RecalcNeeded is not touched; a caller whose change
// affects the rankings passes it to Edit.
bool ComponentClass::EditRow(int index, const ComponentRow &row)
{
    // A reference to the live row, not a copy: the old cells must be compared before the
    // assignment at the end. The index also forms the column names, so RowActive of row 3 is
    // ComponentRowActive3.
    ComponentRow &stored = Row(index);
    const QString n = QString::number(index);
    const auto column = [&n](const char *name) -> QString {
        return QStringLiteral("Component") + QLatin1StringView(name) + n;
    };
    // Both the new and the held row go through this one list, so their columns match in name and
    // order when they are compared. A cell left out here would change in memory without reaching
    // the database.
    const auto columnsOf = [&column](const ComponentRow &r) -> EntityRow::Assignments {
        return {{column("RowActive"), r.RowActive},
                {column("Source"), r.Source},
                {column("SourceParentID"), r.SourceParentID},
                {column("SourceChildID"), r.SourceChildID},
                {column("SourceType"), r.SourceType},
                {column("TimeFrame"), r.TimeFrame},
                {column("Date"), EntityRow::dateValue(r.TheDate)},
                {column("BeginDate"), EntityRow::dateValue(r.BeginDate)},
                {column("EndDate"), EntityRow::dateValue(r.EndDate)},
                {column("PreviousType"), r.PreviousType},
                {column("PreviousValue"), r.PreviousValue},
                {column("RankIt"), r.RankIt},
                {column("Reverse"), r.Reverse}};
    };
    // Only the cells of the row that differ from the model's; every cell of a
    // row added here.
    const EntityRow::Assignments columns =
        AddedHere ? columnsOf(row) : EntityRow::changed(columnsOf(row), columnsOf(stored));
    EntityRow::update(QStringLiteral("Components"), QStringLiteral("ComponentID"), ID, columns,
                      QStringLiteral("Component.EditRow"));
    ModelUndo::keep(stored);
    stored = row;
    return true;
}

// Changes only the group column of the row; ID, Key and the settings stay. A sample has no group
// whose collection could give it up, so it is refused before anything is written.
bool ComponentClass::Move(RankingClass &destination)
{
    if (!Ranking)
        throw NumberedError(91, QStringLiteral("Component.Move"),
                            QStringLiteral("A sample template belongs to no ranking group."));
    // The row first: should it fail, the template stays where it was.
    EntityRow::database().execute(
        QStringLiteral("UPDATE Components SET ComponentRankingID = ? WHERE ComponentID = ?"),
        {destination.ID, ID});
    // Needs Ranking to be still the old group, so it comes before the pointer changes.
    Ranking->Components().MoveToCollection(Key, destination.Components());
    NavigationTreeSink &tree = ModelTree();
    if (!Node.isEmpty())
        tree.removeNode(Node);
    // Node and Ranking are kept together before either changes, so that a rollback brings back a
    // matching pair.
    ModelUndo::keep(Node, Ranking);
    // Stays empty when the destination has no node in the tree; otherwise the unchanged Key
    // becomes the node's name again below.
    Node.clear();
    Ranking = &destination;
    if (!destination.Node.isEmpty()) {
        tree.addNode(Key, destination.Node, Description, QStringLiteral("19"));
        Node = Key;
    }
    return true;
}

void ComponentClass::deleteRows(Database &db) const
{
    // Set-wise: a measure removed in the same cascade deletes its readings too.
    db.execute(QStringLiteral("DELETE FROM Readings WHERE ReadingComponentID = ?"), {ID});
    EntityRow::remove(db, QStringLiteral("Components"), QStringLiteral("ComponentID"), ID,
                      QStringLiteral("Components"), Key);
    // Counts one step per template, after its rows have been deleted.
    CountedProgress::step(CountedProgress::Unit::Template);
}

// The template holds no list of its readings, which sit in the athletes' measures, so the whole
// sport is walked to find them. A template without a group or sport skips the walk and loses only
// its node.
void ComponentClass::detach(NavigationTreeSink &tree)
{
    if (Ranking && Ranking->Sport) {
        for (const TeamClass &team : Ranking->Sport->Teams())
            for (const AthleteClass &athlete : team.Athletes()) {
                // Readings are matched by the address of this object, so it must still exist while
                // they are dropped.
                for (const MeasureClass &measure : athlete.Measures())
                    measure.dropReadingsOf(*this);
                // Called once per athlete, because the walk can be long in a large sport.
                CountedProgress::keepPainting();
            }
    }
    if (!Node.isEmpty())
        tree.removeNode(Node);
}
