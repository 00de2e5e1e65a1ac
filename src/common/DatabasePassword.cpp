/*
 * Opens the settings at each call and keeps no copy; the built-in text serves when the key is
 * absent.
 */
#include "common/DatabasePassword.h"

#include "common/AppPaths.h"

#include <QSettings>

QString DatabasePassword()
{
    const QSettings settings(AppPaths::configFolder() + QStringLiteral("/VL.ini"),
                             QSettings::IniFormat);
    return settings.value(QStringLiteral("Vantrel/DatabasePassword"), QStringLiteral("plumtarget"))
        .toString();
}
