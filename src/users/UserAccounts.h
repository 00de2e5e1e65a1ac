#pragma once

#include "users/UserEntry.h"

#include <QString>
#include <QStringList>

class Database;

// The administrator's operations on the Users table of the open file. Each
// checks the rules that keep the file usable before it writes, and writes in
// one transaction: a refusal or an error changes nothing.
namespace UserAccounts {

enum class Outcome
{
    Done,
    DuplicateID,       // a new user with an ID already in use (letter case ignored)
    LastAdministrator, // would leave the file without an enabled administrator
    NotChanged         // the row was not found (or was not the only one)
};

// The text of a refusal's "User" box; empty for Done.
QString message(Outcome outcome, bool adding);

Outcome add(Database &db, const UserEntry &entry);
// Changes the user named by entry.UserID. When that is the logged-in user, the
// program-wide user state follows at once.
Outcome update(Database &db, const UserEntry &entry);
Outcome remove(Database &db, const QString &userID);

// The user editor's choices: every athlete as "First Last" in last-name order,
// and every team as an access-list entry in program, sport, team order.
QStringList athleteNames(Database &db);
QStringList accessListChoices(Database &db);

} // namespace UserAccounts
