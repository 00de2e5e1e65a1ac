/*
 * Opens the windows for managing users, display options and administrative options, each as a
 * local object run modally, so a command returns only after its window has closed. The two
 * administrator commands first pass through administratorLoggedIn, which reads the program-wide
 * login state.
 */
#include "users/ui/AccountCommands.h"

#include "common/AccessCheck.h"
#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "files/ui/frmAdminOptions.h"
#include "users/ui/frmUserOptions.h"
#include "users/ui/frmUsers.h"

namespace AccountCommands {

namespace {

// True when an administrator logged in to the open file; otherwise shows why not.
bool administratorLoggedIn(const QString &title, const QString &notLoggedIn, const QString &refused)
{
    const GlobalState &g = Global();
    // The database pointer is tested along with the user because both callers dereference it as
    // soon as this returns true.
    if (g.UserID.isEmpty() || !g.CurrentDatabase) {
        g.prompter().information(title, notLoggedIn);
        return false;
    }
    return CheckAccess(AccessLevels::Full, false, refused);
}

} // namespace

void ManageUsers(QWidget *owner)
{
    if (!administratorLoggedIn(
            QStringLiteral("User Management"),
            QStringLiteral("You must be logged in as an administrator to manage users."),
            QStringLiteral("You must be set up as an administrator to manage users.")))
        return;
    frmUsers window(*Global().CurrentDatabase, owner);
    window.exec();
}

void ShowUserOptions(QWidget *owner, const std::function<void()> &apply)
{
    frmUserOptions window(owner);
    // Holding apply by reference works because the window, and the connection with it, ends before
    // this function returns.
    QObject::connect(&window, &frmUserOptions::preferencesApplied, &window, [&apply] { apply(); });
    window.exec();
}

void ShowAdminOptions(QWidget *owner)
{
    if (!administratorLoggedIn(
            QStringLiteral("Administrative Options"),
            QStringLiteral(
                "You must be logged in as an administrator to manage administrative options."),
            QStringLiteral(
                "Sorry, you must be an administrative user to manage administrative options.")))
        return;
    frmAdminOptions window(*Global().CurrentDatabase, owner);
    window.exec();
}

} // namespace AccountCommands
