#include "common/AccessCheck.h"

#include "common/GlobalState.h"
#include "common/Prompter.h"

QString DefaultAccessDeniedMessage()
{
    return QStringLiteral("Your account has not been set up for access to this area.");
}

bool CheckAccess(int requiredLevel, bool silent, const QString &message)
{
    if (Global().AccessLevel <= requiredLevel)
        return true;
    if (!silent)
        Global().prompter().error(QStringLiteral("Access Denied"), message);
    return false;
}

QStringList SplitAccessList(const QString &list)
{
    const QString trimmed = list.trimmed();
    if (trimmed.isEmpty())
        return {};
    QStringList entries = trimmed.split(QLatin1Char('+'));
    for (QString &entry : entries)
        entry = entry.trimmed();
    return entries;
}
