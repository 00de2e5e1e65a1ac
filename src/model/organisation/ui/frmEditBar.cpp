/*
 * Edits one bar's description, weight and ten plate slots, and stores the result itself. Each show
 * runs load, which fills the boxes through display; OK reads them back with entries, checks them
 * and then inserts or updates. The widgets hold the working values, so a change made in code must
 * pass through display to last until the next OK. setKeyID must come before the show, since the
 * key decides between blank boxes and a stored bar.
 */
#include "model/organisation/ui/frmEditBar.h"

#include "common/GlobalState.h"
#include "common/NumberedError.h"
#include "common/Prompter.h"
#include "common/ToldError.h"
#include "common/ui/FixedDialog.h"
#include "common/ui/OkCancelButtons.h"
#include "common/ui/ReturnKey.h"
#include "model/organisation/BarConfiguration.h"
#include "model/organisation/ProgramClass.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

frmEditBar::frmEditBar(QWidget *parent) : QDialog(parent, FixedDialogFlags)
{
    setObjectName(QStringLiteral("frmEditBar"));
    setWindowTitle(QStringLiteral("Configure Bar Loading"));

    m_txtBarDescription = new QLineEdit(this);
    m_txtBarDescription->setObjectName(QStringLiteral("txtBarDescription"));
    auto *descriptionRow = new QHBoxLayout;
    descriptionRow->addWidget(new QLabel(QStringLiteral("Bar Description"), this));
    descriptionRow->addWidget(m_txtBarDescription, 1);

    auto *configuration = new QGroupBox(QStringLiteral("Bar Configuration"), this);
    m_txtBarWeight = new QLineEdit(configuration);
    m_txtBarWeight->setObjectName(QStringLiteral("txtBarWeight"));
    m_txtBarWeight->setFixedWidth(TwipsToPixels(900));
    m_txtBarWeight->installEventFilter(this);
    auto *weightRow = new QHBoxLayout;
    weightRow->addWidget(
        new QLabel(QStringLiteral("Bar Weight (including collars)"), configuration));
    weightRow->addWidget(m_txtBarWeight);
    weightRow->addStretch();

    auto *plates = new QGroupBox(QStringLiteral("Available Plates"), configuration);
    auto *grid = new QGridLayout(plates);
    grid->addWidget(new QLabel(QStringLiteral("In Use"), plates), 0, 1, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("Weight"), plates), 0, 2, Qt::AlignCenter);
    for (int slot = 0; slot < 10; ++slot) {
        grid->addWidget(new QLabel(QStringLiteral("Plate %1").arg(slot + 1), plates), slot + 1, 0);
        auto *check = new QCheckBox(plates);
        check->setObjectName(QStringLiteral("chkInUse%1").arg(slot));
        auto *weight = new QLineEdit(plates);
        weight->setObjectName(QStringLiteral("txtPlateWeight%1").arg(slot));
        weight->setAlignment(Qt::AlignCenter);
        weight->setFixedWidth(TwipsToPixels(900));
        // The box starts disabled to match its unticked check box. The toggled signal fires only
        // on a change, so the two must begin in step.
        weight->setEnabled(false);
        weight->installEventFilter(this);
        grid->addWidget(check, slot + 1, 1, Qt::AlignCenter);
        grid->addWidget(weight, slot + 1, 2);
        connect(check, &QCheckBox::toggled, this, [weight](bool ticked) {
            weight->setEnabled(ticked);
            if (ticked)
                weight->setFocus();
        });
        m_chkInUse[std::size_t(slot)] = check;
        m_txtPlateWeight[std::size_t(slot)] = weight;
    }
    auto *configurationLayout = new QVBoxLayout(configuration);
    configurationLayout->addLayout(weightRow);
    configurationLayout->addWidget(plates);

    const OkCancelButtons buttons(this);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(descriptionRow);
    layout->addWidget(configuration);
    layout->addLayout(buttons.row);
    connect(buttons.ok, &QPushButton::clicked, this, &frmEditBar::ok);
    connect(buttons.cancel, &QPushButton::clicked, this, &frmEditBar::reject);
    ReturnPressesOnlyTheDefault(*this);
}

// The selection waits for the event loop because the mouse press that gave the focus is handled
// after FocusIn and would place the cursor, dropping a selection made here. With the box as
// context, the pending call is dropped if the box is destroyed first.
bool frmEditBar::eventFilter(QObject *watched, QEvent *event)
{
    // A weight box selects its whole text when it takes the focus.
    if (event->type() == QEvent::FocusIn)
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

void frmEditBar::showEvent(QShowEvent *event)
{
    load();
    QDialog::showEvent(event);
}

void frmEditBar::load()
{
    // Each show starts as cancelled, so an OK from an earlier run of the same dialog does not
    // count for this one.
    m_cancelled = true;
    if (m_keyID == 0) {
        display(BarConfiguration{});
        return;
    }
    const std::optional<BarConfiguration> bar = BarConfiguration::Load(m_keyID);
    // The row can be gone by the time it is read. The boxes are then blank, but m_keyID keeps its
    // value, so OK still goes to Update and not to Insert.
    if (!bar) {
        Global().prompter().information(QCoreApplication::applicationName(),
                                        QStringLiteral("Not found"));
        display(BarConfiguration{});
        return;
    }
    m_loaded = *bar;
    display(*bar);
}

void frmEditBar::display(const BarConfiguration &bar)
{
    m_txtBarDescription->setText(bar.Description);
    m_txtBarWeight->setText(bar.BarWeight);
    for (std::size_t slot = 0; slot < m_chkInUse.size(); ++slot) {
        m_txtPlateWeight[slot]->setText(bar.Plates[slot].Weight);
        m_chkInUse[slot]->setChecked(bar.Plates[slot].InUse);
    }
    // The focus is set last because each slot newly ticked above has pulled it to its own weight
    // box.
    m_txtBarDescription->setFocus();
}

// Weights are taken as plain text, those of unticked slots included; judging them is left to
// check().
BarConfiguration frmEditBar::entries() const
{
    BarConfiguration bar;
    bar.Description = m_txtBarDescription->text();
    bar.BarWeight = m_txtBarWeight->text();
    for (std::size_t slot = 0; slot < m_chkInUse.size(); ++slot)
        bar.Plates[slot] = {m_chkInUse[slot]->isChecked(), m_txtPlateWeight[slot]->text()};
    return bar;
}

// Every early return leaves the dialog open with m_cancelled still true, so the caller sees
// success only once the store step has gone through.
void frmEditBar::ok()
{
    BarConfiguration bar = entries();
    const BarConfiguration::Check check = bar.check();
    if (check.verdict == BarConfiguration::Verdict::Refused) {
        Global().prompter().information(check.refusal.title, check.refusal.text);
        return;
    }
    if (check.verdict == BarConfiguration::Verdict::OutOfOrder) {
        if (Global().prompter().question(
                QStringLiteral("Plate Weight"),
                QStringLiteral("Plate weights must be entered heaviest to lightest.  Do you want "
                               "the plates to be sorted automatically?"),
                Prompter::Buttons::YesNo, Prompter::Icon::Question,
                Prompter::Yes) == Prompter::Yes) {
            // Sorting changes only this local copy, so display has to write it back to the boxes,
            // where the next OK reads it.
            bar.sortPlates();
            display(bar);
        }
        return; // the user reviews the plates and presses OK again
    }
    // A bar is stored under the ID of its program, so with no current program nothing is written
    // and the dialog stays open.
    const ProgramClass *program = Global().CurrentProgram;
    if (!program)
        return;
    // The ID from Insert reaches m_keyID only if Insert does not throw, so after a failure a new
    // bar still has key 0 and another OK inserts again. When Update returns false the dialog still
    // closes as accepted, so a caller must test KeyID() for -1 as well as Cancelled().
    try {
        if (m_keyID == 0)
            m_keyID = bar.Insert(program->ID);
        else if (!bar.Update(m_keyID, program->ID, m_loaded))
            m_keyID = -1;
    } catch (const NumberedError &error) {
        Global().prompter().error(windowTitle(), ShownText(error));
        return;
    }
    m_cancelled = false;
    accept();
}

void frmEditBar::reject()
{
    m_cancelled = true;
    QDialog::reject();
}
