/*
 * Connects the signals of the athlete frame to tree commands and to the log data window. The
 * handlers take the current athlete, sport, team and log from the global state, and the row's
 * object from the sheet or from ID columns of the grid. After a command they refill the grids,
 * then put back the user's place in the grid. The tree and the parent widget are captured by
 * reference, so both must outlive the frame's connections.
 */
#include "mainwindow/AthleteViewWiring.h"

#include "common/AccessCheck.h"
#include "common/GlobalState.h"
#include "logentry/LogDataSource.h"
#include "logentry/ui/frmEditLogData.h"
#include "mainwindow/DetailPanes.h"
#include "mainwindow/TreeController.h"
#include "model/logs/SheetClass.h"
#include "model/logs/SkillClass.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/SportClass.h"
#include "model/rankings/ComponentClass.h"
#include "model/rankings/RankingClass.h"
#include "model/rankings/Rankings.h"
#include "views/AthleteLogsView.h"
#include "views/AthleteRankingsView.h"
#include "views/ui/AthleteFrame.h"
#include "views/ui/ViewGridView.h"

namespace AthleteViewWiring {

namespace {

const QString NoAccess = QStringLiteral("Sorry, you do not have access to this function.");

// Log data entry for the current athlete; true when it saved changes.
bool editLogData(QWidget &parent, int skillID, int componentID)
{
    const GlobalState &g = Global();
    if (!g.CurrentAthlete)
        return false;
    // The context is a snapshot of the global selection, taken when the window is opened.
    const LogDataContext context{g.CurrentNodeType, g.CurrentSport, g.CurrentTeam,
                                 g.CurrentAthlete,  g.CurrentLog,   {}};
    // The callers here name a skill, a component or neither, with 0 for whatever is not named.
    return frmEditLogData::Edit(context, {g.CurrentAthlete->ID, skillID, componentID, 0}, &parent);
}

void refillBoth(AthleteFrame &frame)
{
    frame.RefreshAthleteLogGrid();
    frame.RefreshAthleteRankingGrid();
}

// A return inside the switch also skips the steps below it, so a double-click that leads to
// nothing leaves current cell and focus alone.
void logCellDoubleClicked(AthleteFrame &frame, TreeController &tree, QWidget &parent, int row,
                          int column)
{
    // Asked before the column is looked at, so here edit rights are needed for the group and
    // template columns too.
    if (!CheckAccess(AccessLevels::Edit, false, NoAccess))
        return;
    const SheetClass *sheet = frame.AthleteLogSheet();
    SkillClass *skill = sheet ? sheet->Skill : nullptr;
    switch (column) {
    case AthleteLogsView::LogGroup:
        if (!skill || !skill->Log)
            return;
        tree.runCommand(QStringLiteral("EditLog"), ListObject(skill->Log));
        refillBoth(frame);
        break;
    case AthleteLogsView::Log:
        if (!skill)
            return;
        tree.runCommand(QStringLiteral("EditSkill"), ListObject(skill));
        refillBoth(frame);
        break;
    case AthleteLogsView::Mark:
    case AthleteLogsView::Date:
        if (!skill)
            return;
        // The grids are refilled only after a completed apply; a cancelled window leaves them as
        // they are.
        if (editLogData(parent, skill->ID, 0))
            refillBoth(frame);
        break;
    default:
        return;
    }
    // Refilling can disturb the current cell and the dialog takes the focus, so both are set again
    // for the cell that was double-clicked.
    frame.logGrid().setCurrentCell(row, column);
    frame.logGrid().setFocus();
}

void rankingCellDoubleClicked(AthleteFrame &frame, TreeController &tree, QWidget &parent, int row,
                              int column)
{
    const SportClass *sport = Global().CurrentSport;
    ViewGridView &grid = frame.rankingGrid();
    // Heading rows and rows past the end hold no ranking. With 1 fixed row and 5 rows in all, rows
    // 1 to 4 pass.
    if (!sport || row < grid.grid().fixedRows() || row >= grid.grid().rowCount())
        return;
    // Read before any refill, since the line at the end scrolls back to it.
    const int top = grid.topRow();
    if (column == AthleteRankingsView::RankingGroup) {
        // The collection is keyed by prefix and ID together, so the key is rebuilt from the row's
        // ID text. It is tested with contains() before Item() is asked for it.
        const QString key =
            RankingClass::Prefix + grid.grid().text(row, AthleteRankingsView::RankingID).trimmed();
        if (!sport->Rankings().contains(key))
            return;
        tree.runCommand(QStringLiteral("EditRanking"), ListObject(sport->Rankings().Item(key)));
        frame.RefreshAthleteRankingGrid();
    } else {
        // Text that is not a number turns into 0 in toInt(), and a lookup that finds no component
        // ends the handler.
        ComponentClass *component = sport->GetComponent(
            grid.grid().text(row, AthleteRankingsView::ComponentID).trimmed().toInt());
        if (!component)
            return;
        if (column == AthleteRankingsView::Ranking) {
            tree.runCommand(QStringLiteral("EditComponent"), ListObject(component));
            frame.RefreshAthleteRankingGrid();
        } else {
            // Only this branch asks for edit rights here; the two template branches go straight to
            // their tree commands.
            if (!CheckAccess(AccessLevels::Edit, false, NoAccess))
                return;
            // Refilled whether or not data were saved.
            editLogData(parent, 0, component->ID);
            frame.RefreshAthleteRankingGrid();
            frame.RefreshAthleteLogGrid();
        }
    }
    grid.setTopRow(top);
}

} // namespace

void connect(DetailPanes &panes, TreeController &tree, QWidget &parent)
{
    // Yields null both when no frame has that name and when the frame is of another type; nothing
    // is connected then.
    auto *frame = qobject_cast<AthleteFrame *>(panes.frame(QStringLiteral("fraAthlete")));
    if (!frame)
        return;
    // The frame is also the context object of each connection, so Qt drops the connections when
    // the frame is destroyed.
    QObject::connect(frame, &AthleteFrame::editAthleteRequested, frame,
                     [&tree] { tree.runCommand(QStringLiteral("EditAthlete")); });
    QObject::connect(frame, &AthleteFrame::editLogEntriesRequested, frame, [&tree, &parent] {
        if (!CheckAccess(AccessLevels::Edit, false,
                         QStringLiteral("Sorry, you cannot edit log data.")))
            return;
        // Copied before the modal window runs, so the node selected again afterwards is the one
        // that was current at the click. An empty key means there is no node to return to.
        const QString key = Global().CurrentNodeKey;
        if (editLogData(parent, 0, 0) && !key.isEmpty())
            tree.SelectNode(key);
    });
    QObject::connect(frame, &AthleteFrame::logCellDoubleClicked, frame,
                     [frame, &tree, &parent](int row, int column) {
                         AthleteFrame::reporting("flxAthleteLogs_DblClick", [&] {
                             logCellDoubleClicked(*frame, tree, parent, row, column);
                         });
                     });
    QObject::connect(frame, &AthleteFrame::rankingCellDoubleClicked, frame,
                     [frame, &tree, &parent](int row, int column) {
                         AthleteFrame::reporting("flxAthleteRankings_DblClick", [&] {
                             rankingCellDoubleClicked(*frame, tree, parent, row, column);
                         });
                     });
    QObject::connect(frame, &AthleteFrame::printLogsRequested, frame,
                     [&tree] { tree.runCommand(QStringLiteral("cmdPrintAthleteLog")); });
    QObject::connect(frame, &AthleteFrame::printRankingsRequested, frame,
                     [&tree] { tree.runCommand(QStringLiteral("cmdPrintAthleteRanking")); });
    QObject::connect(frame, &AthleteFrame::printGraphRequested, frame,
                     [&tree] { tree.runCommand(QStringLiteral("mnuGraphPrint")); });
}

} // namespace AthleteViewWiring
