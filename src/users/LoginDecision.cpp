/*
 * Judges a typed user ID and password against the user rows, and stores the new password when an
 * expired one is changed. The decision itself writes nothing and reports the row it used, so the
 * caller can go on with that user.
 */
#include "users/LoginDecision.h"

#include "common/BuiltInAdministrator.h"
#include "common/PasswordHash.h"
#include "engine/Database.h"

LoginDecision DecideLogin(const QList<UserRecord> &users, const QString &userID,
                          const QString &password, const QDate &today)
{
    LoginDecision decision;
    for (int i = 0; i < users.size(); ++i) {
        if (users.at(i).UserID == userID) {
            decision.row = i;
            break;
        }
    }
    if (decision.row < 0)
        return decision;
    const UserRecord &user = users.at(decision.row);
    if (user.Disabled) {
        decision.outcome = LoginOutcome::Disabled;
    } else if (!PasswordMatches(user.PasswordHash, password)) {
        // Tested before expiry, so a wrong password is never answered with the news that the
        // password has expired.
        decision.outcome = LoginOutcome::WrongPassword;
    } else if (user.PasswordCanExpire &&
               today >= user.PasswordDate.addDays(user.PasswordExpiresAfter)) {
        // A PasswordDate of 1 March with 30 days gives 31 March, and from that day on the password
        // counts as expired.
        decision.outcome =
            user.PasswordEditableByUser ? LoginOutcome::ExpiredMayChange : LoginOutcome::Expired;
    } else {
        decision.outcome = LoginOutcome::Succeeded;
    }
    return decision;
}

bool PasswordMatches(const QString &storedHash, const QString &password)
{
    if (storedHash.isEmpty())
        return password.isEmpty();
    // Stored text that is not in the hash format matches no password; it is never compared as
    // plain text.
    return PasswordHash::isHash(storedHash) && PasswordHash::verify(storedHash, password);
}

bool ChangeExpiredPassword(Database &db, const QString &userID, const QString &newPassword,
                           const QDate &today)
{
    // User IDs compare without regard to case: a change that would reach more
    // than the one row is undone.
    Transaction transaction(db);
    // The period starts tomorrow: a change on 1 March stores 2 March, and with 30 days the
    // password expires on 1 April.
    if (db.execute(QStringLiteral("update Users set Password=?, PasswordDate=? where UserID=?"),
                   {PasswordHash::hash(newPassword), today.addDays(1), userID}) != 1)
        return false;
    transaction.commit();
    return true;
}

bool HasDefaultAdministratorLogin(const QList<UserRecord> &users)
{
    const QString id = QString::fromLatin1(BuiltInAdministrator::UserID);
    const QString password = BuiltInAdministrator::password();
    for (const UserRecord &user : users) {
        // The ID is compared first, so the password is verified only for rows that have it.
        if (user.UserID.compare(id, Qt::CaseInsensitive) == 0 &&
            PasswordMatches(user.PasswordHash, password))
            return true;
    }
    return false;
}
