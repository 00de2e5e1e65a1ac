#pragma once

#include <QString>

// Who logged in, as the log-in window hands it to the opening of a file. It
// carries no password.
struct LoggedInUser
{
    QString UserID;
    QString UserName;
    int AccessLevel = 0;
    QString AccessList;
    bool CanChangePassword = false;
};
