#pragma once

#include <QString>

class Database;

// The options read at each load of a file into the program-wide state.

// The user's display and device options from his Users row. A Null or
// unreadable column leaves its value as it was; font sizes of 0 become 1 (tree)
// and 2 (detail pane), and are written back to the row.
void ReadUserOptions(Database &db, const QString &userID);

// The backup settings from the Config rows "BackupOnStartup", "BackupPath" and
// "BackupDaysToKeep" (names compared exactly, the last row of a name wins). A
// missing row or a value that does not convert leaves the value held before.
void ReadConfigValues(Database &db);
