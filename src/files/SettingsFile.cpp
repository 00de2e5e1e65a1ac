#include "files/SettingsFile.h"

#include "common/AppPaths.h"
#include "common/IniFile.h"

namespace {

const QString Section = QStringLiteral("Vantrel");

} // namespace

QString SettingsFile::path()
{
    return AppPaths::configFolder() + QStringLiteral("/VL.ini");
}

bool SettingsFile::read(const QString &key, QString &value)
{
    return ReadIniValue(path(), Section, key, value);
}

bool SettingsFile::write(const QString &key, const QString &value)
{
    return WriteIniValue(path(), Section, key, value);
}
