/*
 * Turns the assistant's choices into log templates in two passes: the own logs first, then the
 * ticked preset boxes, which MakeTickedPresets runs through two callbacks. The first tells whether
 * the sport already has a name, the second makes the template from its preconfigured row.
 */
#include "assistant/AssistantLogs.h"

#include "assistant/AssistantPresets.h"
#include "assistant/SetupChoices.h"
#include "assistant/TickedPresets.h"
#include "common/LineShades.h"
#include "engine/Database.h"
#include "engine/Recordset.h"
#include "model/logs/LogClass.h"
#include "model/logs/Logs.h"
#include "model/logs/PreconfiguredSkill.h"
#include "model/logs/SkillClass.h"
#include "model/logs/Skills.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/SportClass.h"

namespace AssistantLogs {

void Create(SportClass &sport, const SetupChoices &choices)
{
    LogClass *myLogs = nullptr;
    for (int i = 0; i < SetupChoices::OwnLogCount; ++i) {
        const QString &name = choices.LogNames[std::size_t(i)];
        if (name.isEmpty())
            continue;
        // Fetched at the first filled name, so a setup without own logs adds no empty "My Logs"
        // group.
        if (!myLogs)
            myLogs = &FindOrAddLog(sport, MyLogs);
        // Looks in "My Logs" alone, whereas the preset check below searches the whole sport.
        if (myLogs->Skills().Find(name))
            continue;
        SkillClass &skill = myLogs->Skills().Add(name, 0, true);
        const qint32 line = choices.LogLineColors[std::size_t(i)];
        skill.Edit({.ImprovementDirection = choices.LogDirections[std::size_t(i)],
                    .LineColor = line,
                    .TeamAvgLineColor = qint32(MakeTeamAvgLineColor(line)),
                    .PositionAvgLineColor = qint32(MakePositionAvgLineColor(line))});
    }
    MakeTickedPresets(
        AssistantPresets::LogBoxes(), choices.LogBoxes,
        [&sport](const QString &name) { return sport.FindSkill(name) != nullptr; },
        [&sport](const QString &groupName, const QString &name) {
            LogClass &group = FindOrAddLog(sport, groupName);
            const Recordset row = PreconfiguredSkillRow(EntityRow::database(), name);
            // Without a preconfigured row of that name no template is added.
            if (!row.eof())
                AddSkillFromRow(group, name, row);
        });
}

} // namespace AssistantLogs
