/*
 * Builds the text of the logged-in user's settings box from the program-wide state, and reads or
 * replaces one user's password hash in the open file. The two password functions take the user ID
 * from their caller and bind it as a value, so they do not depend on the login state.
 */
#include "users/UserCommands.h"

#include "common/GlobalState.h"
#include "common/PasswordHash.h"
#include "engine/Database.h"
#include "users/AccessList.h"

QString UserSettingsText()
{
    const GlobalState &g = Global();
    const QString newLine = QStringLiteral("\r\n");
    QString levelWord = AccessList::levelName(g.AccessLevel);
    if (levelWord.isEmpty())
        levelWord = QStringLiteral("?");
    return QStringLiteral("Current Logged In User") + newLine + newLine +
           QStringLiteral("UserID:  ") + g.UserID + newLine + QStringLiteral("UserName:  ") +
           g.UserName + newLine + QStringLiteral("AccessLevel:  ") + levelWord + newLine +
           QStringLiteral("Can change password?  ") +
           (g.CanChangePassword ? QStringLiteral("Yes") : QStringLiteral("No")) + newLine + newLine;
}

QString StoredPasswordHash(Database &db, const QString &userID)
{
    Recordset rs =
        db.openRecordset(QStringLiteral("select Password from Users where UserID=?"), {userID});
    return rs.recordCount() > 0 ? rs.value(QStringLiteral("Password")).toString() : QString();
}

bool StoreNewPassword(Database &db, const QString &userID, const QString &newPassword)
{
    // The typed text is hashed before it reaches the database. An ID without a row changes 0 rows
    // and gives false; PasswordDate keeps its old value.
    return db.execute(QStringLiteral("update Users set Password=? where UserID=?"),
                      {PasswordHash::hash(newPassword), userID}) == 1;
}
