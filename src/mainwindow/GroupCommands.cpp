/*
 * Binds command names to the functions that create, edit, delete, assign and unassign groups and
 * templates. add() creates the shared dialogs and hands them to the registering functions for
 * assignments, logs and rankings; report templates use an installed designer instead. A command
 * looks up its target in Global() when it runs, not when it is registered, so one registration
 * serves whatever node is selected later. Commands of the list pane prefer the object of the
 * chosen row and use the current object only as a fallback.
 */
#include "mainwindow/GroupCommands.h"

#include "commands/AssignmentCommands.h"
#include "commands/CommandWindow.h"
#include "commands/LogGroupCommands.h"
#include "commands/LogTemplateCommands.h"
#include "commands/RankingGroupCommands.h"
#include "commands/RankingTemplateCatchUp.h"
#include "commands/RankingTemplateDelete.h"
#include "commands/ReportTemplateCommands.h"
#include "commands/ui/GroupDialogs.h"
#include "common/GlobalState.h"
#include "mainwindow/TreeController.h"
#include "model/rankings/ComponentClass.h"
#include "model/rankings/RankingClass.h"
#include "rankingeditor/RankingTemplateCommands.h"
#include "reports/ui/frmWorkout.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <variant>

using GroupCommandSteps::DeleteOptions;

namespace GroupCommands {

namespace {

// The list pane's delete commands leave the selection to the pane.
constexpr DeleteOptions fromListPane{.select = false, .ask = true};

// Registers the command under each name, on the current object of its kind.
template <typename Object>
void onCurrent(TreeController &tree, std::initializer_list<const char *> names,
               Object *GlobalState::*current, std::function<void(Object &)> run)
{
    // The member pointer is copied into the command and applied to Global() on each run, so a
    // change of selection needs no new registration. With no current object the command does
    // nothing.
    for (const char *name : names)
        tree.setCommand(QLatin1String(name), [current, run] {
            if (Object *object = Global().*current)
                run(*object);
        });
}

// The list pane's command on the object of the chosen row, or on the current
// object when the row gives none.
template <typename Object>
void onListObject(TreeController &tree, const char *name, Object *GlobalState::*current,
                  std::function<void(Object &)> run)
{
    // get_if gives null when the row holds another kind of object, and the row may also hold a
    // null pointer of the right kind. Both cases fall back to the current object; if that is null
    // too, nothing runs.
    tree.setObjectCommand(QLatin1String(name), [current, run](const ListObject &listed) {
        const auto *chosen = std::get_if<Object *>(&listed);
        if (Object *object = chosen && *chosen ? *chosen : Global().*current)
            run(*object);
    });
}

// The commands run long after this function has returned. Capturing by reference works because
// window and dialogs are themselves references to objects that live on; a local variable captured
// this way would dangle.
void addAssignments(TreeController &tree, CommandWindow &window, GroupDialogHost &dialogs)
{
    using namespace AssignmentCommands;
    const auto team = &GlobalState::CurrentTeam;
    onCurrent<TeamClass>(tree, {"mnuTeamsAddLog"}, team,
                         [&](TeamClass &t) { AssignLogGroup(window, dialogs, t); });
    onCurrent<TeamClass>(tree, {"mnuTeamsAddRanking"}, team,
                         [&](TeamClass &t) { AssignRankingGroup(window, dialogs, t); });
    onCurrent<TeamClass>(tree, {"mnuTeamsAddWorkout"}, team,
                         [&](TeamClass &t) { AssignReportTemplate(window, dialogs, t); });
    // The unassign commands need both the team and the assigned object, whereas onCurrent() checks
    // a single one, so they are registered directly and test the pair themselves.
    tree.setCommand(QStringLiteral("mnuTeamLogDeleteLog"), [&window] {
        const GlobalState &g = Global();
        if (g.CurrentTeam && g.CurrentLog)
            UnassignLogGroup(window, *g.CurrentTeam, *g.CurrentLog, g.CurrentNodeKey);
    });
    tree.setCommand(QStringLiteral("mnuTeamRankingDeleteRanking"), [&window] {
        const GlobalState &g = Global();
        if (g.CurrentTeam && g.CurrentRanking)
            UnassignRankingGroup(window, *g.CurrentTeam, *g.CurrentRanking, g.CurrentNodeKey);
    });
    tree.setCommand(QStringLiteral("mnuTeamWorkoutDeleteWorkout"), [&window] {
        const GlobalState &g = Global();
        if (g.CurrentTeam && g.CurrentWorkout)
            UnassignReportTemplate(window, *g.CurrentTeam, *g.CurrentWorkout, g.CurrentNodeKey);
    });
}

void addLogs(TreeController &tree, CommandWindow &window, GroupDialogHost &dialogs)
{
    using namespace LogGroupCommands;
    using namespace LogTemplateCommands;
    const auto log = &GlobalState::CurrentLog;
    const auto skill = &GlobalState::CurrentSkill;
    onCurrent<SportClass>(tree, {"mnuLogsList1", "NewLogGroup"}, &GlobalState::CurrentSport,
                          [&](SportClass &s) { NewLogGroup(window, dialogs, s); });
    // Declared as a std::function so that both registrations below can deduce the object type from
    // it. A bare lambda does not match the std::function parameter during deduction, which is why
    // the calls that pass one name the type explicitly.
    const std::function<void(LogClass &)> edit = [&](LogClass &l) { EditLog(window, dialogs, l); };
    onCurrent(tree, {"mnuLogsEditLog", "EditLog"}, log, edit);
    onListObject(tree, "EditLog", log, edit);
    onCurrent<LogClass>(tree, {"mnuLogsDeleteLog", "DeleteLog"}, log,
                        [&](LogClass &l) { DeleteLog(window, l); });
    // The same name is registered a second time, as an object command: from the list pane the
    // deletion must still ask but must not move the selection, which fromListPane states.
    onListObject<LogClass>(tree, "DeleteLog", log,
                           [&](LogClass &l) { DeleteLog(window, l, fromListPane); });

    onCurrent<LogClass>(tree, {"mnuLogsNewSkill"}, log,
                        [&](LogClass &l) { NewLogTemplate(window, dialogs, l); });
    const std::function<void(SkillClass &)> editSkill = [&](SkillClass &s) {
        EditSkill(window, dialogs, s);
    };
    onCurrent(tree, {"mnuSkillsEditSkill", "EditSkill"}, skill, editSkill);
    onListObject(tree, "EditSkill", skill, editSkill);
    onCurrent<SkillClass>(tree, {"mnuSkillsDeleteSkill", "DeleteLogTemplate"}, skill,
                          [&](SkillClass &s) { DeleteLogTemplate(window, s); });
    onListObject<SkillClass>(tree, "DeleteLogTemplate", skill,
                             [&](SkillClass &s) { DeleteLogTemplate(window, s, fromListPane); });
}

// Takes the parent besides the dialog host because the ranking template dialogs are opened
// directly over it.
void addRankings(TreeController &tree, CommandWindow &window, GroupDialogHost &dialogs,
                 QWidget &parent)
{
    using namespace RankingGroupCommands;
    const auto ranking = &GlobalState::CurrentRanking;
    const auto component = &GlobalState::CurrentComponent;
    onCurrent<SportClass>(tree, {"mnuRankingsList1", "NewRankingGroup"}, &GlobalState::CurrentSport,
                          [&](SportClass &s) { NewRankingGroup(window, dialogs, s); });
    const std::function<void(RankingClass &)> edit = [&](RankingClass &r) {
        EditRanking(window, dialogs, r);
    };
    onCurrent(tree, {"mnuRankingEditRanking", "EditRanking"}, ranking, edit);
    onListObject(tree, "EditRanking", ranking, edit);
    onCurrent<RankingClass>(tree, {"mnuRankingDeleteRanking", "DeleteRanking"}, ranking,
                            [&](RankingClass &r) { DeleteRanking(window, r); });
    onListObject<RankingClass>(tree, "DeleteRanking", ranking,
                               [&](RankingClass &r) { DeleteRanking(window, r, fromListPane); });

    // The ranking template dialog stores the template flagged for
    // recalculation; the rankings then catch up at once.
    onCurrent<RankingClass>(tree, {"mnuRankingNewComponent"}, ranking, [&](RankingClass &r) {
        // A null result means no template was added, so there is nothing to recalculate. The
        // catch-up is given the new template's own node, since the current node is still the
        // ranking group's.
        if (ComponentClass *added = NewRankingTemplate(r, &parent); added && r.Sport)
            CatchUpRankingTemplates(window, *r.Sport, added->Node);
    });
    const std::function<void(ComponentClass &)> editComponent = [&](ComponentClass &c) {
        // The dialog runs first, as the leftmost operand. Only when it reports a change are the
        // links to the ranking and its sport checked and the catch-up started.
        if (EditRankingTemplate(c, &parent) && c.Ranking && c.Ranking->Sport)
            CatchUpRankingTemplates(window, *c.Ranking->Sport, Global().CurrentNodeKey);
    };
    onCurrent(tree, {"mnuComponentsEditComponent", "EditComponent"}, component, editComponent);
    onListObject(tree, "EditComponent", component, editComponent);
    onCurrent<ComponentClass>(tree, {"mnuComponentsDeleteComponent", "DeleteComponent"}, component,
                              [&](ComponentClass &c) { DeleteComponent(window, c); });
    onListObject<ComponentClass>(tree, "DeleteComponent", component, [&](ComponentClass &c) {
        DeleteComponent(window, c, fromListPane);
    });
}

// The designer opens maximised over the main window; when it stored
// anything the tree's selection is shown again with fresh thumbnails.
void installDesigner(TreeController &tree, QWidget &parent)
{
    // The callback is handed to ReportTemplateCommands and may outlast the window and the tree.
    // The QPointers turn null when their objects are destroyed, so a late call returns false
    // instead of reaching a deleted widget.
    ReportTemplateCommands::setDesigner(
        [owner = QPointer<QWidget>(&parent),
         controller = QPointer<TreeController>(&tree)](SportClass &sport, WorkoutClass *workout) {
            if (!owner)
                return false;
            frmWorkout designer(sport, workout, owner);
            designer.setWindowState(Qt::WindowMaximized);
            designer.exec();
            if (!designer.RefreshRequested())
                return false;
            // Must be set before the node is selected again, or that display would run without the
            // request for new thumbnails.
            Global().RefreshWorkoutThumbnails = true;
            // Checked only now because the tree could have gone while the designer's event loop
            // ran. The key is passed as a copy, so the argument keeps its value if selecting the
            // node rewrites CurrentNodeKey.
            if (controller)
                controller->SelectNode(QString(Global().CurrentNodeKey));
            return true;
        });
}

void addReportTemplates(TreeController &tree, CommandWindow &window, QWidget &parent)
{
    using namespace ReportTemplateCommands;
    installDesigner(tree, parent);
    const auto workout = &GlobalState::CurrentWorkout;
    // Needs no current object, hence a plain command without onCurrent().
    tree.setCommand(QStringLiteral("NewReportTemplate"), [] { NewReportTemplate(); });
    const std::function<void(WorkoutClass &)> edit = [](WorkoutClass &w) { EditReportTemplate(w); };
    onCurrent(tree, {"EditReportTemplate"}, workout, edit);
    onListObject(tree, "EditReportTemplate", workout, edit);
    onCurrent<WorkoutClass>(tree, {"DeleteReportTemplate"}, workout,
                            [&](WorkoutClass &w) { DeleteReportTemplate(window, w); });
    onListObject<WorkoutClass>(tree, "DeleteReportTemplate", workout, [&](WorkoutClass &w) {
        DeleteReportTemplate(window, w, fromListPane);
    });
}

} // namespace

void add(TreeController &tree, CommandWindow &window, QWidget &parent)
{
    // The dialogs live as long as the window the commands serve.
    auto dialogs = std::make_shared<GroupDialogs>(parent);
    auto *keeper = new QObject(&parent);
    // The empty lambda exists for its capture: the connection holds a share of the dialogs. When
    // the parent deletes its child keeper the connection goes, and the last share with it. Without
    // this the dialogs would be destroyed at the end of add(), leaving the commands with dangling
    // references.
    QObject::connect(keeper, &QObject::destroyed, keeper, [dialogs] {});
    addAssignments(tree, window, *dialogs);
    addLogs(tree, window, *dialogs);
    addRankings(tree, window, *dialogs, parent);
    addReportTemplates(tree, window, parent);
}

} // namespace GroupCommands
