/*
 * Lets the user pick one report template to assign to a team or to a single athlete. The caller
 * sets TeamPassed or AthletePassed before showing the dialog; the sport found from it decides
 * which templates are listed. Each time the dialog is shown the list is filled anew, and OK or
 * Cancel leaves the result in WorkoutReturned and CancelClicked. The dialog itself assigns
 * nothing.
 */
#include "model/reports/ui/frmCard.h"
#include "common/NodeKey.h"

#include "common/ui/FixedDialog.h"
#include "common/ui/ReturnKey.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"
#include "model/reports/Workouts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

frmCard::frmCard(QWidget *parent) : QDialog(parent, FixedDialogFlags)
{
    setWindowTitle(QStringLiteral("Assign Report Template"));
    setObjectName(QStringLiteral("frmCard"));

    auto *label = new QLabel(QStringLiteral("Card Template Name"), this);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lstWorkout = new QListWidget(this);
    m_lstWorkout->setObjectName(QStringLiteral("lstWorkout"));
    m_lstWorkout->setSelectionMode(QAbstractItemView::SingleSelection);
    label->setBuddy(m_lstWorkout);

    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);
    m_cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton *b : {m_cmdOK, m_cmdCancel})
        b->setMinimumWidth(TwipsToPixels(1215));

    // Wide enough to show a name of 50 characters whole, with the scroll bar
    // showing; measured as 50 "n"s, which holds a name in capitals too.
    const QStyle *style = m_lstWorkout->style();
    // The item's text has a margin of the focus frame width plus one pixel on both sides; a frame
    // margin of 2 gives 2 * (2 + 1) = 6 pixels.
    const int textMargins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    m_lstWorkout->setMinimumWidth(
        m_lstWorkout->fontMetrics().horizontalAdvance(QString(50, QLatin1Char('n'))) + textMargins +
        2 * m_lstWorkout->frameWidth() + style->pixelMetric(QStyle::PM_ScrollBarExtent));

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_lstWorkout, 1);
    layout->addLayout(buttons);
    // The width grows beyond its usual value when a large font makes the list need more; the
    // height stays the same and the list scrolls.
    setFixedSize(std::max(TwipsToPixels(6120), sizeHint().width()), TwipsToPixels(3000));

    connect(m_cmdOK, &QPushButton::clicked, this, &frmCard::ok);
    // Connected to this class's own reject, not the base one, so that the result fields are set as
    // well.
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmCard::reject);
    ReturnPressesOnlyTheDefault(*this);
}

// Exactly one of the two must be passed. With both, with neither, or with an athlete who has no
// team there is no sport, which leaves the list empty and makes OK act as Cancel.
SportClass *frmCard::sport() const
{
    if (TeamPassed && !AthletePassed)
        return TeamPassed->Sport;
    if (AthletePassed && !TeamPassed && AthletePassed->Team)
        return AthletePassed->Team->Sport;
    return nullptr;
}

void frmCard::showEvent(QShowEvent *event)
{
    // Filled before the base class handles the event, so the list is ready when the dialog appears
    // and reflects the templates as they are now.
    fillList();
    QDialog::showEvent(event);
}

void frmCard::fillList()
{
    m_lstWorkout->clear();
    const SportClass *owner = sport();
    if (!owner)
        return;
    std::vector<const WorkoutClass *> workouts;
    for (const WorkoutClass &workout : owner->Workouts())
        workouts.push_back(&workout);
    // Only pointers are sorted, so the sport's collection keeps its own order. The sort ignores
    // case and is stable: "Legs" and "LEGS" count as equal and stay in collection order.
    std::stable_sort(workouts.begin(), workouts.end(), [](const auto *a, const auto *b) {
        return QString::compare(a->Description, b->Description, Qt::CaseInsensitive) < 0;
    });
    for (const WorkoutClass *workout : workouts) {
        auto *item = new QListWidgetItem(workout->Description, m_lstWorkout);
        // The ID travels with the row because names can repeat and the sorted row number says
        // nothing about the place in the collection.
        item->setData(Qt::UserRole, workout->ID);
    }
    // No row starts as current, so the user has to choose one; OK without a choice is treated as
    // Cancel.
    m_lstWorkout->setCurrentRow(-1);
}

void frmCard::ok()
{
    const QListWidgetItem *item = m_lstWorkout->currentItem();
    const SportClass *owner = sport();
    // A row can be current without being selected, for example after its selection is toggled off,
    // so both are tested.
    if (!item || !item->isSelected() || !owner) {
        reject();
        return;
    }
    // The key is rebuilt from the ID in the same way as Workouts::Add made it, so the lookup finds
    // the template behind the chosen row.
    WorkoutReturned =
        owner->Workouts().Item(MakeNodeKey(WorkoutClass::Prefix, item->data(Qt::UserRole).toInt()));
    CancelClicked = false;
    accept();
}

// Clears the result too, so that a dialog used again does not hand back the template chosen the
// time before.
void frmCard::reject()
{
    WorkoutReturned = nullptr;
    CancelClicked = true;
    QDialog::reject();
}

// QDialog would close on Escape. Accepting the key here without passing it on keeps the dialog
// open; other keys go to the base class.
void frmCard::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
