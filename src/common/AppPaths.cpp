/*
 * Works out the folders the program reads and writes, from one environment variable or else the
 * platform's standard locations. The folder functions create what is missing, while dataFilePath
 * only composes text.
 */
#include "common/AppPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Makes the folder when missing.
QString ensured(const QString &folder)
{
    const QString clean = QDir::cleanPath(folder);
    if (!QFileInfo::exists(clean))
        QDir().mkpath(clean);
    return clean;
}

QString home()
{
    // Read afresh on each call; unset and empty both come back as an empty string and select the
    // standard locations.
    return qEnvironmentVariable("VANTREL_HOME");
}

QString dataFolderPath()
{
    const QString h = home();
    return QDir::cleanPath(
        h.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : h);
}

} // namespace

QString AppPaths::dataFolder()
{
    return ensured(dataFolderPath());
}

QString AppPaths::configFolder()
{
    const QString h = home();
    return ensured(h.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
                               : h);
}

QString AppPaths::dataFile(const QString &name)
{
    return dataFolder() + QLatin1Char('/') + name;
}

QString AppPaths::dataFilePath(const QString &name)
{
    // The folder is already cleaned of a trailing slash, so "/tmp/v/" and "a.mdb" give
    // "/tmp/v/a.mdb".
    return dataFolderPath() + QLatin1Char('/') + name;
}

QString AppPaths::documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A plain file standing at that path does not count as a folder.
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return QDir::cleanPath(documents);
    return QDir::homePath();
}
