/*
 * Turns the chosen part of the organisation into text files and puts them on the handheld. Collect
 * walks programs, sports, teams, athletes and sheets through Walk, which fills one Files value
 * with the master lines, the data lines and the names that had to be refused. Download first
 * settles access, connection and refused names, then looks for unsaved changes on the handheld,
 * writes all files to the staging folder and only then copies them. One progress total spans the
 * checking, writing and copying phases, so the running count is carried from one to the next.
 */
#include "handheld/DeviceDownload.h"

#include "common/AccessCheck.h"
#include "common/GlobalState.h"
#include "common/ProgressSink.h"
#include "common/Prompter.h"
#include "common/Today.h"
#include "handheld/DeviceConnection.h"
#include "handheld/DeviceFiles.h"
#include "handheld/DeviceLink.h"
#include "handheld/DeviceScope.h"
#include "model/logs/BookClass.h"
#include "model/logs/Books.h"
#include "model/logs/SheetClass.h"
#include "model/logs/Sheets.h"
#include "model/logs/SkillClass.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/ProgramClass.h"
#include "model/organisation/Programs.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/Sports.h"
#include "model/organisation/TeamClass.h"
#include "model/organisation/Teams.h"
#include "views/TeamAccess.h"

#include <QFile>

namespace DeviceDownload {

namespace {

const QString Title = QStringLiteral("Download");
// Progress steps: a file examined or copied, a sheet written.
constexpr int FileStep = 15;

// Walks the scope's teams that the user's access list lets the handheld
// reach, as the pruned tree shows them: a team it leaves out, and a sport or
// program without a team it names, are not sent.
class Walk
{
public:
    // Keeps a reference to the caller's Files, which must outlive the walk. The access list is
    // taken once, so the whole walk uses the same one.
    explicit Walk(Files &files) : m_files(files), m_access(TeamAccess::forCurrentUser()) {}

    // The master file has no indentation or keys: a line belongs to the nearest line of the higher
    // kind before it. Each level therefore writes its own line before it goes down.
    void program(const ProgramClass &program)
    {
        if (!m_access.mayShow(program))
            return;
        line(QStringLiteral("Program,"), program.Description);
        for (const SportClass &sport : program.Sports())
            if (m_access.mayShow(sport))
                this->sport(program, sport);
    }
    void sport(const ProgramClass &program, const SportClass &sport)
    {
        line(QStringLiteral("Sport,"), sport.Description);
        for (const TeamClass &team : sport.Teams())
            this->team(program, sport, team);
    }
    // The order is the team, its log templates, then its athletes. An athlete list of A and B
    // whose first member has sheets Squat and Bench gives "Team,", "Log,Squat", "Log,Bench",
    // "Athlete,A", "Athlete,B". A team without athletes leaves just its "Team," line.
    void team(const ProgramClass &program, const SportClass &sport, const TeamClass &team)
    {
        if (!m_access.mayShow(team))
            return;
        line(QStringLiteral("Team,"), team.Description);
        bool first = true;
        for (const AthleteClass &athlete : team.Athletes()) {
            // The "Log," lines are taken from the first athlete's sheets, so that they are not
            // repeated for each athlete.
            if (first)
                for (const BookClass &book : athlete.Books())
                    for (const SheetClass &sheet : book.Sheets())
                        line(QStringLiteral("Log,"), sheet.Skill->Description);
            first = false;
            line(QStringLiteral("Athlete,"), athlete.FullName());
            for (const BookClass &book : athlete.Books())
                for (const SheetClass &sheet : book.Sheets())
                    this->sheet(program, sport, team, athlete, sheet);
        }
    }
    // The kind brings its own comma, as in "Team,"; the text is appended as it is.
    void line(const QString &kind, const QString &text) { m_files.master.append(kind + text); }

    // Goes into each data line as the day of writing, so it must be set before a program, sport or
    // team is walked.
    QDate today;

private:
    void sheet(const ProgramClass &program, const SportClass &sport, const TeamClass &team,
               const AthleteClass &athlete, const SheetClass &sheet)
    {
        // Counted before the name is tested, because the count feeds the progress total as one
        // step per sheet, not per file.
        ++m_files.sheets;
        const QString &skill = sheet.Skill->Description;
        const std::optional<QString> name = DeviceFiles::dataFileName(
            program.Description, sport.Description, team.Description, skill);
        if (!name) {
            // Collects the descriptions at fault, each one once however many sheets share it. The
            // walk goes on, so that the user gets the full list in one message.
            for (const QString *d :
                 {&program.Description, &sport.Description, &team.Description, &skill})
                if (!DeviceFiles::usableInFileName(*d) && !m_files.refused.contains(*d))
                    m_files.refused.append(*d);
            return;
        }
        // Athletes of one team share the file of a log template, so the name is registered at its
        // first sheet and later sheets append to it. A sheet without History rows still registers
        // its file, which is then sent empty.
        if (!m_files.names.contains(*name)) {
            m_files.names.append(*name);
            m_files.data.insert(*name, {});
        }
        // The reference stays valid through the loop because nothing is inserted into the hash
        // while it is in use.
        QStringList &lines = m_files.data[*name];
        Recordset rows = sheet.GetLogData();
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            lines.append(DeviceFiles::dataLine(
                athlete.FullName(),
                DeviceFiles::dateText(rows.value(QStringLiteral("HistoryDate"))),
                DeviceFiles::valueText(rows.value(QStringLiteral("HistoryValue"))),
                DeviceFiles::flagText(rows.value(QStringLiteral("HistoryBadTest"))),
                DeviceFiles::flagText(rows.value(QStringLiteral("HistoryNeedRetest"))), today));
    }

    Files &m_files;
    const TeamAccess m_access;
};

// True when the handheld's file of that name holds a changed line; a file
// that cannot be read is reported and passed over.
bool holdsChanges(DeviceLink &link, const QString &name, Prompter &prompter)
{
    const QString device = DeviceFiles::devicePath(name);
    // A file the handheld does not have cannot lose anything, so it counts as unchanged.
    if (!link.DeviceFileExists(device))
        return false;
    const QString scratch = DeviceFiles::localFile(QStringLiteral("tmpdevicefile.txt"));
    // Removes a leftover of an earlier copy, so that the lines read below cannot come from another
    // file.
    QFile::remove(scratch);
    const DeviceLink::Status status = link.CopyFileFromDevice(device, scratch);
    if (status != DeviceLink::Done) {
        prompter.warning(Title, name + QStringLiteral(": ") + DeviceStatusMessage(status));
        return false;
    }
    const std::optional<QStringList> lines = DeviceFiles::readLines(scratch);
    QFile::remove(scratch);
    if (!lines)
        return false;
    for (const QString &line : *lines)
        if (DeviceFiles::isChangedLine(line))
            return true;
    return false;
}

} // namespace

Files Collect(const DeviceScope &scope, const QString &databasePath, const QDate &today)
{
    Files files;
    // The master name must stay first: Download leaves it out of the check with mid(1) and
    // subtracts it when counting data files.
    files.names.append(DeviceFiles::MasterFileName);
    Walk walk(files);
    walk.today = today;
    walk.line(QStringLiteral("File,"), databasePath);
    switch (scope.type) {
    case DeviceScope::All:
        for (const ProgramClass &program : Global().AllPrograms())
            walk.program(program);
        break;
    case DeviceScope::Program:
        walk.program(*scope.program);
        break;
    // A narrower scope skips the levels above it, so their lines are written here to keep the
    // master file's nesting complete.
    case DeviceScope::Sport:
        walk.line(QStringLiteral("Program,"), scope.program->Description);
        walk.sport(*scope.program, *scope.sport);
        break;
    case DeviceScope::Team:
        walk.line(QStringLiteral("Program,"), scope.program->Description);
        walk.line(QStringLiteral("Sport,"), scope.sport->Description);
        walk.team(*scope.program, *scope.sport, *scope.team);
        break;
    default:
        // Gives a Files without even the master name; Download tests scope.valid() before it
        // collects.
        return {};
    }
    return files;
}

Outcome Download(DeviceLink &link, const DeviceScope &scope, Prompter &prompter,
                 ProgressSink &progress, const std::function<void()> &review)
{
    // The download overwrites the handheld's results: users with edit rights,
    // as the tree's menus offer it.
    if (!scope.valid() ||
        !CheckAccess(AccessLevels::Edit, false,
                     QStringLiteral("Sorry, you are not allowed to download to the "
                                    "mobile device.")))
        return Outcome::Refused;
    if (!AskToConnect(link, prompter,
                      {Title, ConnectionTextsOf::StillNotConnected,
                       QStringLiteral("You are now connected to your device.  Your download will "
                                      "continue.")})) {
        prompter.information(Title, QStringLiteral("Your download has been aborted."));
        return Outcome::Aborted;
    }

    const Files files = Collect(scope, Global().CurrentFilePath, Today());
    // One refused name stops the whole download, before the handheld's files are examined or
    // replaced.
    if (!files.refused.isEmpty()) {
        prompter.warning(Title, QStringLiteral("Nothing was sent: these names cannot be part of a "
                                               "file name, because they hold one of the characters "
                                               "\\ / : * ? \" < > |, a control character, or are "
                                               "\".\" or \"..\":\r\n\r\n") +
                                    files.refused.join(QStringLiteral("\r\n")));
        return Outcome::Refused;
    }
    const int dataFiles = int(files.names.size()) - 1;
    // Checking takes 15 steps per data file, writing one per sheet, copying 15 per file with the
    // master. Two data files and five sheets give 30 + 5 + 45 = 80, which done reaches after the
    // last copy.
    const int total = dataFiles * FileStep + files.sheets + int(files.names.size()) * FileStep;
    int done = 0;

    bool changes = false;
    {
        // Lives only to the end of this block, so it is gone before the question about changes is
        // put.
        const ProgressScope check(progress,
                                  QStringLiteral("Checking device for data that has not been "
                                                 "uploaded..."),
                                  total);
        for (const QString &name : files.names.mid(1)) {
            done += FileStep;
            progress.setValue(done);
            // Once a change is found the remaining files are no longer copied over, but the loop
            // runs on so that done gets its full share.
            if (!changes && holdsChanges(link, name, prompter))
                changes = true;
        }
    }
    if (changes) {
        const Prompter::Button answer = prompter.question(
            Title,
            QStringLiteral("Your mobile device contains testing data that has not been uploaded "
                           "to the PC.\r\n\r\nThis download will overwrite your mobile device and "
                           "you will lose any updates you've made.\r\n\r\nDo you want to review "
                           "the data that is on your mobile device before continuing with this "
                           "download?"),
            Prompter::Buttons::YesNoCancel, Prompter::Icon::Warning, Prompter::Yes);
        if (answer == Prompter::Yes) {
            if (review)
                review();
            // The download does not resume after the review; the user has to start it again.
            return Outcome::Reviewed;
        }
        // Cancel ends here without a second question. No leads to the confirmation, whose default
        // is No, so pressing Return there does not overwrite anything.
        if (answer != Prompter::No ||
            prompter.question(Title,
                              QStringLiteral("Are you sure you want to overwrite the data on your "
                                             "mobile device?"),
                              Prompter::Buttons::YesNo, Prompter::Icon::Question,
                              Prompter::No) != Prompter::Yes) {
            prompter.information(Title, QStringLiteral("Download aborted."));
            return Outcome::Aborted;
        }
    }

    const QString staging = DeviceFiles::stagingFolder();
    {
        const ProgressScope write(progress, QStringLiteral("Creating data files..."), total);
        // All files are written before the first one is copied, so a failure here leaves the
        // handheld as it was.
        for (const QString &name : files.names) {
            const bool master = name == DeviceFiles::MasterFileName;
            if (!DeviceFiles::writeLines(staging + QLatin1Char('/') + name,
                                         master ? files.master : files.data.value(name))) {
                prompter.warning(Title, QStringLiteral("Nothing was sent: the file \"") + name +
                                            QStringLiteral("\" could not be written to the "
                                                           "folder \"SyncFiles\"."));
                return Outcome::Failed;
            }
        }
        // The sheets' steps are added in one go, as the lines are written per file and not per
        // sheet.
        done += files.sheets;
        progress.setValue(done);
    }

    int failed = 0;
    {
        const ProgressScope copy(progress, QStringLiteral("Copying data files to your device..."),
                                 total);
        for (const QString &name : files.names) {
            done += FileStep;
            progress.setValue(done);
            // A failed copy is reported and counted, and the loop goes on with the next file. The
            // handheld may then hold a mix of new and old files, which is why the outcome is
            // Incomplete.
            const DeviceLink::Status status = link.ReplaceDeviceFile(
                staging + QLatin1Char('/') + name, DeviceFiles::devicePath(name));
            if (status != DeviceLink::Done) {
                ++failed;
                prompter.warning(Title, QStringLiteral("\"") + name +
                                            QStringLiteral("\" could not be copied to your "
                                                           "device: ") +
                                            DeviceStatusMessage(status));
            }
        }
    }
    if (failed > 0) {
        prompter.warning(Title, QStringLiteral("Download incomplete: %1 of %2 files could not be "
                                               "copied to your device.")
                                    .arg(failed)
                                    .arg(files.names.size()));
        return Outcome::Incomplete;
    }
    prompter.information(Title, QStringLiteral("Download complete."));
    return Outcome::Completed;
}

} // namespace DeviceDownload
