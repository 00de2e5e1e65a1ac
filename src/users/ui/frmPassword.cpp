/*
 * Changes a password: ok() checks the old one against the stored hash, compares the two new
 * entries and then accepts. The closure given to setSave() is handed to the StoringDialog base and
 * reads m_newPassword when it runs, so ok() fills that member before it calls accept(). The
 * cancelled flag starts true, is cleared by ok() and is set again by reject().
 */
#include "users/ui/frmPassword.h"

#include "commands/CommandSteps.h"
#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "common/ui/OkCancelButtons.h"
#include "common/ui/ReturnKey.h"
#include "files/ui/SelectAllOnFocus.h"
#include "users/LoginDecision.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Selects the whole entry so that the next typing replaces the refused text.
void refocus(QLineEdit *edit)
{
    edit->setFocus();
    edit->selectAll();
}

} // namespace

frmPassword::frmPassword(QWidget *parent)
    : StoringDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmPassword"));
    setWindowTitle(QStringLiteral("Change Password"));

    m_txtUserID = new QLineEdit(this);
    m_txtUserID->setObjectName(QStringLiteral("txtUserID"));
    m_txtUserID->setReadOnly(true);
    // Without focus the user ID is skipped by Tab, and the keyboard starts at the old password.
    m_txtUserID->setFocusPolicy(Qt::NoFocus);
    m_txtOldPassword = SelectAllOnFocus::newLineEdit("txtOldPassword", this, QLineEdit::Password);
    m_txtNewPassword1 = SelectAllOnFocus::newLineEdit("txtNewPassword1", this, QLineEdit::Password);
    m_txtNewPassword2 = SelectAllOnFocus::newLineEdit("txtNewPassword2", this, QLineEdit::Password);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("UserID"), m_txtUserID);
    form->addRow(QStringLiteral("Old Password"), m_txtOldPassword);
    form->addRow(QStringLiteral("New Password"), m_txtNewPassword1);
    form->addRow(QStringLiteral("New Password Again"), m_txtNewPassword2);

    const OkCancelButtons buttons(this);
    connect(buttons.ok, &QPushButton::clicked, this, &frmPassword::ok);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(form);
    layout->addLayout(buttons.row);
    m_txtOldPassword->setFocus();
    ReturnPressesOnlyTheDefault(*this);
}

// For display only: ok() checks against the hash from setOldPasswordHash() and never reads this
// entry.
void frmPassword::setUserID(const QString &userID)
{
    m_txtUserID->setText(userID);
}

void frmPassword::ok()
{
    Prompter &prompter = Global().prompter();
    // The old password is checked first; each refusal returns with the dialog open and the other
    // entries untouched.
    if (!PasswordMatches(m_oldPasswordHash, m_txtOldPassword->text())) {
        prompter.information(QStringLiteral("Change Password"),
                             QStringLiteral("Old password is incorrect."));
        refocus(m_txtOldPassword);
        return;
    }
    // The comparison is exact and case counts: "Abc1" and "abc1" do not match.
    if (m_txtNewPassword1->text() != m_txtNewPassword2->text()) {
        prompter.information(QStringLiteral("Change Password"),
                             QStringLiteral("New passwords do not match."));
        refocus(m_txtNewPassword1);
        return;
    }
    // Both members must be set before accept(), because the save reads m_newPassword.
    m_newPassword = m_txtNewPassword1->text();
    m_cancelled = false;
    accept();
}

// Sets the flag again because ok() has already cleared it by the time a save fails, or when the
// user cancels after an OK that left the dialog open.
void frmPassword::reject()
{
    m_cancelled = true;
    QDialog::reject();
}

// The closure keeps its own copy of `save` but only a reference to `db`, which must therefore
// outlive every OK pressed in this dialog.
void frmPassword::setSave(Database &db, std::function<bool(const QString &)> save)
{
    setStore([this, &db, save = std::move(save)] {
        return CommandSteps::storeAnswer(db, [&] {
            if (save(m_newPassword))
                return true;
            Global().prompter().error(windowTitle(),
                                      QStringLiteral("Database error.  Could not update your "
                                                     "password."));
            return false;
        });
    });
}
