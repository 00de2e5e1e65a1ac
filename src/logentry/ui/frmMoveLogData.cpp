/*
 * Fills three lists from one team and runs one of two jobs on the choice made in them. Each list
 * entry carries its skill ID, which a button's handler reads back through chosen() and passes with
 * the team to LogDataMove. An ID of 0 means that nothing was chosen and ends the handler before
 * any data are touched. Neither job closes the window, so several can be run before "Done".
 */
#include "logentry/ui/frmMoveLogData.h"

#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "common/ui/ReturnKey.h"
#include "logentry/LogDataMove.h"
#include "logentry/ui/LogEntryWidgets.h"
#include "model/organisation/TeamClass.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using LogEntryWidgets::button;

namespace {

// The ID travels in Qt::UserRole beside the visible text, so two entries with the same text stay
// distinct. The parent owns the list, and the list owns its items.
QListWidget *list(const char *name, const QList<LogEntry> &entries, QWidget *parent)
{
    auto *l = new QListWidget(parent);
    l->setObjectName(QLatin1String(name));
    for (const LogEntry &entry : entries) {
        auto *item = new QListWidgetItem(entry.text, l);
        item->setData(Qt::UserRole, entry.skillID);
    }
    return l;
}

// The ID of the chosen entry, or 0 after telling the user to choose one.
int chosen(const QListWidget &list, const QString &message)
{
    const QListWidgetItem *item = list.currentItem();
    // Qt can keep an item current after it has been deselected, so being current is not enough to
    // count as chosen.
    if (item && item->isSelected())
        return item->data(Qt::UserRole).toInt();
    Global().prompter().information(QApplication::applicationName(), message);
    return 0;
}

} // namespace

// The team is kept by reference and must outlive the dialog.
frmMoveLogData::frmMoveLogData(TeamClass &team, QWidget *parent) : QDialog(parent), m_team(team)
{
    setObjectName(QStringLiteral("frmMoveLogData"));
    setWindowTitle(QStringLiteral("Move Log Data"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *layout = new QGridLayout(this);
    const QList<LogEntry> logs = LogDataMove::LogChoices(team);
    m_lstMoveFrom = list("lstMoveFrom", logs, this);
    m_lstMoveTo = list("lstMoveTo", logs, this);
    // A team without a sport gets an empty group list, and "Reassign" then ends at the message in
    // chosen().
    m_lstLogs =
        list("lstLogs", team.Sport ? LogDataMove::LogGroupChoices(*team.Sport) : QList<LogEntry>(),
             this);
    layout->addWidget(new QLabel(QStringLiteral("Select a source log..."), this), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Select a destination log..."), this), 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Select a log group..."), this), 0, 2);
    layout->addWidget(m_lstMoveFrom, 1, 0);
    layout->addWidget(m_lstMoveTo, 1, 1);
    layout->addWidget(m_lstLogs, 1, 2);
    auto *move =
        button("cmdMoveData", "Move Selected Source Log to Selected Destination Log", this);
    auto *reassignButton = button("cmdReassign", "Reassign Selected Log Group", this);
    auto *done = button("cnmDone", "Done", this);
    layout->addWidget(move, 2, 0, 1, 2);
    layout->addWidget(reassignButton, 2, 2);
    layout->addWidget(done, 3, 2, Qt::AlignRight);
    connect(move, &QPushButton::clicked, this, &frmMoveLogData::moveData);
    connect(reassignButton, &QPushButton::clicked, this, &frmMoveLogData::reassign);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    ReturnPressesOnlyTheDefault(*this);
}

void frmMoveLogData::moveData()
{
    const int source = chosen(*m_lstMoveFrom, QStringLiteral("Select a source log."));
    if (!source)
        return;
    const int destination = chosen(*m_lstMoveTo, QStringLiteral("Select a destination log."));
    if (!destination)
        return;
    // Qt stacks override cursors, so each one set here needs its own restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    LogDataMove::CopyLogData(m_team, source, destination);
    QApplication::restoreOverrideCursor();
}

void frmMoveLogData::reassign()
{
    const int log = chosen(*m_lstLogs, QStringLiteral("Select a log group"));
    if (!log)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    LogDataMove::ReassignLogGroup(m_team, log);
    QApplication::restoreOverrideCursor();
}
