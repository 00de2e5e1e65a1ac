/*
 * Edits one page name: showEvent puts PageName in the box, and ok or reject puts the outcome back
 * into the same field with CancelClicked beside it.
 */
#include "model/reports/ui/frmRenamePage.h"

#include "common/ui/FixedDialog.h"
#include "common/ui/OkCancelButtons.h"
#include "common/ui/ReturnKey.h"
#include "files/ui/SelectAllOnFocus.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmRenamePage::frmRenamePage(QWidget *parent) : QDialog(parent, FixedDialogFlags)
{
    setObjectName(QStringLiteral("frmRenamePage"));
    setWindowTitle(QStringLiteral("Rename Page"));

    m_txtPageName = SelectAllOnFocus::newLineEdit("txtPageName", this);
    auto *label = new QLabel(QStringLiteral("Page Name"), this);
    label->setBuddy(m_txtPageName);
    const OkCancelButtons buttons(this);

    auto *layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(m_txtPageName, 0, 1);
    auto *column = new QVBoxLayout;
    column->addWidget(buttons.ok);
    column->addWidget(buttons.cancel);
    layout->addLayout(column, 0, 2, 2, 1);
    // The spare height goes to the empty second row, which keeps label and box at the top beside
    // the two stacked buttons.
    layout->setRowStretch(1, 1);
    setFixedSize(TwipsToPixels(4560), TwipsToPixels(960));

    connect(buttons.ok, &QPushButton::clicked, this, &frmRenamePage::ok);
    connect(buttons.cancel, &QPushButton::clicked, this, &frmRenamePage::reject);
    ReturnPressesOnlyTheDefault(*this);
}

void frmRenamePage::showEvent(QShowEvent *event)
{
    m_txtPageName->setText(PageName);
    m_txtPageName->setFocus();
    QDialog::showEvent(event);
}

void frmRenamePage::ok()
{
    PageName = m_txtPageName->text();
    CancelClicked = false;
    accept();
}

// Clears the caller's name as well, so CancelClicked has to be tested before PageName is used, and
// PageName has to be set again before another show.
void frmRenamePage::reject()
{
    PageName.clear();
    CancelClicked = true;
    QDialog::reject();
}
