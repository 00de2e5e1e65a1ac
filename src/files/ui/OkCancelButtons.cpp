/*
 * Makes a button box with OK and Cancel, owned by the dialog and wired to it; the caller places it
 * in a layout.
 */
#include "files/ui/OkCancelButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

QDialogButtonBox *newOkCancelButtons(QDialog *dialog, const std::function<void()> &ok,
                                     bool okIsDefault)
{
    auto *buttons = new QDialogButtonBox(dialog);
    QPushButton *cmdOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(okIsDefault);
    QPushButton *cmdCancel =
        buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // OK does not close the dialog by itself: `ok` has to accept it. With the dialog as context,
    // the connection ends when the dialog is destroyed.
    QObject::connect(cmdOK, &QPushButton::clicked, dialog, ok);
    QObject::connect(cmdCancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return buttons;
}
