#include "assistant/AssistantLogs.h"

#include "assistant/AssistantPresets.h"
#include "assistant/SetupChoices.h"
#include "common/LineShades.h"
#include "common/NumberedError.h"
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
        if (!myLogs)
            myLogs = &FindOrAddLog(sport, MyLogs);
        if (myLogs->Skills().Find(name))
            continue;
        SkillClass &skill = myLogs->Skills().Add(name, 0, true);
        const qint32 line = choices.LogLineColors[std::size_t(i)];
        skill.Edit({.ImprovementDirection = choices.LogDirections[std::size_t(i)],
                    .LineColor = line,
                    .TeamAvgLineColor = qint32(MakeTeamAvgLineColor(line)),
                    .PositionAvgLineColor = qint32(MakePositionAvgLineColor(line))});
    }
    const auto &boxes = AssistantPresets::LogBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (!choices.LogBoxes[i])
            continue;
        const QString name = AssistantPresets::NameOf(boxes[i].tag);
        // A template the sport has already is not made a second time.
        if (sport.FindSkill(name))
            continue;
        try {
            Transaction box(EntityRow::database());
            LogClass &group = FindOrAddLog(sport, AssistantPresets::GroupOf(boxes[i].tag));
            const Recordset row = PreconfiguredSkillRow(EntityRow::database(), name);
            if (!row.eof())
                AddSkillFromRow(group, name, row);
            box.commit();
        } catch (const NumberedError &) {
            // The box is skipped; what it made is taken back with it.
        }
    }
}

} // namespace AssistantLogs
