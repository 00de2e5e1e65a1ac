#pragma once

#include <QList>
#include <QString>

class DeviceLink;
class Prompter;
struct DeviceScope;

// Merging the results recorded on the handheld into History: each changed
// line of a data file adds, changes or deletes the History row of its date;
// lines that cannot be applied go to the file's error file; the handheld's
// file is then replaced by one in which the applied lines read as unchanged.
namespace DeviceMerge {

// Why a line or a file could not be merged.
enum class Failure
{
    None,
    Malformed,
    AthleteMissing,
    AthleteNotUnique,
    SheetMissing,
    AddFailed,
    EditFailed,
    DeleteFailed,
    ProgramMissing,
    SportMissing,
    TeamMissing,
    TeamNotAllowed // the user's access list leaves the team out
};

// The error file's line for a failure of the file P/S/T/L.
QString ErrorLine(Failure failure, const QStringList &parts, const QString &line);

struct FileResult
{
    int applied = 0;
    int errors = 0;
    QString status; // appended to the entry's text, beginning " > "
};

// Merges one data file, named by its entry "P/S/T/L". The History changes of
// the file and the recalculation marks of the ranking templates that draw on
// the changed log templates are stored in one transaction.
FileResult MergeFile(DeviceLink &link, const DeviceScope &scope, const QString &entry,
                     Prompter &prompter);

// An entry of the upload window's list.
struct Entry
{
    QString text;
    bool checked = false;
};

// "Upload All" (selectedOnly false) or "Upload Selected": asks to connect,
// then merges the entries in order and appends each one's status to its text.
// True when at least one line was applied.
bool Upload(DeviceLink &link, const DeviceScope &scope, Prompter &prompter, QList<Entry> &entries,
            bool selectedOnly);

} // namespace DeviceMerge
