#include "schema/PreconfiguredTemplates.h"

#include "common/NumberedError.h"
#include "engine/Database.h"

#include <QHash>

namespace {

// The six columns of a ranking template's row n that decide whether the row is
// current.
QStringList comparedRowFields(int n)
{
    const QString suffix = QString::number(n);
    return {QStringLiteral("ComponentRowActive") + suffix,
            QStringLiteral("ComponentSource") + suffix,
            QStringLiteral("ComponentSourceName") + suffix,
            QStringLiteral("ComponentSourceType") + suffix,
            QStringLiteral("ComponentRankIt") + suffix,
            QStringLiteral("ComponentReverse") + suffix};
}

// Looks up the preconfigured row of the list's description (values' first
// position) whose parent column is 0. When the file holds more than one, the
// oldest (lowest key) supplies the ID and is the one judged.
bool findByDescription(Database &db, const QString &table, const QString &keyField,
                       const QString &descriptionField, const QString &parentField,
                       const QVariantList &values, qint64 &id)
{
    const Recordset rs = db.openRecordset(
        QStringLiteral("select ") + keyField + QStringLiteral(" from ") + table +
            QStringLiteral(" where ") + descriptionField + QStringLiteral("=? and ") + parentField +
            QStringLiteral("=0 order by ") + keyField,
        {values.value(0)});
    if (rs.recordCount() < 1)
        return false;
    id = rs.value(keyField).toLongLong();
    return true;
}

// Each field's position in the list (the first of equal names), for the many
// lookups of one row's check.
QHash<QString, int> positionsOf(const QStringList &fields)
{
    QHash<QString, int> positions;
    positions.reserve(fields.size());
    for (int i = int(fields.size()) - 1; i >= 0; --i)
        positions.insert(fields.at(i), i);
    return positions;
}

// True when the row of that key holds the list's value in every compared
// column. A column holding Null never equals a value. A compared column the
// list lacks is compared with its first value, as IndexOfFieldName finds it.
bool rowMatches(Database &db, const QString &table, const QString &keyField, qint64 id,
                const QHash<QString, int> &positions, const QVariantList &values,
                const QStringList &compared)
{
    QString sql = QStringLiteral("select ") + keyField + QStringLiteral(" from ") + table +
                  QStringLiteral(" where ") + keyField + QStringLiteral("=?");
    QVariantList params = {id};
    for (const QString &field : compared) {
        sql += QStringLiteral(" and ") + field + QStringLiteral("=?");
        params.append(values.value(positions.value(field, 0)));
    }
    return db.openRecordset(sql, params).recordCount() == 1;
}

// As rowMatches, but a comparison the file cannot run (a column it lacks)
// counts as matching.
bool rowMatchesWhereComparable(Database &db, const QString &table, const QString &keyField,
                               qint64 id, const QHash<QString, int> &positions,
                               const QVariantList &values, const QStringList &compared)
{
    try {
        return rowMatches(db, table, keyField, id, positions, values, compared);
    } catch (const NumberedError &) {
        return true;
    }
}

} // namespace

int IndexOfFieldName(const QStringList &fields, const QString &name)
{
    const qsizetype index = fields.indexOf(name);
    return index < 0 ? 0 : int(index);
}

void FindPreconfiguredSkill(Database &db, const QStringList &fields, const QVariantList &values,
                            bool &found, qint64 &id)
{
    const QString table = QStringLiteral("Skills");
    const QString key = QStringLiteral("SkillID");
    qint64 storedID = 0;
    if (!findByDescription(db, table, key, QStringLiteral("SkillDescription"),
                           QStringLiteral("SkillLogID"), values, storedID))
        return;
    id = storedID;
    if (rowMatches(db, table, key, id, positionsOf(fields), values,
                   {QStringLiteral("SkillGroupName"), QStringLiteral("SkillImprovementDirection")}))
        found = true;
}

void FindPreconfiguredComponent(Database &db, const QStringList &fields, const QVariantList &values,
                                bool &found, qint64 &id)
{
    const QString table = QStringLiteral("Components");
    const QString key = QStringLiteral("ComponentID");
    qint64 storedID = 0;
    try {
        if (!findByDescription(db, table, key, QStringLiteral("ComponentDescription"),
                               QStringLiteral("ComponentRankingID"), values, storedID))
            return;
    } catch (const NumberedError &) {
        return;
    }
    id = storedID;

    QStringList results = {QStringLiteral("ComponentGroupName"),
                           QStringLiteral("ComponentCalculationType"),
                           QStringLiteral("ComponentFormula"),
                           QStringLiteral("ComponentResultSort"),
                           QStringLiteral("ComponentResultDecimalPlaces"),
                           QStringLiteral("ComponentResultRoundingType"),
                           QStringLiteral("ComponentResultRoundingMultiple"),
                           QStringLiteral("ComponentResultTie")};
    QStringList laterRows;
    for (int n = 1; n <= 5; ++n)
        results += comparedRowFields(n);
    for (int n = 6; n <= 10; ++n)
        laterRows += comparedRowFields(n);

    const QList<QStringList> steps = {
        {QStringLiteral("ComponentGroupNumber"), QStringLiteral("ComponentGroupName")},
        results,
        laterRows,
    };
    const QHash<QString, int> positions = positionsOf(fields);
    for (const QStringList &compared : steps) {
        if (!rowMatchesWhereComparable(db, table, key, id, positions, values, compared))
            return;
    }
    found = true;
}
