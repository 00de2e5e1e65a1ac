/*
 * Asks for one number, a row height or column width, in a small modal dialog. The caller sets the
 * window title, which doubles as the prompt, and may preset the text. ok() leaves the number in
 * HeightWidth and clears Cancelled, while the other ways out go through reject(), which sets it.
 */
#include "reports/ui/frmRowColSize.h"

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

frmRowColSize::frmRowColSize(QWidget *parent) : QDialog(parent, FixedDialogFlags)
{
    setObjectName(QStringLiteral("frmRowColSize"));
    setWindowTitle(QStringLiteral("Height/Width"));
    m_lblHeightWidth = new QLabel(this);
    m_lblHeightWidth->setObjectName(QStringLiteral("lblHeightWidth"));
    m_txtHeightWidth = SelectAllOnFocus::newLineEdit("txtHeightWidth", this);
    m_txtHeightWidth->setMaximumWidth(80);
    m_lblHeightWidth->setBuddy(m_txtHeightWidth);
    const OkCancelButtons buttons(this);
    auto *layout = new QGridLayout(this);
    layout->addWidget(m_lblHeightWidth, 0, 0);
    layout->addWidget(m_txtHeightWidth, 0, 1);
    layout->addLayout(buttons.row, 1, 0, 1, 2);
    connect(buttons.ok, &QPushButton::clicked, this, &frmRowColSize::ok);
    connect(buttons.cancel, &QPushButton::clicked, this, &frmRowColSize::reject);
    ReturnPressesOnlyTheDefault(*this);
}

void frmRowColSize::setStartingText(const QString &text)
{
    m_txtHeightWidth->setText(text);
}

// The label is filled here and not in the constructor because the title is set after construction.
void frmRowColSize::showEvent(QShowEvent *event)
{
    // The prompt beside the box reads like the title the caller set.
    m_lblHeightWidth->setText(windowTitle());
    // Focus and a full selection let the user type a new size straight over the old one.
    m_txtHeightWidth->setFocus();
    m_txtHeightWidth->selectAll();
    adjustSize();
    setFixedSize(size());
    QDialog::showEvent(event);
}

void frmRowColSize::ok()
{
    const QString text = m_txtHeightWidth->text();
    // An empty box counts as Cancel, not as an invalid entry, so no message appears.
    if (text.isEmpty()) {
        reject();
        return;
    }
    // A size beyond the 16-bit range is no size: refused like any other non-number.
    const std::optional<qint16> size = SheetSettings::readCount(text);
    // 40000, for example, exceeds 32767 and is refused; the dialog stays open and HeightWidth
    // keeps its value.
    if (!size) {
        Global().prompter().information(QStringLiteral("Invalid setting"),
                                        QStringLiteral("Invalid setting."));
        return;
    }
    HeightWidth = *size;
    Cancelled = false;
    accept();
}

// QDialog also sends Escape and the window's close button here, so those count as cancelling too.
void frmRowColSize::reject()
{
    Cancelled = true;
    QDialog::reject();
}
