#include "schema/ConvertDatabase.h"

#include "common/GlobalState.h"
#include "common/NumberedError.h"
#include "common/ProgressSink.h"
#include "engine/Database.h"
#include "schema/ConversionConsent.h"
#include "schema/ConversionFiles.h"
#include "schema/ConversionWorkFolder.h"
#include "schema/DatabaseCheck.h"
#include "schema/DatabaseSchema.h"
#include "schema/StructuralUpgrade.h"

#include <QFile>

namespace {

// The upgrade of the work copy. Returns false when a step recorded a failure,
// with the failure items, joined by CR LF, in `failures`.
bool upgrade(Database &work, bool noDatabasePassword, const QList<ConversionPhase> &dataPhases,
             QString &failures, ProgressScope &progress, int &step)
{
    ConversionState state{work, {}, false, noDatabasePassword};
    StructuralUpgrade(state);
    progress.setValue(++step);
    if (!state.ConversionFailed) {
        for (const ConversionPhase &phase : dataPhases) {
            phase(state);
            progress.setValue(++step);
        }
    }
    if (!state.ConversionFailed)
        return true;
    failures = state.DetailsText;
    if (failures.endsWith(QStringLiteral("\r\n")))
        failures.chop(2);
    return false;
}

} // namespace

void ConvertDatabase(const QString &SourceFileName, QString &ErrorText, int &ConversionStatus,
                     ConversionConsent &consent, const QList<ConversionPhase> &dataPhases)
{
    InitDatabaseSchema();
    QString details;
    bool noDatabasePassword = false;
    try {
        // The check: the file is opened shared and nothing is written to it.
        {
            bool protectedFile = false;
            const std::unique_ptr<Database> source =
                ConversionFiles::openWithPasswordRetry(SourceFileName, false, protectedFile);
            noDatabasePassword = !protectedFile;
            if (noDatabasePassword)
                details += QStringLiteral("Database is not password-protected\r\n");
            if (!CheckDatabase(*source, details)) {
                ConversionStatus = ConversionStatuses::NothingToConvert;
                return;
            }
        }

        // A file that could not take its converted version is not offered
        // for conversion at all.
        ConversionFiles::requireWritable(SourceFileName);

        if (consent.ask(SourceFileName, details) != ConvertAnswers::Yes) {
            ConversionStatus = ConversionStatuses::Declined;
            return;
        }

        // Counted step by step: the two copies, the structural upgrade, each
        // data phase and the replacement; a copy counts its megabytes too.
        ProgressSink &sink = Global().progress();
        ProgressScope progress(
            sink, QStringLiteral("Converting ") + SourceFileName + QStringLiteral("..."),
            int(dataPhases.size()) + 4);
        int step = 0;
        const QString safetyCopy = ConversionFiles::makeSafetyCopy(SourceFileName, &sink);
        progress.setValue(++step);

        // The work copy lives in a private folder that goes away with it.
        const ConversionWorkFolder workFolder;
        const QString workPath = workFolder.workCopyPath();
        ConversionFiles::copyFile(SourceFileName, workPath, &sink);
        progress.setValue(++step);

        QString failures;
        bool upgraded = false;
        {
            bool protectedFile = false;
            const std::unique_ptr<Database> work =
                ConversionFiles::openWithPasswordRetry(workPath, true, protectedFile);
            upgraded = upgrade(*work, noDatabasePassword, dataPhases, failures, progress, step);
        }
        if (!upgraded) {
            ErrorText = failures;
            ConversionStatus = ConversionStatuses::Failed;
            return;
        }
        ConversionFiles::replaceFile(workPath, SourceFileName, &sink);
        progress.setValue(++step);
        // The converted file is in place: the copy of the old one has served.
        QFile::remove(safetyCopy);
    } catch (const NumberedError &e) {
        ConversionStatus = e.number();
    }
}
