#pragma once

#include "common/Today.h"

#include <QDate>
#include <QString>

#include <optional>

class Database;

// The daily backup copy a file asks for in its Config rows, and those rows.

// The copy's file name (no folder): the base of the file's name (before its
// first dot), "_bu", the day as yyyyMMdd, a dot and the extension (after the
// first dot, up to a second one). Empty when the name has no dot.
QString BackupCopyName(const QString &filePath, const QDate &day);

// Deletes this file's own dated copies in the folder that are more than
// `daysToKeep` days older than `today`. Other files are never touched; a copy
// that cannot be deleted is skipped.
void PurgeOldBackups(const QString &folder, const QString &filePath, int daysToKeep,
                     const QDate &today);

// The newest of the file's dated copies, in the backup folder of the open
// file, the data folder or a folder confirmed on this workstation, that opens
// as a Vantrel database; empty when none does.
QString NewestBackupThatOpens(const QString &filePath);

// The daily backup of the file just opened, with the settings just read from
// it (Global().BackupOnStartup, BackupPath, BackupDaysToKeep). Without a folder
// the data folder is used and the settings are saved (30 days). A folder other
// than the data folder is used only once the user has confirmed it on this
// workstation; otherwise this load's copy goes to the data folder. Old copies
// are purged, then at most one copy is made per day. A failed copy is reported.
void BackupDatabase(Database &db, const QDate &today = Today());

// The three backup settings as the program holds them.
struct BackupSettings
{
    bool daily = false;
    QString path;
    int days = 0;
};
// Writes the three backup settings of the program to their Config rows of the
// open file. Given `held` (the values before a change), only those that differ
// from it, and any whose row the file lacks: a setting not changed here keeps
// the value another program stored meanwhile.
void SaveBackupSettings(Database &db, const std::optional<BackupSettings> &held = {});

// The backup folders the user accepted on this workstation (settings file).
bool BackupFolderConfirmed(const QString &folder);
void ConfirmBackupFolder(const QString &folder);
