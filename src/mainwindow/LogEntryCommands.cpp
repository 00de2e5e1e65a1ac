#include "mainwindow/LogEntryCommands.h"

#include "common/AccessCheck.h"
#include "common/GlobalState.h"
#include "common/NodeKey.h"
#include "logentry/LogDataSource.h"
#include "logentry/ui/frmEditLogData.h"
#include "logentry/ui/frmMoveLogData.h"
#include "mainwindow/DetailPanes.h"
#include "mainwindow/TreeController.h"
#include "model/logs/Books.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/TeamClass.h"
#include "views/ViewGrid.h"
#include "views/ui/ViewGridView.h"

#include <QComboBox>
#include <QPushButton>

namespace LogEntryCommands {

namespace {

LogDataContext currentContext()
{
    const GlobalState &g = Global();
    return {g.CurrentNodeType, g.CurrentSport, g.CurrentTeam, g.CurrentAthlete, g.CurrentLog, {}};
}

int number(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// What the QuickView pane names for the editor: in the log views the athlete
// filter's position, in the ranking views the athlete of the current row and
// the log or ranking template of the current column.
LogDataEditorInputs quickViewInputs(const DetailPanes &panes)
{
    LogDataEditorInputs inputs;
    const int nodeType = Global().CurrentNodeType;
    if (nodeType == NodeType::TeamLogGroup || nodeType == NodeType::TeamLogsFolder) {
        const int filter = panes.athleteFilter().currentData().toInt();
        inputs.PositionID = filter;
        return inputs;
    }
    const ViewGridView *view = panes.grid(QStringLiteral("flxQuickView"));
    if (!view || view->currentRow() < 0)
        return inputs;
    const ViewGrid &grid = view->grid();
    const int row = view->currentRow();
    const int column = view->currentColumn();
    const bool oneGroup = nodeType == NodeType::TeamRankingGroup;
    const int skillRow = oneGroup ? 3 : 4;
    const int templateRow = oneGroup ? 2 : 3;
    inputs.AthleteID = grid.rowData(row).toInt();
    if (skillRow < grid.rowCount() && !grid.text(skillRow, column).trimmed().isEmpty())
        inputs.SkillID = number(grid.text(skillRow, column));
    else if (templateRow < grid.rowCount())
        inputs.ComponentID = number(grid.text(templateRow, column));
    return inputs;
}

// The log templates of a team report's log-data grid: a SkillID in its hidden
// row 2 in every second column from column 1.
QList<int> reportSkillIDs(const DetailPanes &panes)
{
    QList<int> ids;
    const ViewGridView *view = panes.grid(QStringLiteral("flxCard"));
    if (!view)
        return ids;
    const ViewGrid &grid = view->grid();
    for (int c = 1; c <= grid.columnCount() - 2 && grid.rowCount() > 2; c += 2)
        if (const int id = number(grid.text(2, c)))
            ids.append(id);
    return ids;
}

// Whether the current team has athletes and its first athlete a log group.
bool teamHasLogGroups()
{
    const TeamClass *team = Global().CurrentTeam;
    return team && team->Athletes().Count() > 0 && team->Athletes().Item(1)->Books().Count() > 0;
}

// Whether the team report's log-data grid holds a log template column beside
// its names.
bool reportHasLogTemplates(const DetailPanes &panes)
{
    const ViewGridView *view = panes.grid(QStringLiteral("flxCard"));
    return view && view->grid().columnCount() > 1;
}

void editLogData(TreeController &tree, const LogDataContext &context,
                 const LogDataEditorInputs &inputs, QWidget &parent, bool alwaysRefresh)
{
    const bool refresh = frmEditLogData::Edit(context, inputs, &parent);
    const QString key = Global().CurrentNodeKey;
    if ((refresh || alwaysRefresh) && !key.isEmpty())
        tree.SelectNode(key);
}

void connectButton(DetailPanes &panes, TreeController &tree, const char *button,
                   const char *command)
{
    if (auto *b = panes.findChild<QPushButton *>(QLatin1String(button)))
        QObject::connect(b, &QPushButton::clicked, b,
                         [&tree, command] { tree.runCommand(QLatin1String(command)); });
}

} // namespace

void add(TreeController &tree, DetailPanes &panes, QWidget &parent)
{
    tree.setCommand(QStringLiteral("EditLogEntries"), [&tree, &panes, &parent] {
        if (!CheckAccess(AccessLevels::Edit, false,
                         QStringLiteral("Sorry, you cannot edit log data.")))
            return;
        // Nothing to edit for a team without athletes or log groups, nor for
        // a ranking column that names no template.
        if (!teamHasLogGroups())
            return;
        const LogDataEditorInputs inputs = quickViewInputs(panes);
        const int nodeType = Global().CurrentNodeType;
        const bool ranking =
            nodeType == NodeType::TeamRankingGroup || nodeType == NodeType::TeamRankingsFolder;
        if (ranking && inputs.SkillID == 0 && inputs.ComponentID == 0)
            return;
        editLogData(tree, currentContext(), inputs, parent, false);
    });
    tree.setCommand(QStringLiteral("EditCardLogEntries"), [&tree, &panes, &parent] {
        if (!CheckAccess(AccessLevels::Edit, false,
                         QStringLiteral("Sorry, you cannot edit log data.")))
            return;
        // Nothing to edit for a team without athletes or log groups, nor for
        // a report whose log-data grid holds no log template.
        if (!teamHasLogGroups() || !reportHasLogTemplates(panes))
            return;
        LogDataContext context = currentContext();
        context.reportSkillIDs = reportSkillIDs(panes);
        editLogData(tree, context, {}, parent, true);
    });
    tree.setCommand(QStringLiteral("MoveLogData"), [&parent] {
        TeamClass *team = Global().CurrentTeam;
        if (!team || !CheckAccess(AccessLevels::Edit))
            return;
        frmMoveLogData window(*team, &parent);
        window.exec();
    });
    connectButton(panes, tree, "cmdEditLogEntries", "EditLogEntries");
    connectButton(panes, tree, "cmdEditCardLogEntries", "EditCardLogEntries");
    connectButton(panes, tree, "cmdMoveLogData", "MoveLogData");
}

} // namespace LogEntryCommands
