/*
 * Creates ranking templates, either filed in a group or as free-standing samples. The row is
 * inserted before the object is built, because the database's ID becomes the object's ID and, in a
 * group, the source of its key. Rows start with little more than a name, and later edits fill
 * them.
 */
#include "model/rankings/Components.h"
#include "common/NodeKey.h"

#include "common/NavigationTreeSink.h"
#include "model/organisation/ModelTree.h"
#include "model/rankings/RankingClass.h"

namespace {

int insertRow(const QString &description, int rankingID, const QString &rankingName = {})
{
    return EntityRow::insert(QStringLiteral("Components"),
                             {{QStringLiteral("ComponentDescription"), description},
                              {QStringLiteral("ComponentRankingID"), rankingID},
                              {QStringLiteral("ComponentGroupNumber"), 0}},
                             QStringLiteral("Components"), description,
                             EntityRow::Parent{QStringLiteral("Rankings"),
                                               QStringLiteral("RankingID"), rankingID,
                                               rankingName});
}

} // namespace

Components::Components(RankingClass &ranking)
    : KeyedCollection<ComponentClass>(QStringLiteral("Components")), m_ranking(ranking)
{}

ComponentClass &Components::Add(const QString &description, int id, bool addSubNodesToTree)
{
    // A stored ID might already be filed here, so its key is checked before an object is built; a
    // freshly inserted row brings a new ID.
    const bool addedHere = id == 0;
    if (addedHere)
        id = insertRow(description, m_ranking.ID, m_ranking.Description);
    else
        checkKeyFree(MakeNodeKey(ComponentClass::Prefix, id));
    auto component = std::make_unique<ComponentClass>();
    // Makes later Edit and EditRow calls write every given cell instead of only those that differ
    // from the object's defaults.
    component->AddedHere = addedHere;
    component->ID = id;
    component->Key = MakeNodeKey(ComponentClass::Prefix, id);
    component->Description = description;
    component->Ranking = &m_ranking;
    ComponentClass &added = AddToCollection(std::move(component));
    if (addSubNodesToTree && !m_ranking.Node.isEmpty()) {
        ModelTree().addNode(added.Key, m_ranking.Node, description, QStringLiteral("19"));
        added.Node = added.Key;
    }
    return added;
}

std::unique_ptr<ComponentClass> Components::AddSample(const QString &description)
{
    auto sample = std::make_unique<ComponentClass>();
    // Group 0 marks the row as a sample, and Ranking stays null, so Move refuses the object.
    sample->ID = insertRow(description, 0);
    sample->AddedHere = true;
    return sample;
}
