/*
 * Makes log templates of a sport from rows of Skills. CreatePreconfiguredSkill looks up the sample
 * row by name, then finds or makes its log group and adds the template there, all writes under one
 * transaction. The smaller functions are its steps and can be called alone; AddSkillFromRow reads
 * columns without testing for the end, so its row must stand on a record.
 */
#include "model/logs/PreconfiguredSkill.h"

#include "engine/Database.h"
#include "engine/Recordset.h"
#include "model/logs/LogClass.h"
#include "model/logs/Logs.h"
#include "model/logs/SkillClass.h"
#include "model/logs/Skills.h"
#include "model/organisation/RowValues.h"
#include "model/organisation/SportClass.h"

namespace {

// Colour numbers keep their 32 bits.
qint32 colour(const Recordset &row, const QString &column)
{
    return NullToDefault(row.value(column), 0).toInt();
}

} // namespace

LogClass &FindOrAddLog(SportClass &sport, const QString &name)
{
    if (LogClass *log = sport.Logs().Find(name))
        return *log;
    return sport.Logs().Add(name, 0, true, true);
}

Recordset PreconfiguredSkillRow(Database &db, const QString &name)
{
    return db.openRecordset(
        QStringLiteral("SELECT * FROM Skills WHERE SkillLogID = 0 AND SkillDescription = ?"),
        {name});
}

SkillClass &AddSkillFromRow(LogClass &group, const QString &name, const Recordset &row)
{
    // The template is added by name first, and Edit then sets its direction and colours. The row's
    // other columns, such as the position list, are not taken over.
    SkillClass &skill = group.Skills().Add(name, 0, true);
    skill.Edit(
        {.ImprovementDirection = RowValues::whole(row, QStringLiteral("SkillImprovementDirection")),
         .LineColor = colour(row, QStringLiteral("SkillLineColor")),
         .TeamAvgLineColor = colour(row, QStringLiteral("SkillTeamAvgLineColor")),
         .PositionAvgLineColor = colour(row, QStringLiteral("SkillPositionAvgLineColor"))});
    return skill;
}

SkillClass *CreatePreconfiguredSkill(Database &db, SportClass &sport, const QString &name,
                                     const QString &groupWhenUnnamed)
{
    const Recordset row = PreconfiguredSkillRow(db, name);
    // Tested before the transaction starts, so an unknown name leaves no new group behind.
    if (row.eof())
        return nullptr;
    Transaction transaction(db);
    QString groupName = RowValues::text(row, QStringLiteral("SkillGroupName"));
    if (groupName.isEmpty())
        groupName = groupWhenUnnamed;
    SkillClass &skill = AddSkillFromRow(FindOrAddLog(sport, groupName), name, row);
    transaction.commit();
    return &skill;
}
