/*
 * Reads and writes single INI entries through a QSettings object that lives for one call, and
 * reports failure through its status.
 */
#include "common/IniFile.h"

#include <QSettings>

namespace {

QString settingsKey(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
}

} // namespace

bool ReadIniValue(const QString &path, const QString &section, const QString &key, QString &value)
{
    const QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return false;
    // A missing entry gives an invalid QVariant, whose toString() is empty.
    const QVariant stored = settings.value(settingsKey(section, key));
    // An unquoted value with commas reads as a list; it is one text.
    value = stored.typeId() == QMetaType::QStringList
                ? stored.toStringList().join(QLatin1Char(','))
                : stored.toString();
    return true;
}

bool WriteIniValue(const QString &path, const QString &section, const QString &key,
                   const QString &value)
{
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(settingsKey(section, key), value);
    // setValue() only changes the copy in memory; sync() writes it out now, so that the status
    // below covers the write.
    settings.sync();
    return settings.status() == QSettings::NoError;
}
