#include "assistant/AssistantLogs.h"

#include "assistant/AssistantPresets.h"
#include "assistant/SetupChoices.h"
#include "common/LineShades.h"
#include "common/NullReaders.h"
#include "common/NumberedError.h"
#include "engine/Database.h"
#include "engine/Recordset.h"
#include "model/logs/LogClass.h"
#include "model/logs/Logs.h"
#include "model/logs/SkillClass.h"
#include "model/logs/Skills.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/SportClass.h"

namespace AssistantLogs {

namespace {

qint32 colour(const Recordset &row, const char *column)
{
    return NullToDefault(row.value(QLatin1String(column)), 0).toInt();
}

Recordset preconfiguredRow(const QString &name)
{
    return EntityRow::database().openRecordset(
        QStringLiteral("SELECT * FROM Skills WHERE SkillLogID = 0 AND SkillDescription = ?"),
        {name});
}

} // namespace

LogClass &Group(SportClass &sport, const QString &name)
{
    if (LogClass *log = sport.Logs().Find(name))
        return *log;
    return sport.Logs().Add(name, 0, true, true);
}

SkillClass &CreateFromRow(LogClass &group, const QString &name, const Recordset &row)
{
    SkillClass &skill = group.Skills().Add(name, 0, true);
    skill.Edit(
        {.ImprovementDirection = qint16(
             NullToDefault(row.value(QStringLiteral("SkillImprovementDirection")), 0).toInt()),
         .LineColor = colour(row, "SkillLineColor"),
         .TeamAvgLineColor = colour(row, "SkillTeamAvgLineColor"),
         .PositionAvgLineColor = colour(row, "SkillPositionAvgLineColor")});
    return skill;
}

SkillClass *CreatePreconfigured(SportClass &sport, const QString &name)
{
    const Recordset row = preconfiguredRow(name);
    if (row.eof())
        return nullptr;
    QString group = NullToDefault(row.value(QStringLiteral("SkillGroupName"))).toString();
    if (group.isEmpty())
        group = MyLogs;
    return &CreateFromRow(Group(sport, group), name, row);
}

void Create(SportClass &sport, const SetupChoices &choices)
{
    LogClass *myLogs = nullptr;
    for (int i = 0; i < SetupChoices::OwnLogCount; ++i) {
        const QString &name = choices.LogNames[std::size_t(i)];
        if (name.isEmpty())
            continue;
        if (!myLogs)
            myLogs = &Group(sport, MyLogs);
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
            LogClass &group = Group(sport, AssistantPresets::GroupOf(boxes[i].tag));
            const Recordset row = preconfiguredRow(name);
            if (!row.eof())
                CreateFromRow(group, name, row);
            box.commit();
        } catch (const NumberedError &) {
            // The box is skipped; what it made is taken back with it.
        }
    }
}

} // namespace AssistantLogs
