#pragma once

#include "users/LoggedInUser.h"
#include "users/UserRecord.h"

#include <QList>
#include <QString>

#include <optional>

class Database;

// Asks for the log-in to a file that has users. The ui shows the log-in
// window; tests give scripted answers.
class LoginGate
{
public:
    virtual ~LoginGate() = default;
    // `db` is the file just opened (a change of an expired password is written
    // there). Returns the user, or nothing when the log-in was cancelled.
    virtual std::optional<LoggedInUser> logIn(Database &db, const QList<UserRecord> &users,
                                              const QString &databaseName) = 0;
};
