#include "reports/ui/TagBuilderDialog.h"

#include "common/ui/FixedDialog.h"
#include "common/ui/ReturnKey.h"

// Its OK, made by each builder, is the default button.
TagBuilderDialog::TagBuilderDialog(QWidget *parent) : QDialog(parent, FixedDialogFlags)
{
    ReturnPressesOnlyTheDefault(*this);
}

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
