#include "files/DefaultDatabase.h"

#include "common/AppPaths.h"
#include "common/DatabasePassword.h"
#include "common/NumberedError.h"
#include "engine/Database.h"
#include "files/PreconfiguredReports.h"
#include "schema/ConversionConsent.h"
#include "schema/ConversionFiles.h"
#include "schema/ConvertDatabase.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A new file is converted without asking: nobody's data is at stake.
class NewFileConsent final : public ConversionConsent
{
public:
    int ask(const QString &, const QString &) override { return ConvertAnswers::Yes; }
};

} // namespace

QString DefaultDatabasePath()
{
    return AppPaths::dataFile(QStringLiteral("vantrl.mdb"));
}

int CreateDefaultDatabase(const QString &path)
{
    if (QFileInfo::exists(path))
        return 0;
    try {
        Database::create(path);
    } catch (const NumberedError &e) {
        return e.number();
    }
    // A conversion that fails keeps a safety copy of what it converts; of an
    // empty file it is of no use.
    const QString safetyCopy = ConversionFiles::safetyCopyPath(path);
    QString errorText;
    int status = ConversionStatuses::Converted;
    NewFileConsent consent;
    ConvertDatabase(path, errorText, status, consent);
    QFile::remove(safetyCopy);
    if (status == ConversionStatuses::Converted || status == ConversionStatuses::NothingToConvert) {
        try {
            Database::OpenOptions options;
            options.password = DatabasePassword();
            PreconfiguredReports::AddTo(*Database::open(path, options));
            return 0;
        } catch (const NumberedError &e) {
            status = e.number();
        }
    }
    QFile::remove(path);
    return status;
}
