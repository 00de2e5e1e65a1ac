/*
 * Asks for a user ID and password and has DecideLogin judge them against the list given to
 * setUserList, not against a fresh query. The caller sets the list and the file name before
 * showing the window; the database is used only when an expired password is changed. A success
 * copies the matching row into m_user and closes the window, while a failure leaves it open for
 * another try.
 */
#include "users/ui/frmLogin.h"

#include "common/BuiltInAdministrator.h"
#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "common/Today.h"
#include "common/ui/ReturnKey.h"
#include "files/ui/SelectAllOnFocus.h"
#include "users/LoginDecision.h"
#include "users/ui/frmPassword.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString CrLf = QStringLiteral("\r\n");

QString administratorID()
{
    return QString::fromLatin1(BuiltInAdministrator::UserID);
}

} // namespace

frmLogin::frmLogin(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Vantrel Log In"));

    m_lblDatabaseName = new QLabel(this);
    m_lblDatabaseName->setObjectName(QStringLiteral("lblDatabaseName"));
    m_lblDatabaseName->setWordWrap(true);
    // A fixed width also sets the maximum width, which setDatabaseName uses to work out how many
    // lines the path wraps to.
    m_lblDatabaseName->setFixedWidth(380);

    m_txtUserID = SelectAllOnFocus::newLineEdit("txtUserID", this);
    m_txtPassword = SelectAllOnFocus::newLineEdit("txtPassword", this, QLineEdit::Password);
    auto *entries = new QFormLayout;
    entries->addRow(QStringLiteral("User ID"), m_txtUserID);
    entries->addRow(QStringLiteral("Password"), m_txtPassword);

    m_fraDefault = new QGroupBox(QStringLiteral("Default Login"), this);
    m_fraDefault->setObjectName(QStringLiteral("fraDefault"));
    auto *defaults = new QVBoxLayout(m_fraDefault);
    defaults->addWidget(new QLabel(QStringLiteral("User ID:     ") + administratorID(), this));
    defaults->addWidget(
        new QLabel(QStringLiteral("Password:  ") + BuiltInAdministrator::password(), this));
    // Stays hidden until setUserList finds that the default log-in still applies.
    m_fraDefault->hide();

    auto *middle = new QHBoxLayout;
    middle->addLayout(entries, 1);
    middle->addWidget(m_fraDefault);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *cmdOK = buttons->addButton(QStringLiteral("Log In"), QDialogButtonBox::AcceptRole);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    QPushButton *cmdCancel =
        buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::logIn);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Cancel, Escape and the close button all end in reject, so this one connection covers every
    // such way out.
    connect(this, &QDialog::rejected, this, [this] { m_succeeded = false; });

    auto *layout = new QVBoxLayout(this);
    // The window follows its size hint, so it grows by itself when the default log-in box appears
    // or the path needs more lines.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_lblDatabaseName);
    layout->addLayout(middle);
    layout->addWidget(buttons);
    m_txtUserID->setFocus();
    ReturnPressesOnlyTheDefault(*this);
}

void frmLogin::setUserList(const QList<UserRecord> &users)
{
    // The rows are kept in the order given, because a decision names its user by position in this
    // list.
    m_users = users;
    m_defaultLogin = HasDefaultAdministratorLogin(users);
    m_fraDefault->setVisible(m_defaultLogin);
}

void frmLogin::setDatabaseName(const QString &path)
{
    m_databaseName = path;
    m_lblDatabaseName->setText(QStringLiteral("Logging in to ") + path);
    // The window is as high as its parts' size hints, which do not count the
    // lines a long path wraps to: the label asks for them itself, so that the
    // boxes below keep their height.
    m_lblDatabaseName->setFixedHeight(
        m_lblDatabaseName->heightForWidth(m_lblDatabaseName->maximumWidth()));
}

// Needs setDatabaseName first, or the text would lack the path. The ID and password come from the
// same source as those in the default log-in box, so the two agree.
QString frmLogin::firstLoginText() const
{
    const QString id = administratorID();
    return QStringLiteral("Logging in to ") + m_databaseName + CrLf + CrLf +
           QStringLiteral("The default administrative User ID and Password for this database "
                          "is:") +
           CrLf + CrLf + QStringLiteral("    User ID:     ") + id + CrLf +
           QStringLiteral("    Password:  ") + BuiltInAdministrator::password() + CrLf + CrLf +
           QStringLiteral("Use this for your first login to this database.  You should change "
                          "the password for the ") +
           id + QStringLiteral(" account as soon as possible to prevent unauthorized access.") +
           CrLf + CrLf +
           QStringLiteral("As a reminder, this message will appear at each login attempt until "
                          "the ") +
           id + QStringLiteral(" password is changed.");
}

// Runs on each press of Log In. Every refusal ends in the shared failure branch below the switch;
// only a success goes on to fill m_user.
void frmLogin::logIn()
{
    Prompter &prompter = Global().prompter();
    const QString loginTitle = QStringLiteral("Login");
    const LoginDecision decision =
        DecideLogin(m_users, m_txtUserID->text(), m_txtPassword->text(), Today());
    bool succeeded = false;
    switch (decision.outcome) {
    case LoginOutcome::Succeeded:
        succeeded = true;
        break;
    case LoginOutcome::Disabled:
        // This message, like the one for an expired password, is followed by the general failure
        // message.
        prompter.information(loginTitle, QStringLiteral("Your account has been disabled.  "
                                                        "Contact your administrator for "
                                                        "assistance."));
        break;
    case LoginOutcome::Expired:
        prompter.information(loginTitle, QStringLiteral("Your password has expired.  Contact "
                                                        "your administrator for assistance."));
        break;
    case LoginOutcome::ExpiredMayChange:
        // The password window opens only after a Yes. Answering No, cancelling that window or
        // having no database leaves succeeded false, so the log-in counts as failed.
        succeeded = prompter.question(loginTitle,
                                      QStringLiteral("Your password has expired.  Do you want "
                                                     "to change your password now?"),
                                      Prompter::Buttons::YesNo, Prompter::Icon::Question,
                                      Prompter::Yes) == Prompter::Yes &&
                    changeExpiredPassword(m_users.at(decision.row));
        break;
    // An unknown ID and a wrong password show the same message, so the user is not told which of
    // the two was wrong.
    case LoginOutcome::NoSuchUser:
    case LoginOutcome::WrongPassword:
        break;
    }
    if (!succeeded) {
        m_succeeded = false;
        prompter.information(loginTitle, QStringLiteral("Login failed"));
        // The old ID is selected so that typing replaces it.
        m_txtUserID->setFocus();
        m_txtUserID->selectAll();
        return;
    }
    const UserRecord &row = m_users.at(decision.row);
    // The values are matched by position, so their order has to follow the members of the type of
    // m_user. The password hash is not among them.
    m_user = {row.UserID, row.UserName, row.AccessLevel, row.AccessList,
              row.PasswordEditableByUser};
    // Set before accept, which ends exec; the caller asks LoginSucceeded right afterwards.
    m_succeeded = true;
    accept();
}

bool frmLogin::changeExpiredPassword(const UserRecord &row)
{
    Prompter &prompter = Global().prompter();
    // Refuses before asking for a new password when setDatabase was not called, since there would
    // be nowhere to store it.
    if (!m_db) {
        prompter.error(QStringLiteral("Change Password"),
                       QStringLiteral("Database error.  Could not update your password."));
        return false;
    }
    frmPassword dialog(this);
    dialog.setUserID(row.UserID);
    dialog.setOldPasswordHash(row.PasswordHash);
    // The function called here differs from this method only in its first capital letter. The
    // callback refers to row inside m_users, so that list must not be replaced while the password
    // window is open.
    dialog.setSave(*m_db, [this, &row](const QString &newPassword) {
        return ChangeExpiredPassword(*m_db, row.UserID, newPassword, Today());
    });
    dialog.exec();
    // Any end other than a cancel is taken as a stored password and lets the log-in go on.
    if (dialog.Cancelled())
        return false;
    prompter.information(QStringLiteral("Change Password"),
                         QStringLiteral("Password has been changed."));
    return true;
}
