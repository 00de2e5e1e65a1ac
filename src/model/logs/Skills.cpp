/*
 * Creates log templates, either as members of a group or as samples outside any group. Add settles
 * the ID, files the object and only then adds its node.
 */
#include "model/logs/Skills.h"
#include "common/NodeKey.h"

#include "common/NavigationTreeSink.h"
#include "model/logs/LogClass.h"
#include "model/organisation/ModelTree.h"

Skills::Skills(LogClass &log) : KeyedCollection<SkillClass>(QStringLiteral("Skills")), m_log(log) {}

SkillClass &Skills::Add(const QString &description, int id, bool addSubNodesToTree)
{
    if (id == 0) {
        id = EntityRow::insert(QStringLiteral("Skills"),
                               {{QStringLiteral("SkillDescription"), description},
                                {QStringLiteral("SkillLogID"), m_log.ID}},
                               name(), description,
                               EntityRow::Parent{QStringLiteral("Logs"), QStringLiteral("LogID"),
                                                 m_log.ID, m_log.Description});
    } else {
        // A stored ID comes from the caller, so its key is checked before anything is built.
        checkKeyFree(MakeNodeKey(SkillClass::Prefix, id));
    }
    auto skill = std::make_unique<SkillClass>();
    skill->ID = id;
    skill->Key = MakeNodeKey(SkillClass::Prefix, id);
    skill->Description = description;
    skill->Log = &m_log;
    SkillClass &added = AddToCollection(std::move(skill));
    if (addSubNodesToTree) {
        ModelTree().addNode(added.Key, m_log.Node, description, QStringLiteral("13"));
        // Node stays empty when no node is made, and SkillClass then skips its tree updates for
        // renaming and removal.
        added.Node = added.Key;
    }
    return added;
}

std::unique_ptr<SkillClass> Skills::AddSample(const QString &description)
{
    auto sample = std::make_unique<SkillClass>();
    // Group 0 stands for no log group; no parent is passed either.
    sample->ID = EntityRow::insert(
        QStringLiteral("Skills"),
        {{QStringLiteral("SkillDescription"), description}, {QStringLiteral("SkillLogID"), 0}},
        QStringLiteral("Skills"), description);
    // The name is in the row but not on the object, whose Description is still empty.
    return sample;
}
