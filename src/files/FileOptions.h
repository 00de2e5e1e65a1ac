#pragma once

#include <QString>

class Database;

// The options read at each load of a file into the program-wide state.

// The user's display and device options from his Users row. A Null or
// unreadable column gives the value of a user who chose nothing, so that no
// option of the user logged in before stays; font sizes of 0 become 1 (tree)
// and 2 (detail pane), and are written back to the row. Read for the user
// logged in to the open file, they count as what his row holds
// (RememberStoredUserPreferences).
void ReadUserOptions(Database &db, const QString &userID);

// The backup settings from the Config rows "BackupOnStartup", "BackupPath" and
// "BackupDaysToKeep" (names compared exactly, the last row of a name wins). A
// missing row or a value that does not convert leaves the value held before.
void ReadConfigValues(Database &db);
