/*
 * Loads a sample ranking template and fits it to a sport by turning the log template names stored
 * with its rows into that sport's IDs. Missing log templates are created if the caller's callback
 * agrees. If it declines, loading stops and the rows read so far are returned. In both cases the
 * sort order is adjusted last, from the rows that were loaded.
 */
#include "model/rankings/PreconfiguredRanking.h"

#include "engine/Database.h"
#include "engine/Recordset.h"
#include "model/logs/PreconfiguredSkill.h"
#include "model/logs/SkillClass.h"
#include "model/organisation/RowValues.h"
#include "model/organisation/SportClass.h"
#include "model/rankings/RawValueOrder.h"
#include "model/rankings/StoredComponentRow.h"

namespace {

using RowValues::number;
using RowValues::text;
using RowValues::whole;

void readScoring(const Recordset &rs, ComponentDefinition &d)
{
    d.CalculationType = whole(rs, QStringLiteral("ComponentCalculationType"));
    d.Formula = text(rs, QStringLiteral("ComponentFormula"));
    d.ResultSort = whole(rs, QStringLiteral("ComponentResultSort"));
    d.ResultTie = whole(rs, QStringLiteral("ComponentResultTie"));
    d.ResultDecimalPlaces = whole(rs, QStringLiteral("ComponentResultDecimalPlaces"));
    d.ResultRoundingType = whole(rs, QStringLiteral("ComponentResultRoundingType"));
    d.ResultRoundingMultiple = number(rs, QStringLiteral("ComponentResultRoundingMultiple"));
}

// A template of raw results ranks the way the log templates its rows choose
// are better; the rows not read yet do not count.
void rankByItsTests(const SportClass &sport, PreconfiguredRanking &loaded)
{
    // Works on a copy in which SourceChildID is the ID found in this sport; the loaded rows keep
    // what was stored. Rows from RowsLoaded on stay at their defaults.
    std::array<ComponentRow, ComponentClass::RowLimit> rows{};
    for (int n = 0; n < loaded.RowsLoaded; ++n) {
        rows[std::size_t(n)] = loaded.Values.Rows[std::size_t(n)];
        rows[std::size_t(n)].SourceChildID = loaded.SkillIDs[std::size_t(n)].value_or(0);
    }
    // Without a value the stored ResultSort stands.
    if (const std::optional<qint16> sort =
            RawValueResultSort(sport, loaded.Values.CalculationType, rows))
        loaded.Values.ResultSort = *sort;
}

} // namespace

std::optional<PreconfiguredRanking>
LoadPreconfiguredRanking(Database &db, SportClass &sport, int componentID,
                         const std::function<bool()> &createMissing)
{
    // Group 0 restricts the query to samples; the ID of a template in a group finds nothing.
    const Recordset rs = db.openRecordset(
        QStringLiteral("SELECT * FROM Components WHERE ComponentID = ? AND ComponentRankingID = 0"),
        {componentID});
    if (rs.eof())
        return std::nullopt;
    PreconfiguredRanking loaded;
    ComponentDefinition &d = loaded.Values;
    d.Description = text(rs, QStringLiteral("ComponentDescription"));
    // Empty until the first missing log template, so the question is asked at most once and the
    // answer holds for the later rows.
    std::optional<bool> create;
    for (int n = 1; n <= ComponentClass::RowLimit; ++n) {
        const QString name = text(rs, QStringLiteral("ComponentSourceName%1").arg(n));
        std::optional<int> skillID;
        if (!name.isEmpty()) {
            SkillClass *skill = sport.FindSkill(name);
            if (!skill) {
                if (!create)
                    create = createMissing();
                // Declining at row 3 returns rows 1 and 2 with RowsLoaded 2, and the active
                // positions unread. Declining at row 1 leaves the scoring unread too.
                if (!*create) {
                    rankByItsTests(sport, loaded);
                    return loaded;
                }
                skill = CreatePreconfiguredSkill(db, sport, name, QString());
            }
            if (skill)
                skillID = skill->ID;
        }
        ComponentRow &row = d.Rows[std::size_t(n - 1)];
        row = ReadComponentRow(rs, n);
        row.Source = ComponentClass::LogTemplateSource;
        // An inactive row gets ID 0 whatever its name led to, whereas an active row without a log
        // template keeps an empty optional.
        if (!row.RowActive)
            skillID = 0;
        loaded.SkillIDs[std::size_t(n - 1)] = skillID;
        // Read with the first row, so that a stop at a later row still returns the scoring and the
        // sort adjustment knows the calculation type.
        if (n == 1)
            readScoring(rs, d);
        // Set last, so a row counts only once its cells and ID are in place.
        loaded.RowsLoaded = n;
    }
    d.PositionActive = text(rs, QStringLiteral("ComponentPositionActive"));
    rankByItsTests(sport, loaded);
    return loaded;
}
