#pragma once

#include "users/UserRecord.h"

#include <QDate>
#include <QList>
#include <QString>

class Database;

// What the log-in makes of a typed user ID and password.
enum class LoginOutcome
{
    Succeeded,
    NoSuchUser,      // no row has the ID (letter case and blanks count)
    Disabled,        // the account is disabled, whatever the password
    WrongPassword,   // the password does not match the stored hash
    Expired,         // expired, and the user may not change the password
    ExpiredMayChange // expired; the user may change it now
};

struct LoginDecision
{
    LoginOutcome outcome = LoginOutcome::NoSuchUser;
    int row = -1; // the user's row in the list, when one was found
};

// Decides a log-in on `today`. Only the first row with the ID counts. A
// password expires on PasswordDate plus PasswordExpiresAfter days, that day
// included. An empty list lets nobody in.
LoginDecision DecideLogin(const QList<UserRecord> &users, const QString &userID,
                          const QString &password, const QDate &today);

// True when the typed password matches a stored hash; an account without a
// password matches only the empty text.
bool PasswordMatches(const QString &storedHash, const QString &password);

// Stores a new password (its hash) and tomorrow as PasswordDate for the user,
// after a change at expiry. True when exactly one row was changed.
bool ChangeExpiredPassword(Database &db, const QString &userID, const QString &newPassword,
                           const QDate &today);

// True while some account has the built-in administrator's ID and first password.
bool HasDefaultAdministratorLogin(const QList<UserRecord> &users);
