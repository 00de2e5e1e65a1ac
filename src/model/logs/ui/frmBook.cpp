/*
 * Offers the log groups of a team's sport that its first athlete has no book for, and hands the
 * ticked ones over through global state. The list is built on the first show rather than in the
 * constructor, so the team must be set before then. Each row carries a group's ID, which accept()
 * turns back into the group itself.
 */
#include "model/logs/ui/frmBook.h"
#include "common/NodeKey.h"

#include "common/GlobalState.h"
#include "common/ui/FixedDialog.h"
#include "common/ui/OkCancelButtons.h"
#include "common/ui/ReturnKey.h"
#include "model/logs/LogClass.h"
#include "model/logs/Logs.h"
#include "model/logs/ui/SortedCheckList.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmBook::frmBook(QWidget *parent) : QDialog(parent, FixedDialogFlags)
{
    setObjectName(QStringLiteral("frmBook"));
    setWindowTitle(QStringLiteral("Assign Log Group"));

    auto *frame = new QGroupBox(QStringLiteral("Available Log Groups"), this);
    auto *label = new QLabel(QStringLiteral("Select one or more"), frame);
    m_lstLog = new SortedCheckList(frame);
    m_lstLog->setObjectName(QStringLiteral("lstLog"));
    m_lstLog->setFixedSize(TwipsToPixels(3600), TwipsToPixels(3000));
    auto *cmdSelectAll = new QPushButton(QStringLiteral("Select All"), frame);
    cmdSelectAll->setObjectName(QStringLiteral("cmdSelectAll"));
    auto *cmdSelectNone = new QPushButton(QStringLiteral("Select None"), frame);
    cmdSelectNone->setObjectName(QStringLiteral("cmdSelectNone"));

    auto *side = new QVBoxLayout;
    side->addWidget(cmdSelectAll);
    side->addWidget(cmdSelectNone);
    side->addStretch();
    auto *listRow = new QHBoxLayout;
    listRow->addWidget(m_lstLog);
    listRow->addLayout(side);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(label);
    frameLayout->addLayout(listRow);

    const OkCancelButtons buttons(this);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(frame);
    layout->addLayout(buttons.row);

    connect(cmdSelectAll, &QPushButton::clicked, this, [this] { m_lstLog->setAllChecked(true); });
    connect(cmdSelectNone, &QPushButton::clicked, this, [this] { m_lstLog->setAllChecked(false); });
    connect(buttons.ok, &QPushButton::clicked, this, &frmBook::accept);
    connect(buttons.cancel, &QPushButton::clicked, this, &frmBook::reject);
    ReturnPressesOnlyTheDefault(*this);
}

void frmBook::showEvent(QShowEvent *event)
{
    // The list is built once per dialog object; showing the same object again keeps its rows and
    // ticks, even if another team was set in between.
    if (!m_loaded)
        load();
    QDialog::showEvent(event);
}

void frmBook::load()
{
    m_loaded = true;
    m_lstLog->clear();
    // Without a team or sport the list stays empty. accept() then has no ticked row to look up, so
    // it does not touch the null pointers.
    if (!m_team || !m_team->Sport)
        return;
    // A group the team already holds is one its first athlete has a book for.
    const AthleteClass *first =
        m_team->Athletes().Count() > 0 ? m_team->Athletes().Item(1) : nullptr;
    // A team without athletes leaves first null, and every group of the sport is offered.
    // Otherwise the first athlete, Item(1), stands for the whole team.
    for (const LogClass &log : m_team->Sport->Logs())
        if (!first || !first->GetBook(log.ID))
            m_lstLog->addRow(log.Description, log.ID);
    m_lstLog->setCurrentRow(-1);
}

void frmBook::accept()
{
    // The groups are looked up by a key made of the prefix and the row's ID, so two groups with
    // the same description cannot be mixed up. The pointers refer to the sport's own groups.
    QList<LogClass *> chosen;
    for (QListWidgetItem *row : m_lstLog->checkedRows())
        chosen.append(m_team->Sport->Logs().Item(
            MakeNodeKey(LogClass::Prefix, SortedCheckList::rowData(row))));
    // Replaces the earlier choice even when nothing is ticked.
    Global().SelectedLogGroups = chosen;
    m_cancelClicked = false;
    QDialog::accept();
}

void frmBook::reject()
{
    // SelectedLogGroups is left as it was, so a caller has to look at CancelClicked() before using
    // it.
    m_cancelClicked = true;
    QDialog::reject();
}

void frmBook::keyPressEvent(QKeyEvent *event)
{
    // Escape does not cancel this dialog; Cancel must be pressed.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        return;
    QDialog::keyPressEvent(event);
}
