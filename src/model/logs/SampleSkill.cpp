/*
 * Reads one Skills row into optional fields, so that a column without a value can still be told
 * from a stored 0.
 */
#include "model/logs/SampleSkill.h"

#include "common/Variant.h"
#include "engine/Database.h"

#include <type_traits>

namespace {

// Null and Empty both count as no value. Numbers are read in 64 bits and then narrowed to T: a
// colour stored as 4294967295 becomes -1 in a qint32, with the same bits. The choice is made at
// compile time, so the numeric cast is not compiled for QString.
template <typename T> std::optional<T> valueOf(const Recordset &rs, const QString &column)
{
    const QVariant value = rs.value(column);
    if (Variant::isNull(value) || Variant::isEmpty(value))
        return std::nullopt;
    if constexpr (std::is_same_v<T, QString>)
        return value.toString();
    else
        return T(value.toLongLong()); // colour numbers keep their 32 bits
}

} // namespace

std::optional<SampleSkill> SampleSkill::read(Database &db, int skillID)
{
    Recordset rs =
        db.openRecordset(QStringLiteral("SELECT * FROM Skills WHERE SkillID = ?"), {skillID});
    if (rs.recordCount() == 0)
        return std::nullopt;
    SampleSkill sample;
    sample.Description = valueOf<QString>(rs, QStringLiteral("SkillDescription"));
    sample.ImprovementDirection = valueOf<qint16>(rs, QStringLiteral("SkillImprovementDirection"));
    sample.LineColor = valueOf<qint32>(rs, QStringLiteral("SkillLineColor"));
    sample.TeamAvgLineColor = valueOf<qint32>(rs, QStringLiteral("SkillTeamAvgLineColor"));
    sample.PositionAvgLineColor = valueOf<qint32>(rs, QStringLiteral("SkillPositionAvgLineColor"));
    sample.PositionList = valueOf<QString>(rs, QStringLiteral("SkillPositionList"));
    return sample;
}
