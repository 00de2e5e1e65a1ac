/*
 * Edits one user in a dialog and hands the result to the caller as a UserEntry. The constructor
 * builds the controls, fills the choices from the database, lets loadUser() set defaults or the
 * stored values, and only then connects the change handlers. The handlers keep the access list,
 * the expiry controls and the two dates in step with what is typed. form() collects the raw
 * contents into a UserEditorForm, whose refusal() and entry() do the checking and converting for
 * ok().
 */
#include "users/ui/frmUser.h"

#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "common/Today.h"
#include "common/ui/FixedDialog.h"
#include "common/ui/OkCancelButtons.h"
#include "common/ui/ReturnKey.h"
#include "users/AccessList.h"
#include "users/UserAccounts.h"
#include "users/UserEditorForm.h"
#include "users/UserRecord.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The Users columns hold at most this many characters.
constexpr int MaxTextLength = 50;

// The dates are written to the read-only entries in this format and read back from them by
// readDate(), so both directions have to use it.
const QString DateFormat = QStringLiteral("MM/dd/yy");

QLineEdit *newLineEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QCheckBox *newCheckBox(const char *name, const QString &caption, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// A two-digit year reads as a year of this century.
QDate readDate(const QString &text)
{
    const QDate date = QDate::fromString(text, DateFormat);
    // Qt takes a two-digit year as 19yy: "03/07/24" is first read as 1924 and becomes 2024 here.
    // An invalid date, as from an empty entry, is returned unchanged.
    return date.isValid() && date.year() < 2000 ? date.addYears(100) : date;
}

} // namespace

frmUser::frmUser(Database &db, const QString &userID, QWidget *parent)
    : StoringDialog(parent, FixedDialogFlags)
{
    setObjectName(QStringLiteral("frmUser"));

    m_txtUserID = newLineEdit("txtUserID", this);
    m_txtUserID->setMaxLength(MaxTextLength);
    m_txtPassword = newLineEdit("txtPassword", this);
    m_txtPassword->setEchoMode(QLineEdit::Password);
    m_txtPasswordAgain = newLineEdit("txtPasswordAgain", this);
    m_txtPasswordAgain->setEchoMode(QLineEdit::Password);
    m_cboUserName = new QComboBox(this);
    m_cboUserName->setObjectName(QStringLiteral("cboUserName"));
    // The athlete names are only suggestions: any other name can be typed, and NoInsert keeps it
    // from being added to the list.
    m_cboUserName->setEditable(true);
    m_cboUserName->setInsertPolicy(QComboBox::NoInsert);
    m_cboUserName->lineEdit()->setMaxLength(MaxTextLength);
    m_cboAccessLevel = new QComboBox(this);
    m_cboAccessLevel->setObjectName(QStringLiteral("cboAccessLevel"));
    // The position in this list is the access level itself: loadUser() sets the index from the
    // stored level and form() returns the index as the level. The order of the choices must
    // therefore match the AccessLevels values.
    m_cboAccessLevel->addItems(AccessList::levelChoices());
    m_lstAccessList = new QListWidget(this);
    m_lstAccessList->setObjectName(QStringLiteral("lstAccessList"));
    m_lstAccessList->setMinimumWidth(330);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("User ID"), m_txtUserID);
    form->addRow(QStringLiteral("Password"), m_txtPassword);
    form->addRow(QStringLiteral("Password Again"), m_txtPasswordAgain);
    form->addRow(QStringLiteral("User Name"), m_cboUserName);
    form->addRow(QStringLiteral("Access Level"), m_cboAccessLevel);
    form->addRow(QStringLiteral("Access List"), m_lstAccessList);

    auto *maintenance = new QGroupBox(QStringLiteral("Password Maintenance"), this);
    m_chkUserCanChangePassword =
        newCheckBox("chkUserCanChangePassword", QStringLiteral("User Can Change Password?"), this);
    m_chkPasswordCanExpire =
        newCheckBox("chkPasswordCanExpire", QStringLiteral("Password Can Expire?"), this);
    m_txtPasswordExpiresAfter = newLineEdit("txtPasswordExpiresAfter", this);
    m_txtPasswordExpiresAfter->setMaximumWidth(60);
    m_txtPasswordLastChangedOn = newLineEdit("txtPasswordLastChangedOn", this);
    m_txtPasswordLastChangedOn->setReadOnly(true);
    m_txtPasswordWillExpireOn = newLineEdit("txtPasswordWillExpireOn", this);
    m_txtPasswordWillExpireOn->setReadOnly(true);
    m_chkDisabled = newCheckBox("chkDisabled", QStringLiteral("Account Disabled"), this);

    auto *expiresAfter = new QLabel(QStringLiteral("Password Expires After"), this);
    auto *days = new QLabel(QStringLiteral("days"), this);
    auto *lastChanged = new QLabel(QStringLiteral("Password Last Changed On"), this);
    auto *willExpire = new QLabel(QStringLiteral("Password Will Expire On"), this);
    // These are enabled and disabled together by expiryToggled(). The list has to be complete
    // before loadUser() runs, which already calls that method. The two date entries are not in it;
    // they are read-only in any case.
    m_expiryControls = {expiresAfter, days, lastChanged, willExpire, m_txtPasswordExpiresAfter};

    auto *daysRow = new QHBoxLayout;
    daysRow->addWidget(m_txtPasswordExpiresAfter);
    daysRow->addWidget(days);
    daysRow->addStretch();
    auto *rules = new QFormLayout(maintenance);
    rules->addRow(m_chkUserCanChangePassword);
    rules->addRow(m_chkPasswordCanExpire);
    rules->addRow(expiresAfter, daysRow);
    rules->addRow(lastChanged, m_txtPasswordLastChangedOn);
    rules->addRow(willExpire, m_txtPasswordWillExpireOn);
    rules->addRow(m_chkDisabled);

    const OkCancelButtons buttons(this);
    connect(buttons.ok, &QPushButton::clicked, this, &frmUser::ok);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(form);
    layout->addWidget(maintenance);
    layout->addLayout(buttons.row);

    // The choices must be in place before loadUser(), which ticks entries that already exist in
    // the access list.
    m_cboUserName->addItems(UserAccounts::athleteNames(db));
    for (const QString &choice : UserAccounts::accessListChoices(db)) {
        auto *item = new QListWidgetItem(choice, m_lstAccessList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An item shows its check box only once it has a check state, so the flag alone is not
        // enough.
        item->setCheckState(Qt::Unchecked);
    }
    // Wide enough for every entry whole beside the scroll bar; the dialog
    // grows with it.
    m_lstAccessList->setMinimumWidth(
        qMax(m_lstAccessList->minimumWidth(),
             m_lstAccessList->sizeHintForColumn(0) + 2 * m_lstAccessList->frameWidth() +
                 m_lstAccessList->verticalScrollBar()->sizeHint().width()));
    loadUser(db, userID);
    // Taken by the same route as the result in ok(), so that loaded() and entry() can be compared
    // like with like. The `this->` is needed because the local layout named form hides the method.
    if (!m_adding)
        m_loaded = this->form().entry(Today());

    // Connected after loading because toggled also fires when code sets the box: expiryToggled()
    // would run before the stored dates are in. The activated and textEdited signals come from the
    // user's own input only.
    connect(m_cboAccessLevel, &QComboBox::activated, this, &frmUser::levelChosen);
    connect(m_chkPasswordCanExpire, &QCheckBox::toggled, this, &frmUser::expiryToggled);
    connect(m_txtPassword, &QLineEdit::textEdited, this, &frmUser::passwordEdited);
    connect(m_txtPasswordExpiresAfter, &QLineEdit::textEdited, this, &frmUser::showExpiryDate);
    ReturnPressesOnlyTheDefault(*this);
}

// Sets the defaults for a new user first; for an existing one the stored values then replace them.
// It calls expiryToggled() itself on each way out, since no signal is connected yet.
void frmUser::loadUser(Database &db, const QString &userID)
{
    m_adding = userID == QLatin1String(AddNewUser);
    m_cboUserName->setCurrentText(QString());
    m_cboAccessLevel->setCurrentIndex(AccessLevels::Full);
    m_chkUserCanChangePassword->setChecked(true);
    m_txtPasswordExpiresAfter->setText(QStringLiteral("90"));
    if (m_adding) {
        setWindowTitle(QStringLiteral("New User"));
        // The expiry box starts unchecked, so its controls are switched off to match; the 90 days
        // stay in the entry for when it is checked.
        expiryToggled(false);
        return;
    }
    setWindowTitle(QStringLiteral("Edit User"));
    // The placeholder is visible only while the entry is empty, which is just when the stored
    // password is kept.
    m_txtPassword->setPlaceholderText(QStringLiteral("(unchanged)"));
    m_txtPasswordAgain->setPlaceholderText(QStringLiteral("(unchanged)"));
    const std::optional<UserRecord> user = ReadUser(db, userID);
    if (!user) {
        Global().prompter().error(QStringLiteral("Edit User"), QStringLiteral("User not found."));
        expiryToggled(false);
        return;
    }
    m_txtUserID->setText(user->UserID);
    m_txtUserID->setReadOnly(true);
    m_cboUserName->setCurrentText(user->UserName);
    if (user->AccessLevel >= 0 && user->AccessLevel < m_cboAccessLevel->count())
        m_cboAccessLevel->setCurrentIndex(user->AccessLevel);
    m_lstAccessList->setEnabled(user->AccessLevel != AccessLevels::ViewMe);
    QStringList choices;
    for (int i = 0; i < m_lstAccessList->count(); ++i)
        choices << m_lstAccessList->item(i)->text();
    // Ticks go by text: an item is ticked when its exact text is among the choices returned for
    // the stored access list.
    const QStringList checked = AccessList::checkedChoices(choices, user->AccessList);
    for (int i = 0; i < m_lstAccessList->count(); ++i) {
        QListWidgetItem *item = m_lstAccessList->item(i);
        if (checked.contains(item->text()))
            item->setCheckState(Qt::Checked);
    }
    m_chkDisabled->setChecked(user->Disabled);
    m_chkUserCanChangePassword->setChecked(user->PasswordEditableByUser);
    m_chkPasswordCanExpire->setChecked(user->PasswordCanExpire);
    m_txtPasswordExpiresAfter->setText(QString::number(user->PasswordExpiresAfter));
    // Remembered so that passwordEdited() can go back to it when a typed password is deleted
    // again.
    m_storedLastChanged = user->PasswordDate;
    m_txtPasswordLastChangedOn->setText(user->PasswordDate.toString(DateFormat));
    // A password of 01/10/24 with 90 days gives 04/09/24. Without a valid password date both date
    // entries are empty.
    m_txtPasswordWillExpireOn->setText(
        user->PasswordDate.addDays(user->PasswordExpiresAfter).toString(DateFormat));
    expiryToggled(user->PasswordCanExpire);
}

void frmUser::keyPressEvent(QKeyEvent *event)
{
    // Esc does not cancel; Cancel and the close box do.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

// Disabling the list leaves its ticks as they are, so they are still there when the user returns
// to a level that uses it, and form() collects them either way.
void frmUser::levelChosen(int level)
{
    m_lstAccessList->setEnabled(AccessList::levelUsesList(level));
}

void frmUser::expiryToggled(bool on)
{
    for (QWidget *w : std::as_const(m_expiryControls))
        w->setEnabled(on);
    // The date is recalculated on switching on, because the password may have been typed while
    // expiry was off and passwordEdited() then leaves the expiry date alone.
    if (on)
        showExpiryDate();
}

void frmUser::passwordEdited()
{
    // A newly typed password counts from today; emptying the entry again keeps
    // the stored password and its date.
    const QDate date = m_txtPassword->text().isEmpty() ? m_storedLastChanged : Today();
    m_txtPasswordLastChangedOn->setText(date.toString(DateFormat));
    if (m_chkPasswordCanExpire->isChecked())
        showExpiryDate();
}

// Works from the text on display, which is the stored date or today's, whichever passwordEdited()
// left there.
void frmUser::showExpiryDate()
{
    const QDate lastChanged = readDate(m_txtPasswordLastChangedOn->text());
    // A new user has no date until a password is typed, so there is nothing to count from yet.
    if (!lastChanged.isValid())
        return;
    m_txtPasswordWillExpireOn->setText(
        UserEditorForm::expiryDate(lastChanged, m_txtPasswordExpiresAfter->text())
            .toString(DateFormat));
}

// Copies the controls as they stand and checks nothing; the number of days stays text, for
// UserEditorForm to interpret.
UserEditorForm frmUser::form() const
{
    UserEditorForm f;
    f.adding = m_adding;
    f.userID = m_txtUserID->text();
    f.userName = m_cboUserName->currentText();
    f.password = m_txtPassword->text();
    f.passwordAgain = m_txtPasswordAgain->text();
    f.accessLevel = m_cboAccessLevel->currentIndex();
    for (int i = 0; i < m_lstAccessList->count(); ++i) {
        const QListWidgetItem *item = m_lstAccessList->item(i);
        if (item->checkState() == Qt::Checked)
            f.checkedTeams << item->text();
    }
    f.disabled = m_chkDisabled->isChecked();
    f.editable = m_chkUserCanChangePassword->isChecked();
    f.canExpire = m_chkPasswordCanExpire->isChecked();
    f.daysText = m_txtPasswordExpiresAfter->text();
    f.lastChanged = readDate(m_txtPasswordLastChangedOn->text());
    return f;
}

void frmUser::ok()
{
    const UserEditorForm f = form();
    // An empty text means that the form is acceptable. Otherwise it is shown as the message and
    // the dialog stays open with the entries kept.
    if (const QString refusal = f.refusal(); !refusal.isEmpty()) {
        Global().prompter().information(QStringLiteral("User"), refusal);
        return;
    }
    // Built only from a form that was not refused, and before accept(), so that entry() is
    // complete once the dialog has closed.
    m_entry = f.entry(Today());
    m_cancelled = false;
    accept();
}
