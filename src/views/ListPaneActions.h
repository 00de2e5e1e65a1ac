#pragma once

#include "views/ListView.h"

#include <QString>

#include <variant>

class ViewGrid;
class Programs;
class ProgramClass;
class SportClass;
class LogClass;
class SkillClass;
class RankingClass;
class ComponentClass;
class WorkoutClass;
class TeamClass;
class AthleteClass;

// The object a command of the group list pane acts on, found through the
// hidden ID columns of the row; none for a command that acts on the current
// objects (the New commands).
using ListObject =
    std::variant<std::monostate, ProgramClass *, SportClass *, LogClass *, SkillClass *,
                 RankingClass *, ComponentClass *, WorkoutClass *, TeamClass *, AthleteClass *>;

// What a button or a double-click of the group list pane does: run a command
// on an object, or show an information box, or nothing; and afterwards
// whether to select the node again so that the view is built anew.
struct ListPaneAction
{
    enum class Reselect
    {
        None,
        Node,
        // ... and scroll the refilled grid to the row that was at its top.
        NodeKeepingTopRow
    };

    // A main window operation ("EditProgram", "NewSport") or the popup item
    // that runs it ("mnuLogsNewSkill"); empty when no command runs. The
    // delete commands run from the pane select no neighbouring node, ask for
    // confirmation, and (for athletes) recalculate no rankings.
    QString command;
    ListObject object;
    // An information box shown in place of a command: title and text.
    QString title;
    QString text;
    Reselect reselect = Reselect::None;

    bool doesNothing() const { return command.isEmpty() && title.isEmpty(); }
};

// Where the pane looks objects up: every program, and the current program
// and sport of the selection.
struct ListPaneContext
{
    const Programs *programs = nullptr;
    const ProgramClass *program = nullptr;
    const SportClass *sport = nullptr;
};

// The decisions of the group list pane, by the selected node's type and the
// grid's current row and column (row 0 is the heading row).
namespace ListPaneActions {

ListPaneAction newAction(int nodeType);
// Also what a double-click does.
ListPaneAction editAction(int nodeType, const ViewGrid &grid, int row, int column,
                          const ListPaneContext &context);
ListPaneAction deleteAction(int nodeType, const ViewGrid &grid, int row, int column,
                            const ListPaneContext &context);
// Whether a button of the node type's pane may be pressed at the access
// level: New, Delete and Edit run commands that write, so each is enabled only
// where the level lets the user run them. Print always may.
bool buttonEnabled(int nodeType, ListView::Button button, int accessLevel);
// The column a click makes current.
int clickedColumn(int nodeType, int column);
// The tip for the cell under the mouse; empty for none.
QString tooltip(int nodeType, const ViewGrid &grid, int row, int column);

} // namespace ListPaneActions
