/*
 * Looks the password up in the settings at each call; the user ID's text serves when the key is
 * absent.
 */
#include "common/BuiltInAdministrator.h"

#include "common/AppPaths.h"

#include <QSettings>

QString BuiltInAdministrator::password()
{
    const QSettings settings(AppPaths::configFolder() + QStringLiteral("/VL.ini"),
                             QSettings::IniFormat);
    return settings
        .value(QStringLiteral("Vantrel/AdministratorPassword"), QString::fromLatin1(UserID))
        .toString();
}
