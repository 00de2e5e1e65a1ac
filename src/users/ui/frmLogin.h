#pragma once

#include "users/LoggedInUser.h"
#include "users/UserRecord.h"

#include <QDialog>

class Database;
class QGroupBox;
class QLabel;
class QLineEdit;

// The log-in to a file just opened: checks the typed user ID and password
// against the file's users (their password hashes), refuses disabled accounts
// and expired passwords, and offers the change of an expired password, which
// it stores in the file. Stays open after a refusal for another attempt; the
// caller reads LoginSucceeded() and user() once it has closed.
class frmLogin : public QDialog
{
    Q_OBJECT

public:
    explicit frmLogin(QWidget *parent = nullptr);

    void setUserList(const QList<UserRecord> &users);
    void setDatabaseName(const QString &path);
    // The file a changed password is written to.
    void setDatabase(Database *db) { m_db = db; }

    // Whether the built-in administrator still has its first password, and the
    // reminder that says so.
    bool showsDefaultLogin() const { return m_defaultLogin; }
    QString firstLoginText() const;

    bool LoginSucceeded() const { return m_succeeded; }
    const LoggedInUser &user() const { return m_user; }

private:
    void logIn();
    // The change of an expired password; true when it was stored.
    bool changeExpiredPassword(const UserRecord &row);

    QList<UserRecord> m_users;
    QString m_databaseName;
    Database *m_db = nullptr;
    bool m_defaultLogin = false;
    bool m_succeeded = false;
    LoggedInUser m_user;
    QLabel *m_lblDatabaseName;
    QLineEdit *m_txtUserID;
    QLineEdit *m_txtPassword;
    QGroupBox *m_fraDefault;
};
