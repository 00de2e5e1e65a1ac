/*
 * Edits five sort keys, each stored as a direction prefix followed by a field key. The constructor
 * builds one row per key, showEvent() unpacks SortBy into the rows at each showing, and ok() packs
 * them again and clears Cancelled. SortBy must therefore be set before the dialog is shown, and it
 * changes when OK is pressed, not while the user picks.
 */
#include "reports/ui/frmSortCardsBy.h"

#include "common/ui/FixedDialog.h"
#include "common/ui/OkCancelButtons.h"
#include "common/ui/ReturnKey.h"
#include "model/reports/AthleteFields.h"
#include "model/reports/AthleteSortKey.h"
#include "model/reports/TemplateFieldChoices.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString NoneSelected = QStringLiteral("none selected");

} // namespace

frmSortCardsBy::frmSortCardsBy(const SportClass &sport, QWidget *parent)
    : QDialog(parent, FixedDialogFlags)
{
    setObjectName(QStringLiteral("frmSortCardsBy"));
    setWindowTitle(QStringLiteral("Sort Athletes By"));
    // This entry must stay first: showEvent() falls back to index 0 and ok() reads index 0 as no
    // key.
    QStringList choices{NoneSelected};
    for (const AthleteField &field : AthleteFields::all())
        choices.append(field.longText);
    choices += TemplateFieldChoices::logs(sport);
    choices += TemplateFieldChoices::rankings(sport);

    auto *rows = new QGridLayout;
    for (int k = 0; k < Keys; ++k) {
        auto *list = new QComboBox(this);
        list->setObjectName(QStringLiteral("cboSortBy%1").arg(k));
        list->addItems(choices);
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // Radio buttons exclude each other within one parent, so each row needs a box of its own;
        // with a common parent, choosing a direction in one row would clear the others.
        auto *directions = new QGroupBox(this);
        auto *directionRow = new QHBoxLayout(directions);
        directionRow->setContentsMargins(6, 0, 6, 0);
        auto *ascending = new QRadioButton(QStringLiteral("Ascending"), directions);
        ascending->setObjectName(QStringLiteral("optAscending%1").arg(k));
        auto *descending = new QRadioButton(QStringLiteral("Descending"), directions);
        descending->setObjectName(QStringLiteral("optDescending%1").arg(k));
        ascending->setChecked(true);
        directionRow->addWidget(ascending);
        directionRow->addWidget(descending);
        auto *label =
            new QLabel(k == 0 ? QStringLiteral("Sort By") : QStringLiteral("Then By"), this);
        label->setBuddy(list);
        rows->addWidget(label, k, 0);
        rows->addWidget(list, k, 1);
        rows->addWidget(directions, k, 2);
        m_cboSortBy[std::size_t(k)] = list;
        m_optAscending[std::size_t(k)] = ascending;
        m_optDescending[std::size_t(k)] = descending;
    }
    const OkCancelButtons buttons(this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(rows);
    layout->addLayout(buttons.row);
    connect(buttons.ok, &QPushButton::clicked, this, &frmSortCardsBy::ok);
    connect(buttons.cancel, &QPushButton::clicked, this, &frmSortCardsBy::reject);
    ReturnPressesOnlyTheDefault(*this);
}

void frmSortCardsBy::showEvent(QShowEvent *event)
{
    for (std::size_t k = 0; k < Keys; ++k) {
        const SortKeyDisplay shown = SortKeyToDisplay(SortBy[k]);
        // findText gives -1 for a text that the list lacks, and qMax turns that into 0. A
        // direction other than "D", an empty one included, checks Ascending.
        m_cboSortBy[k]->setCurrentIndex(qMax(0, m_cboSortBy[k]->findText(shown.text)));
        (shown.direction == QLatin1String("D") ? m_optDescending[k] : m_optAscending[k])
            ->setChecked(true);
    }
    QDialog::showEvent(event);
}

void frmSortCardsBy::ok()
{
    for (std::size_t k = 0; k < Keys; ++k) {
        const QComboBox *list = m_cboSortBy[k];
        // A chosen field gives "A-" or "D-" plus the key that SortDisplayToKey makes of the shown
        // text; index 0 or -1 gives an empty string.
        SortBy[k] =
            list->currentIndex() <= 0
                ? QString()
                : (m_optAscending[k]->isChecked() ? QStringLiteral("A-") : QStringLiteral("D-")) +
                      SortDisplayToKey(list->currentText());
    }
    Cancelled = false;
    accept();
}

void frmSortCardsBy::reject()
{
    // Set again here because a dialog shown a second time after OK would still hold false.
    Cancelled = true;
    QDialog::reject();
}
