#include "reports/ui/TagBuilderDialog.h"

#include "common/ui/FixedDialog.h"

TagBuilderDialog::TagBuilderDialog(QWidget *parent) : QDialog(parent, FixedDialogFlags) {}

void TagBuilderDialog::reject()
{
    CancelClicked = true;
    KeyID = 0;
    QDialog::reject();
}

void TagBuilderDialog::showEvent(QShowEvent *event)
{
    load();
    QDialog::showEvent(event);
}
