#pragma once

#include "common/AccessRecheck.h"
#include "files/FileStatuses.h"

#include <QString>

#include <memory>

class ConversionConsent;
class Database;
class FileSessionWindow;
class LoginGate;

// Opens database files for the main window: conversion, the engine's open with
// the database password, the log-in, the user's options and the Config values,
// the daily backup, the recent-files list and the loading of the programs.
// The questions go through the consent and log-in seams, the messages through
// Global().prompter(); FileOperationStatus() tells how the last open ended.
class FileSession
{
public:
    // While it lives, every access check reads the logged-in user's access
    // again (SetAccessRecheck()).
    FileSession(ConversionConsent &consent, LoginGate &login, FileSessionWindow &window);
    ~FileSession();
    FileSession(const FileSession &) = delete;
    FileSession &operator=(const FileSession &) = delete;

    // Opens a file and finishes the window, or reports why it did not open.
    // A given path (start-up, recent files) that has no file is reported and
    // changes nothing; a path chosen in the file dialog goes on to the load,
    // which reports it as missing.
    void OpenDatabaseFile(const QString &FileName, bool chosenInDialog = false);

    // The load itself; returns the status and keeps it as FileOperationStatus().
    // With LoginRequired false the logged-in user goes on without a log-in.
    int LoadDatabase(const QString &dbfilename, bool LoginRequired = true);

    int FileOperationStatus() const { return m_status; }

private:
    // Conversion; false when the load ends here (m_status set).
    bool convert(const QString &path);
    // The engine's open, retrying with the database password; nullptr on failure.
    std::unique_ptr<Database> openFile(const QString &path);
    // Who works with the file; false when the load ends here (m_status set).
    bool logIn(Database &db, const QString &path, bool LoginRequired);
    void loadPrograms(Database &db, const QString &path);
    void clearMainWindow();
    // The access check's reading of the user's access again, with the window
    // following it; true when the user was logged out.
    bool recheckAccess();

    ConversionConsent &m_consent;
    LoginGate &m_login;
    FileSessionWindow &m_window;
    int m_status = FileStatuses::Loaded;
    AccessRecheck m_previousRecheck; // put back when the session ends
};
