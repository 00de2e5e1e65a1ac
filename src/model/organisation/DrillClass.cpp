/*
 * Keeps a drill's row, its members in memory and its tree node in step. Edit and EditSRP check
 * their arguments, write the row, hand the old members to ModelUndo and only then assign the new
 * ones. That order has to stay: an error raised up to the write leaves the object as it was, and a
 * rollback needs the old values. Removal comes in two steps, deleteRows for the row and detach for
 * the node.
 */
#include "model/organisation/DrillClass.h"

#include "common/NavigationTreeSink.h"
#include "common/NumberedError.h"
#include "engine/Database.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/ModelTree.h"
#include "model/organisation/ModelUndo.h"
#include "model/organisation/SportClass.h"
#include "model/reports/WorkoutClass.h"

namespace {

QString drillImage(bool active)
{
    return active ? QStringLiteral("22") : QStringLiteral("10");
}

// A memo is never stored empty.
QString storedMemo(const QString &memo)
{
    return memo.isEmpty() ? QStringLiteral(" ") : memo;
}

} // namespace

// SRP rows are numbered from 1 for callers and from 0 in m_rows. EditSRP and the text methods rely
// on this method for the range check.
const SRPRow &DrillClass::Row(int index) const
{
    if (index < 1 || index > RowCount)
        throw RuntimeErrors::make(RuntimeErrors::SubscriptOutOfRange, QStringLiteral("Drill"));
    return m_rows[std::size_t(index - 1)];
}

// An ID of 0 means no target log template and needs no report template. With any other ID, a
// missing report template or sport raises error 5.
void DrillClass::findTargetSkill(const WorkoutClass *workout)
{
    if (Details.TargetSkillID == 0)
        return;
    if (!workout || !workout->Sport)
        throw NumberedError(5, QStringLiteral("Drill"),
                            QStringLiteral("No Report passed to Drill.Edit..."));
    if (SkillClass *skill = workout->Sport->GetSkill(Details.TargetSkillID))
        TargetSkill = skill;
}

bool DrillClass::Edit(const DrillChanges &c)
{
    // An absent Workout keeps the present owner, while one that holds a null pointer takes the
    // drill away from its owner.
    WorkoutClass *workout = c.Workout.value_or(Workout);
    // Tested before the write, since findTargetSkill would raise the same error only after the row
    // and the members had changed.
    if (c.TargetSkillID && *c.TargetSkillID != 0 && !(workout && workout->Sport))
        throw NumberedError(5, QStringLiteral("Drill.Edit"),
                            QStringLiteral("No Report passed to Drill.Edit..."));
    EntityRow::Assignments changes;
    // Only the presence of a value counts, so false, 0 and an empty text are written too.
    auto put = [&changes](const char *column, const auto &value) {
        if (value)
            changes.emplace_back(QLatin1StringView(column), QVariant::fromValue(*value));
    };
    put("DrillDescription", c.Description);
    put("DrillActive", c.Active);
    put("DrillOrder", c.Order);
    put("DrillType", c.DrillType);
    put("DrillPlaceOnCard", c.DrillPlaceOnCard);
    put("DrillTargetType", c.TargetType);
    put("DrillTargetSkillID", c.TargetSkillID);
    put("DrillTargetAdjustmentType", c.TargetAdjType);
    put("DrillTargetAdjustment", c.TargetAdj);
    // Only the column gets the blank for an empty memo; Details.Memo below takes the text as
    // given.
    if (c.Memo)
        changes.emplace_back(QStringLiteral("DrillMemo"), storedMemo(*c.Memo));
    put("DrillBarID", c.BarID);
    put("DrillRoundingType", c.RoundingType);
    put("DrillRoundingMultiple", c.RoundingMultiple);
    // A drill without an owner is stored with a workout ID of 0.
    if (c.Workout)
        changes.emplace_back(QStringLiteral("DrillWorkoutID"), workout ? workout->ID : 0);
    EntityRow::update(QStringLiteral("Drills"), QStringLiteral("DrillID"), ID, changes,
                      QStringLiteral("Drill.Edit"));

    // Has to run before the first assignment, because it records the values that a rollback brings
    // back.
    ModelUndo::keep(Details, RoundingType, RoundingMultiple, Workout, TargetSkill);
    Details.Description = c.Description.value_or(Details.Description);
    Details.Active = c.Active.value_or(Details.Active);
    Details.Order = c.Order.value_or(Details.Order);
    Details.DrillType = c.DrillType.value_or(Details.DrillType);
    Details.DrillPlaceOnCard = c.DrillPlaceOnCard.value_or(Details.DrillPlaceOnCard);
    Details.TargetType = c.TargetType.value_or(Details.TargetType);
    Details.TargetSkillID = c.TargetSkillID.value_or(Details.TargetSkillID);
    Details.TargetAdjType = c.TargetAdjType.value_or(Details.TargetAdjType);
    Details.TargetAdj = c.TargetAdj.value_or(Details.TargetAdj);
    Details.Memo = c.Memo.value_or(Details.Memo);
    Details.BarID = c.BarID.value_or(Details.BarID);
    RoundingType = c.RoundingType.value_or(RoundingType);
    RoundingMultiple = c.RoundingMultiple.value_or(RoundingMultiple);
    // Details.TargetSkillID and Workout are both new by now, so the lookup below searches the
    // sport of the new owner.
    Workout = workout;
    if (c.TargetSkillID && *c.TargetSkillID != 0)
        findTargetSkill(Workout);

    NavigationTreeSink &tree = ModelTree();
    if (!Node.isEmpty() && c.Description)
        tree.setText(Node, Details.Description);
    if (!Node.isEmpty() && c.Active && Workout) {
        // The node shows whether the drill is active by its picture.
        tree.removeNode(Node);
        // The node returns under its old key, below the node of the current Workout and with the
        // new description.
        tree.addNode(Node, Workout->Node, Details.Description, drillImage(Details.Active));
    }
    return true;
}

bool DrillClass::EditSRP(int index, const SRPRow &row)
{
    Row(index); // refuses a row number outside 1 to 5 before anything is written
    const QString n = QString::number(index);
    // The row number ends each column name, so index 3 writes DrillInUse3 to DrillAdjustment3 and
    // leaves the other four rows alone.
    EntityRow::update(QStringLiteral("Drills"), QStringLiteral("DrillID"), ID,
                      {{QStringLiteral("DrillInUse") + n, row.InUse},
                       {QStringLiteral("DrillSet") + n, row.Set},
                       {QStringLiteral("DrillRepType") + n, row.RepType},
                       {QStringLiteral("DrillRep") + n, row.Rep},
                       {QStringLiteral("DrillAdjustmentType") + n, row.AdjType},
                       {QStringLiteral("DrillAdjustment") + n, row.Adjustment}},
                      QStringLiteral("Drill.EditSRP"));
    // Only the row about to be replaced is recorded, again before it is overwritten.
    ModelUndo::keep(m_rows[std::size_t(index - 1)]);
    m_rows[std::size_t(index - 1)] = row;
    return true;
}

void DrillClass::deleteRows(Database &db) const
{
    EntityRow::remove(db, QStringLiteral("Drills"), QStringLiteral("DrillID"), ID,
                      QStringLiteral("Drills"), Key);
}

void DrillClass::detach(NavigationTreeSink &tree)
{
    // An empty Node means the drill has no place in the tree, so there is nothing to remove.
    if (!Node.isEmpty())
        tree.removeNode(Node);
}
