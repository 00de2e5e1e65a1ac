/*
 * Reads the sample templates of either kind and flattens them into the lines of a picker, headings
 * mixed in with samples. columnsOf supplies the query and the column names, so one loop serves
 * both tables. The loop compares each row only with the last heading and so depends on the query's
 * ORDER BY to keep the rows of a group together.
 */
#include "model/logs/PreconfiguredRows.h"

#include "common/Variant.h"
#include "engine/Database.h"

namespace {

struct Columns
{
    QString query;
    QString groupName;
    QString description;
    QString comment;
    QString id;
};

Columns columnsOf(PreconfiguredKind kind)
{
    if (kind == PreconfiguredKind::Logs)
        return {QStringLiteral("SELECT * FROM Skills WHERE SkillLogID = ? "
                               "ORDER BY SkillGroupNumber, SkillDescription"),
                QStringLiteral("SkillGroupName"), QStringLiteral("SkillDescription"),
                QStringLiteral("SkillComment"), QStringLiteral("SkillID")};
    return {
        QStringLiteral("SELECT * FROM Components WHERE ComponentRankingID = ? "
                       "ORDER BY ComponentGroupNumber, ComponentGroupName, ComponentDescription"),
        QStringLiteral("ComponentGroupName"), QStringLiteral("ComponentDescription"),
        QStringLiteral("ComponentComment"), QStringLiteral("ComponentID")};
}

} // namespace

QList<PreconfiguredRow> PreconfiguredRows(Database &db, PreconfiguredKind kind)
{
    const Columns columns = columnsOf(kind);
    Recordset rs = db.openRecordset(columns.query, {0});
    QList<PreconfiguredRow> rows;
    QString previousGroup;
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant group = rs.value(columns.groupName);
        // Groups Speed, Speed, Power give "Speed:", two samples, "Power:", one sample. A Null
        // group leaves previousGroup alone, so such a row simply follows the lines before it.
        if (!Variant::isNull(group) && group.toString() != previousGroup) {
            previousGroup = group.toString();
            rows.append({0, previousGroup + QLatin1Char(':'), QString()});
        }
        rows.append({rs.value(columns.id).toInt(), rs.value(columns.description).toString(),
                     rs.value(columns.comment).toString()});
    }
    return rows;
}
