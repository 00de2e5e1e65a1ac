/*
 * Wraps program export and import in the access check, progress display and messages the user
 * sees. Both commands need full access and an open database, and give up with false or null, and
 * no message of their own, if either is lacking. Export only writes a file. Import first puts the
 * program in the database and then loads it into the model from there, so the second step can fail
 * after the first has succeeded.
 */
#include "exchange/ProgramTransfer.h"

#include "commands/CommandSteps.h"
#include "commands/CommandWindow.h"
#include "common/AccessCheck.h"
#include "common/GlobalState.h"
#include "common/NumberedError.h"
#include "common/ProgressSink.h"
#include "common/Prompter.h"
#include "engine/Database.h"
#include "exchange/ProgramExport.h"
#include "exchange/ProgramImport.h"
#include "loading/ProgramLoading.h"
#include "model/organisation/ProgramClass.h"
#include "model/organisation/Programs.h"

#include <QDir>

namespace ProgramTransfer {

namespace {

constexpr int FullAccess = 0;

// After an import that left records out or took in grids it cannot read,
// says so and where the transcript that lists them is.
void tellWhatDidNotComeIn(const ProgramImportResult &result)
{
    // The two notes are independent: with 3 skipped records and no unreadable grids, only the
    // first is shown.
    QStringList notes;
    if (result.skippedRecords > 0)
        notes.append(
            QStringLiteral("%1 record(s) of the file were skipped: records that refer to a "
                           "report template, log group, log template, ranking group or "
                           "ranking template the file does not carry, and the records "
                           "under them.")
                .arg(result.skippedRecords));
    if (!result.unreadableGrids.isEmpty())
        notes.append(QStringLiteral("%1 report page(s) hold grid contents written in a form "
                                    "Vantrel cannot read (%2). They came in as they were.")
                         .arg(result.unreadableGrids.size())
                         .arg(result.unreadableGrids.join(QStringLiteral(", "))));
    // An import that took in everything as it should ends without a message.
    if (notes.isEmpty())
        return;
    // The arg() call applies to the last literal alone, so a percent sign in the notes is not
    // taken for a place marker.
    Global().prompter().information(
        QStringLiteral("Import Program"),
        QStringLiteral("The program was imported.\r\n\r\n") +
            notes.join(QStringLiteral("\r\n\r\n")) +
            QStringLiteral("\r\n\r\nThe import log \"%1\" lists every record read.")
                .arg(QDir::toNativeSeparators(ProgramImport::LogPath())));
}

} // namespace

bool ExportTrainingProgram(const ProgramClass &program, const QString &path)
{
    if (!CheckAccess(FullAccess, true) || !Global().CurrentDatabase)
        return false;
    const QString title = QStringLiteral("Export Training Program");
    QString failure;
    {
        // The inner block ends the progress scope before either message is shown.
        const ProgressScope progress(
            Global().progress(),
            QStringLiteral("Exporting ") + program.Description + QStringLiteral("..."), 0);
        failure = ProgramExport::ExportProgram(*Global().CurrentDatabase, program.ID, path,
                                               &Global().progress());
    }
    if (!failure.isEmpty()) {
        Global().prompter().error(title, failure + QStringLiteral("\r\n\r\nNothing was exported."));
        return false;
    }
    Global().prompter().information(title, QStringLiteral("Export complete"));
    return true;
}

ProgramClass *ImportTrainingProgram(CommandWindow &window, const QString &path)
{
    if (!CheckAccess(FullAccess, true) || !Global().CurrentDatabase)
        return nullptr;
    Database &db = *Global().CurrentDatabase;
    // Starts out as Refused, so success has to be set explicitly by the import.
    ProgramImportResult result;
    {
        const ProgressScope progress(
            Global().progress(), QStringLiteral("Importing ") + path + QStringLiteral("..."), 0);
        result = ProgramImport::ImportFile(db, path, &Global().progress());
    }
    Prompter &prompter = Global().prompter();
    switch (result.outcome) {
    case ProgramImportResult::Outcome::NotAnExportFile:
        prompter.question(QStringLiteral("Vantrel"), result.message, Prompter::Buttons::Ok,
                          Prompter::Icon::None, Prompter::Ok);
        return nullptr;
    case ProgramImportResult::Outcome::Refused:
        prompter.error(QStringLiteral("Import Program"),
                       QStringLiteral("Error during import:\r\n\r\n") + result.message +
                           QStringLiteral("\r\n\r\nNothing was imported."));
        return nullptr;
    case ProgramImportResult::Outcome::Imported:
        break;
    }
    // The import is complete by now, so a load that fails is shown but undoes nothing: the program
    // stays in the database and the steps below still run. Exceptions of other types pass on to
    // the caller.
    try {
        ProgressScope loading(Global().progress(),
                              QStringLiteral("Loading ") + path + QStringLiteral("..."), 0);
        LoadProgramFromDatabase(db, result.programID, &loading);
    } catch (const NumberedError &error) {
        CommandSteps::showError(error);
    }
    // A copy of the key is passed, so the argument holds its value even if selecting the node
    // changes the global one.
    window.selectNode(QString(Global().CurrentNodeKey));
    tellWhatDidNotComeIn(result);
    // Found by ID because the import may have changed the name. The pointer is to the model's own
    // element, and null is returned if the load failed before adding it.
    for (ProgramClass &program : Global().AllPrograms())
        if (program.ID == result.programID)
            return &program;
    return nullptr;
}

} // namespace ProgramTransfer
