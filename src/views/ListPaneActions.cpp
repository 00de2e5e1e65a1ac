/*
 * Decides what a click or a button in a list pane stands for, without carrying it out. editAction
 * and deleteAction take the node type and the chosen cell, read a key or ID from that row, look
 * the object up in the context and hand back a ListPaneAction: a command with its object, a
 * message box, or an empty action when there is nothing to do. newAction, buttonEnabled and
 * clickedColumn answer without the grid, and tooltip reads it only for category texts. The column
 * numbers must match the layout each list was filled in, and edit and delete rely on the same
 * ones.
 */
#include "views/ListPaneActions.h"

#include "common/NodeKey.h"
#include "model/logs/Logs.h"
#include "model/organisation/Programs.h"
#include "model/organisation/Sports.h"
#include "model/organisation/Teams.h"
#include "model/rankings/Rankings.h"
#include "model/reports/Workouts.h"
#include "views/ListCategories.h"
#include "views/ViewGrid.h"

#include <QHash>

namespace ListPaneActions {

namespace {

using Reselect = ListPaneAction::Reselect;

// A position outside the grid, such as row -1, gives an empty text, so callers can pass rows and
// columns unchecked. An ID read from it becomes 0, and a key built from it is the bare prefix.
QString cell(const ViewGrid &grid, int row, int column)
{
    if (row < 0 || row >= grid.rowCount() || column < 0 || column >= grid.columnCount())
        return QString();
    return grid.text(row, column);
}

// The record ID a hidden column holds; 0 (which finds nothing) for any text
// that is not a whole number.
int idIn(const ViewGrid &grid, int row, int column)
{
    // A number too large for an int gives 0 as well. For example, "42" is 42 and "4a" is 0.
    return cell(grid, row, column).trimmed().toInt();
}

// A member of a keyed collection by prefix and the text of a hidden column.
template <typename Collection>
auto byKey(const Collection &collection, const QString &prefix, const QString &id)
    -> decltype(collection.Item(QString()))
{
    // contains is asked first, so that Item is called only for a key the collection has; a null
    // pointer stands for not found. The text goes into the key as it is, without the trimming that
    // idIn does.
    const QString key = prefix + id;
    return collection.contains(key) ? collection.Item(key) : nullptr;
}

ListPaneAction run(const QString &command, ListObject object, Reselect reselect)
{
    ListPaneAction action;
    action.command = command;
    action.object = object;
    action.reselect = reselect;
    return action;
}

ListPaneAction box(const QString &title, const QString &text)
{
    ListPaneAction action;
    action.title = title;
    action.text = text;
    return action;
}

// The command on the object, or the box (or nothing) when it was not found.
template <typename T>
ListPaneAction found(T *object, const QString &command, Reselect reselect,
                     const ListPaneAction &notFound = {})
{
    // Callers build the box before the result of the lookup is known, so its texts must make sense
    // without the object. Where no box is passed, a failed lookup ends in an empty action.
    return object ? run(command, object, reselect) : notFound;
}

bool isCategory(const QString &text, const ListCategory &category)
{
    return text == category.text;
}

// Edit and Delete before a data row has been chosen.
ListPaneAction noRow(int nodeType, bool edit)
{
    const QString verb = edit ? QStringLiteral("edit") : QStringLiteral("delete");
    // Builds the sentence from its parts: for a Team node and edit it reads "Select an Athlete to
    // edit by clicking on a row in the above list."
    const auto select = [&](const QString &what, const QString &where) -> QString {
        return QStringLiteral("Select ") + what + QStringLiteral(" to ") + verb +
               QStringLiteral(" by clicking on ") + where + QStringLiteral(" in the above list.");
    };
    const QString itsCell = QStringLiteral("its cell");
    const QString aRow = QStringLiteral("a row");
    switch (nodeType) {
    case NodeType::TeamsFolder:
        return box(edit ? QStringLiteral("Edit Selection") : QStringLiteral("Delete Selection"),
                   select(QStringLiteral("a Team or Athlete"), itsCell));
    case NodeType::Team:
        return box(edit ? QStringLiteral("Edit Athlete") : QStringLiteral("Delete Athlete"),
                   select(QStringLiteral("an Athlete"), aRow));
    case NodeType::LogGroup:
        return box(edit ? QStringLiteral("Edit Log Template")
                        : QStringLiteral("Delete Log Template"),
                   select(QStringLiteral("a Log Template"), aRow));
    case NodeType::LogGroupsFolder:
        return box(edit ? QStringLiteral("Edit Selection") : QStringLiteral("Selection"),
                   select(QStringLiteral("a Log Group or Template"), itsCell));
    case NodeType::RankingGroupsFolder:
        return box(edit ? QStringLiteral("Edit Selection") : QStringLiteral("Delete Selection"),
                   select(QStringLiteral("a Ranking Group or Template"), itsCell));
    case NodeType::RankingGroup:
        return box(edit ? QStringLiteral("Edit Ranking Template")
                        : QStringLiteral("Delete Ranking Template"),
                   select(QStringLiteral("a Ranking Template"), aRow));
    // Root, Program, Sport, TemplatesFolder and AthletesFolder end here: with no row chosen, their
    // Edit and Delete yield an empty action.
    default:
        return {};
    }
}

} // namespace

ListPaneAction newAction(int nodeType)
{
    // Static, so the table is built once, on the first call. Team and AthletesFolder share one
    // command.
    static const QHash<int, QString> commands = {
        {NodeType::Root, QStringLiteral("NewProgram")},
        {NodeType::Program, QStringLiteral("NewSport")},
        {NodeType::TeamsFolder, QStringLiteral("NewTeam")},
        {NodeType::LogGroupsFolder, QStringLiteral("NewLogGroup")},
        {NodeType::LogGroup, QStringLiteral("mnuLogsNewSkill")},
        {NodeType::RankingGroupsFolder, QStringLiteral("NewRankingGroup")},
        {NodeType::RankingGroup, QStringLiteral("mnuRankingNewComponent")},
        {NodeType::Team, QStringLiteral("mnuTeamsNewAthlete")},
        {NodeType::AthletesFolder, QStringLiteral("mnuTeamsNewAthlete")}};
    // A node type that is not in the table, such as Sport, gives an empty command and from that an
    // empty action. A command that is found carries no object, because the record does not exist
    // yet.
    const QString command = commands.value(nodeType);
    return command.isEmpty() ? ListPaneAction() : run(command, {}, Reselect::Node);
}

ListPaneAction editAction(int nodeType, const ViewGrid &grid, int row, int column,
                          const ListPaneContext &context)
{
    // Row 0 and negative rows do not count as data. The column is then ignored and the answer
    // depends on the node type alone.
    if (row < 1)
        return noRow(nodeType, true);
    // Both helpers are bound to the chosen row: text serves the lookups by key and the messages,
    // id the lookups by number.
    const auto text = [&](int c) { return cell(grid, row, c); };
    const auto id = [&](int c) { return idIn(grid, row, c); };
    const SportClass *sport = context.sport;
    const ProgramClass *program = context.program;

    switch (nodeType) {
    case NodeType::Root: {
        // Column 2 completes the program's key and column 3 the sport's. A missing collection of
        // programs counts as program not found.
        ProgramClass *owner =
            context.programs ? byKey(*context.programs, ProgramClass::Prefix, text(2)) : nullptr;
        if (column == 0)
            return found(owner, QStringLiteral("EditProgram"), Reselect::Node,
                         box(QStringLiteral("Edit Training Program"),
                             QStringLiteral("Select a Training Program to edit by clicking on "
                                            "its cell in the above list.")));
        // The sport is sought only within the row's own program. The box covers a program without
        // sports as well as a program that was not found, and takes its name from column 0.
        if (column == 1)
            return found(owner ? byKey(owner->Sports(), SportClass::Prefix, text(3)) : nullptr,
                         QStringLiteral("EditSport"), Reselect::Node,
                         box(QStringLiteral("Edit Sport"),
                             QStringLiteral("There are no sports assigned to training program ") +
                                 text(0) + QStringLiteral(".")));
        return {};
    }
    case NodeType::Program: {
        if (!program)
            return {};
        // This list has the sport in column 0, the category in column 1 and the group in column 2.
        // A category cannot be edited, so column 1 ends in the empty action.
        if (column == 0)
            return found(byKey(program->Sports(), SportClass::Prefix, text(3)),
                         QStringLiteral("EditSport"), Reselect::NodeKeepingTopRow,
                         box(QStringLiteral("Edit Training Program"),
                             QStringLiteral("Select a Training Program to edit by clicking on "
                                            "its cell in the above list.")));
        if (column != 2)
            return {};
        const QString category = text(1);
        const Reselect keep = Reselect::NodeKeepingTopRow;
        // Column 4 holds a number whose meaning depends on the category: 12 can be a log group in
        // one row and a team in another. Testing the category first keeps it from being looked up
        // among the wrong records.
        if (isCategory(category, ListCategories::LogGroups))
            return found(program->GetLog(id(4)), QStringLiteral("EditLog"), keep);
        if (isCategory(category, ListCategories::RankingGroups))
            return found(program->GetRanking(id(4)), QStringLiteral("EditRanking"), keep);
        if (isCategory(category, ListCategories::ReportTemplates))
            return found(program->GetWorkout(id(4)), QStringLiteral("EditReportTemplate"), keep);
        if (isCategory(category, ListCategories::Teams))
            return found(program->GetTeam(id(4)), QStringLiteral("EditTeam"), keep);
        return {};
    }
    case NodeType::Sport:
    case NodeType::TemplatesFolder: {
        if (!sport)
            return {};
        // Without a sport column, category and group lie one place further left than in the
        // program's list: category in column 0, group in column 1, member in column 2. Column 3
        // completes the group's key, and column 4 identifies the member.
        const QString category = text(0);
        const Reselect keep = Reselect::NodeKeepingTopRow;
        // Report templates are absent here because they have no group level; they are handled as
        // members in column 2.
        if (column == 1) {
            if (isCategory(category, ListCategories::LogGroups))
                return found(byKey(sport->Logs(), LogClass::Prefix, text(3)),
                             QStringLiteral("EditLog"), keep);
            if (isCategory(category, ListCategories::RankingGroups))
                return found(byKey(sport->Rankings(), RankingClass::Prefix, text(3)),
                             QStringLiteral("EditRanking"), keep);
            if (isCategory(category, ListCategories::Teams))
                return found(byKey(sport->Teams(), TeamClass::Prefix, text(3)),
                             QStringLiteral("EditTeam"), keep);
            return {};
        }
        if (column != 2)
            return {};
        // No box is passed for members, so a group without members leads quietly to an empty
        // action.
        if (isCategory(category, ListCategories::LogGroups))
            return found(sport->GetSkill(id(4)), QStringLiteral("EditSkill"), keep);
        if (isCategory(category, ListCategories::RankingGroups))
            return found(sport->GetComponent(id(4)), QStringLiteral("EditComponent"), keep);
        if (isCategory(category, ListCategories::ReportTemplates))
            return found(byKey(sport->Workouts(), WorkoutClass::Prefix, text(4)),
                         QStringLiteral("EditReportTemplate"), keep);
        // The athlete command selects its node again itself.
        if (isCategory(category, ListCategories::Teams))
            return found(sport->GetAthlete(id(4)), QStringLiteral("EditAthlete"), Reselect::None);
        return {};
    }
    case NodeType::TeamsFolder:
        if (!sport)
            return {};
        // Column 0 is the team, and each column to its right means the athlete. When column 9
        // yields no athlete, the box names the team from column 0.
        if (column >= 1)
            return found(sport->GetAthlete(id(9)), QStringLiteral("EditAthlete"), Reselect::Node,
                         box(QStringLiteral("Edit Athlete"),
                             QStringLiteral("There are no athletes assigned to team ") + text(0) +
                                 QStringLiteral(".")));
        return found(byKey(sport->Teams(), TeamClass::Prefix, text(8)), QStringLiteral("EditTeam"),
                     Reselect::Node,
                     box(QStringLiteral("Edit Team"),
                         QStringLiteral("Select a Team to edit by clicking on its cell in the "
                                        "above list.")));
    case NodeType::Team:
    case NodeType::AthletesFolder:
        if (!sport)
            return {};
        // The column plays no part: a row is one athlete, so a click anywhere in it edits the
        // athlete whose ID is in column 7.
        return found(sport->GetAthlete(id(7)), QStringLiteral("EditAthlete"), Reselect::Node,
                     box(QStringLiteral("Edit Athlete"),
                         QStringLiteral("Select an Athlete to edit by clicking on a row in the "
                                        "above list.")));
    case NodeType::LogGroup:
        if (!sport)
            return {};
        return found(sport->GetSkill(id(6)), QStringLiteral("EditSkill"), Reselect::Node,
                     box(QStringLiteral("Edit Log Template"),
                         QStringLiteral("Select a Log Template to edit by clicking on a row in "
                                        "the above list.")));
    case NodeType::LogGroupsFolder:
        if (!sport)
            return {};
        // Column 7 completes the group's key and column 8 holds the template's ID. A click right
        // of column 0 means the template, so a group without templates gets the box that says so
        // and is not edited itself.
        if (column >= 1)
            return found(sport->GetSkill(id(8)), QStringLiteral("EditSkill"), Reselect::Node,
                         box(QStringLiteral("Edit Log Template"),
                             QStringLiteral("There are no templates assigned to log group ") +
                                 text(0) + QStringLiteral(".")));
        return found(byKey(sport->Logs(), LogClass::Prefix, text(7)), QStringLiteral("EditLog"),
                     Reselect::Node,
                     box(QStringLiteral("Edit Log Group"),
                         QStringLiteral("Select a Log Group to edit by clicking on its cell in "
                                        "the above list.")));
    case NodeType::RankingGroupsFolder:
        if (!sport)
            return {};
        // Same split as for log groups, with key and ID one column further left, in 6 and 7.
        if (column >= 1)
            return found(sport->GetComponent(id(7)), QStringLiteral("EditComponent"),
                         Reselect::Node,
                         box(QStringLiteral("Edit Ranking Template"),
                             QStringLiteral("There are no templates assigned to ranking group ") +
                                 text(0) + QStringLiteral(".")));
        return found(byKey(sport->Rankings(), RankingClass::Prefix, text(6)),
                     QStringLiteral("EditRanking"), Reselect::Node,
                     box(QStringLiteral("Edit Ranking Group"),
                         QStringLiteral("Select a Ranking Group to edit by clicking on its cell "
                                        "in the above list.")));
    case NodeType::RankingGroup:
        if (!sport)
            return {};
        // A row is one ranking template, whatever the column; its ID is in column 5.
        return found(sport->GetComponent(id(5)), QStringLiteral("EditComponent"), Reselect::Node,
                     box(QStringLiteral("Edit Ranking Template"),
                         QStringLiteral("Select a Ranking Template to edit by clicking on a row "
                                        "in the above list.")));
    default:
        return {};
    }
}

// Reads the same columns as editAction, so a change to a list's layout has to be made in both.
// Program, Sport and TemplatesFolder have no case here: a chosen row in those lists yields an
// empty action, though editAction offers commands for them.
ListPaneAction deleteAction(int nodeType, const ViewGrid &grid, int row, int column,
                            const ListPaneContext &context)
{
    if (row < 1)
        return noRow(nodeType, false);
    const auto text = [&](int c) { return cell(grid, row, c); };
    const auto id = [&](int c) { return idIn(grid, row, c); };
    const SportClass *sport = context.sport;
    const Reselect again = Reselect::Node;

    switch (nodeType) {
    case NodeType::Root: {
        // Looked up for both columns: the program is the object to delete in column 0 and the
        // owner under which the sport is sought in column 1.
        ProgramClass *owner =
            context.programs ? byKey(*context.programs, ProgramClass::Prefix, text(2)) : nullptr;
        if (column == 0)
            return found(owner, QStringLiteral("DeleteProgram"), again,
                         box(QStringLiteral("Delete Training Program"),
                             QStringLiteral("Select a Training Program to delete by clicking on "
                                            "its cell in the above list.")));
        if (column == 1)
            return found(owner ? byKey(owner->Sports(), SportClass::Prefix, text(3)) : nullptr,
                         QStringLiteral("DeleteSport"), again,
                         box(QStringLiteral("Delete Sport"),
                             QStringLiteral("There are no sports assigned to training program ") +
                                 text(0) + QStringLiteral(".")));
        return {};
    }
    case NodeType::TeamsFolder:
        if (!sport)
            return {};
        // This branch returns whether or not the athlete is found, so a click on the athlete side
        // cannot fall through to deleting the whole team.
        if (column >= 1)
            return found(sport->GetAthlete(id(9)), QStringLiteral("DeleteAthlete"), again,
                         box(QStringLiteral("Delete Athlete"),
                             QStringLiteral("There are no athletes assigned to this team.")));
        return found(byKey(sport->Teams(), TeamClass::Prefix, text(8)),
                     QStringLiteral("DeleteTeam"), again,
                     box(QStringLiteral("Delete Team"),
                         QStringLiteral("Select a Team to delete by clicking on its cell in the "
                                        "above list.")));
    case NodeType::Team:
    case NodeType::AthletesFolder:
        if (!sport)
            return {};
        return found(sport->GetAthlete(id(7)), QStringLiteral("DeleteAthlete"), again,
                     box(QStringLiteral("Delete Athlete"),
                         QStringLiteral("Select an Athlete to delete by clicking on a row in the "
                                        "above list.")));
    case NodeType::LogGroup:
        if (!sport)
            return {};
        return found(sport->GetSkill(id(6)), QStringLiteral("DeleteLogTemplate"), again,
                     box(QStringLiteral("Delete Log Template"),
                         QStringLiteral("Select a Log Template to delete by clicking on a row in "
                                        "the above list.")));
    case NodeType::LogGroupsFolder:
        if (!sport)
            return {};
        // As with teams, a failed template lookup ends in the box and does not reach the group's
        // deletion below.
        if (column >= 1)
            return found(sport->GetSkill(id(8)), QStringLiteral("DeleteLogTemplate"), again,
                         box(QStringLiteral("Delete Log Template"),
                             QStringLiteral("There are no templates assigned to this log group.")));
        return found(byKey(sport->Logs(), LogClass::Prefix, text(7)), QStringLiteral("DeleteLog"),
                     again,
                     box(QStringLiteral("Delete Log Group"),
                         QStringLiteral("Select a Log Group to delete by clicking on its cell in "
                                        "the above list.")));
    case NodeType::RankingGroupsFolder:
        if (!sport)
            return {};
        if (column >= 1)
            return found(
                sport->GetComponent(id(7)), QStringLiteral("DeleteComponent"), again,
                box(QStringLiteral("Delete Ranking Template"),
                    QStringLiteral("There are no templates assigned to this ranking group.")));
        return found(byKey(sport->Rankings(), RankingClass::Prefix, text(6)),
                     QStringLiteral("DeleteRanking"), again,
                     box(QStringLiteral("Delete Ranking Group"),
                         QStringLiteral("Select a Ranking Group to delete by clicking on its cell "
                                        "in the above list.")));
    case NodeType::RankingGroup:
        if (!sport)
            return {};
        // The row alone decides, so a click in any column deletes the template whose ID is in
        // column 5.
        return found(sport->GetComponent(id(5)), QStringLiteral("DeleteComponent"), again,
                     box(QStringLiteral("Delete Ranking Template"),
                         QStringLiteral("Select a Ranking Template to delete by clicking on a "
                                        "row in the above list.")));
    default:
        return {};
    }
}

// Lower access levels allow more: a button is enabled when the user's level is no higher than the
// one required. A user at level 1 gets Edit on a Team node, where 1 is required, but not on a
// LogGroup node, where 0 is.
bool buttonEnabled(int nodeType, ListView::Button button, int accessLevel)
{
    constexpr int Full = 0;
    constexpr int Edit = 1;
    // The level each pane's New, Delete and Edit commands ask for: the lowest
    // of those a button can run there (a team's athletes and teams are open to
    // editors, programs, sports and the groups and their templates are not).
    struct Levels
    {
        int newButton, deleteButton, editButton;
    };
    // Node types left out, such as Team, take the fallback passed to value() below. Without it a
    // missing entry would come out as three zeros, which is Full, and editors would lose those
    // buttons.
    static const QHash<int, Levels> panes = {{NodeType::Root, {Full, Full, Full}},
                                             {NodeType::Program, {Full, Edit, Edit}},
                                             {NodeType::TemplatesFolder, {Full, Full, Full}},
                                             {NodeType::LogGroupsFolder, {Full, Full, Full}},
                                             {NodeType::LogGroup, {Full, Full, Full}},
                                             {NodeType::RankingGroupsFolder, {Full, Full, Full}},
                                             {NodeType::RankingGroup, {Full, Full, Full}}};
    // Ahead of the level test, so printing is offered even with nobody logged in.
    if (button == ListView::Print)
        return true;
    // Everything else (a sport's list, teams and athletes) is open to editors.
    const Levels levels = panes.value(nodeType, {Edit, Edit, Edit});
    // With Print already answered, whatever is neither New nor Delete is treated as Edit.
    const int required = button == ListView::New      ? levels.newButton
                         : button == ListView::Delete ? levels.deleteButton
                                                      : levels.editButton;
    // Levels outside 0 to 3 stand for nobody logged in.
    return accessLevel >= 0 && accessLevel <= required;
}

// Folds columns together where the list does not tell them apart. In the Team list and the two
// group folders column 5 becomes 1, while 0 and 1 stay; in a single group's list each column
// becomes 0, even -1. TeamsFolder is not folded, so its columns keep their numbers.
int clickedColumn(int nodeType, int column)
{
    switch (nodeType) {
    case NodeType::Team:
    case NodeType::LogGroupsFolder:
    case NodeType::RankingGroupsFolder:
        return column >= 2 ? 1 : column;
    case NodeType::LogGroup:
    case NodeType::RankingGroup:
        return 0;
    default:
        return column;
    }
}

// The row matters only where the category text is needed; elsewhere node type and column decide.
// An empty result stands for no tip.
QString tooltip(int nodeType, const ViewGrid &grid, int row, int column)
{
    const auto details = [](const char *what) -> QString {
        return QStringLiteral("Double-click for ") + QLatin1String(what) +
               QStringLiteral(" details");
    };
    // Takes for each category the name to show in the column at hand, or null where that column
    // has no tip for it.
    const auto byCategory = [&](const QString &category, const char *log, const char *ranking,
                                const char *report, const char *team) -> QString {
        const std::pair<const ListCategory &, const char *> names[] = {
            {ListCategories::LogGroups, log},
            {ListCategories::RankingGroups, ranking},
            {ListCategories::ReportTemplates, report},
            {ListCategories::Teams, team}};
        // The null test is needed because a category without a name must end in the empty text and
        // not in a tip with a gap where the name belongs.
        for (const auto &[c, what] : names)
            if (what && category == c.text)
                return details(what);
        return QString();
    };
    switch (nodeType) {
    case NodeType::Root:
        return column == 0   ? details("Training Program")
               : column == 1 ? details("Sport")
                             : QString();
    case NodeType::Program:
        if (column == 0)
            return details("Sport");
        if (column == 2)
            return byCategory(cell(grid, row, 1), "Log Group", "Ranking Group", "Report Template",
                              "Team");
        return QString();
    case NodeType::Sport:
    case NodeType::TemplatesFolder: {
        // Both lists share one layout, but teams and athletes get a tip only under Sport; in the
        // templates folder null is passed for them.
        const bool teams = nodeType == NodeType::Sport;
        if (column == 1)
            return byCategory(cell(grid, row, 0), "Log Group", "Ranking Group", nullptr,
                              teams ? "Team" : nullptr);
        if (column == 2)
            return byCategory(cell(grid, row, 0), "Log Template", "Ranking Template",
                              "Report Template", teams ? "Athlete" : nullptr);
        return QString();
    }
    case NodeType::TeamsFolder:
        return column == 0 ? details("Team") : column == 1 ? details("Athlete") : QString();
    case NodeType::Team:
    case NodeType::AthletesFolder:
        return column == 0 ? details("Athlete") : QString();
    case NodeType::LogGroup:
        return column == 0 ? details("Log Template") : QString();
    case NodeType::LogGroupsFolder:
        // clickedColumn turns columns from 2 on into 1 for this list, so passing its result gives
        // the template tip there too.
        return column == 0   ? details("Log Group")
               : column == 1 ? details("Log Template")
                             : QString();
    case NodeType::RankingGroupsFolder:
        return column == 0   ? details("Ranking Group")
               : column == 1 ? details("Ranking Template")
                             : QString();
    case NodeType::RankingGroup:
        // clickedColumn gives 0 for each column of this list, so with its result the whole row
        // shows the tip.
        return column == 0 ? details("Ranking Template") : QString();
    default:
        return QString();
    }
}

} // namespace ListPaneActions
