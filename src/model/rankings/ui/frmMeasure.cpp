/*
 * Builds a checklist of the groups AvailableRankingGroups() yields for the team and hands the
 * checked ones over through global state. Each row carries its group's ID, and ok() turns that ID
 * back into a RankingClass pointer through the sport's Rankings. In this class only ok() writes
 * SelectedRankingGroups and clears m_cancelClicked, so a caller has to look at CancelClicked()
 * first: cancelling does not empty the global list.
 */
#include "model/rankings/ui/frmMeasure.h"
#include "common/NodeKey.h"

#include "common/GlobalState.h"
#include "common/ui/ReturnKey.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"
#include "model/rankings/AvailableRankingGroups.h"
#include "model/rankings/Rankings.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Keeps a reference to the team, which must outlive the dialog. CustomizeWindowHint drops the
// default window decorations, so the title bar and close button are asked for by name.
frmMeasure::frmMeasure(TeamClass &teamPassed, AthleteClass *athletePassed, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_team(teamPassed), m_athlete(athletePassed)
{
    setObjectName(QStringLiteral("frmMeasure"));
    setWindowTitle(QStringLiteral("Assign Ranking Group"));

    auto *frame = new QGroupBox(QStringLiteral("Available Ranking Groups"), this);
    auto *label = new QLabel(QStringLiteral("Select one or more"), frame);
    m_lstRanking = new QListWidget(frame);
    m_lstRanking->setObjectName(QStringLiteral("lstRanking"));
    m_lstRanking->setFixedSize(260, 200);
    auto *cmdSelectAll = new QPushButton(QStringLiteral("Select All"), frame);
    cmdSelectAll->setObjectName(QStringLiteral("cmdSelectAll"));
    auto *cmdSelectNone = new QPushButton(QStringLiteral("Select None"), frame);
    cmdSelectNone->setObjectName(QStringLiteral("cmdSelectNone"));
    auto *cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    auto *cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *selectButtons = new QHBoxLayout;
    selectButtons->addWidget(cmdSelectAll);
    selectButtons->addWidget(cmdSelectNone);
    selectButtons->addStretch();
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(label);
    frameLayout->addWidget(m_lstRanking);
    frameLayout->addLayout(selectButtons);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    // Ties the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    for (const RankingClass *ranking : AvailableRankingGroups(m_team)) {
        auto *item = new QListWidgetItem(ranking->Description, m_lstRanking);
        // The ID travels with the item, so sorting the rows cannot separate a name from its group.
        item->setData(Qt::UserRole, ranking->ID);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An item shows a check box only once it has a check state; the flag alone does not draw
        // one.
        item->setCheckState(Qt::Unchecked);
    }
    m_lstRanking->sortItems();
    m_lstRanking->setCurrentRow(-1);

    connect(cmdSelectAll, &QPushButton::clicked, this, [this] { setAllChecked(true); });
    connect(cmdSelectNone, &QPushButton::clicked, this, [this] { setAllChecked(false); });
    connect(cmdOK, &QPushButton::clicked, this, &frmMeasure::ok);
    // The window's close button also ends in reject(), leaving m_cancelClicked true.
    connect(cmdCancel, &QPushButton::clicked, this, &frmMeasure::reject);
    ReturnPressesOnlyTheDefault(*this);
}

void frmMeasure::setAllChecked(bool checked)
{
    for (int i = 0; i < m_lstRanking->count(); ++i)
        m_lstRanking->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void frmMeasure::ok()
{
    QList<RankingClass *> selected;
    const Rankings &rankings = m_team.Sport->Rankings();
    for (int i = 0; i < m_lstRanking->count(); ++i) {
        const QListWidgetItem *item = m_lstRanking->item(i);
        if (item->checkState() == Qt::Checked)
            selected.append(
                rankings.Item(MakeNodeKey(RankingClass::Prefix, item->data(Qt::UserRole).toInt())));
    }
    // Stored before accept() so the groups are in place when the caller resumes. OK with nothing
    // checked stores an empty list, replacing an earlier selection.
    Global().SelectedRankingGroups = selected;
    m_cancelClicked = false;
    accept();
}
