/*
 * Finds the log or ranking template a tag names by parsing the tag body and looking the parsed
 * name up in the sport.
 */
#include "model/reports/TaggedTemplates.h"

#include "model/logs/LogClass.h"
#include "model/logs/Logs.h"
#include "model/logs/Skills.h"
#include "model/organisation/SportClass.h"
#include "model/reports/LogTag.h"
#include "model/reports/RankingTag.h"

#include <QStringList>

namespace TaggedTemplates {

SkillClass *skill(const SportClass &sport, const QString &body)
{
    // The parser is given the names of all the sport's log templates, group by group, to recognise
    // the one in the body.
    QStringList names;
    for (const LogClass &log : sport.Logs())
        for (const SkillClass &skill : log.Skills())
            names.append(skill.Description);
    // A tag whose options cannot be read still names its log template.
    const LogTagReading reading = ParseLogTag(body, names);
    if (reading.status == LogTagReading::NameNotFound || reading.tag.SkillName.isEmpty())
        return nullptr;
    return sport.FindSkill(reading.tag.SkillName);
}

ComponentClass *component(const SportClass &sport, const QString &body)
{
    const RankingTagReading reading = ParseRankingTag(body);
    // Unlike a log tag, a ranking tag that cannot be read gives no template at all.
    if (!reading.ok)
        return nullptr;
    return sport.FindComponent(reading.tag.ComponentName);
}

} // namespace TaggedTemplates
