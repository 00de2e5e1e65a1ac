/*
 * Turns up to five conditions that pick athletes into comma-separated strings and back. The
 * constructor builds the rows of boxes; each showing runs load(), which unpacks Select into them,
 * so Select must be filled before the dialog is shown. From then on the boxes hold the state: a
 * pick in the first field list or in a connector enables rows, or blanks and disables them. ok()
 * packs the rows into Select and clears Cancelled, while leaving through reject() writes nothing
 * to Select.
 */
#include "reports/ui/frmSelectAthletes.h"

#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "common/ui/FixedDialog.h"
#include "common/ui/OkCancelButtons.h"
#include "common/ui/ReturnKey.h"
#include "model/reports/AthleteFields.h"
#include "model/reports/AthleteSelection.h"
#include "model/reports/TemplateFieldChoices.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString AllAthletes = QStringLiteral("All athletes");

void selectText(QComboBox *list, const QString &text)
{
    // Index -1 shows an empty box. findText also gives -1 for a text that the list lacks, so an
    // unknown text and an empty one look the same.
    list->setCurrentIndex(text.isEmpty() ? -1 : list->findText(text));
}

} // namespace

frmSelectAthletes::frmSelectAthletes(const SportClass &sport, QWidget *parent)
    : QDialog(parent, FixedDialogFlags)
{
    setObjectName(QStringLiteral("frmSelectAthletes"));
    QStringList fields;
    for (const AthleteField &field : AthleteFields::all())
        fields.append(field.longText);
    fields += TemplateFieldChoices::logs(sport);
    fields += TemplateFieldChoices::rankings(sport);
    QStringList comparisons;
    for (const char *comparison : SelectionComparisons)
        comparisons.append(QLatin1String(comparison));

    auto *rows = new QGridLayout;
    for (int k = 0; k < Rows; ++k) {
        const auto K = std::size_t(k);
        if (k == 0) {
            rows->addWidget(new QLabel(QStringLiteral("Select Athletes where..."), this), 0, 0);
        } else {
            auto *connector = new QComboBox(this);
            connector->setObjectName(QStringLiteral("cboAndOr%1").arg(k - 1));
            connector->addItems({QString(), QStringLiteral("And"), QStringLiteral("Or")});
            rows->addWidget(connector, k, 0);
            m_cboAndOr[K - 1] = connector;
            connect(connector, &QComboBox::activated, this, [this, k] { connectorClicked(k - 1); });
        }
        auto *field = new QComboBox(this);
        field->setObjectName(QStringLiteral("cboSelect%1").arg(k));
        // The extra entry shifts the fields of the first row by one: its index 0 is no field,
        // while in the other rows index 0 is the first field. load(), firstFieldClicked() and ok()
        // rely on this.
        if (k == 0)
            field->addItem(AllAthletes);
        field->addItems(fields);
        field->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        auto *compare = new QComboBox(this);
        compare->setObjectName(QStringLiteral("cboCompare%1").arg(k));
        compare->addItems(comparisons);
        auto *value = new QLineEdit(this);
        value->setMinimumWidth(140);
        value->setObjectName(QStringLiteral("txtParameter%1").arg(k));
        rows->addWidget(field, k, 1);
        rows->addWidget(compare, k, 2);
        rows->addWidget(value, k, 3);
        m_cboSelect[K] = field;
        m_cboCompare[K] = compare;
        m_txtParameter[K] = value;
    }
    connect(m_cboSelect[0], &QComboBox::activated, this, &frmSelectAthletes::firstFieldClicked);

    const OkCancelButtons buttons(this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(rows);
    layout->addLayout(buttons.row);
    connect(buttons.ok, &QPushButton::clicked, this, &frmSelectAthletes::ok);
    connect(buttons.cancel, &QPushButton::clicked, this, &frmSelectAthletes::reject);
    ReturnPressesOnlyTheDefault(*this);
}

void frmSelectAthletes::showEvent(QShowEvent *event)
{
    // The boxes are filled before the base class handles the event, and again at each showing, so
    // what was typed earlier gives way to Select.
    load();
    QDialog::showEvent(event);
}

void frmSelectAthletes::load()
{
    for (int k = 0; k < Rows; ++k) {
        const auto K = std::size_t(k);
        const SelectionDisplay shown = SelectionToDisplay(Select[K]);
        // A first field that is empty or not in the list gives -1, which qMax raises to 0, "All
        // athletes".
        if (k == 0)
            m_cboSelect[0]->setCurrentIndex(qMax(0, m_cboSelect[0]->findText(shown.field)));
        else
            selectText(m_cboSelect[K], shown.field == AllAthletes ? QString() : shown.field);
        selectText(m_cboCompare[K], shown.comparison);
        m_txtParameter[K]->setText(shown.value);
        if (k < Rows - 1)
            selectText(m_cboAndOr[K], shown.link);
        // The connector before row k was filled in the pass for row k - 1, so the rows must be
        // loaded in ascending order.
        if (k == 0)
            firstFieldClicked();
        else
            enableRow(k, m_cboAndOr[K - 1]->currentIndex() > 0);
    }
}

void frmSelectAthletes::enableRow(int k, bool enabled)
{
    const auto K = std::size_t(k);
    m_cboSelect[K]->setEnabled(enabled);
    m_cboCompare[K]->setEnabled(enabled);
    m_txtParameter[K]->setEnabled(enabled);
}

void frmSelectAthletes::firstFieldClicked()
{
    const bool all = m_cboSelect[0]->currentIndex() == 0;
    if (all) {
        m_cboCompare[0]->setCurrentIndex(-1);
        m_txtParameter[0]->clear();
    }
    m_cboCompare[0]->setEnabled(!all);
    m_txtParameter[0]->setEnabled(!all);
    for (int j = 0; j < Rows - 1; ++j) {
        QComboBox *connector = m_cboAndOr[std::size_t(j)];
        if (all) {
            connector->setCurrentIndex(0);
            // Setting an index from code does not emit activated, so the clearing of the later
            // rows has to be called here.
            connectorClicked(j);
        }
        connector->setEnabled(!all);
    }
}

void frmSelectAthletes::connectorClicked(int j)
{
    if (m_cboAndOr[std::size_t(j)]->currentIndex() > 0) {
        enableRow(j + 1, true);
        return;
    }
    // A blank connector ends the chain. With j = 1, rows 2, 3 and 4 are emptied and disabled, and
    // connectors 1, 2 and 3 go to -1.
    for (int k = j + 1; k < Rows; ++k) {
        const auto K = std::size_t(k);
        m_cboSelect[K]->setCurrentIndex(-1);
        m_cboCompare[K]->setCurrentIndex(-1);
        m_txtParameter[K]->clear();
        enableRow(k, false);
    }
    for (int later = j; later < Rows - 1; ++later)
        m_cboAndOr[std::size_t(later)]->setCurrentIndex(-1);
}

void frmSelectAthletes::ok()
{
    // The stored criterion separates its parts by commas and has no escape.
    for (const QLineEdit *value : m_txtParameter)
        if (value->text().contains(QLatin1Char(','))) {
            // The check covers all values before the first entry of Select is written, so a
            // refusal leaves Select whole and the dialog open.
            Global().prompter().information(QStringLiteral("Invalid Entry"),
                                            QStringLiteral("A value may not contain a comma."));
            return;
        }
    for (int k = 0; k < Rows; ++k) {
        const auto K = std::size_t(k);
        const int field = m_cboSelect[K]->currentIndex();
        // Row 0 needs at least index 1, the others at least 0; below that the row has no field and
        // its entry becomes empty.
        if (field < (k == 0 ? 1 : 0)) {
            Select[K].clear();
            continue;
        }
        // The parts are field, comparison, value and link. The last row has no connector, so its
        // string ends with a comma and an empty fourth part.
        Select[K] = QStringList{SelectionDisplayToField(m_cboSelect[K]->currentText()),
                                m_cboCompare[K]->currentText(), m_txtParameter[K]->text(),
                                k < Rows - 1 ? m_cboAndOr[K]->currentText() : QString()}
                        .join(QLatin1Char(','));
    }
    Cancelled = false;
    accept();
}

void frmSelectAthletes::reject()
{
    Cancelled = true;
    QDialog::reject();
}
