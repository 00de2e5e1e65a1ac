/*
 * Turns the editor's values into an expiry date, a refusal text or the entry to store. Control
 * passes through refusal before entry, which relies on those checks and does not repeat them.
 */
#include "users/UserEditorForm.h"

#include "users/AccessList.h"
#include "files/WholeDays.h"

QDate UserEditorForm::expiryDate(const QDate &lastChanged, const QString &daysText)
{
    // Changed on 31 January 2024 with "30" gives 1 March 2024; an invalid date stays invalid.
    if (const auto days = WholeDays(daysText))
        return lastChanged.addDays(*days);
    return lastChanged;
}

QString UserEditorForm::refusal() const
{
    if (userID.trimmed().isEmpty())
        return QStringLiteral("Invalid UserID.");
    if (password != passwordAgain)
        return QStringLiteral("The two password entries do not match.");
    if (canExpire && !WholeDays(daysText))
        return QStringLiteral("Invalid entry for Password Expires After");
    return {};
}

UserEntry UserEditorForm::entry(const QDate &today) const
{
    UserEntry e;
    e.UserID = userID;
    e.UserName = userName;
    // For an existing user an empty box leaves NewPassword unset, which means keep.
    if (adding || !password.isEmpty())
        e.NewPassword = password;
    e.AccessLevel = accessLevel;
    e.AccessList = AccessList::join(checkedTeams);
    e.AccountDisabled = disabled;
    e.Editable = editable;
    e.CanExpire = canExpire;
    // Text in the days box is ignored and 0 stored while expiry is off.
    e.ExpiresAfter = canExpire ? WholeDays(daysText).value_or(0) : 0;
    e.LastChanged = lastChanged.isValid() ? lastChanged : today;
    return e;
}
