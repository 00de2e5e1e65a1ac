#pragma once

#include <QString>

class FileCommands;
class FileDialogs;
class MasterLogin;

// The File Maintenance window's commands: compact the open file, compact a
// chosen file, repair a chosen file. Only administrators may use them; while
// nobody is logged in the master password opens the two chosen-file commands.
// A file that is open is closed for the work and loaded again afterwards with
// the same user; every file is rewritten beside itself and replaced only once
// the new file is complete.
class FileMaintenance
{
public:
    FileMaintenance(FileCommands &commands, FileDialogs &dialogs, MasterLogin &master);

    // "Compact Current File" is offered only while someone is logged in.
    static bool canCompactCurrentFile();

    void CompactCurrentFile();
    void CompactSelectedFile();
    void RepairSelectedFile();

    // What a finished operation adds to its "has been ..." message, or to its
    // "could not be ..." message where it `failed` without raising an error.
    struct Outcome
    {
        QString details;       // further paragraphs, each after a blank line
        bool dataLost = false; // told as a warning
        bool failed = false;
    };

private:
    // The access of the chosen-file commands.
    bool mayUseChosenFile();
    void compact(const QString &path);
    // Runs one file operation on `path` under a busy progress ("<doing> path...")
    // and reports it ("... has been <what>." with the details of its Outcome, or
    // "... could not be <what>."), closing and reloading the open file around it
    // when it is that file.
    // With `replaces` (the operation always puts a new file in its place), a
    // file another copy of the program has open is only worked on when the
    // user says so.
    template <typename Operation>
    void onClosedFile(const QString &path, const QString &title, const QString &what,
                      const QString &doing, Operation operation, bool afresh = false,
                      bool replaces = false);

    FileCommands &m_commands;
    FileDialogs &m_dialogs;
    MasterLogin &m_master;
};
