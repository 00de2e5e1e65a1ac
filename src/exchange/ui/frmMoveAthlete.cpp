/*
 * Lets the user pick another team for an athlete and hands the move to AthleteMove. The list mixes
 * headings and teams, told apart by the number stored with each row: a team's ID, or 0 for a
 * heading. fillTeams writes these numbers, rowClicked uses them to refuse headings, and move turns
 * the chosen one back into a team by searching all programs.
 */
#include "exchange/ui/frmMoveAthlete.h"

#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "common/ui/ReturnKey.h"
#include "exchange/AthleteMove.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/ProgramClass.h"
#include "model/organisation/Programs.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/Sports.h"
#include "model/organisation/TeamClass.h"
#include "model/organisation/Teams.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString Title = QStringLiteral("Move Athlete");

// A row's team ID; 0 for a heading.
int teamIDOf(const QListWidgetItem *item)
{
    // No row at all counts as a heading, so callers need only the one comparison with 0. This
    // relies on no team having the ID 0.
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void addRow(QListWidget &list, const QString &text, int teamID)
{
    // Constructing the item with the list as its parent appends it and gives the list its
    // ownership.
    auto *item = new QListWidgetItem(text, &list);
    item->setData(Qt::UserRole, teamID);
}

TeamClass *teamWithID(int id)
{
    // The pointer is to the team held by the model itself, not to a copy, so the move acts on the
    // real team. The first match ends the search.
    for (const ProgramClass &program : Global().AllPrograms())
        for (const SportClass &sport : program.Sports())
            for (TeamClass &team : sport.Teams())
                if (team.ID == id)
                    return &team;
    return nullptr;
}

} // namespace

frmMoveAthlete::frmMoveAthlete(CommandWindow &window, AthleteClass &athlete, QWidget *parent)
    : QDialog(parent), m_window(window), m_athlete(athlete)
{
    setObjectName(QStringLiteral("frmMoveAthlete"));
    setWindowTitle(Title);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto *label = new QLabel(QStringLiteral("Select a team to move this athlete to"), this);
    label->setObjectName(QStringLiteral("Label1"));
    m_lstTeams = new QListWidget(this);
    m_lstTeams->setObjectName(QStringLiteral("lstTeams"));
    m_chkRecalculateRankings = new QCheckBox(QStringLiteral("Recalculate rankings"), this);
    m_chkRecalculateRankings->setObjectName(QStringLiteral("chkRecalculateRankings"));
    auto *cmdMove = new QPushButton(QStringLiteral("Move"), this);
    cmdMove->setObjectName(QStringLiteral("cmdMove"));
    auto *cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_chkRecalculateRankings);
    buttons->addStretch();
    buttons->addWidget(cmdMove);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_lstTeams);
    layout->addLayout(buttons);
    resize(360, 400);

    connect(m_lstTeams, &QListWidget::itemClicked, this, &frmMoveAthlete::rowClicked);
    // A double click goes the same way as the Move button, so double-clicking a heading brings the
    // request to select a team.
    connect(m_lstTeams, &QListWidget::itemDoubleClicked, this, [this] { move(); });
    connect(cmdMove, &QPushButton::clicked, this, &frmMoveAthlete::move);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    fillTeams();
    ReturnPressesOnlyTheDefault(*this);
}

void frmMoveAthlete::fillTeams()
{
    m_lstTeams->clear();
    // The athlete must have a team and the team a sport, as both pointers are followed without a
    // check. Only the sport's program may be null.
    const TeamClass &own = *m_athlete.Team;
    const SportClass &sport = *own.Sport;
    const QString blanks(5, QLatin1Char(' '));
    addRow(*m_lstTeams, QStringLiteral("This Sport..."), 0);
    for (const TeamClass &team : sport.Teams())
        if (team.ID != own.ID)
            addRow(*m_lstTeams, blanks + team.Description, team.ID);
    addRow(*m_lstTeams, QStringLiteral("Other Sports..."), 0);
    // Without a program there are no other sports to list, and the heading stands alone.
    if (!sport.Program)
        return;
    for (const SportClass &other : sport.Program->Sports()) {
        if (other.ID == sport.ID)
            continue;
        // Three levels show by indentation: headings at the margin, sports after 5 blanks and
        // their teams after 10. A sport's name is a heading too, so it carries 0.
        addRow(*m_lstTeams, blanks + other.Description, 0);
        for (const TeamClass &team : other.Teams())
            addRow(*m_lstTeams, blanks + blanks + team.Description, team.ID);
    }
}

void frmMoveAthlete::rowClicked(QListWidgetItem *item)
{
    // A heading can be clicked but does not stay selected.
    if (teamIDOf(item) == 0)
        m_lstTeams->clearSelection();
}

void frmMoveAthlete::move()
{
    const QList<QListWidgetItem *> selected = m_lstTeams->selectedItems();
    // Checked again here, because the keyboard can select a heading without the click that
    // rowClicked waits for. The window stays open so that a team can still be picked.
    const int teamID = selected.isEmpty() ? 0 : teamIDOf(selected.first());
    if (teamID == 0) {
        m_lstTeams->clearSelection();
        Global().prompter().information(Title,
                                        QStringLiteral("Select a destiation team from the list."));
        return;
    }
    // The rows hold only numbers, so the team is looked up at the moment of the move.
    TeamClass *team = teamWithID(teamID);
    if (!team) {
        Global().prompter().information(Title, QStringLiteral("Selected team was not found."));
        // No other choice is offered after this: the window closes as cancelled, with nothing
        // moved.
        reject();
        return;
    }
    // The move runs while the window is still open, and the check box is read only now, so its
    // last state counts.
    AthleteMove::MoveAthlete(m_window, m_athlete, *team, m_chkRecalculateRankings->isChecked());
    accept();
}
