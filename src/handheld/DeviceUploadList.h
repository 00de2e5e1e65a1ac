#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class DeviceLink;
class ProgressSink;
class Prompter;
struct DeviceScope;

// The data files on the handheld that hold results not yet merged into
// History, for the selected scope: the list of the upload window.
namespace DeviceUploadList {

enum class Outcome
{
    Declined, // the user would not connect
    NoFiles,  // no data file of the scope on the handheld
    Listed    // the list was built (it may be empty)
};

struct Result
{
    Outcome outcome = Outcome::Declined;
    QStringList entries; // "P/S/T/L", in alphabetical order whatever the letter case
};

// The handheld's search path for the scope's data files.
QString SearchPath(const DeviceScope &scope);
// True when a data file's parts belong to the scope: its training program,
// sport and team are exactly the selected ones.
bool InScope(const QStringList &parts, const DeviceScope &scope);
// True when a line's first field is a number that rounds to 1.
bool ListsFile(const QString &line);

// Asks to connect, searches the handheld and lists each data file of the
// scope that holds a changed line; removes the error file of every data file
// it finds. Messages are titled "Upload" and "Device Upload".
Result Build(DeviceLink &link, const DeviceScope &scope, Prompter &prompter,
             ProgressSink &progress);

// A line of the contents viewer's summary for a changed line, or none.
std::optional<QString> SummaryLine(const QString &line);

} // namespace DeviceUploadList
