#include "common/AppPaths.h"

#include <QDir>
#include <QStandardPaths>

namespace {

QString ensured(const QString &folder)
{
    QDir().mkpath(folder);
    return QDir::cleanPath(folder);
}

QString home() { return qEnvironmentVariable("VANTREL_HOME"); }

} // namespace

QString AppPaths::dataFolder()
{
    const QString h = home();
    return ensured(h.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                               : h);
}

QString AppPaths::configFolder()
{
    const QString h = home();
    return ensured(h.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
                               : h);
}

QString AppPaths::dataFile(const QString &name) { return dataFolder() + QLatin1Char('/') + name; }
