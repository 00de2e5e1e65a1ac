/*
 * Finds the data files on the handheld that hold changed lines and turns them into the upload
 * window's entries. Build connects, searches with the pattern from SearchPath, filters the names
 * by scope and access, then copies each remaining file to one scratch file and scans it with
 * ListsFile. The filter on names comes before the copy, so files outside the scope cost no
 * transfer. SummaryLine works apart from this, on single lines.
 */
#include "handheld/DeviceUploadList.h"

#include "common/DecimalText.h"
#include "common/ProgressSink.h"
#include "common/Prompter.h"
#include "handheld/DeviceConnection.h"
#include "handheld/DeviceFiles.h"
#include "handheld/DeviceLink.h"
#include "handheld/DeviceScope.h"
#include "model/organisation/ProgramClass.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"

#include <QFile>

#include <cmath>

namespace DeviceUploadList {

// Program "A" with sport "B" gives the pattern "A_B*.txt". That also matches a file of sport "B2",
// so the result is a first selection which InScope must narrow. The scope must be valid, as its
// pointers are used untested.
QString SearchPath(const DeviceScope &scope)
{
    QString prefix;
    switch (scope.type) {
    case DeviceScope::Program:
        prefix = scope.program->Description;
        break;
    case DeviceScope::Sport:
        prefix = scope.program->Description + QLatin1Char('_') + scope.sport->Description;
        break;
    case DeviceScope::Team:
        prefix = scope.program->Description + QLatin1Char('_') + scope.sport->Description +
                 QLatin1Char('_') + scope.team->Description;
        break;
    default:
        break;
    }
    return DeviceFiles::devicePath(prefix + QStringLiteral("*.txt"));
}

// Compares whole names, letter case included, where the device search matches prefixes without
// regard to case.
bool InScope(const QStringList &parts, const DeviceScope &scope)
{
    switch (scope.type) {
    case DeviceScope::All:
        return true;
    case DeviceScope::Program:
        return parts.at(0) == scope.program->Description;
    case DeviceScope::Sport:
        return parts.at(0) == scope.program->Description && parts.at(1) == scope.sport->Description;
    case DeviceScope::Team:
        return parts.at(0) == scope.program->Description &&
               parts.at(1) == scope.sport->Description && parts.at(2) == scope.team->Description;
    default:
        return false;
    }
}

// The first field is read as a number and rounded: "1", "0.6" and "1.4" list the file, "0" and
// "1.5" do not. Text that is no number gives false.
bool ListsFile(const QString &line)
{
    const std::optional<double> mark = ReadDecimal(line.section(QLatin1Char(','), 0, 0));
    return mark && std::lround(*mark) == 1;
}

Result Build(DeviceLink &link, const DeviceScope &scope, Prompter &prompter, ProgressSink &progress)
{
    const QString upload = QStringLiteral("Upload");
    const QString deviceUpload = QStringLiteral("Device Upload");
    // The empty result has the outcome Declined, so an invalid scope and a refused connection look
    // the same to the caller.
    if (!scope.valid() || !AskToConnect(link, prompter,
                                        {upload,
                                         QStringLiteral("Connection failed.\r\n\r\n") +
                                             ConnectionTextsOf::StillNotConnected,
                                         QStringLiteral("You are now connected to your device.")}))
        return {};
    const QStringList found = link.FindDeviceFiles(SearchPath(scope));
    if (found.isEmpty()) {
        prompter.information(
            deviceUpload, QStringLiteral("Could not locate any data files on your device.\r\n\r\n"
                                         "Make sure you have performed an initial device "
                                         "download.  This must be done before your device can "
                                         "be used to collect testing data."));
        return {Outcome::NoFiles, {}};
    }

    Result result{Outcome::Listed, {}};
    QStringList unreadable;
    {
        // The inner block ends the progress display before any of the closing messages is shown.
        const ProgressScope shown(progress,
                                  QStringLiteral("Checking your device for available data..."),
                                  int(found.size()));
        const QString scratch = DeviceFiles::localFile(QStringLiteral("tmpdevicefile.txt"));
        int done = 0;
        for (const QString &name : found) {
            // Counted before the filters, so skipped files move the progress too and it reaches
            // the full number.
            progress.setValue(++done);
            const std::optional<QStringList> parts = DeviceFiles::partsOfFileName(name);
            // The order matters: parts must be known to exist before the other two tests read
            // them.
            if (!parts || !InScope(*parts, scope) ||
                !DeviceTeamAllowed(parts->at(0), parts->at(1), parts->at(2)))
                continue;
            const QString entry = DeviceFiles::entryOfParts(*parts);
            // Happens before the copy, so the old error file goes even when the device file turns
            // out to be unreadable or unchanged.
            QFile::remove(DeviceFiles::errorFileOfEntry(entry));
            QFile::remove(scratch);
            if (link.CopyFileFromDevice(DeviceFiles::devicePath(name), scratch) !=
                DeviceLink::Done) {
                unreadable.append(name);
                continue;
            }
            const std::optional<QStringList> lines = DeviceFiles::readLines(scratch);
            QFile::remove(scratch);
            if (!lines) {
                unreadable.append(name);
                continue;
            }
            // One changed line is enough; stopping there keeps the entry from being listed twice.
            for (const QString &line : *lines)
                if (ListsFile(line)) {
                    result.entries.append(entry);
                    break;
                }
        }
    }
    result.entries.sort(Qt::CaseInsensitive);
    // Unreadable files do not end the search. If nothing else was listed, both this warning and
    // the next message appear.
    if (!unreadable.isEmpty())
        prompter.warning(deviceUpload,
                         QStringLiteral("These files could not be read from your device:\r\n\r\n") +
                             unreadable.join(QStringLiteral("\r\n")));
    if (result.entries.isEmpty())
        prompter.information(deviceUpload, QStringLiteral("Your device does not contain any "
                                                          "changes that need to be uploaded."));
    return result;
}

// Shows fields 7 and 6 before the arrow and 3 and 2 after it. With "Ann" in field 1, "50" and "D2"
// in 3 and 2, "45" and "D1" in 7 and 6, the text is "Ann : 45 D1 ---> 50 D2"; "-999" in field 7
// shortens it to "Ann ---> 50 D2". Reading field 7 relies on isChangedLine having rejected shorter
// lines.
std::optional<QString> SummaryLine(const QString &line)
{
    if (!DeviceFiles::isChangedLine(line))
        return std::nullopt;
    const QStringList f = line.split(QLatin1Char(','));
    const QString now = QStringLiteral(" ---> ") + f.at(3) + QLatin1Char(' ') + f.at(2);
    if (f.at(7) == QLatin1String("-999"))
        return f.at(1) + now;
    return f.at(1) + QStringLiteral(" : ") + f.at(7) + QLatin1Char(' ') + f.at(6) + now;
}

} // namespace DeviceUploadList
