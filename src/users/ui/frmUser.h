#pragma once

#include "commands/ui/StoringDialog.h"
#include "users/UserEntry.h"

#include <QDate>

class Database;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
struct UserEditorForm;

// The user editor: one user's ID, name, password, access level, access list
// and password rules. It writes nothing; its caller reads Cancelled() and
// entry() once it has closed. A stored password is never shown: a new one is
// typed twice, masked, and an empty entry keeps the stored one.
class frmUser : public StoringDialog
{
    Q_OBJECT

public:
    // The user ID to edit, or AddNewUser for a new user.
    static constexpr const char *AddNewUser = "addnewuser";

    frmUser(Database &db, const QString &userID, QWidget *parent = nullptr);

    bool Cancelled() const { return m_cancelled; }
    const UserEntry &entry() const { return m_entry; }
    // The stored user as the editor showed him first; none for a new user.
    const std::optional<UserEntry> &loaded() const { return m_loaded; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void loadUser(Database &db, const QString &userID);
    void levelChosen(int level);
    void expiryToggled(bool on);
    void passwordEdited();
    void showExpiryDate();
    UserEditorForm form() const;
    void ok();

    bool m_adding = true;
    bool m_cancelled = true;
    UserEntry m_entry;
    std::optional<UserEntry> m_loaded;
    QDate m_storedLastChanged; // what "Password Last Changed On" shows until a password is typed
    QLineEdit *m_txtUserID;
    QLineEdit *m_txtPassword;
    QLineEdit *m_txtPasswordAgain;
    QComboBox *m_cboUserName;
    QComboBox *m_cboAccessLevel;
    QListWidget *m_lstAccessList;
    QCheckBox *m_chkUserCanChangePassword;
    QCheckBox *m_chkPasswordCanExpire;
    QLineEdit *m_txtPasswordExpiresAfter;
    QList<QWidget *> m_expiryControls;
    QLineEdit *m_txtPasswordLastChangedOn;
    QLineEdit *m_txtPasswordWillExpireOn;
    QCheckBox *m_chkDisabled;
};
