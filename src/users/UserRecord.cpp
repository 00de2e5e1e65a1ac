/*
 * Reads rows of the Users table into UserRecord values, either the whole table or one user. Both
 * ways pass through readRow, so Null columns are treated alike, and each call queries the file
 * anew.
 */
#include "users/UserRecord.h"

#include "common/NullReaders.h"
#include "engine/Database.h"

namespace {

// Needs a current row; both callers test eof first. The three switches are true for any number
// other than 0, so 1 and -1 read the same.
UserRecord readRow(const Recordset &rs)
{
    UserRecord u;
    u.UserID = NullToDefault(rs.value(QStringLiteral("UserID"))).toString();
    u.PasswordHash = NullToDefault(rs.value(QStringLiteral("Password"))).toString();
    u.UserName = NullToDefault(rs.value(QStringLiteral("UserName"))).toString();
    u.AccessLevel = NullToZero(rs.value(QStringLiteral("AccessLevel"))).toInt();
    u.AccessList = NullToDefault(rs.value(QStringLiteral("AccessList"))).toString();
    u.Disabled = NullToZero(rs.value(QStringLiteral("Disabled"))).toInt() != 0;
    u.PasswordEditableByUser =
        NullToZero(rs.value(QStringLiteral("PasswordEditableByUser"))).toInt() != 0;
    u.PasswordCanExpire = NullToZero(rs.value(QStringLiteral("PasswordCanExpire"))).toInt() != 0;
    u.PasswordExpiresAfter = NullToZero(rs.value(QStringLiteral("PasswordExpiresAfter"))).toInt();
    // The time of day is dropped, as expiry is counted in whole days.
    u.PasswordDate = NullToDate(rs.value(QStringLiteral("PasswordDate"))).date();
    return u;
}

} // namespace

QList<UserRecord> ReadUserList(Database &db)
{
    QList<UserRecord> users;
    for (Recordset rs = db.openRecordset(QStringLiteral("select * from Users order by rowid"));
         !rs.eof(); rs.moveNext())
        users.append(readRow(rs));
    return users;
}

std::optional<UserRecord> ReadUser(Database &db, const QString &userID)
{
    // Without the order, the engine would be free to choose which of several matching rows comes
    // first.
    const Recordset rs = db.openRecordset(
        QStringLiteral("select * from Users where UserID=? order by rowid"), {userID});
    if (rs.eof())
        return std::nullopt;
    return readRow(rs);
}
