#include "common/AccessCheck.h"

#include "common/AccessRecheck.h"
#include "common/GlobalState.h"
#include "common/Prompter.h"

#include <utility>

namespace {

AccessRecheck &installedRecheck()
{
    static AccessRecheck recheck;
    return recheck;
}

// True while the access is being read again: the window that follows a
// change checks the access of its menus, without reading it once more.
bool rechecking = false;

struct Rechecking
{
    Rechecking() { rechecking = true; }
    ~Rechecking() { rechecking = false; }
    Rechecking(const Rechecking &) = delete;
    Rechecking &operator=(const Rechecking &) = delete;
};

// Reads the access again; true when the user was logged out meanwhile.
bool loggedOutOnRecheck()
{
    const AccessRecheck &recheck = installedRecheck();
    if (!recheck || rechecking)
        return false;
    const Rechecking scope;
    return recheck();
}

} // namespace

AccessRecheck SetAccessRecheck(AccessRecheck recheck)
{
    return std::exchange(installedRecheck(), std::move(recheck));
}

QString DefaultAccessDeniedMessage()
{
    return QStringLiteral("Your account has not been set up for access to this area.");
}

bool CheckAccess(int requiredLevel, bool silent, const QString &message)
{
    if (loggedOutOnRecheck())
        return false;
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
