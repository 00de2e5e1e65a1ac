#pragma once

#include <QString>

class FileDialogs;
class FileSession;
class FileSessionWindow;

// The File menu's commands that replace the open file by another one or write
// a copy of it: Create New File, Save Current File As, Backup Current File.
// Each checks the user's access itself and reports in message boxes; a copy
// never touches its target until the new file is complete. The reopening
// steps are shared with the file maintenance.
class FileCommands
{
public:
    FileCommands(FileSession &session, FileSessionWindow &window, FileDialogs &dialogs);

    // A new file from the blank layout in the data folder ("Untitled.mdb" or
    // the lowest free "untitledN.mdb"), opened with a log-in.
    void CreateNewDatabase();
    // A compacted copy of the open file under a chosen name, which then stays
    // open with the same user.
    void SaveDatabaseAs();
    // A copy of the open file under a chosen name; the open file stays open.
    void BackupDatabaseToFile();

    // Closes the open file and empties the main window.
    void closeCurrentFile();
    // Loads a file after closing; a status other than loaded or declined is
    // reported ("Could not open ...") in a box with the given title.
    int reopen(const QString &path, bool LoginRequired, const QString &errorTitle);
    // Ends a command by the status of its last load: the root node selected,
    // the menus for the user's level and the expanded nodes; or, when the load
    // failed, the menus alone. A file opened afresh (new, saved as,
    // compacted) also returns the views to their defaults first.
    void finish(int status, bool afresh = false);

private:
    FileSession &m_session;
    FileSessionWindow &m_window;
    FileDialogs &m_dialogs;
};
