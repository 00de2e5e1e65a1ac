/*
 * Builds the SQL text with one placeholder per field: fields A and B give (A,B) values (?,?).
 */
#include "schema/InsertStatement.h"

QString InsertStatement(const QString &table, const QStringList &fields)
{
    return QStringLiteral("insert into ") + table + QStringLiteral(" (") +
           fields.join(QLatin1Char(',')) + QStringLiteral(") values (") +
           QStringList(fields.size(), QStringLiteral("?")).join(QLatin1Char(',')) +
           QLatin1Char(')');
}
