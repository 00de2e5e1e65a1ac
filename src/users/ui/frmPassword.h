#pragma once

#include <QDialog>

class QLineEdit;

// Lets a user prove the current password and type a new one twice. The old
// entry is checked against the stored hash; the dialog stores nothing: its
// caller reads Cancelled() and NewPassword() and stores the new password.
class frmPassword : public QDialog
{
    Q_OBJECT

public:
    explicit frmPassword(QWidget *parent = nullptr);

    void setUserID(const QString &userID);
    // The stored hash that "Old Password" must match.
    void setOldPasswordHash(const QString &hash) { m_oldPasswordHash = hash; }

    QString NewPassword() const { return m_newPassword; }
    bool Cancelled() const { return m_cancelled; }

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
