/*
 * Lets the user settle which part of a longer name is the last name. setNameArray fills the list
 * and tags each row with a number, and select copies the chosen tag to the result before
 * accepting. The result counts only while Cancelled() is false, which holds from a successful
 * select until a later reject.
 */
#include "model/organisation/ui/frmCheckName.h"

#include "common/ui/FixedDialog.h"
#include "common/ui/ReturnKey.h"
#include "model/organisation/AthleteEntry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmCheckName::frmCheckName(QWidget *parent) : QDialog(parent, FixedDialogFlags)
{
    setObjectName(QStringLiteral("frmCheckName"));
    setWindowTitle(QStringLiteral("Last Name Check"));
    m_lstLastNames = new QListWidget(this);
    m_lstLastNames->setObjectName(QStringLiteral("lstLastNames"));
    m_lstLastNames->setFixedSize(TwipsToPixels(3600), TwipsToPixels(1500));
    auto *ok = new QPushButton(QStringLiteral("Select"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(new QLabel(QStringLiteral("Which last name is correct?"), this));
    layout->addWidget(m_lstLastNames);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &frmCheckName::select);
    connect(m_lstLastNames, &QListWidget::itemDoubleClicked, this, &frmCheckName::select);
    connect(cancel, &QPushButton::clicked, this, &frmCheckName::reject);
    ReturnPressesOnlyTheDefault(*this);
}

void frmCheckName::setNameArray(const QStringList &words)
{
    m_lstLastNames->clear();
    const QStringList choices = AthleteEntry::lastNameChoices(words);
    for (qsizetype i = 0; i < choices.size(); ++i) {
        auto *item = new QListWidgetItem(choices[i], m_lstLastNames);
        // Tags count from 1 while rows count from 0, so the first choice yields 1 and the third
        // yields 3.
        item->setData(Qt::UserRole, int(i + 1));
    }
    // No row starts out chosen, so the default button cannot accept a name the user never picked.
    m_lstLastNames->setCurrentRow(-1);
}

void frmCheckName::select()
{
    const QListWidgetItem *item = m_lstLastNames->currentItem();
    // A list view can make a row current on taking the focus without selecting it, so a current
    // item alone is not yet a choice.
    if (!item || !item->isSelected())
        return; // Select waits for a choice
    m_selectionIndex = item->data(Qt::UserRole).toInt();
    m_cancelled = false;
    accept();
}

// An index from an earlier run is left in place, so a caller must look at Cancelled() first.
void frmCheckName::reject()
{
    m_cancelled = true;
    QDialog::reject();
}
