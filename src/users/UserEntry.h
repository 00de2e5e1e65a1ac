#pragma once

#include <QDate>
#include <QString>

#include <optional>

// What the user editor hands back for one user: the values of his Users row.
// The password travels only as the newly typed text, and only until it is
// hashed; nothing means "keep the stored password and its date".
struct UserEntry
{
    QString UserID;
    QString UserName;
    std::optional<QString> NewPassword;
    int AccessLevel = 0;
    QString AccessList;
    bool AccountDisabled = false;
    bool Editable = true;
    bool CanExpire = false;
    int ExpiresAfter = 0;
    QDate LastChanged; // written as PasswordDate together with a new password
};
