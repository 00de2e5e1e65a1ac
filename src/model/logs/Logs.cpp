/*
 * Holds the log groups of one sport: adds them, searches them and copies them to a sport. Add()
 * serves both new and stored groups, and Copy() comes back to it through LogClass::Copy().
 * Searches run in collection order, so where names repeat, the order decides which entry is
 * returned.
 */
#include "model/logs/Logs.h"
#include "common/NodeKey.h"

#include "common/NavigationTreeSink.h"
#include "model/logs/Skills.h"
#include "model/organisation/ModelTree.h"
#include "model/organisation/SportClass.h"

Logs::Logs(SportClass &sport) : KeyedCollection<LogClass>(QStringLiteral("Logs")), m_sport(sport) {}

LogClass &Logs::Add(const QString &description, int id, bool expanded, bool addSubNodesToTree)
{
    // The row comes first because its new ID is needed for the member's key. A stored ID writes
    // nothing, but its key must still be free in this collection.
    if (id == 0) {
        id =
            EntityRow::insert(QStringLiteral("Logs"),
                              {{QStringLiteral("LogDescription"), description},
                               {QStringLiteral("LogSportID"), m_sport.ID},
                               {QStringLiteral("LogExpanded"), expanded}},
                              name(), description,
                              EntityRow::Parent{QStringLiteral("Sports"), QStringLiteral("SportID"),
                                                m_sport.ID, m_sport.Description});
    } else {
        checkKeyFree(MakeNodeKey(LogClass::Prefix, id));
    }
    auto log = std::make_unique<LogClass>();
    log->ID = id;
    log->Key = MakeNodeKey(LogClass::Prefix, id);
    log->Description = description;
    log->Sport = &m_sport;
    log->Program = m_sport.Program;
    LogClass &added = AddToCollection(std::move(log));
    if (addSubNodesToTree) {
        // The node is keyed by the group's own key and hangs below the sport's node for logs.
        // Without this step Node stays empty, and LogClass then leaves the tree alone.
        ModelTree().addNode(added.Key, m_sport.NodeLogs, description, QStringLiteral("11"));
        added.Node = added.Key;
    }
    return added;
}

SkillClass *Logs::FindSkill(const QString &target) const
{
    // The first group holding the template ends the search.
    for (const LogClass &log : *this)
        if (SkillClass *skill = log.Skills().Find(target))
            return skill;
    return nullptr;
}

LogClass *Logs::FindLast(const QString &target) const
{
    LogClass *last = nullptr;
    // Runs to the end without stopping, so a later group of the same name replaces an earlier one.
    for (LogClass &log : *this)
        if (log.Description == target)
            last = &log;
    return last;
}

void Logs::Copy(SportClass &destination) const
{
    // The sources are listed first: copying into the same sport adds members.
    std::vector<const LogClass *> sources;
    // A sport with 3 groups copied into itself ends with 6, as the list stays at the first 3.
    for (const LogClass &log : *this)
        sources.push_back(&log);

    // One transaction spans all groups and their templates, and is committed only after the last
    // copy.
    Transaction transaction(EntityRow::database());
    for (const LogClass *source : sources) {
        // The new group must exist first, since the templates are copied into it.
        LogClass &copy = source->Copy(destination);
        for (const SkillClass &skill : source->Skills())
            skill.Copy(copy);
    }
    transaction.commit();
}
