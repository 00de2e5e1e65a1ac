/*
 * Derives a ranking direction from the log templates behind the active rows, and gives none as
 * soon as one row does not fit or two disagree.
 */
#include "model/rankings/RawValueOrder.h"

#include "common/ArraySorts.h"
#include "model/logs/SkillClass.h"
#include "model/organisation/SportClass.h"

std::optional<qint16>
RawValueResultSort(const SportClass &sport, qint16 calculationType,
                   const std::array<ComponentRow, ComponentClass::RowLimit> &rows)
{
    if (calculationType != ComponentClass::SumOfRows &&
        calculationType != ComponentClass::AverageOfRows)
        return std::nullopt;
    std::optional<qint16> direction;
    for (const ComponentRow &row : rows) {
        if (!row.RowActive)
            continue;
        if (row.RankIt || row.Source != ComponentClass::LogTemplateSource)
            return std::nullopt;
        const SkillClass *skill = sport.GetSkill(row.SourceChildID);
        // The first active row sets the direction and later ones must match it: MoreIsBetter
        // followed by LessIsBetter gives none.
        if (!skill || (direction && *direction != skill->ImprovementDirection))
            return std::nullopt;
        direction = skill->ImprovementDirection;
    }
    if (direction == SkillClass::MoreIsBetter)
        return qint16(SortOrder::Descending);
    if (direction == SkillClass::LessIsBetter)
        return qint16(SortOrder::Ascending);
    // Reached when no row is active, or when the agreed direction is neither of the two above.
    return std::nullopt;
}

std::optional<qint16> RawValueResultSort(const SportClass &sport, const ComponentClass &component)
{
    std::array<ComponentRow, ComponentClass::RowLimit> rows;
    // Row counts from 1, the array from 0.
    for (int n = 1; n <= ComponentClass::RowLimit; ++n)
        rows[std::size_t(n - 1)] = component.Row(n);
    return RawValueResultSort(sport, component.CalculationType, rows);
}
