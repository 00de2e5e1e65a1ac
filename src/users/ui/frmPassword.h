#pragma once

#include "commands/ui/StoringDialog.h"

#include <functional>

class Database;
class QLineEdit;

// Lets a user prove the current password and type a new one twice. The old
// entry is checked against the stored hash; the new password is stored from
// within OK (setSave), and the caller reads Cancelled() afterwards.
class frmPassword : public StoringDialog
{
    Q_OBJECT

public:
    explicit frmPassword(QWidget *parent = nullptr);

    void setUserID(const QString &userID);
    // The stored hash that "Old Password" must match.
    void setOldPasswordHash(const QString &hash) { m_oldPasswordHash = hash; }

    // Stores the new password in one transaction of `db` from within OK:
    // `save` writes it and is true when it did. While another program holds
    // the file, that is said in its words and the dialog stays as the user
    // left it for OK again; a save that wrote nothing says the password could
    // not be updated and closes the dialog, cancelled.
    void setSave(Database &db, std::function<bool(const QString &newPassword)> save);

    QString NewPassword() const { return m_newPassword; }
    bool Cancelled() const { return m_cancelled; }

    void reject() override;

private:
    void ok();

    QString m_oldPasswordHash;
    QString m_newPassword;
    bool m_cancelled = true;
    QLineEdit *m_txtUserID;
    QLineEdit *m_txtOldPassword;
    QLineEdit *m_txtNewPassword1;
    QLineEdit *m_txtNewPassword2;
};
