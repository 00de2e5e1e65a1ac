/*
 * Checks the backup settings as typed and, if none is refused, puts them into Global() and the
 * open file's Config rows.
 */
#include "files/BackupSettingsEntry.h"

#include "common/GlobalState.h"
#include "files/BackupDatabase.h"
#include "files/WholeDays.h"

#include <QDir>

BackupSettingsEntry::Refusal BackupSettingsEntry::refusal() const
{
    if (!daily)
        return {};
    const QString path = folder.trimmed();
    if (path.isEmpty())
        return {QStringLiteral("BackupLocation"),
                QStringLiteral("You must specify a folder location to place your backups.")};
    if (!QDir(path).exists())
        return {QStringLiteral("Folder Not Found"), QStringLiteral("This folder does not exist.")};
    const auto count = WholeDays(days);
    // Text that gives no whole number and a number below 1 get the same refusal.
    if (!count || *count < 1)
        return {QStringLiteral("Invalid Days"), QStringLiteral("Invalid number of days.")};
    return {};
}

BackupSettingsEntry::Refusal BackupSettingsEntry::store(Database &db) const
{
    if (Refusal r = refusal(); !r.isEmpty())
        return r;
    GlobalState &g = Global();
    // Serves twice: SaveBackupSettings compares with it to write only what changed, and the catch
    // block restores from it.
    const BackupSettings held{g.BackupOnStartup, g.BackupPath, g.BackupDaysToKeep};
    g.BackupOnStartup = daily;
    if (daily) {
        g.BackupPath = folder.trimmed();
        // Can be dereferenced because refusal() has already turned away days without a value.
        g.BackupDaysToKeep = *WholeDays(days);
    }
    try {
        SaveBackupSettings(db, held);
    } catch (...) {
        g.BackupOnStartup = held.daily;
        g.BackupPath = held.path;
        g.BackupDaysToKeep = held.days;
        throw;
    }
    // The administrator chose this folder here: the next open does not ask.
    if (daily)
        ConfirmBackupFolder(g.BackupPath);
    return {};
}
