/*
 * Compares the logged-in user's stored row with the access held in the global state, and either
 * leaves that state alone, updates it or logs the user out.
 */
#include "users/AccessReread.h"

#include "common/GlobalState.h"
#include "common/NumberedError.h"
#include "users/UserRecord.h"

AccessReread RereadLoggedInUser()
{
    GlobalState &g = Global();
    if (g.UserID.isEmpty() || !g.CurrentDatabase)
        return AccessReread::Unchanged;
    std::optional<UserRecord> user;
    try {
        user = ReadUser(*g.CurrentDatabase, g.UserID);
    } catch (const NumberedError &) {
        return AccessReread::Unchanged;
    }
    // Tested before the comparison, because a disabled account may still have the same level and
    // list.
    if (!user || user->Disabled) {
        g.logOut();
        return AccessReread::LoggedOut;
    }
    if (user->AccessLevel == g.AccessLevel && user->AccessList == g.AccessList)
        return AccessReread::Unchanged;
    g.AccessLevel = user->AccessLevel;
    g.AccessList = user->AccessList;
    return AccessReread::Changed;
}
