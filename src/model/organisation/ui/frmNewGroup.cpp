/*
 * Takes a group name and refuses one that PositionGroups::exists already knows. Only a name that
 * passes reaches m_groupName, just before accept. No group is stored here; the caller reads
 * GroupName() after an accepted run.
 */
#include "model/organisation/ui/frmNewGroup.h"

#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "common/ui/FixedDialog.h"
#include "common/ui/OkCancelButtons.h"
#include "common/ui/ReturnKey.h"
#include "model/organisation/PositionGroups.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmNewGroup::frmNewGroup(QWidget *parent) : QDialog(parent, FixedDialogFlags)
{
    setObjectName(QStringLiteral("frmNewGroup"));
    setWindowTitle(QStringLiteral("New Group"));
    auto *label = new QLabel(QStringLiteral("Group Name"), this);
    m_txtGroupName = new QLineEdit(this);
    m_txtGroupName->setObjectName(QStringLiteral("txtGroupName"));
    m_txtGroupName->setMinimumWidth(TwipsToPixels(3600));
    label->setBuddy(m_txtGroupName);
    const OkCancelButtons buttons(this);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(label);
    layout->addWidget(m_txtGroupName);
    layout->addLayout(buttons.row);
    connect(buttons.ok, &QPushButton::clicked, this, &frmNewGroup::ok);
    connect(buttons.cancel, &QPushButton::clicked, this, &frmNewGroup::reject);
    ReturnPressesOnlyTheDefault(*this);
}

void frmNewGroup::ok()
{
    const QString typed = m_txtGroupName->text();
    // The lookup and the result both use the trimmed name, so " Guards " clashes with an existing
    // "Guards", while the message quotes the text as typed. A refusal keeps the dialog open for
    // another try.
    if (PositionGroups::exists(typed.trimmed())) {
        Global().prompter().information(QStringLiteral("New Group"),
                                        QStringLiteral("Group %1 already exists.").arg(typed));
        return;
    }
    m_groupName = typed.trimmed();
    accept();
}
