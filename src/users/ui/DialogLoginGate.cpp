/*
 * Runs one log-in window for each call and hands back its user only after a successful log-in. The
 * user list and file name are set before the reminder, because its condition and text depend on
 * them.
 */
#include "users/ui/DialogLoginGate.h"

#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "users/ui/frmLogin.h"

std::optional<LoggedInUser> DialogLoginGate::logIn(Database &db, const QList<UserRecord> &users,
                                                   const QString &databaseName)
{
    frmLogin dialog(m_owner);
    dialog.setDatabase(&db);
    dialog.setUserList(users);
    dialog.setDatabaseName(databaseName);
    if (dialog.showsDefaultLogin())
        Global().prompter().information(QStringLiteral("First Login"), dialog.firstLoginText());
    dialog.exec();
    if (!dialog.LoginSucceeded())
        return std::nullopt;
    return dialog.user();
}
