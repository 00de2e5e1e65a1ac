#pragma once

#include "model/organisation/KeyedCollection.h"
#include "model/rankings/ComponentClass.h"

#include <memory>

// The ranking templates of one ranking group.
class Components : public KeyedCollection<ComponentClass>
{
public:
    explicit Components(RankingClass &ranking);

    // With ID 0 inserts a new row holding the name and group only; with a
    // stored ID files the template without writing. Only ID, Key, Description
    // and Ranking are set: callers Edit and EditRow the rest (or the loader
    // assigns it). Adds the node under the group's node unless
    // addSubNodesToTree is false.
    ComponentClass &Add(const QString &description, int id, bool addSubNodesToTree = true);
    // Stores a new preconfigured sample template (no ranking group) and
    // returns an object with its ID only, for the caller to Edit and EditRow.
    // It joins no collection.
    static std::unique_ptr<ComponentClass> AddSample(const QString &description);

private:
    RankingClass &m_ranking;
};
