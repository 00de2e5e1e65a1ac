/*
 * Gathers one log template's values for display, converting colours and positions with the same
 * helpers as the template lists. The improvement direction stays a number here, because it selects
 * a choice and is not shown as text.
 */
#include "views/LogTemplateView.h"

#include "common/ColourNumber.h"
#include "model/logs/SkillClass.h"
#include "model/organisation/SportClass.h"
#include "views/ViewTexts.h"

LogTemplateContents LogTemplateView(const SportClass &sport, const SkillClass &skill)
{
    return {.caption = sport.Description + QStringLiteral(" Log Template - ") + skill.Description,
            .name = skill.Description,
            .improvementDirection = skill.ImprovementDirection,
            .lineColour = ColourNumber::fromInt32(skill.LineColor),
            .teamAvgLineColour = ColourNumber::fromInt32(skill.TeamAvgLineColor),
            .positionAvgLineColour = ColourNumber::fromInt32(skill.PositionAvgLineColor),
            .positions = ViewTexts::positions(skill.PositionList())};
}
