#pragma once

#include <QString>

class Database;

// What the user commands of the main window need of the open file and of the
// login state: the password change and the "User Settings" box.

// The text of the "User Settings" box for the logged-in user (or nobody, whose
// level shows as "?").
QString UserSettingsText();

// The stored password hash of a user; empty when the row has none or is missing.
QString StoredPasswordHash(Database &db, const QString &userID);
// Stores the hash of a new password in the user's row, leaving every other
// column as it is. True when exactly one row was changed; a database error
// is raised (another program may hold the file).
bool StoreNewPassword(Database &db, const QString &userID, const QString &newPassword);
