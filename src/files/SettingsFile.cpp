/*
 * Reads and writes single keys in one section of an INI file in the configuration folder, creating
 * the file with owner-only permissions before the first value goes in.
 */
#include "files/SettingsFile.h"

#include "common/AppPaths.h"
#include "common/IniFile.h"

#include <QFile>
#include <QFileInfo>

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
    // Owner-only from the first byte: the file holds the master password's hash.
    constexpr QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
    const QString file = path();
    if (!QFileInfo::exists(file)) {
        QFile created(file);
        if (!created.open(QIODevice::WriteOnly, OwnerOnly))
            return false;
    }
    const bool written = WriteIniValue(file, Section, key, value);
    // The permissions are set first in the expression, so they are applied even when the write
    // failed; success needs both.
    return QFile::setPermissions(file, OwnerOnly) && written;
}
