/*
 * Switches the user to a new or newly saved database file, or writes a copy of the open one while
 * it stays open. A command that switches files first completes the new file, then closes the open
 * one, loads the other and calls finish, in that order; an error while writing therefore leaves
 * the user in the file they had. The status of the last load is what decides whether the window
 * shows an open file or the logged-out state. The open database and its path are shared through
 * Global().
 */
#include "files/FileCommands.h"

#include "common/AccessCheck.h"
#include "common/AppPaths.h"
#include "common/GlobalState.h"
#include "common/NumberedError.h"
#include "common/ProgressSink.h"
#include "common/Prompter.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "engine/FileInUseText.h"
#include "engine/RealFilePath.h"
#include "files/DefaultDatabase.h"
#include "files/FileCopy.h"
#include "files/FileDialogs.h"
#include "files/FileSession.h"
#include "files/FileSessionWindow.h"
#include "files/FileStatuses.h"
#include "files/NewFileName.h"
#include "files/OpenElsewhereQuestion.h"
#include "files/RecentFiles.h"
#include "files/StatusText.h"

namespace {

const QString TwoLines = QStringLiteral("\r\n\r\n");

// Puts the path and a full stop after the lead, then a blank line and the text for the status
// number.
QString failureText(const QString &lead, const QString &path, int number)
{
    return lead + path + QLatin1Char('.') + TwoLines + StatusText(number);
}

// The same for a copy to a chosen file, which also says why the path chosen
// leads to no file where that is the cause (a link into a missing folder, or
// links round in a circle).
QString copyFailureText(const QString &lead, const QString &path, const NumberedError &e)
{
    // A file that is in use gets its own explanation in place of the general text for the number.
    if (e.number() == DbErrors::FileInUse)
        return lead + path + QLatin1Char('.') + TwoLines + DbErrors::fileInUseText();
    QString text = failureText(lead, path, e.number());
    if (e.source() == UnusablePathSource)
        text += TwoLines + e.description();
    return text;
}

// True unless the chosen file is open in another copy of the program and the
// user would rather keep it.
bool mayReplace(const QString &target, const QString &title)
{
    return MayReplaceOpenElsewhere(
        target, title,
        QStringLiteral("Replacing it replaces everything saved in it there, and what is saved "
                       "there from now on is refused."),
        QStringLiteral("Do you want to replace it?"));
}

// The open file, or nothing after the user was told that none is open.
Database *openDatabase(const QString &title)
{
    // The pointer is borrowed from Global(), so a caller must not use it after closeCurrentFile().
    Database *db = Global().CurrentDatabase.get();
    if (!db)
        Global().prompter().information(title, QStringLiteral("No file in use."));
    return db;
}

} // namespace

FileCommands::FileCommands(FileSession &session, FileSessionWindow &window, FileDialogs &dialogs)
    : m_session(session), m_window(window), m_dialogs(dialogs)
{}

void FileCommands::closeCurrentFile()
{
    GlobalState &g = Global();
    // The model and the window's contents go while the database is still there; the database is
    // dropped last. A caller that needs the current path afterwards takes a copy before calling
    // this.
    g.releaseModel();
    m_window.clearMainWindow();
    g.CurrentDatabase.reset();
}

int FileCommands::reopen(const QString &path, bool LoginRequired, const QString &errorTitle)
{
    const int status = m_session.LoadDatabase(path, LoginRequired);
    // A declined conversion gets no box, since the user gave that answer. It is still returned,
    // and finish() then shows the logged-out state.
    if (status != FileStatuses::Loaded && status != FileStatuses::ConversionDeclined)
        Global().prompter().information(
            errorTitle, failureText(QStringLiteral("Could not open "), path, status));
    return status;
}

void FileCommands::finish(int status, bool afresh)
{
    // The views go back to their defaults before fileOpened() shows the file. After a failed load
    // the flag has no effect.
    if (status == FileStatuses::Loaded && afresh)
        m_window.startedAfresh();
    if (status == FileStatuses::Loaded)
        m_window.fileOpened();
    else
        m_window.loggedOut();
}

void FileCommands::CreateNewDatabase()
{
    if (!CheckAccess(AccessLevels::Full, false,
                     QStringLiteral("You must be an administrative user to create new files.")))
        return;
    Prompter &prompter = Global().prompter();
    const QString folder = AppPaths::dataFolder();
    const QString name = NewDatabaseFileName(folder);
    if (name.isEmpty()) {
        prompter.error(QStringLiteral("New File"),
                       QStringLiteral("Cannot create new database file.  No free file name is "
                                      "left in ") +
                           folder + QLatin1Char('.'));
        return;
    }
    // The new file is complete before the open file is closed, so a failure
    // leaves the user in the open file.
    try {
        // CreateDefaultDatabase reports failure by its return value, while writeThenReplace reacts
        // only to an exception. Without the throw, a failed creation would be taken for a finished
        // file and go on to the rename.
        FileCopy::writeThenReplace(name, [](const QString &temp) {
            if (const int status = CreateDefaultDatabase(temp); status != 0)
                throw NumberedError(status, QStringLiteral("CreateNewDatabase"),
                                    StatusText(status));
        });
    } catch (const NumberedError &e) {
        prompter.error(
            QStringLiteral("New File"),
            failureText(QStringLiteral("Cannot create new database file "), name, e.number()));
        return;
    }

    // Taken before closing and loading, because the way back after a declined or failed conversion
    // needs it.
    const QString previous = Global().CurrentFilePath;
    closeCurrentFile();
    int status = m_session.LoadDatabase(name);
    switch (status) {
    case FileStatuses::Loaded:
        AddRecentFile(Global().CurrentFilePath);
        break;
    case FileStatuses::ConversionDeclined:
    case FileStatuses::ConversionFailed:
        // The user returns to the previous file without a new log-in. The status is replaced by
        // that of this second load, so finish() judges the file that is now meant to be open. The
        // new file exists all the same and is listed as recent, by its own name because the
        // current path is no longer meant to be its path.
        status = m_session.LoadDatabase(previous, false);
        AddRecentFile(AbsoluteFilePath(name));
        break;
    default:
        // Here the previous file is not loaded again: the status stays a failure and finish() ends
        // in the logged-out state.
        prompter.information(QStringLiteral("New File Error"),
                             failureText(QStringLiteral("Could not open "), name, status));
        break;
    }
    // Back in the previous file after a declined conversion, nothing restarts.
    finish(status, Global().CurrentFilePath == AbsoluteFilePath(name));
}

void FileCommands::SaveDatabaseAs()
{
    const QString title = QStringLiteral("File Save Error");
    Database *db = openDatabase(QStringLiteral("Save File"));
    if (!db || !CheckAccess(AccessLevels::Edit, false,
                            QStringLiteral("Sorry, your account settings do not allow saving a "
                                           "file to another location.")))
        return;
    // The open file's path is the suggestion, so the dialog starts on it.
    const QString target =
        m_dialogs.saveFileName(QStringLiteral("Save Current File As"), Global().CurrentFilePath);
    if (target.isEmpty() || !mayReplace(target, QStringLiteral("Save Current File As")))
        return;
    try {
        const ProgressScope progress(Global().progress(),
                                     QStringLiteral("Saving ") + target + QStringLiteral("..."), 0);
        // The write gets the final path, not a temporary one: writeChosenFile adds the clearing
        // and the note around it, and does no renaming itself.
        FileCopy::writeChosenFile(target, [&] { db->compactTo(target, &Global().progress()); });
    } catch (const NumberedError &e) {
        // The open file was not touched: the user goes on working in it.
        Global().prompter().information(
            title, copyFailureText(QStringLiteral("Could not save to "), target, e));
        return;
    }
    // The copy is complete at this point, so the old file can be let go. If the copy then fails to
    // open, the old file is not loaded again and the user ends logged out.
    closeCurrentFile();
    const int status = reopen(target, false, title);
    if (status == FileStatuses::Loaded)
        AddRecentFile(Global().CurrentFilePath);
    finish(status, true);
}

void FileCommands::BackupDatabaseToFile()
{
    if (!CheckAccess(
            AccessLevels::Edit, false,
            QStringLiteral("Sorry, your account persmissions do not allow making backups.")))
        return;
    const Database *db = openDatabase(QStringLiteral("Backup File"));
    if (!db)
        return;
    // Without a suggestion the dialog starts as it was last used, not on the open file.
    const QString target = m_dialogs.saveFileName(QStringLiteral("Backup Current File"), {});
    if (target.isEmpty() || !mayReplace(target, QStringLiteral("Backup Current File")))
        return;
    // The engine copies the open file consistently, so it stays open.
    try {
        const ProgressScope progress(
            Global().progress(), QStringLiteral("Backing up to ") + target + QStringLiteral("..."),
            0);
        FileCopy::writeChosenFile(target, [&] { db->copyTo(target, &Global().progress()); });
    } catch (const NumberedError &e) {
        // Neither success nor failure calls finish(), because the open file was never closed and
        // the window still shows it.
        Global().prompter().information(
            QStringLiteral("Backup File Error"),
            copyFailureText(QStringLiteral("Could not back up to "), target, e));
    }
}
