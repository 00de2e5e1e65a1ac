#include "model/rankings/PreconfiguredRanking.h"

#include "common/NullReaders.h"
#include "engine/Database.h"
#include "engine/Recordset.h"
#include "model/logs/LogClass.h"
#include "model/logs/Logs.h"
#include "model/logs/Skills.h"
#include "model/organisation/RowValues.h"
#include "model/organisation/SportClass.h"

namespace {

using RowValues::date;
using RowValues::flag;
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

ComponentRow readRow(const Recordset &rs, int n)
{
    const QString i = QString::number(n);
    const auto c = [&i](const char *name) -> QString {
        return QStringLiteral("Component") + QLatin1StringView(name) + i;
    };
    return {.RowActive = flag(rs, c("RowActive")),
            .Source = ComponentClass::LogTemplateSource,
            .SourceType = whole(rs, c("SourceType")),
            .TimeFrame = whole(rs, c("TimeFrame")),
            .TheDate = date(rs, c("Date")),
            .BeginDate = date(rs, c("BeginDate")),
            .EndDate = date(rs, c("EndDate")),
            .PreviousType = whole(rs, c("PreviousType")),
            .PreviousValue = number(rs, c("PreviousValue")),
            .RankIt = flag(rs, c("RankIt")),
            .Reverse = flag(rs, c("Reverse"))};
}

} // namespace

SkillClass *FindSportSkill(const SportClass &sport, const QString &name)
{
    for (const LogClass &log : sport.Logs())
        if (SkillClass *skill = log.Skills().Find(name))
            return skill;
    return nullptr;
}

SkillClass *CreatePreconfiguredSkill(Database &db, SportClass &sport, const QString &name)
{
    const Recordset sample = db.openRecordset(
        QStringLiteral("SELECT * FROM Skills WHERE SkillLogID = 0 AND SkillDescription = ?"),
        {name});
    if (sample.eof())
        return nullptr;
    Transaction transaction(db);
    const QString groupName = text(sample, QStringLiteral("SkillGroupName"));
    LogClass *log = sport.FindLog(groupName);
    if (!log)
        log = &sport.Logs().Add(groupName, 0, true);
    SkillClass &skill = log->Skills().Add(name, 0);
    skill.Edit(
        {.ImprovementDirection = whole(sample, QStringLiteral("SkillImprovementDirection")),
         .LineColor = NullToDefault(sample.value(QStringLiteral("SkillLineColor")), 0).toInt(),
         .TeamAvgLineColor =
             NullToDefault(sample.value(QStringLiteral("SkillTeamAvgLineColor")), 0).toInt(),
         .PositionAvgLineColor =
             NullToDefault(sample.value(QStringLiteral("SkillPositionAvgLineColor")), 0).toInt()});
    transaction.commit();
    return &skill;
}

std::optional<PreconfiguredRanking>
LoadPreconfiguredRanking(Database &db, SportClass &sport, int componentID,
                         const std::function<bool()> &createMissing)
{
    const Recordset rs = db.openRecordset(
        QStringLiteral("SELECT * FROM Components WHERE ComponentID = ? AND ComponentRankingID = 0"),
        {componentID});
    if (rs.eof())
        return std::nullopt;
    PreconfiguredRanking loaded;
    ComponentDefinition &d = loaded.Values;
    d.Description = text(rs, QStringLiteral("ComponentDescription"));
    std::optional<bool> create;
    for (int n = 1; n <= ComponentClass::RowLimit; ++n) {
        const QString name = text(rs, QStringLiteral("ComponentSourceName%1").arg(n));
        std::optional<int> skillID;
        if (!name.isEmpty()) {
            SkillClass *skill = FindSportSkill(sport, name);
            if (!skill) {
                if (!create)
                    create = createMissing();
                if (!*create)
                    return loaded;
                skill = CreatePreconfiguredSkill(db, sport, name);
            }
            if (skill)
                skillID = skill->ID;
        }
        ComponentRow &row = d.Rows[std::size_t(n - 1)];
        row = readRow(rs, n);
        if (!row.RowActive)
            skillID = 0;
        loaded.SkillIDs[std::size_t(n - 1)] = skillID;
        if (n == 1)
            readScoring(rs, d);
        loaded.RowsLoaded = n;
    }
    d.PositionActive = text(rs, QStringLiteral("ComponentPositionActive"));
    return loaded;
}
