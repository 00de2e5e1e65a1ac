#pragma once

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

class Database;

// One row of a file's Users table as the log-in reads it. The password is the
// stored Argon2id hash (empty for an account without a password).
struct UserRecord
{
    QString UserID;
    QString PasswordHash;
    QString UserName;
    int AccessLevel = 0;
    QString AccessList;
    bool Disabled = false;
    bool PasswordEditableByUser = false;
    bool PasswordCanExpire = false;
    int PasswordExpiresAfter = 0;
    QDate PasswordDate; // a Null date reads as the day of the reading
};

Q_DECLARE_METATYPE(UserRecord)

// Every row of Users in table order. An unreadable table raises its engine
// error: a file whose users cannot be read is not opened.
QList<UserRecord> ReadUserList(Database &db);

// The first row with the ID (compared as the column compares, without regard to
// case), or nothing when there is none.
std::optional<UserRecord> ReadUser(Database &db, const QString &userID);
