#pragma once

#include <QString>

class Database;

// The administrative options' backup entries as typed. store() checks them all
// before anything changes: a refusal changes neither the program-wide values
// nor the file, and a failed write puts the program-wide values back.
struct BackupSettingsEntry
{
    bool daily = false;
    QString folder;
    QString days;

    struct Refusal
    {
        QString title;
        QString text;
        bool isEmpty() const { return text.isEmpty(); }
    };

    // The first refusal, in the order the dialog checks: empty folder, missing
    // folder, days that are no whole number from 1 to 32767. With daily backups
    // off, the folder and days are not looked at.
    Refusal refusal() const;
    // Sets Global().BackupOnStartup, BackupPath and BackupDaysToKeep and saves
    // them to the Config rows; without daily backups only the switch changes.
    // A folder stored with daily backups on counts as confirmed on this
    // workstation, so the daily backup does not ask about it.
    Refusal store(Database &db) const;
};
