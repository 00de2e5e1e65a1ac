#include "schema/ConvertDatabase.h"

#include "common/AppPaths.h"
#include "common/DatabasePassword.h"
#include "common/NumberedError.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "schema/ConversionConsent.h"
#include "schema/ConversionFiles.h"
#include "schema/DatabaseCheck.h"
#include "schema/DatabaseSchema.h"
#include "schema/StructuralUpgrade.h"

#include <QTemporaryDir>

namespace {

// Opens a file, retrying once with the database password when it asks for one.
// `protectedFile` tells whether the retry was needed.
std::unique_ptr<Database> openWithPasswordRetry(const QString &path, bool exclusive,
                                                bool &protectedFile)
{
    Database::OpenOptions options;
    options.exclusive = exclusive;
    try {
        protectedFile = false;
        return Database::open(path, options);
    } catch (const NumberedError &e) {
        if (e.number() != DbErrors::NotValidPassword)
            throw;
    }
    options.password = DatabasePassword();
    protectedFile = true;
    return Database::open(path, options);
}

// The upgrade of the work copy. Returns false when a step recorded a failure,
// with the failure items, joined by CR LF, in `failures`.
bool upgrade(Database &work, bool noDatabasePassword, const QList<ConversionPhase> &dataPhases,
             QString &failures)
{
    ConversionState state{work, {}, false, noDatabasePassword};
    StructuralUpgrade(state);
    if (!state.ConversionFailed) {
        for (const ConversionPhase &phase : dataPhases)
            phase(state);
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
                openWithPasswordRetry(SourceFileName, false, protectedFile);
            noDatabasePassword = !protectedFile;
            if (noDatabasePassword)
                details += QStringLiteral("Database is not password-protected\r\n");
            if (!CheckDatabase(*source, details)) {
                ConversionStatus = ConversionStatuses::NothingToConvert;
                return;
            }
        }

        if (consent.ask(SourceFileName, details) != ConvertAnswers::Yes) {
            ConversionStatus = ConversionStatuses::Declined;
            return;
        }

        ConversionFiles::copyFile(SourceFileName, ConversionFiles::safetyCopyPath(SourceFileName));

        // The work copy lives in a private folder that goes away with it.
        QTemporaryDir workFolder(AppPaths::dataFolder() + QStringLiteral("/conversion-XXXXXX"));
        if (!workFolder.isValid()) {
            throw NumberedError(DbErrors::CannotWrite, QStringLiteral("ConvertDatabase"),
                                QStringLiteral("The conversion's work folder could not be made."));
        }
        const QString workPath = workFolder.filePath(QStringLiteral("temp.mdb"));
        ConversionFiles::copyFile(SourceFileName, workPath);

        QString failures;
        bool upgraded = false;
        {
            bool protectedFile = false;
            const std::unique_ptr<Database> work =
                openWithPasswordRetry(workPath, true, protectedFile);
            upgraded = upgrade(*work, noDatabasePassword, dataPhases, failures);
        }
        if (!upgraded) {
            ErrorText = failures;
            ConversionStatus = ConversionStatuses::Failed;
            return;
        }
        ConversionFiles::replaceFile(workPath, SourceFileName);
    } catch (const NumberedError &e) {
        ConversionStatus = e.number();
    }
}
