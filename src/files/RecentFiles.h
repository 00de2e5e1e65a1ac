#pragma once

#include <QString>

// The recent-files list (Global().RecentFiles, at most five, most recent first)
// and the last file used, as the settings file keeps them.

// Reads "RecentFile1" to "RecentFile5"; empty or unreadable keys are skipped
// and the entries after them move up.
void LoadRecentFiles();
// Puts a file just opened at the head of the list (an entry equal to it, letter
// case counting, moves there; otherwise the fifth drops out) and writes all
// five keys, empty ones as empty values.
void AddRecentFile(const QString &FileName);

// "LastFileInUse": false when the settings file could not be read.
bool ReadLastFileInUse(QString &path);
void WriteLastFileInUse(const QString &path);
