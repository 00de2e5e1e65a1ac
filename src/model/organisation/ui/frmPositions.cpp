/*
 * Lists the current sport's positions and lets the user change them. fill writes each position's
 * ID into its row, and edit and delete turn that ID back into a node key to find the object, so
 * the rows hold no pointers to positions. New and edit run frmNewPosition, which does the storing,
 * and rebuild the list unless it was cancelled. Delete removes the position itself and then takes
 * out just the one row.
 */
#include "model/organisation/ui/frmPositions.h"
#include "common/NodeKey.h"

#include "common/GlobalState.h"
#include "common/NumberedError.h"
#include "common/Prompter.h"
#include "common/ToldError.h"
#include "common/ui/FixedDialog.h"
#include "common/ui/ReturnKey.h"
#include "model/organisation/PositionGroups.h"
#include "model/organisation/Positions.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/ui/frmNewPosition.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmPositions::frmPositions(QWidget *parent) : QDialog(parent, FixedDialogFlags)
{
    setObjectName(QStringLiteral("frmPositions"));
    setWindowTitle(QStringLiteral("Positions"));
    m_lstPositions = new QListWidget(this);
    m_lstPositions->setObjectName(QStringLiteral("lstPositions"));
    m_lstPositions->setFixedSize(TwipsToPixels(3200), TwipsToPixels(3000));

    auto makeButton = [this](const QString &text, const char *name) {
        auto *button = new QPushButton(text, this);
        button->setObjectName(QLatin1StringView(name));
        return button;
    };
    QPushButton *cmdNew = makeButton(QStringLiteral("New..."), "cmdNew");
    cmdNew->setDefault(true);
    QPushButton *cmdEdit = makeButton(QStringLiteral("Edit..."), "cmdEdit");
    QPushButton *cmdDelete = makeButton(QStringLiteral("Delete"), "cmdDelete");
    QPushButton *cmdDone = makeButton(QStringLiteral("Done"), "cmdDone");

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdNew);
    buttons->addWidget(cmdEdit);
    buttons->addWidget(cmdDelete);
    buttons->addStretch();
    buttons->addWidget(cmdDone);
    auto *layout = new QHBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_lstPositions);
    layout->addLayout(buttons);

    connect(cmdNew, &QPushButton::clicked, this, &frmPositions::newPosition);
    connect(cmdEdit, &QPushButton::clicked, this, &frmPositions::editPosition);
    connect(m_lstPositions, &QListWidget::itemDoubleClicked, this, &frmPositions::editPosition);
    connect(cmdDelete, &QPushButton::clicked, this, &frmPositions::deletePosition);
    connect(cmdDone, &QPushButton::clicked, this, &frmPositions::accept); // Esc closes as well
    fill();
    ReturnPressesOnlyTheDefault(*this);
}

// Clearing comes first, so without a current sport the list ends up empty.
void frmPositions::fill()
{
    m_lstPositions->clear();
    if (const SportClass *sport = Global().CurrentSport)
        for (const PositionClass &position : sport->Positions()) {
            auto *item = new QListWidgetItem(position.Description, m_lstPositions);
            item->setData(Qt::UserRole, position.ID);
        }
}

void frmPositions::newPosition()
{
    // The dialog is built anew for each run and starts as cancelled, so the list is rebuilt only
    // after a name was really stored.
    frmNewPosition dialog(this);
    dialog.setKeyID(0);
    dialog.exec();
    if (!dialog.Cancelled())
        fill();
}

void frmPositions::editPosition()
{
    const QListWidgetItem *item = m_lstPositions->currentItem();
    const SportClass *sport = Global().CurrentSport;
    if (!item || !sport)
        return;
    const int id = item->data(Qt::UserRole).toInt();
    frmNewPosition dialog(this);
    // Both setters are needed: with the ID or the position alone, frmNewPosition would add a new
    // position instead of renaming this one.
    dialog.setPosition(sport->Positions().Item(MakeNodeKey(PositionClass::Prefix, id)));
    dialog.setKeyID(id);
    dialog.exec();
    if (!dialog.Cancelled())
        fill();
}

void frmPositions::deletePosition()
{
    QListWidgetItem *item = m_lstPositions->currentItem();
    SportClass *sport = Global().CurrentSport;
    if (!item || !sport)
        return;
    const QString key = MakeNodeKey(PositionClass::Prefix, item->data(Qt::UserRole).toInt());
    const PositionClass &position = *sport->Positions().Item(key);
    // The test for holders comes before anything is changed, so a refusal leaves both the position
    // and its row as they were.
    if (PositionGroups::firstHolder(*sport, position)) {
        Global().prompter().information(
            QStringLiteral("Delete Position"),
            QStringLiteral("Cannot delete position %1.  There are athletes assigned to this "
                           "position.")
                .arg(position.Description));
        return;
    }
    // The position goes first and the row second. If Remove throws, the row stays and the list
    // still matches the sport.
    try {
        sport->Positions().Remove(key);
    } catch (const NumberedError &error) {
        Global().prompter().error(QStringLiteral("Delete Position"), ShownText(error));
        return;
    }
    // Deleting a QListWidgetItem also takes it out of its list, so the count below is already the
    // new one. Of three rows two remain and the first becomes current; after the last row the
    // index is -1, meaning none.
    delete item;
    m_lstPositions->setCurrentRow(m_lstPositions->count() > 0 ? 0 : -1);
}
