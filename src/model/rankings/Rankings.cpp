/*
 * Creates, finds and copies the ranking groups of one sport. Add serves new groups and stored ones
 * alike: a new one first gets its row, and from there both take the same path through object,
 * collection and tree. Copy has each group make its own copy, which comes back to Add on the
 * destination's collection, and then copies the templates into it.
 */
#include "model/rankings/Rankings.h"
#include "common/NodeKey.h"

#include "common/NavigationTreeSink.h"
#include "engine/Database.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/ModelTree.h"
#include "model/organisation/SportClass.h"
#include "model/rankings/Components.h"

Rankings::Rankings(SportClass &sport)
    : KeyedCollection<RankingClass>(QStringLiteral("Rankings")), m_sport(sport)
{}

RankingClass &Rankings::Add(const QString &description, int id, bool expanded,
                            bool addSubNodesToTree)
{
    // ID 0 asks for a new row, whose ID is then used. A stored ID is checked against the keys
    // already held before a group is made for it.
    if (id == 0)
        id =
            EntityRow::insert(QStringLiteral("Rankings"),
                              {{QStringLiteral("RankingDescription"), description},
                               {QStringLiteral("RankingSportID"), m_sport.ID},
                               {QStringLiteral("RankingExpanded"), expanded}},
                              name(), description,
                              EntityRow::Parent{QStringLiteral("Sports"), QStringLiteral("SportID"),
                                                m_sport.ID, m_sport.Description});
    else
        checkKeyFree(MakeNodeKey(RankingClass::Prefix, id));
    auto ranking = std::make_unique<RankingClass>();
    ranking->ID = id;
    ranking->Key = MakeNodeKey(RankingClass::Prefix, id);
    ranking->Description = description;
    ranking->Sport = &m_sport;
    ranking->Program = m_sport.Program;
    RankingClass &added = AddToCollection(std::move(ranking));
    // Node stays empty when no node is made, and RankingClass::Edit and detach then leave the tree
    // alone.
    if (addSubNodesToTree && !m_sport.NodeRankings.isEmpty()) {
        ModelTree().addNode(added.Key, m_sport.NodeRankings, description, QStringLiteral("18"));
        added.Node = added.Key;
    }
    return added;
}

ComponentClass *Rankings::FindComponent(const QString &target) const
{
    for (const RankingClass &ranking : *this)
        if (ComponentClass *component = ranking.Components().Find(target))
            return component;
    return nullptr;
}

RankingClass *Rankings::FindLast(const QString &target) const
{
    RankingClass *last = nullptr;
    // The loop runs to the end on purpose: a later group of the same name replaces the one found
    // before.
    for (RankingClass &ranking : *this)
        if (ranking.Description == target)
            last = &ranking;
    return last;
}

void Rankings::Copy(SportClass &destination) const
{
    // The groups as they stand: copying a sport into itself adds to this
    // collection while it is walked.
    std::vector<const RankingClass *> groups;
    for (const RankingClass &ranking : *this)
        groups.push_back(&ranking);
    // Spans groups and templates, so an error part way does not leave half of them in the file.
    Transaction transaction(EntityRow::database());
    for (const RankingClass *group : groups) {
        RankingClass &copy = group->Copy(destination);
        for (const ComponentClass &component : group->Components())
            component.Copy(copy, false);
    }
    transaction.commit();
}
