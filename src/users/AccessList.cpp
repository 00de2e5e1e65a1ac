/*
 * Builds and reads the text in which a user's permitted teams are stored, and names the access
 * levels. The functions keep no state; the separators used here must match those by which the list
 * is split and the tree is pruned.
 */
#include "users/AccessList.h"

#include "common/AccessCheck.h"
#include "common/GlobalState.h"

namespace AccessList {

QString entry(const QString &program, const QString &sport, const QString &team)
{
    return program + QStringLiteral(" - ") + sport + QStringLiteral(" - ") + team;
}

QString join(const QStringList &entries)
{
    return entries.join(QLatin1Char('+'));
}

QStringList checkedChoices(const QStringList &choices, const QString &storedList)
{
    // With choices X, Y, Z and a stored list "Z+X" the result is X, Z: the order comes from the
    // choices, not from the list.
    const QStringList stored = SplitAccessList(storedList);
    QStringList checked;
    for (const QString &choice : choices) {
        if (stored.contains(choice, Qt::CaseSensitive))
            checked << choice;
    }
    return checked;
}

QString onLines(const QString &list)
{
    // Works on a copy because replace() changes the string it is called on.
    QString text = list;
    return text.replace(QLatin1Char('+'), QStringLiteral("\r\n"));
}

QStringList levelChoices()
{
    // The order matters: the position of a name is the code of its level.
    return {levelName(AccessLevels::Full), levelName(AccessLevels::Edit),
            levelName(AccessLevels::ViewAll), levelName(AccessLevels::ViewMe)};
}

QString levelName(int level)
{
    switch (level) {
    case AccessLevels::Full:
        return QStringLiteral("Full");
    case AccessLevels::Edit:
        return QStringLiteral("Edit");
    case AccessLevels::ViewAll:
        return QStringLiteral("View Only");
    case AccessLevels::ViewMe:
        return QStringLiteral("View Me");
    default:
        return {};
    }
}

bool levelUsesList(int level)
{
    return level == AccessLevels::Edit || level == AccessLevels::ViewAll;
}

} // namespace AccessList
