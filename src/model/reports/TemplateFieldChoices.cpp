/*
 * Builds the choice lists by walking a sport's groups and the templates inside each, adding a
 * suffix that tells logs from rankings.
 */
#include "model/reports/TemplateFieldChoices.h"

#include "model/logs/LogClass.h"
#include "model/logs/Logs.h"
#include "model/logs/SkillClass.h"
#include "model/logs/Skills.h"
#include "model/organisation/SportClass.h"
#include "model/rankings/ComponentClass.h"
#include "model/rankings/Components.h"
#include "model/rankings/RankingClass.h"
#include "model/rankings/Rankings.h"

namespace TemplateFieldChoices {

QStringList logs(const SportClass &sport)
{
    QStringList choices;
    // Nothing is sorted or merged: templates of the same name in two groups give two equal
    // entries, and a sport without log templates gives an empty list.
    for (const LogClass &log : sport.Logs())
        for (const SkillClass &skill : log.Skills())
            choices.append(skill.Description + QStringLiteral(" Log"));
    return choices;
}

QStringList rankings(const SportClass &sport)
{
    QStringList choices;
    for (const RankingClass &ranking : sport.Rankings())
        for (const ComponentClass &component : ranking.Components())
            choices.append(component.Description + QStringLiteral(" Ranking"));
    return choices;
}

} // namespace TemplateFieldChoices
