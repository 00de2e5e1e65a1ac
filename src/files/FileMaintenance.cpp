/*
 * Compacts or repairs a database file, either the open one or one the user picks, and tells the
 * result in one message box. Access is settled before a file is picked or closed. Both operations
 * then pass through onClosedFile, which closes the file if it is the open one, has runAndTell do
 * the work, and opens it again however the work ended. The work hands back an Outcome whose flags
 * choose between an error, a warning and an information box and whose details extend the text. A
 * NumberedError from the work becomes such an Outcome, so it does not skip the reopening.
 */
#include "files/FileMaintenance.h"

#include "common/AccessCheck.h"
#include "common/DatabasePassword.h"
#include "common/GlobalState.h"
#include "common/NumberedError.h"
#include "common/ProgressSink.h"
#include "common/Prompter.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "engine/FileInUseText.h"
#include "engine/RealFilePath.h"
#include "files/BackupDatabase.h"
#include "files/FileCommands.h"
#include "files/FileDialogs.h"
#include "files/OpenElsewhereQuestion.h"
#include "files/TableWords.h"
#include "schema/DatabaseSchema.h"
#include "schema/ProgramRepair.h"
#include "users/MasterLogin.h"

#include <QFileInfo>
#include <QStringList>

namespace {

const QString NotAdministrator =
    QStringLiteral("Sorry, you must be an administrative user to use the maintenance tools.");

const QString TwoLines = QStringLiteral("\r\n\r\n");

QString rowCount(qint64 rows)
{
    return QString::number(rows) + (rows == 1 ? QStringLiteral(" row") : QStringLiteral(" rows"));
}

// What the user learns of a repair beyond "has been repaired.": the rows that
// could not be saved, what every file holds that was put back, and where the
// damaged file was kept.
FileMaintenance::Outcome repairOutcome(const ProgramRepair &done)
{
    const ExpectedTablesRepair &repair = done.repair;
    const RepairReport &report = repair.report;
    FileMaintenance::Outcome outcome;
    // An empty outcome leaves the user with the plain "has been repaired." in an information box.
    if (!report.rebuilt)
        return outcome;
    if (repair.tablesMadeAnew) {
        // Turns the final box into a warning. It is also set below where rows were kept but need
        // checking, so it stands for "look at the result" and not only for missing rows.
        outcome.dataLost = true;
        outcome.details += TwoLines + QStringLiteral("The file's table definitions could not be "
                                                     "read. Its tables were made anew, and the "
                                                     "rows that could still be read were put "
                                                     "back.");
    }
    // Rows counted as missing, and tables of which not every page could be
    // told to be found: those may have kept every row, or not.
    QStringList counted;
    QStringList uncounted;
    for (const LostRows &lost : report.lost) {
        // A negative number marks a table whose losses could not be counted, so it is listed by
        // name alone. A table with 3 lost rows is listed with ": 3 rows" after its name.
        if (lost.rows < 0)
            uncounted.append(TableInWords(lost.table));
        else
            counted.append(TableInWords(lost.table) + QStringLiteral(": ") + rowCount(lost.rows));
    }
    if (!counted.isEmpty()) {
        outcome.dataLost = true;
        outcome.details += TwoLines +
                           QStringLiteral("Some rows could not be read and are missing from the "
                                          "repaired file:") +
                           TwoLines + counted.join(QStringLiteral("\r\n"));
    }
    if (!uncounted.isEmpty()) {
        outcome.dataLost = true;
        outcome.details += TwoLines +
                           QStringLiteral("Not every page of these could be told to be found, so "
                                          "some of their rows may be missing from the repaired "
                                          "file:") +
                           TwoLines + uncounted.join(QStringLiteral("\r\n"));
    }
    // These rows are in the repaired file, but their values are in doubt, so each table is named
    // with the number to look through.
    if (!report.toCheck.isEmpty()) {
        outcome.dataLost = true;
        QStringList rows;
        for (const RowsToCheck &toCheck : report.toCheck)
            rows.append(TableInWords(toCheck.table) + QStringLiteral(": ") +
                        rowCount(toCheck.rows));
        outcome.details += TwoLines +
                           QStringLiteral("Some rows were kept as they were read, though an index "
                                          "of the damaged file held other values for them; "
                                          "check them:") +
                           TwoLines + rows.join(QStringLiteral("\r\n"));
    }
    if (repair.unidentifiedRows > 0)
        outcome.details += TwoLines + QString::number(repair.unidentifiedRows) +
                           (repair.unidentifiedRows == 1
                                ? QStringLiteral(" row was read but could not be told to belong "
                                                 "to any one table, and was not saved.")
                                : QStringLiteral(" rows were read but could not be told to "
                                                 "belong to any one table, and were not saved."));
    // Each entry is one group of rows with all the tables it would fit. A group of 2 rows and two
    // tables gives one sentence with "2 rows were" and both table names, since no single table can
    // be blamed.
    for (const UndecidedRows &rows : report.undecided) {
        outcome.dataLost = true;
        QStringList captions;
        for (const QString &table : rows.tables)
            captions.append(TableInWords(table));
        outcome.details +=
            TwoLines + QString::number(rows.rows) +
            (rows.rows == 1 ? QStringLiteral(" row was") : QStringLiteral(" rows were")) +
            QStringLiteral(" read that fit each of these alike, and could not be "
                           "saved in any of them: ") +
            captions.join(QStringLiteral(", ")) + QLatin1Char('.');
    }
    // If 41 is the highest number found, the next new row gets 42, even if a lost row once had
    // that number. That is why this counts as a loss although no row is named.
    if (!report.renumbered.isEmpty()) {
        outcome.dataLost = true;
        QStringList captions;
        for (const QString &table : report.renumbered)
            captions.append(TableInWords(table));
        outcome.details += TwoLines +
                           QStringLiteral("The next number of these could not be read; new ones "
                                          "are numbered after the highest number found:") +
                           TwoLines + captions.join(QStringLiteral("\r\n"));
    }
    // These entries are shown as they come, while the table names in the other lists go through
    // TableInWords first.
    if (!done.putBack.isEmpty()) {
        outcome.dataLost = true;
        outcome.details += TwoLines +
                           QStringLiteral("These were missing and were put back as a new file "
                                          "has them:") +
                           TwoLines + done.putBack.join(QStringLiteral("\r\n"));
    }
    // An index is made from rows the file still has, so this adds to the text without turning the
    // box into a warning.
    if (!done.indexesMade.isEmpty()) {
        QStringList captions;
        for (const QString &table : done.indexesMade)
            captions.append(TableInWords(table));
        outcome.details += TwoLines +
                           QStringLiteral("The indexes of these were missing and were made anew:") +
                           TwoLines + captions.join(QStringLiteral("\r\n"));
    }
    // Closes the text of every rebuilt file, even when nothing was lost, so the user can find the
    // original again.
    outcome.details += TwoLines + QStringLiteral("The damaged file was kept as ") +
                       report.keptCopy + QLatin1Char('.');
    return outcome;
}

// Why a compact or a repair could not be done, as a coach would put it.
QString refusalReason(const NumberedError &error)
{
    // Two causes get wording of their own, one that says who holds the file and one about the
    // password; other errors speak through their own description.
    if (error.number() == DbErrors::FileInUse)
        return DbErrors::fileInUseText();
    if (error.number() == DbErrors::NotValidPassword)
        return QStringLiteral("The file is protected by a database password other than the one "
                              "this program uses.");
    return error.description();
}

// A repair that could save nothing: why, and what the user can open instead
// where the file itself could not be read. A file another program holds is
// not damaged by that: it is tried again later.
FileMaintenance::Outcome repairFailure(const QString &path, const NumberedError &error)
{
    FileMaintenance::Outcome outcome;
    outcome.failed = true;
    outcome.details =
        TwoLines + refusalReason(error) + QStringLiteral(" The file was left as it was.");
    if (error.number() == DbErrors::FileInUse)
        return outcome;
    // The search has already opened the copy it returns, so the advice to open it rests on a
    // trial. An empty result means that no copy passed, or that none was found.
    const QString backup = NewestBackupThatOpens(path);
    outcome.details +=
        TwoLines + (backup.isEmpty()
                        ? QStringLiteral("No daily backup copy of it was found that opens.")
                        : QStringLiteral("The newest daily backup copy of it that opens is ") +
                              backup + QStringLiteral(". Open that copy instead."));
    return outcome;
}

bool isOpenFile(const QString &path)
{
    // Both paths are resolved before they are compared, so the open file is recognised when it is
    // chosen through a link. The existence test has to come first, because RealFilePath raises an
    // error for a link that leads nowhere.
    const Database *db = Global().CurrentDatabase.get();
    // A path that names no file (a link that leads nowhere) is not the open file's.
    return db && QFileInfo::exists(path) && RealFilePath(path) == RealFilePath(db->path());
}

// Runs a compact or a repair under its progress and tells how it ended.
template <typename Operation>
void runAndTell(const QString &path, const QString &title, const QString &what,
                const QString &doing, Operation operation)
{
    FileMaintenance::Outcome outcome;
    try {
        // Lives only inside the try block, so the progress display has ended before the message
        // box appears, also when the operation raises.
        const ProgressScope progress(Global().progress(),
                                     doing + QLatin1Char(' ') + path + QStringLiteral("..."), 0);
        outcome = operation(path);
    } catch (const NumberedError &e) {
        outcome.failed = true;
        outcome.details = TwoLines + refusalReason(e);
    }
    Prompter &prompter = Global().prompter();
    // Failure is tested first: a failed operation gives an error box whatever dataLost says.
    if (outcome.failed) {
        prompter.error(title, path + QStringLiteral(" could not be ") + what + QLatin1Char('.') +
                                  outcome.details);
    } else {
        const QString text =
            path + QStringLiteral(" has been ") + what + QLatin1Char('.') + outcome.details;
        if (outcome.dataLost)
            prompter.warning(title, text);
        else
            prompter.information(title, text);
    }
}

} // namespace

FileMaintenance::FileMaintenance(FileCommands &commands, FileDialogs &dialogs, MasterLogin &master)
    : m_commands(commands), m_dialogs(dialogs), m_master(master)
{}

bool FileMaintenance::canCompactCurrentFile()
{
    // Any logged-in user passes here. The administrator's right is checked when the command runs,
    // in CompactCurrentFile().
    return !Global().UserID.isEmpty();
}

bool FileMaintenance::mayUseChosenFile()
{
    if (CheckAccess(AccessLevels::Full, true))
        return true;
    Prompter &prompter = Global().prompter();
    // A logged-in user without full access is refused outright and not offered the master
    // password. That way in is for when nobody is logged in, so a file that cannot be opened for a
    // log-in can still be repaired.
    if (!Global().UserID.isEmpty()) {
        prompter.information(QStringLiteral("AccessDenied"), NotAdministrator);
        return false;
    }
    switch (m_master.ask()) {
    case MasterLogin::Answer::Right:
        return true;
    case MasterLogin::Answer::Wrong:
        prompter.information(QStringLiteral("AccessDenied"),
                             QStringLiteral("Sorry, wrong password."));
        return false;
    // Backing out of the password question is no mistake, so the command ends without a message.
    case MasterLogin::Answer::Cancelled:
        break;
    }
    return false;
}

template <typename Operation>
void FileMaintenance::onClosedFile(const QString &path, const QString &title, const QString &what,
                                   const QString &doing, Operation operation, bool afresh,
                                   bool replaces)
{
    // Both values must be taken before the file is closed, as isOpenFile() finds no match once no
    // database is open. The path to reopen is the session's own, which can be spelled differently
    // from the chosen one when a link is involved.
    const bool wasOpen = isOpenFile(path);
    const QString openPath = wasOpen ? Global().CurrentFilePath : QString();
    if (wasOpen)
        m_commands.closeCurrentFile();
    // Asked once the file is closed here, where no open of this program is
    // taken for another's.
    if (!replaces ||
        MayReplaceOpenElsewhere(
            path, title,
            QStringLiteral("Once it has been ") + what +
                QStringLiteral(", what is saved there is refused until the file is opened there "
                               "again."),
            QStringLiteral("Do you want to go on?")))
        runAndTell(path, title, what, doing, operation);
    // Runs also when the user declined the question or the work failed, so a file that was open is
    // loaded again without a log-in. If that load fails, its status takes finish() to the
    // logged-out state.
    if (wasOpen)
        m_commands.finish(m_commands.reopen(openPath, false, title + QStringLiteral(" Error")),
                          afresh);
}

void FileMaintenance::CompactCurrentFile()
{
    // A user without the right is told so; with no file open the command ends silently.
    if (!CheckAccess(AccessLevels::Full, false, NotAdministrator) || !Global().CurrentDatabase)
        return;
    compact(Global().CurrentFilePath);
}

void FileMaintenance::CompactSelectedFile()
{
    if (!mayUseChosenFile())
        return;
    const QString path = m_dialogs.openFileName(QStringLiteral("Compact File"));
    if (!path.isEmpty())
        compact(path);
}

void FileMaintenance::compact(const QString &path)
{
    onClosedFile(
        path, QStringLiteral("Compact File"), QStringLiteral("compacted"),
        QStringLiteral("Compacting"),
        [](const QString &file) {
            Database::compact(file, DatabasePassword(), &Global().progress());
            // An empty outcome means plain success, because a compact that fails raises an error
            // and runAndTell turns that into the error box.
            return Outcome();
        },
        true, true);
}

void FileMaintenance::RepairSelectedFile()
{
    if (!mayUseChosenFile())
        return;
    const QString path = m_dialogs.openFileName(QStringLiteral("Repair File"));
    if (path.isEmpty())
        return;
    onClosedFile(path, QStringLiteral("Repair File"), QStringLiteral("repaired"),
                 QStringLiteral("Repairing"), [](const QString &file) {
                     // Caught here and not left to runAndTell, because a failed repair also tells
                     // the user which daily backup copy to open instead.
                     try {
                         return repairOutcome(RepairForTheProgram(file, &Global().progress()));
                     } catch (const NumberedError &e) {
                         // Every refusal leaves the file as it was.
                         return repairFailure(file, e);
                     }
                 });
}
