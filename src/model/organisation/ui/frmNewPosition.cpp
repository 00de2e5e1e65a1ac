/*
 * Asks for one position name and stores it as a new position or as a rename. showEvent fills the
 * box to suit the mode, ok only decides whether to accept, and the writing is done by store, which
 * the constructor hands to StoringDialog. The mode comes from editing(), which needs both a
 * nonzero key and a position, so a caller must set both before the show to rename.
 */
#include "model/organisation/ui/frmNewPosition.h"

#include "commands/CommandSteps.h"
#include "common/GlobalState.h"
#include "common/ui/FixedDialog.h"
#include "common/ui/OkCancelButtons.h"
#include "common/ui/ReturnKey.h"
#include "model/organisation/Positions.h"
#include "model/organisation/SportClass.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmNewPosition::frmNewPosition(QWidget *parent) : StoringDialog(parent, FixedDialogFlags)
{
    setObjectName(QStringLiteral("frmNewPosition"));
    auto *label = new QLabel(QStringLiteral("Position Name"), this);
    m_txtPositionName = new QLineEdit(this);
    m_txtPositionName->setObjectName(QStringLiteral("txtPositionName"));
    m_txtPositionName->setMinimumWidth(TwipsToPixels(3600));
    label->setBuddy(m_txtPositionName);
    const OkCancelButtons buttons(this);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(label);
    layout->addWidget(m_txtPositionName);
    layout->addLayout(buttons.row);
    connect(buttons.ok, &QPushButton::clicked, this, &frmNewPosition::ok);
    connect(buttons.cancel, &QPushButton::clicked, this, &frmNewPosition::reject);
    setStore([this] { return store(); });
    ReturnPressesOnlyTheDefault(*this);
}

void frmNewPosition::showEvent(QShowEvent *event)
{
    setWindowTitle(editing() ? QStringLiteral("Edit Position") : QStringLiteral("New Position"));
    m_txtPositionName->setText(editing() ? m_position->Description : QString());
    m_txtPositionName->setFocus();
    QDialog::showEvent(event);
}

void frmNewPosition::ok()
{
    // store relies on the current sport when it adds a position, so this test has to stay ahead of
    // accept.
    if (!editing() && !Global().CurrentSport)
        return;
    accept();
}

AnswerStored frmNewPosition::store()
{
    // The new pointer waits in a local until the outcome is known. m_position thus stays unchanged
    // while the step runs, and a failed add is never reported as the result.
    PositionClass *stored = m_position;
    const AnswerStored outcome = CommandSteps::storeAnswer([&] {
        if (editing())
            m_position->Edit({.Description = m_txtPositionName->text()});
        else
            stored =
                &Global().CurrentSport->Positions().Add(m_txtPositionName->text().trimmed(), 0);
        return true;
    });
    if (outcome == AnswerStored::Yes) {
        m_position = stored;
        m_cancelled = false;
    }
    return outcome;
}

// Dropping the position also ends the editing mode, so another rename with the same dialog needs
// setPosition again.
void frmNewPosition::reject()
{
    m_position = nullptr;
    m_cancelled = true;
    QDialog::reject();
}
