/*
 * Carries results from the handheld's data files into History and writes back to each file what
 * became of its lines. Upload checks scope, access and connection, then hands each entry to
 * MergeFile, which copies the device file to a scratch file, applies its changed lines in one
 * transaction and builds the rewritten file as it goes. teamOf, athleteOf and sheetOf lead from
 * names to the sheet, and applyLine changes that sheet's rows. The device file is replaced after
 * the commit, so the handheld never shows a line as merged that History does not hold.
 */
#include "handheld/DeviceMerge.h"

#include "common/AccessCheck.h"
#include "common/GlobalState.h"
#include "common/NumberedError.h"
#include "common/Prompter.h"
#include "common/Today.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "handheld/DeviceConnection.h"
#include "handheld/DeviceFiles.h"
#include "handheld/DeviceLink.h"
#include "handheld/DeviceScope.h"
#include "logentry/RecalculationScope.h"
#include "model/logs/BookClass.h"
#include "model/logs/Books.h"
#include "model/logs/HistoryDate.h"
#include "model/logs/SheetClass.h"
#include "model/logs/Sheets.h"
#include "model/logs/SkillClass.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/EntityRow.h"
#include "model/organisation/ProgramClass.h"
#include "model/organisation/Programs.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/Sports.h"
#include "model/organisation/TeamClass.h"
#include "model/organisation/Teams.h"
#include "views/TeamAccess.h"

#include <QFile>
#include <QSet>

namespace DeviceMerge {

namespace {

const QString Title = QStringLiteral("Upload");
// A History write that changed no row.
constexpr int NotUpdated = 4001;

// Returns a pointer into the collection itself, so the collection must outlive it. The comparison
// is exact, letter case included, and the first match wins. The cast gives the null result the
// same pointer type as a match, which the deduced return type requires.
template <typename Collection> auto *exactly(Collection &members, const QString &description)
{
    for (auto &member : members)
        if (member.Description == description)
            return &member;
    return static_cast<decltype(&*members.begin())>(nullptr);
}

// The team the file's lines belong to, within the scope, by exact names.
std::pair<TeamClass *, Failure> teamOf(const DeviceScope &scope, const QStringList &parts)
{
    // Each level is either searched or fixed by the selection. Below All, the entry's program must
    // be the selected one, so an entry from outside the scope ends as ProgramMissing even if a
    // program of that name exists elsewhere.
    const ProgramClass *program = nullptr;
    if (scope.type == DeviceScope::All) {
        for (const ProgramClass &p : Global().AllPrograms())
            if (p.Description == parts.at(0))
                program = &p; // the last of that name, as the list shows programs
    } else if (scope.program && scope.program->Description == parts.at(0)) {
        program = scope.program;
    }
    if (!program)
        return {nullptr, Failure::ProgramMissing};
    const SportClass *sport = nullptr;
    // The sport is searched by name while the scope lies above it; for a Sport or Team scope the
    // selected sport must carry the name.
    if (scope.type == DeviceScope::All || scope.type == DeviceScope::Program)
        sport = exactly(program->Sports(), parts.at(1));
    else if (scope.sport && scope.sport->Description == parts.at(1))
        sport = scope.sport;
    if (!sport)
        return {nullptr, Failure::SportMissing};
    TeamClass *team = nullptr;
    if (scope.type != DeviceScope::Team)
        team = exactly(sport->Teams(), parts.at(2));
    else if (scope.team && scope.team->Description == parts.at(2))
        team = scope.team;
    if (!team)
        return {nullptr, Failure::TeamMissing};
    // The handheld writes no History of a team the user's access list leaves out.
    if (!TeamAccess::forCurrentUser().mayShow(*team))
        return {nullptr, Failure::TeamNotAllowed};
    return {team, Failure::None};
}

// The one athlete of the team with that full name; several fail the line.
std::pair<AthleteClass *, Failure> athleteOf(const TeamClass &team, const QString &fullName)
{
    // The loop goes on after a match, because a second athlete of the same name must be noticed:
    // choosing one of them could store a result for the wrong person.
    AthleteClass *found = nullptr;
    for (AthleteClass &athlete : team.Athletes())
        if (athlete.FullName() == fullName) {
            if (found)
                return {nullptr, Failure::AthleteNotUnique};
            found = &athlete;
        }
    return {found, found ? Failure::None : Failure::AthleteMissing};
}

// The first of the athlete's sheets, book by book, of the log template.
SheetClass *sheetOf(const AthleteClass &athlete, const QString &logTemplate)
{
    // Sheets without a Skill are passed over; the test must come before the description is read.
    for (const BookClass &book : athlete.Books())
        for (SheetClass &sheet : book.Sheets())
            if (sheet.Skill && sheet.Skill->Description == logTemplate)
                return &sheet;
    return nullptr;
}

struct Values
{
    float value = 0;
    bool badTest = false;
    bool needRetest = false;
};

// Reads fields 3 to 5, the value and the two flags, all or nothing: one unreadable field gives no
// values. The caller must have checked the number of fields, as at() does not accept an index past
// the end.
std::optional<Values> valuesOf(const QStringList &fields)
{
    const std::optional<float> value = DeviceFiles::readValue(fields.at(3));
    const std::optional<bool> badTest = DeviceFiles::readFlag(fields.at(4));
    const std::optional<bool> needRetest = DeviceFiles::readFlag(fields.at(5));
    if (!value || !badTest || !needRetest)
        return std::nullopt;
    return Values{*value, *badTest, *needRetest};
}

// What became of one changed line.
struct LineResult
{
    // Failed and dropped results carry default values, so values may be read only when failure is
    // None and keep is true, as MergeFile does.
    Failure failure = Failure::None;
    bool keep = true; // written back (rewritten when applied)
    Values values;

    static LineResult failed(Failure failure) { return {failure, true, {}}; }
    static LineResult dropped() { return {Failure::None, false, {}}; }
    static LineResult stored(const Values &values) { return {Failure::None, true, values}; }
};

// A line fails alone when the file refused its change (a constraint) or its
// change found no row to write; any other error, or a refusal that ended the
// transaction, stops the file's merge: SQLite may have rolled back every line
// applied before.
bool failsAlone(const NumberedError &error, const Database &db)
{
    // The second test matters because, once SQLite has ended the transaction, further lines would
    // be written outside it and could no longer be rolled back together.
    return (DbErrors::isRefusal(error.number()) || error.number() == NotUpdated) &&
           db.inTransaction();
}

// Chooses the change from two facts: whether History has a row on the line's date, and whether the
// value field is "x". A value of 42.5 adds a row when the lookup gives 0 and edits row 7 when it
// gives 7; "x" deletes row 7, or drops the line when there is no row.
LineResult applyLine(SheetClass &sheet, const QStringList &fields)
{
    std::optional<QDate> date = DeviceFiles::readDate(fields.at(2));
    // A date History cannot hold (before 1753) fails the line.
    if (date && !HistoryDate::inRange(*date))
        date.reset();
    // A deleting line skips valuesOf, so unreadable flags do not stop the deletion.
    const bool remove = fields.at(3) == QLatin1String("x");
    const std::optional<Values> values = remove ? std::nullopt : valuesOf(fields);
    // Declared outside the try block so that the handler can tell which change was under way. It
    // is still 0 if the lookup itself throws, which is then reported as AddFailed.
    int rowID = 0;
    try {
        rowID = date ? sheet.GetLogRecordID(*date) : 0;
        if (rowID < 1) {
            // A missing date leaves rowID at 0, so each line with an unusable date ends here,
            // deletions included. The uses of *date below rely on this.
            if (!date)
                return LineResult::failed(Failure::AddFailed);
            if (remove)
                return LineResult::dropped(); // nothing to delete: done already
            // Unreadable values are tested first, so the pointer-like access to values happens
            // only when they exist.
            if (!values || !sheet.AddTargetToHistory(values->value, values->badTest,
                                                     values->needRetest, *date, false))
                return LineResult::failed(Failure::AddFailed);
            return LineResult::stored(*values);
        }
        if (remove) {
            if (!sheet.DeleteHistoryRecord(rowID, false))
                return LineResult::failed(Failure::DeleteFailed);
            return LineResult::dropped();
        }
        if (!values || !sheet.EditHistoryValue(values->value, values->badTest, values->needRetest,
                                               rowID, false))
            return LineResult::failed(Failure::EditFailed);
        return LineResult::stored(*values);
    } catch (const NumberedError &error) {
        // A rethrown error leaves MergeFile's loop and undoes the whole file, not just this line.
        if (!failsAlone(error, EntityRow::database()))
            throw;
        // Repeats the choice made above: no row means an add, otherwise "x" means a delete and
        // anything else an edit.
        return LineResult::failed(rowID < 1 ? Failure::AddFailed
                                  : remove  ? Failure::DeleteFailed
                                            : Failure::EditFailed);
    }
}

QString statusOf(int applied, int errors)
{
    // The count is of applied lines, so one athlete with two changed lines counts twice. With 3
    // applied and 1 error the text is " > 3 athletes updated, 1 errors"; without errors the second
    // part is left out.
    QString status = QStringLiteral(" > %1 athletes updated").arg(applied);
    if (errors > 0)
        status += QStringLiteral(", %1 errors").arg(errors);
    return status;
}

} // namespace

// Needs all four parts of the entry, since the messages index into them. Failures of a program,
// sport or team concern the whole file and ignore the line, so the caller may pass an empty one.
// None gives an empty text.
QString ErrorLine(Failure failure, const QStringList &parts, const QString &line)
{
    switch (failure) {
    case Failure::None:
        break;
    case Failure::Malformed:
        return QStringLiteral("Wrong number of fields: ") + line;
    case Failure::AthleteMissing:
        return QStringLiteral("Athlete not found: ") + line;
    case Failure::AthleteNotUnique:
        return QStringLiteral("More than one athlete has this name: ") + line;
    case Failure::SheetMissing:
        return QStringLiteral("Log ") + parts.at(3) +
               QStringLiteral(" does not exist for this athlete: ") + line;
    case Failure::AddFailed:
        return QStringLiteral("Could not add history record: ") + line;
    case Failure::EditFailed:
        return QStringLiteral("Could not edit history record: ") + line;
    case Failure::DeleteFailed:
        return QStringLiteral("Could not delete history record: ") + line;
    case Failure::ProgramMissing:
        return QStringLiteral("Training program ") + parts.at(0) +
               QStringLiteral(" does not exist.");
    case Failure::SportMissing:
        return QStringLiteral("Sport ") + parts.at(0) + QLatin1Char('/') + parts.at(1) +
               QStringLiteral(" does not exist.");
    case Failure::TeamMissing:
        return QStringLiteral("Team ") + parts.at(0) + QLatin1Char('/') + parts.at(1) +
               QLatin1Char('/') + parts.at(2) + QStringLiteral(" does not exist.");
    case Failure::TeamNotAllowed:
        return QStringLiteral("Your account has not been set up for access to team ") +
               parts.at(0) + QLatin1Char('/') + parts.at(1) + QLatin1Char('/') + parts.at(2) +
               QLatin1Char('.');
    }
    return {};
}

FileResult MergeFile(DeviceLink &link, const DeviceScope &scope, const QString &entry,
                     Prompter &prompter)
{
    FileResult result;
    const QStringList parts = entry.split(QLatin1Char('/'));
    const QString fileName = DeviceFiles::fileNameOfEntry(entry);
    // Tested before anything is deleted or copied. The later lookups and messages index parts 0 to
    // 3 and rely on this check.
    if (parts.size() != 4 || !DeviceFiles::partsOfFileName(fileName)) {
        result.status = QStringLiteral(" > not a data file of your device");
        return result;
    }
    const QString errorFile = DeviceFiles::errorFileOfEntry(entry);
    // Removed before the copy, so that errors of an earlier upload do not remain beside a run that
    // fails early or has none.
    QFile::remove(errorFile);

    const QString devicePath = DeviceFiles::devicePath(fileName);
    const QString scratch = DeviceFiles::localFile(QStringLiteral("tmpdevicefile.txt"));
    QFile::remove(scratch);
    const DeviceLink::Status copied = link.CopyFileFromDevice(devicePath, scratch);
    const std::optional<QStringList> lines =
        copied == DeviceLink::Done ? DeviceFiles::readLines(scratch) : std::nullopt;
    QFile::remove(scratch);
    // Two failures meet here: the copy failed, or it succeeded and the scratch file could not be
    // read. The second has no status from the link and is shown as LocalFailed.
    if (!lines) {
        prompter.warning(
            Title,
            entry + QStringLiteral(": ") +
                DeviceStatusMessage(copied == DeviceLink::Done ? DeviceLink::LocalFailed : copied));
        result.status = QStringLiteral(" > could not be read from the device");
        return result;
    }

    // Collects the new device file in the order of the old one. Each line is appended at most
    // once; those whose row was deleted, or was already absent, are left out.
    QStringList rewritten;
    QStringList errors;
    QSet<int> changedSkills;
    TeamClass *team = nullptr;
    Failure scopeFailure = Failure::None;
    try {
        // Constructed inside the try block, so an exception destroys it, and thereby rolls back,
        // before the handler shows its message.
        Transaction transaction(EntityRow::database());
        for (const QString &line : *lines) {
            const QStringList fields = line.split(QLatin1Char(','));
            // A line with the wrong number of fields is reported and kept as it stands, whatever
            // its first field says.
            if (fields.size() != DeviceFiles::DataFieldCount) {
                rewritten.append(line);
                errors.append(ErrorLine(Failure::Malformed, parts, line));
                continue;
            }
            // Any first field other than the exact text "1" means there is nothing to merge, and
            // the line passes through untouched.
            if (fields.first() != QLatin1String("1")) {
                rewritten.append(line);
                continue;
            }
            // Looked up at the first changed line and then reused for the rest. A file without
            // changed lines therefore never reports a missing or forbidden team.
            if (!team) {
                std::tie(team, scopeFailure) = teamOf(scope, parts);
                // Leaves rewritten incomplete, which does no harm: no line has been applied yet,
                // and the device file is replaced only when at least one has.
                if (!team)
                    break;
            }
            auto [athlete, failure] = athleteOf(*team, fields.at(1));
            SheetClass *sheet = athlete ? sheetOf(*athlete, parts.at(3)) : nullptr;
            if (athlete && !sheet)
                failure = Failure::SheetMissing;
            // Starts from the lookup's failure, which is None only when a sheet was found;
            // applyLine then supplies the real result.
            LineResult applied = LineResult::failed(failure);
            if (sheet)
                applied = applyLine(*sheet, fields);
            // The line keeps its "1", so a later upload tries it again once the cause is removed.
            if (applied.failure != Failure::None) {
                rewritten.append(line);
                errors.append(ErrorLine(applied.failure, parts, line));
                continue;
            }
            ++result.applied;
            // A set, so a log template changed by twenty lines is marked for recalculation once.
            changedSkills.insert(sheet->Skill->ID);
            // Name, date and value go back as the text that was read, while the flags are written
            // anew from the parsed values.
            if (applied.keep)
                rewritten.append(DeviceFiles::dataLine(
                    fields.at(1), fields.at(2), fields.at(3),
                    DeviceFiles::flagText(applied.values.badTest),
                    DeviceFiles::flagText(applied.values.needRetest), Today()));
        }
        // Marked before the commit, so that no History change can be stored without its
        // recalculation marks. The team is null when the file had no changed line.
        if (team)
            for (const int skillID : std::as_const(changedSkills))
                RecalculationScope::Mark(RecalculationScope::TemplatesReading(*team, skillID));
        transaction.commit();
    } catch (const std::exception &error) {
        // Left only once the transaction has rolled back, rows and model.
        prompter.warning(Title, entry + QStringLiteral(": ") + QString::fromUtf8(error.what()));
        // The lines counted so far were rolled back with the rest. Upload uses this count to tell
        // its caller whether anything changed, so it must not keep the old number.
        result.applied = 0;
        result.status = QStringLiteral(" > nothing was stored");
        return result;
    }
    // Adds one error for the whole file, however many changed lines it holds.
    if (scopeFailure != Failure::None)
        errors.append(ErrorLine(scopeFailure, parts, QString()));
    result.errors = int(errors.size());
    result.status = statusOf(result.applied, result.errors);
    if (!errors.isEmpty() && !DeviceFiles::writeLines(errorFile, errors))
        prompter.warning(Title, QStringLiteral("The error file of ") + entry +
                                    QStringLiteral(" could not be written."));

    // Runs after the commit. If the device cannot be updated, its lines still read as changed, and
    // the next upload repeats them without doubling rows: an added result is found by its date and
    // edited, and a deleted one is dropped.
    if (result.applied > 0) {
        const QString update = DeviceFiles::localFile(QStringLiteral("updatedevicefile.txt"));
        // If the local file cannot be written, the link is not called and the device keeps its old
        // file.
        const DeviceLink::Status replaced = DeviceFiles::writeLines(update, rewritten)
                                                ? link.ReplaceDeviceFile(update, devicePath)
                                                : DeviceLink::LocalFailed;
        QFile::remove(update);
        if (replaced == DeviceLink::Done) {
            result.status += QStringLiteral(" > device updated");
        } else {
            result.status += QStringLiteral(" > device could not be updated");
            prompter.warning(Title, entry +
                                        QStringLiteral(": the file on your device could not "
                                                       "be updated. ") +
                                        DeviceStatusMessage(replaced));
        }
    }
    return result;
}

bool Upload(DeviceLink &link, const DeviceScope &scope, Prompter &prompter, QList<Entry> &entries,
            bool selectedOnly)
{
    // The checks that need no answer from the user come first, so nobody is asked to connect for
    // an upload that could not run.
    if (entries.isEmpty() || !scope.valid())
        return false;
    if (!CheckAccess(
            1, false,
            QStringLiteral("Sorry, you are not allowed to upload from the mobile device.")))
        return false;
    if (!AskToConnect(link, prompter,
                      {Title, ConnectionTextsOf::StillNotConnected,
                       QStringLiteral("You are now connected to your device..")})) {
        prompter.information(Title, QStringLiteral("The upload cannot take place until the "
                                                   "connection issue has been resolved."));
        return false;
    }
    bool applied = false;
    for (Entry &entry : entries) {
        // An unchecked entry keeps its text without a status.
        if (selectedOnly && !entry.checked)
            continue;
        // The entry's text grows by a status with each upload, so the name is taken from it
        // through entryName instead of using the text whole.
        const FileResult result =
            MergeFile(link, scope, DeviceFiles::entryName(entry.text), prompter);
        entry.text += result.status;
        // MergeFile has already run when this is evaluated, so an earlier success does not skip
        // later files, nor does a failed file stop them.
        applied = applied || result.applied > 0;
    }
    return applied;
}

} // namespace DeviceMerge
