#include "files/FileCopy.h"

#include "common/NumberedError.h"
#include "engine/Database.h"
#include "engine/DbErrors.h"
#include "engine/FileReplace.h"

#include <QFile>
#include <QFileInfo>

namespace {

void refuseOpenTarget(const QString &target, const QString &source)
{
    if (Database::isOpen(target))
        throw NumberedError(DbErrors::FileInUse, source,
                            QStringLiteral("Could not use '%1'; file already in use.")
                                .arg(QFileInfo(target).fileName()));
}

} // namespace

void FileCopy::writeThenReplace(const QString &target,
                                const std::function<void(const QString &)> &write)
{
    const QString temp = FileReplace::siblingTempPath(target, QStringLiteral("new"));
    try {
        write(temp);
        FileReplace::replace(temp, target);
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
}

void FileCopy::writeCompacted(Database &db, const QString &target)
{
    const QString source = QStringLiteral("FileCopy.Compacted");
    refuseOpenTarget(target, source);
    writeThenReplace(target, [&db](const QString &temp) {
        db.execute(QStringLiteral("VACUUM INTO ?"), {temp});
    });
}

void FileCopy::writeCopy(const Database &db, const QString &target)
{
    refuseOpenTarget(target, QStringLiteral("FileCopy.Copy"));
    writeThenReplace(target, [&db](const QString &temp) { db.copyTo(temp); });
}
