#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class DeviceLink;
class ProgressSink;
class Prompter;
struct DeviceScope;

// Sending the athletes and History values of all programs, a training
// program, a sport or a team to the handheld: the master file "VLDB.txt" and
// one data file per team and log template, written into the staging folder
// and then put on the handheld in place of its files of those names.
namespace DeviceDownload {

// The files of one download, master file first.
struct Files
{
    QStringList names;                // "VLDB.txt", then the data files in order found
    QStringList master;               // the master file's lines
    QHash<QString, QStringList> data; // the lines of each data file
    int sheets = 0;                   // sheets walked
    QStringList refused;              // descriptions that cannot stand in a file name
};

// What the scope sends; the "File," line names the open database file.
Files Collect(const DeviceScope &scope, const QString &databasePath, const QDate &today);

enum class Outcome
{
    Refused,   // no access, or a description that cannot stand in a file name
    Aborted,   // not connected, or the user stopped it
    Reviewed,  // the user chose to review the handheld's changes first
    Failed,    // the staging files could not be written: nothing sent
    Completed, // every file is on the handheld
    Incomplete // some files could not be put on the handheld; each was reported
};

// The whole command, its questions and messages titled "Download". review
// opens the upload window when the user wants to look at the handheld's
// changes before they would be overwritten.
Outcome Download(DeviceLink &link, const DeviceScope &scope, Prompter &prompter,
                 ProgressSink &progress, const std::function<void()> &review);

} // namespace DeviceDownload
