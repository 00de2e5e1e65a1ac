/*
 * Lets the user type a card or sheet size, starting from the caller's values, and writes it back
 * only when both boxes pass the check. showEvent copies PageWidth and PageHeight into the boxes;
 * ok parses them and either refuses a size that is too small or stores both and accepts. ok and
 * reject each set CancelClicked on leaving, which is what the caller tests.
 */
#include "model/reports/ui/frmCustomPageSize.h"

#include "common/DecimalText.h"
#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "common/ui/FixedDialog.h"
#include "common/ui/OkCancelButtons.h"
#include "common/ui/ReturnKey.h"
#include "files/ui/SelectAllOnFocus.h"
#include "model/reports/SheetSettings.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <optional>

// Qt honours the removal of the title bar and close button only with CustomizeWindowHint set; the
// dialog is then left through OK, Cancel or Esc.
frmCustomPageSize::frmCustomPageSize(QWidget *parent)
    : QDialog(parent, (FixedDialogFlags & ~Qt::WindowCloseButtonHint & ~Qt::WindowTitleHint) |
                          Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("frmCustomPageSize"));

    m_txtPageWidth = SelectAllOnFocus::newLineEdit("txtPageWidth", this);
    m_txtPageHeight = SelectAllOnFocus::newLineEdit("txtPageHeight", this);
    auto *width = new QLabel(QStringLiteral("Width"), this);
    width->setBuddy(m_txtPageWidth);
    auto *height = new QLabel(QStringLiteral("Height"), this);
    height->setBuddy(m_txtPageHeight);
    for (QLineEdit *box : {m_txtPageWidth, m_txtPageHeight})
        box->setAlignment(Qt::AlignCenter);
    const OkCancelButtons buttons(this);

    auto *layout = new QGridLayout(this);
    layout->addWidget(width, 0, 0);
    layout->addWidget(m_txtPageWidth, 0, 1);
    layout->addWidget(height, 0, 2);
    layout->addWidget(m_txtPageHeight, 0, 3);
    layout->addLayout(buttons.row, 1, 0, 1, 4);
    setFixedSize(TwipsToPixels(3495), TwipsToPixels(915));

    connect(buttons.ok, &QPushButton::clicked, this, &frmCustomPageSize::ok);
    connect(buttons.cancel, &QPushButton::clicked, this, &frmCustomPageSize::reject);
    ReturnPressesOnlyTheDefault(*this);
}

void frmCustomPageSize::showEvent(QShowEvent *event)
{
    m_txtPageWidth->setText(GeneralNumberText(PageWidth, QLocale::c()));
    m_txtPageHeight->setText(GeneralNumberText(PageHeight, QLocale::c()));
    m_txtPageWidth->setFocus();
    QDialog::showEvent(event);
}

// Works on local copies until both boxes have passed, so a refusal leaves PageWidth and PageHeight
// as they were.
void frmCustomPageSize::ok()
{
    const std::optional<double> width = ReadDecimal(m_txtPageWidth->text());
    const std::optional<double> height = ReadDecimal(m_txtPageHeight->text());
    // Width is tested first, so with two bad sizes the message and the focus go to the width. A
    // box without a number has no value to test and is passed over. The cast to float compares the
    // very value that would be stored.
    for (const auto &[size, box] : {std::pair{width, m_txtPageWidth}, {height, m_txtPageHeight}})
        if (size && float(*size) < SheetSettings::SmallestCardSize) {
            Global().prompter().information(
                QStringLiteral("Custom Size"),
                *size <= 0
                    ? QStringLiteral("Width and height must be greater than 0.")
                    : QStringLiteral("Width and height must be at least %1 inch.")
                          .arg(GeneralNumberText(SheetSettings::SmallestCardSize, QLocale::c())));
            box->setFocus();
            return;
        }
    PageWidth = width ? float(*width) : PageWidth;
    PageHeight = height ? float(*height) : PageHeight;
    CancelClicked = false;
    accept();
}

void frmCustomPageSize::reject()
{
    CancelClicked = true;
    QDialog::reject();
}
