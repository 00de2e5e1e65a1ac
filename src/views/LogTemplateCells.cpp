/*
 * Defines the template columns shared by the log group lists, and writes one template into them.
 * The order in columns() and the offsets in write() must agree, since headings and cells are
 * matched by position alone.
 */
#include "views/LogTemplateCells.h"

#include "common/ColourNumber.h"
#include "model/logs/SkillClass.h"
#include "views/ViewTexts.h"

namespace LogTemplateCells {

namespace {

constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment Centre = Qt::AlignCenter;

} // namespace

QList<ListGrid::Column> columns()
{
    // The third value is a width factor that scales with the font; where it is 0, the fourth gives
    // fixed twips.
    return {{QStringLiteral("Log Template"), Left, 250, 0, 23000},
            {QStringLiteral("Improvement Direction"), Centre, 150, 0, 12000},
            {QStringLiteral("History Line Color"), Centre, 0, 950, 11500},
            {QStringLiteral("Team Avg Line Color"), Centre, 0, 950, 11500},
            {QStringLiteral("Position Avg Line Color"), Centre, 0, 950, 11500},
            {QStringLiteral("Positions"), Centre, 0, 4000, 12500}};
}

void write(ViewGrid &grid, int row, int firstColumn, const SkillClass &skill)
{
    grid.setText(row, firstColumn, skill.Description);
    grid.setText(row, firstColumn + 1, ViewTexts::improvementDirection(skill.ImprovementDirection));
    // With firstColumn 1, as in the folder list, the colours fall in columns 3 to 5.
    grid.cell(row, firstColumn + 2).backColour = ColourNumber::fromInt32(skill.LineColor);
    grid.cell(row, firstColumn + 3).backColour = ColourNumber::fromInt32(skill.TeamAvgLineColor);
    grid.cell(row, firstColumn + 4).backColour =
        ColourNumber::fromInt32(skill.PositionAvgLineColor);
    grid.setText(row, firstColumn + 5, ViewTexts::positions(skill.PositionList()));
}

} // namespace LogTemplateCells
