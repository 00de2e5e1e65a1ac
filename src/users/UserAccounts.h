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
// Changes the user named by entry.UserID. Given what the editor was loaded
// with, only the values the user changed are written, so that another
// program's change of the others stays; else every value. When that is the
// logged-in user, the program-wide user state follows at once.
Outcome update(Database &db, const UserEntry &entry,
               const std::optional<UserEntry> &loaded = std::nullopt);
Outcome remove(Database &db, const QString &userID);

// The user editor's choices: every athlete as "First Last" in last-name order,
// and every team as an access-list entry in program, sport, team order.
QStringList athleteNames(Database &db);
QStringList accessListChoices(Database &db);

} // namespace UserAccounts
