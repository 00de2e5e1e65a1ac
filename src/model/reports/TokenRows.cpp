/*
 * Reads the Tokens table through queries that either copy whole rows into TokenRow values or look
 * up a single key.
 */
#include "model/reports/TokenRows.h"

#include "engine/Database.h"
#include "engine/Recordset.h"

namespace TokenRows {

namespace {

// The recordset must stand on a row, so callers test eof() first. Columns are read by name, which
// needs all four in the query; idOfTag selects only one and reads it directly.
TokenRow rowOf(const Recordset &rs)
{
    return {rs.value(QStringLiteral("TokenID")).toInt(),
            rs.value(QStringLiteral("TokenDescription")).toString(),
            rs.value(QStringLiteral("TokenTag")).toString(),
            rs.value(QStringLiteral("TokenOrder")).toInt()};
}

} // namespace

QList<TokenRow> all(Database &db)
{
    QList<TokenRow> rows;
    for (Recordset rs =
             db.openRecordset(QStringLiteral("SELECT * FROM Tokens ORDER BY TokenOrder"));
         !rs.eof(); rs.moveNext())
        rows.append(rowOf(rs));
    return rows;
}

std::optional<TokenRow> byID(Database &db, int tokenID)
{
    const Recordset rs =
        db.openRecordset(QStringLiteral("SELECT * FROM Tokens WHERE TokenID = ?"), {tokenID});
    if (rs.eof())
        return std::nullopt;
    return rowOf(rs);
}

int idOfTag(Database &db, const QString &body)
{
    // Spares the query for bodies with several parts, such as "a,b".
    if (body.contains(u','))
        return 0;
    // The body is bound as a parameter, so quotes in it cannot change the statement.
    const Recordset rs =
        db.openRecordset(QStringLiteral("SELECT TokenID FROM Tokens WHERE TokenTag = ?"), {body});
    return rs.eof() ? 0 : rs.value(QStringLiteral("TokenID")).toInt();
}

} // namespace TokenRows
