/*
 * Creates, files, finds and copies the report templates of one sport. Add serves both new and
 * already stored templates: an ID of 0 inserts a row first, and from there both kinds are built,
 * filed under a key made from the ID and, if wanted, shown in the tree. Copy hands each template
 * to WorkoutClass::Copy, which comes back to Add on the destination sport's collection.
 */
#include "model/reports/Workouts.h"
#include "common/NodeKey.h"

#include "common/NavigationTreeSink.h"
#include "engine/Database.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/ModelTree.h"
#include "model/organisation/SportClass.h"

Workouts::Workouts(SportClass &sport)
    : KeyedCollection<WorkoutClass>(QStringLiteral("Workouts")), m_sport(sport)
{}

WorkoutClass &Workouts::Add(const QString &description, int id, const WorkoutCriteria &criteria,
                            bool addSubNodesToTree)
{
    if (id == 0) {
        EntityRow::Assignments columns{{QStringLiteral("WorkoutDescription"), description},
                                       {QStringLiteral("WorkoutSportID"), m_sport.ID}};
        for (int n = 0; n < WorkoutCriteria::Count; ++n)
            columns.emplace_back(QStringLiteral("WorkoutSortBy%1").arg(n + 1), criteria.SortBy[n]);
        for (int n = 0; n < WorkoutCriteria::Count; ++n)
            columns.emplace_back(QStringLiteral("WorkoutSelected%1").arg(n + 1),
                                 criteria.Select[n]);
        id =
            EntityRow::insert(QStringLiteral("Workouts"), columns, name(), description,
                              EntityRow::Parent{QStringLiteral("Sports"), QStringLiteral("SportID"),
                                                m_sport.ID, m_sport.Description});
    } else {
        // A stored ID must not be filed twice, so its key is checked before an object is built.
        checkKeyFree(MakeNodeKey(WorkoutClass::Prefix, id));
    }
    auto workout = std::make_unique<WorkoutClass>();
    workout->ID = id;
    // The key depends on the ID, which for a new template is known only after the insert above.
    workout->Key = MakeNodeKey(WorkoutClass::Prefix, id);
    workout->Description = description;
    workout->Criteria = criteria;
    workout->Sport = &m_sport;
    workout->Program = m_sport.Program;
    WorkoutClass &added = AddToCollection(std::move(workout));
    if (addSubNodesToTree && !m_sport.NodeWorkouts.isEmpty()) {
        ModelTree().addNode(added.Key, m_sport.NodeWorkouts, description, QStringLiteral("6"));
        // Set only when a node was really added. An empty Node is how WorkoutClass::Edit and
        // detach know that there is nothing to rename or remove.
        added.Node = added.Key;
    }
    return added;
}

// The search runs to the end, so a later template replaces an earlier match. Letter case counts,
// and the target itself is returned when it is the last of its name here.
WorkoutClass *Workouts::FindLast(const WorkoutClass &target) const
{
    WorkoutClass *last = nullptr;
    for (WorkoutClass &workout : *this)
        if (workout.Description == target.Description)
            last = &workout;
    return last;
}

void Workouts::Copy(SportClass &destination) const
{
    // The sources are listed first: copying into the same sport adds members.
    std::vector<const WorkoutClass *> sources;
    for (const WorkoutClass &workout : *this)
        sources.push_back(&workout);
    // Spans all the copies, so that one failing halfway does not leave the destination with only
    // some of the templates.
    Transaction transaction(EntityRow::database());
    for (const WorkoutClass *source : sources)
        source->Copy(destination, false);
    transaction.commit();
}
