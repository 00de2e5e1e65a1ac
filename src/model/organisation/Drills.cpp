/*
 * Keeps the drills of report templates both as rows of the Drills table and as members of a keyed
 * collection. Constructing a collection makes the table when a database is open. Add then runs in
 * a fixed order: check the target, insert the row or check the stored key, build the member, file
 * it, and last hang its node in the tree. The row comes before the member because the member's key
 * is built from the row's ID.
 */
#include "model/organisation/Drills.h"
#include "common/NodeKey.h"

#include "common/NavigationTreeSink.h"
#include "common/NumberedError.h"
#include "model/organisation/ModelTree.h"
#include "model/reports/WorkoutClass.h"

#include <QStringList>

Drills::Drills() : KeyedCollection<DrillClass>(QStringLiteral("Drills"))
{
    if (Global().CurrentDatabase)
        CreateTable(*Global().CurrentDatabase);
}

void Drills::CreateTable(Database &db)
{
    QStringList rows;
    // Each pass adds six numbered columns, and one arg(n) fills every %1 in the text: n = 2 gives
    // DrillInUse2, DrillSet2 and so on to DrillAdjustment2. An existing table is left as it is, so
    // a larger RowCount adds no columns to it.
    for (int n = 1; n <= DrillClass::RowCount; ++n)
        rows << QStringLiteral("DrillInUse%1 INTEGER DEFAULT 0, DrillSet%1 INTEGER DEFAULT 0, "
                               "DrillRepType%1 INTEGER DEFAULT 0, DrillRep%1 INTEGER DEFAULT 0, "
                               "DrillAdjustmentType%1 INTEGER DEFAULT 0, "
                               "DrillAdjustment%1 REAL DEFAULT 0")
                    .arg(n);
    db.execute(QStringLiteral(
                   "CREATE TABLE IF NOT EXISTS Drills (DrillID INTEGER PRIMARY KEY AUTOINCREMENT, "
                   "DrillWorkoutID INTEGER DEFAULT 0, DrillDescription TEXT COLLATE NOCASE, "
                   "DrillActive INTEGER DEFAULT 0, DrillOrder INTEGER DEFAULT 0, "
                   "DrillType INTEGER DEFAULT 0, DrillPlaceOnCard INTEGER DEFAULT 0, "
                   "DrillTargetType INTEGER DEFAULT 0, DrillTargetSkillID INTEGER DEFAULT 0, "
                   "DrillTargetAdjustmentType INTEGER DEFAULT 0, "
                   "DrillTargetAdjustment REAL DEFAULT 0, DrillMemo TEXT COLLATE NOCASE, "
                   "DrillBarID INTEGER DEFAULT 0, DrillRoundingType INTEGER DEFAULT 0, "
                   "DrillRoundingMultiple REAL DEFAULT 0, %1)")
                   .arg(rows.join(QStringLiteral(", "))),
               {});
}

DrillClass &Drills::Add(const DrillDetails &details, WorkoutClass *workout, int id, bool addToTree)
{
    // Checked before the insert, so a refusal leaves neither a row nor a member behind.
    if (details.TargetSkillID != 0 && !(workout && workout->Sport))
        throw NumberedError(5, QStringLiteral("DrillsCol.Add"),
                            QStringLiteral("No Report passed to Drill.Add..."));
    if (id == 0) {
        // Columns not listed here, such as the rounding and the numbered ones, take their table
        // defaults. An empty description or memo is stored as one space, while the member keeps
        // the empty text from details.
        id = EntityRow::insert(
            QStringLiteral("Drills"),
            {{QStringLiteral("DrillDescription"),
              details.Description.isEmpty() ? QStringLiteral(" ") : details.Description},
             {QStringLiteral("DrillActive"), details.Active},
             {QStringLiteral("DrillOrder"), details.Order},
             {QStringLiteral("DrillType"), details.DrillType},
             {QStringLiteral("DrillPlaceOnCard"), details.DrillPlaceOnCard},
             {QStringLiteral("DrillTargetType"), details.TargetType},
             {QStringLiteral("DrillTargetSkillID"), details.TargetSkillID},
             {QStringLiteral("DrillTargetAdjustmentType"), details.TargetAdjType},
             {QStringLiteral("DrillTargetAdjustment"), details.TargetAdj},
             {QStringLiteral("DrillMemo"),
              details.Memo.isEmpty() ? QStringLiteral(" ") : details.Memo},
             {QStringLiteral("DrillBarID"), details.BarID},
             {QStringLiteral("DrillWorkoutID"), workout ? workout->ID : 0}},
            name(), details.Description);
    } else {
        // Only a stored ID is checked here; a new one comes from the table's autonumber.
        checkKeyFree(MakeNodeKey(DrillClass::Prefix, id));
    }
    auto drill = std::make_unique<DrillClass>();
    drill->ID = id;
    drill->Key = MakeNodeKey(DrillClass::Prefix, id);
    drill->Details = details;
    drill->Workout = workout;
    drill->findTargetSkill(workout);
    // The pointer is moved from here on, so the code below works through the returned reference.
    // Filing also registers the step that takes the drill out again if the open transaction rolls
    // back.
    DrillClass &added = AddToCollection(std::move(drill));
    if (addToTree && workout && !workout->Node.isEmpty()) {
        ModelTree().addNode(added.Key, workout->Node, details.Description,
                            details.Active ? QStringLiteral("22") : QStringLiteral("10"));
        // The drill's key doubles as its node key. Node is set only once the tree has the node, so
        // it shows whether Add put the drill there.
        added.Node = added.Key;
    }
    return added;
}
