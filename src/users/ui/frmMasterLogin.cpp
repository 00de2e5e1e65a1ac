/*
 * Asks for the master password, tests it once and closes whatever the result. The constructor
 * wires OK to ok(), which records whether the text matched and that an answer was given. Cancel
 * and the close box end in QDialog's reject and leave the initial flags, canceled and not matched.
 * The caller has to read both flags, because a wrong password also ends in an accepted dialog.
 */
#include "users/ui/frmMasterLogin.h"

#include "common/ui/ReturnKey.h"
#include "users/MasterPassword.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmMasterLogin::frmMasterLogin(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmMasterLogin"));
    setWindowTitle(QStringLiteral("Master Login"));

    auto *text = new QLabel(
        QStringLiteral(
            "The operation you've requested requires that you have master-level priveleges."),
        this);
    text->setWordWrap(true);
    m_txtMasterPassword = new QLineEdit(this);
    m_txtMasterPassword->setObjectName(QStringLiteral("txtMasterPassword"));
    m_txtMasterPassword->setEchoMode(QLineEdit::Password);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(ok, &QPushButton::clicked, this, &frmMasterLogin::ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *entry = new QHBoxLayout;
    entry->addWidget(new QLabel(QStringLiteral("Please enter the master password"), this));
    entry->addWidget(m_txtMasterPassword);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(text);
    layout->addLayout(entry);
    layout->addLayout(buttons);
    text->setMinimumWidth(360);
    ReturnPressesOnlyTheDefault(*this);
}

// Returning without the base call swallows the key; QDialog would otherwise click the default
// button on Enter and reject on Esc.
void frmMasterLogin::keyPressEvent(QKeyEvent *event)
{
    // Enter and Esc do not act on the buttons.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}

void frmMasterLogin::ok()
{
    // Assigned on a mismatch too, so accept() alone does not mean that the password was right.
    m_masterOK = MasterPassword::matches(m_txtMasterPassword->text());
    // The typed text is wiped as soon as it has been compared, since the dialog object outlives
    // the prompt.
    m_txtMasterPassword->clear();
    m_canceled = false;
    accept();
}
