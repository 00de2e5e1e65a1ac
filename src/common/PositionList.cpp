/*
 * Converts position lists between text and names; split keeps blanks around names, and covers
 * trims them when comparing.
 */
#include "common/PositionList.h"

namespace PositionList {

QStringList split(const QString &list)
{
    // Splitting "" would give one empty name, and covers would then reject every real position.
    if (list.trimmed().isEmpty())
        return {};
    return list.split(QLatin1Char(','));
}

QString join(const QStringList &names)
{
    return names.join(QLatin1Char(','));
}

bool covers(const QString &list, const QString &positionName)
{
    const QStringList names = split(list);
    if (names.isEmpty())
        return true;
    for (const QString &name : names)
        if (name.trimmed() == positionName.trimmed())
            return true;
    return false;
}

} // namespace PositionList
