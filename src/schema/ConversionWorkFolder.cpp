/*
 * Gives each conversion a folder of its own in the data folder, with a lock file inside that marks
 * it as in use. Folders left by conversions that ended early are found by name and cleared through
 * that lock.
 */
#include "schema/ConversionWorkFolder.h"

#include "common/AppPaths.h"
#include "common/NumberedError.h"
#include "engine/DbErrors.h"

#include <QDir>

namespace {

const QString Prefix = QStringLiteral("conversion-");
const QString LockName = QStringLiteral(".lock");

QDir dataFolder()
{
    QDir dir(AppPaths::dataFolder());
    // The canonical path is empty when the folder does not exist; the path as given is then kept.
    const QString canonical = dir.canonicalPath();
    if (!canonical.isEmpty())
        dir.setPath(canonical);
    return dir;
}

} // namespace

ConversionWorkFolder::ConversionWorkFolder()
    : m_folder(dataFolder().filePath(Prefix + QStringLiteral("XXXXXX")))
{
    if (!m_folder.isValid())
        throw NumberedError(DbErrors::CannotWrite, QStringLiteral("ConvertDatabase"),
                            QStringLiteral("The conversion's work folder could not be made."));
    // The lock file lives in the folder, so the folder must have been made first.
    m_lock.emplace(FileLock::create(m_folder.filePath(LockName)));
}

ConversionWorkFolder::~ConversionWorkFolder()
{
    // The folder goes first, while the lock still keeps others away from it.
    m_folder.remove();
}

QString ConversionWorkFolder::workCopyPath() const
{
    return m_folder.filePath(QStringLiteral("temp.mdb"));
}

void ConversionWorkFolder::removeAbandoned()
{
    const QDir data = dataFolder();
    // The six question marks match the six characters that take the place of XXXXXX, so other
    // names in the data folder are left alone.
    for (const QString &name : data.entryList({Prefix + QStringLiteral("??????")},
                                              QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        QDir folder(data.filePath(name));
        FileLock::clearIfAbandoned(folder.filePath(LockName),
                                   [&folder] { folder.removeRecursively(); });
    }
}
