#include "common/NodeKey.h"
#include "model/rankings/ComponentClass.h"

#include "engine/Database.h"
#include "model/logs/LogClass.h"
#include "model/logs/Logs.h"
#include "model/logs/Skills.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/SportClass.h"
#include "model/rankings/Components.h"
#include "model/rankings/RankingClass.h"

ComponentClass &ComponentClass::Copy(RankingClass &destination, bool copyMissingLogs) const
{
    Transaction transaction(EntityRow::database());
    ComponentClass &copy = destination.Components().Add(Description, 0);
    ComponentChanges settings = Settings();
    settings.Description.reset();
    copy.Edit(settings);
    for (int n = 1; n <= RowLimit; ++n)
        copy.EditRow(n, mappedRow(n, destination, copyMissingLogs));
    transaction.commit();
    return copy;
}

// Row n as it reads in the destination group: a log-template row points at
// the log group and log template of the same names in the destination sport.
// A row whose log template cannot be found there is left inactive with log
// template 0, so that nothing ever looks up the missing template.
ComponentRow ComponentClass::mappedRow(int index, RankingClass &destination,
                                       bool copyMissingLogs) const
{
    ComponentRow row = Row(index);
    if (row.Source != LogTemplateSource)
        return row;
    const SportClass *sourceSport = Ranking ? Ranking->Sport : nullptr;
    SportClass &destinationSport = *destination.Sport;
    const QString sourceLogKey = MakeNodeKey(LogClass::Prefix, row.SourceParentID);
    const LogClass *sourceLog = sourceSport && sourceSport->Logs().contains(sourceLogKey)
                                    ? sourceSport->Logs().Item(sourceLogKey)
                                    : nullptr;
    row.SourceParentID = 0;
    const SkillClass *sourceSkill =
        sourceLog ? sourceLog->Skills().Item(MakeNodeKey(SkillClass::Prefix, row.SourceChildID))
                  : nullptr;
    row.SourceChildID = 0;
    if (sourceLog) {
        LogClass *log = destinationSport.Logs().Find(sourceLog->Description);
        if (!log && copyMissingLogs)
            log = &sourceLog->Copy(destinationSport);
        if (log) {
            row.SourceParentID = log->ID;
            SkillClass *skill =
                sourceSkill ? log->Skills().Find(sourceSkill->Description) : nullptr;
            if (!skill && sourceSkill && copyMissingLogs)
                skill = &sourceSkill->Copy(*log);
            if (skill)
                row.SourceChildID = skill->ID;
        }
    }
    if (row.SourceChildID == 0)
        row.RowActive = false;
    return row;
}
