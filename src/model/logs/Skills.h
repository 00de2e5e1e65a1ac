#pragma once

#include "model/logs/SkillClass.h"
#include "model/organisation/KeyedCollection.h"

#include <memory>

// The log templates of one log group.
class Skills : public KeyedCollection<SkillClass>
{
public:
    explicit Skills(LogClass &log);

    // With ID 0 inserts a new row; with a stored ID files the template without
    // writing. Only ID, Key, Description and Log are set: callers Edit the rest
    // (or the loader assigns it). Adds the node under the group's node unless
    // addSubNodesToTree is false.
    SkillClass &Add(const QString &description, int id, bool addSubNodesToTree = true);
    // Stores a new preconfigured sample template (no log group) and returns an
    // object with its ID only, for the caller to Edit. It joins no collection.
    static std::unique_ptr<SkillClass> AddSample(const QString &description);

private:
    LogClass &m_log;
};
