/*
 * Takes a log group name from the user and checks it before closing. The first show copies the
 * caller's key and name into the form, so both must be set before then. OK writes the name back
 * and closes only if LogNameChecks has no objection, while Cancel first compares the text with
 * what was loaded.
 */
#include "model/logs/ui/frmLogGroup.h"

#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "common/ui/FixedDialog.h"
#include "common/ui/OkCancelButtons.h"
#include "common/ui/ReturnKey.h"
#include "common/ui/UnsavedChangesQuestion.h"
#include "model/logs/LogNameChecks.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmLogGroup::frmLogGroup(QWidget *parent) : StoringDialog(parent, FixedDialogFlags)
{
    setObjectName(QStringLiteral("frmLogGroup"));
    setWindowTitle(QStringLiteral("Log Group"));

    auto *label = new QLabel(QStringLiteral("Log Group Name"), this);
    m_txtlogName = new QLineEdit(this);
    m_txtlogName->setObjectName(QStringLiteral("txtlogName"));
    m_txtlogName->setFixedWidth(TwipsToPixels(4200));
    label->setBuddy(m_txtlogName);

    const OkCancelButtons buttons(this);
    m_cmdCancel = buttons.cancel;
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(label);
    layout->addWidget(m_txtlogName);
    layout->addSpacing(6);
    layout->addLayout(buttons.row);

    connect(buttons.ok, &QPushButton::clicked, this, &frmLogGroup::ok);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmLogGroup::cancel);
    ReturnPressesOnlyTheDefault(*this);
}

void frmLogGroup::showEvent(QShowEvent *event)
{
    if (!m_loaded)
        load();
    QDialog::showEvent(event);
}

void frmLogGroup::load()
{
    m_loaded = true;
    m_cancelClicked = true;
    setWindowTitle(title());
    // A name set by the caller is shown only for an existing group; with key 0 the box starts
    // empty.
    m_txtlogName->setText(m_keyID != 0 ? m_logName : QString());
    // Kept so that cancel() can tell whether the user changed the text.
    m_loadedText = m_txtlogName->text();
    m_txtlogName->setFocus();
}

QString frmLogGroup::title() const
{
    return m_keyID == 0 ? QStringLiteral("New Log Group") : QStringLiteral("Edit Log Group");
}

void frmLogGroup::ok()
{
    // Stored before the check, so after a refusal m_logName holds the refused text while
    // m_cancelClicked is still true. The dialog stays open for another try.
    m_logName = m_txtlogName->text();
    const QString refusal =
        LogNameChecks::logGroupRefusal(Global().CurrentSport, m_keyID, m_logName);
    if (!refusal.isEmpty()) {
        Global().prompter().information(title(), refusal);
        return;
    }
    m_cancelClicked = false;
    accept();
}

void frmLogGroup::cancel()
{
    // ok() is handed over as the way to store the entry instead, so it may run in here. The dialog
    // is rejected only when CancelGoesOn() returns true.
    if (CancelGoesOn(m_txtlogName->text() != m_loadedText, [this] { ok(); }))
        reject();
}

void frmLogGroup::reject()
{
    // Cancel and the close box end here.
    m_logName.clear();
    m_cancelClicked = true;
    QDialog::reject();
}

void frmLogGroup::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Goes through the button, and so through cancel() with its check for changes; the base
        // class would reject at once.
        m_cmdCancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
