/*
 * Registers with the tree controller what menu items, operation names and group list pane rows do.
 * The constructor runs the add methods once; afterwards the object mainly holds the dialogs that
 * the stored functions use. Commands on a current object keep a pointer to a member of
 * GlobalState, not an object, so the object is looked up when the command runs and follows the
 * selection. Menu and operation names go through set and setOn, the pane's rows through setOnRow,
 * which prefers the object of the row. The work itself is done by the command namespaces, which
 * get the window, the dialogs and the object passed in.
 */
#include "mainwindow/OrganisationCommands.h"

#include "commands/AthleteCommands.h"
#include "commands/CommandWindow.h"
#include "commands/PasteCommands.h"
#include "commands/ProgramCommands.h"
#include "commands/SportCommands.h"
#include "commands/TeamCommands.h"
#include "commands/ToolCommands.h"
#include "commands/TreeClipboard.h"
#include "commands/TreeDrops.h"
#include "common/GlobalState.h"
#include "common/Prompter.h"
#include "mainwindow/TreeController.h"
#include "model/logs/LogClass.h"
#include "model/logs/SkillClass.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/ProgramClass.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"
#include "model/rankings/ComponentClass.h"
#include "model/rankings/RankingClass.h"
#include "model/reports/WorkoutClass.h"

#include <QTreeWidget>

#include <variant>

// The base gets the parent widget, which therefore deletes this object; the stored functions
// capture this and must not run after that. The dialogs are built before the body registers
// commands that refer to them. The callback given to m_dialogs reads the current node key when it
// is called, and hands selectNode a separate QString, so the argument is not the global member
// itself. applyPreferences is moved into m_handheld, so the body can no longer use it.
OrganisationCommands::OrganisationCommands(TreeController &tree, CommandWindow &window,
                                           QTreeWidget &treeWidget, QWidget &parent,
                                           std::function<void()> applyPreferences)
    : QObject(&parent), m_tree(tree), m_window(window), m_treeWidget(treeWidget),
      m_dialogs(parent, [&window] { window.selectNode(QString(Global().CurrentNodeKey)); }),
      m_exchange(parent, window), m_handheld(parent, std::move(applyPreferences))
{
    addProgramCommands();
    addSportCommands();
    addTeamCommands();
    addAthleteCommands();
    addGroupClipboardItems();
    addPasteCommands();
    addToolCommands();
}

// The same function is registered under every name in the list, so a menu item and its operation
// cannot drift apart.
void OrganisationCommands::set(std::initializer_list<const char *> names,
                               const std::function<void()> &command)
{
    for (const char *name : names)
        m_tree.setCommand(QLatin1String(name), command);
}

// T can be deduced when run is already a std::function, as with the edit functions below. A bare
// lambda gives the compiler no T to deduce there, which is why those calls spell it out, as in
// setOn<SportClass>.
template <typename T>
void OrganisationCommands::setOn(std::initializer_list<const char *> names,
                                 T *GlobalState::*current, const std::function<void(T &)> &run)
{
    set(names, [current, run] {
        // The member is read at each run. With no sport selected, for example, CurrentSport is
        // null and EditSport ends here without opening a dialog.
        if (T *object = Global().*current)
            run(*object);
    });
}

template <typename T>
void OrganisationCommands::setOnRow(const char *name, T *GlobalState::*current,
                                    const std::function<void(T &)> &run)
{
    // These commands are registered through setObjectCommand, apart from setCommand, so one name
    // such as EditTeam can have both a plain form and a row form.
    m_tree.setObjectCommand(QLatin1String(name), [current, run](const ListObject &object) {
        const auto *chosen = std::get_if<T *>(&object);
        // get_if gives null when the row holds another type, and the pointer it finds may itself
        // be null; both cases fall back to the current object. For EditTeam, a row holding a team
        // edits that team, while a row holding an athlete edits CurrentTeam, or does nothing if
        // that is null too.
        if (T *target = chosen && *chosen ? *chosen : Global().*current)
            run(*target);
    });
}

namespace {

// Copy and Cut of the current object of a kind: they fill the tree clipboard
// and change nothing else.
template <typename T>
void setClipboardItems(TreeController &tree, const char *copyItem, const char *cutItem,
                       TreeClipboard::Kind kind, T *GlobalState::*current)
{
    // The clipboard receives the kind and the object's ID, not a pointer to the object. The kind
    // has to match the type of the member passed in, since nothing here checks that the two belong
    // together.
    tree.setCommand(QLatin1String(copyItem), [kind, current] {
        if (const T *object = Global().*current)
            TreeClipboard::copy(kind, object->ID);
    });
    tree.setCommand(QLatin1String(cutItem), [kind, current] {
        if (const T *object = Global().*current)
            TreeClipboard::cut(kind, object->ID);
    });
}

} // namespace

void OrganisationCommands::addProgramCommands()
{
    const auto program = &GlobalState::CurrentProgram;
    set({"mnuRootList1", "NewProgram"},
        [this] { ProgramCommands::NewProgram(m_window, m_dialogs); });
    // Held as a std::function because it is registered twice, for the menu and for the row, and
    // both calls can then deduce the type from it.
    const std::function<void(ProgramClass &)> edit = [this](ProgramClass &p) {
        ProgramCommands::EditProgram(m_window, m_dialogs, p);
    };
    setOn({"mnuProgramsList1", "EditProgram"}, program, edit);
    setOnRow("EditProgram", program, edit);
    setOn<ProgramClass>({"mnuProgramsList4", "DeleteProgram"}, program,
                        [this](ProgramClass &p) { ProgramCommands::DeleteProgram(m_window, p); });
    // The group list pane selects afterwards itself.
    setOnRow<ProgramClass>("DeleteProgram", program, [this](ProgramClass &p) {
        ProgramCommands::DeleteProgram(m_window, p, false);
    });
    setClipboardItems(m_tree, "mnuProgramsList2", "mnuProgramsList3", TreeClipboard::Kind::Program,
                      program);
    // A new sport is made inside a program, so this command depends on CurrentProgram and is
    // registered here rather than with the sports.
    setOn<ProgramClass>({"mnuProgramsList6", "NewSport"}, program, [this](ProgramClass &p) {
        SportCommands::NewSport(m_window, m_dialogs, p);
    });
}

void OrganisationCommands::addSportCommands()
{
    const auto sport = &GlobalState::CurrentSport;
    const std::function<void(SportClass &)> edit = [this](SportClass &s) {
        SportCommands::EditSport(m_window, m_dialogs, s);
    };
    setOn({"mnuSportsList1", "EditSport"}, sport, edit);
    setOnRow("EditSport", sport, edit);
    setOn<SportClass>({"mnuSportsList4", "DeleteSport"}, sport,
                      [this](SportClass &s) { SportCommands::DeleteSport(m_window, s); });
    setOnRow<SportClass>("DeleteSport", sport, [this](SportClass &s) {
        SportCommands::DeleteSport(m_window, s, true, false);
    });
    setClipboardItems(m_tree, "mnuSportsList2", "mnuSportsList3", TreeClipboard::Kind::Sport,
                      sport);
    set({"mnuSportsList6"}, [this] { SportCommands::ShowPositions(m_dialogs); });
}

void OrganisationCommands::addTeamCommands()
{
    const auto team = &GlobalState::CurrentTeam;
    setOn<SportClass>({"mnuTeamsList1", "NewTeam"}, &GlobalState::CurrentSport,
                      [this](SportClass &s) {
                          // A false result means there is no new team to show, and the tree is
                          // left as it is. Otherwise the expansion goes to the widget's current
                          // item, so it relies on NewTeam having made the new team's node current.
                          if (!TeamCommands::NewTeam(m_window, m_dialogs, s))
                              return;
                          // The new team shows its four folders.
                          if (QTreeWidgetItem *node = m_treeWidget.currentItem())
                              node->setExpanded(true);
                      });
    const std::function<void(TeamClass &)> edit = [this](TeamClass &t) {
        TeamCommands::EditTeam(m_window, m_dialogs, t);
    };
    setOn({"mnuTeamsEditTeam", "EditTeam"}, team, edit);
    setOnRow("EditTeam", team, edit);
    setOn<TeamClass>({"mnuTeamsDeleteTeam", "DeleteTeam"}, team,
                     [this](TeamClass &t) { TeamCommands::DeleteTeam(m_window, t); });
    setOnRow<TeamClass>("DeleteTeam", team,
                        [this](TeamClass &t) { TeamCommands::DeleteTeam(m_window, t, false); });
    setClipboardItems(m_tree, "mnuTeamsCopyTeam", "mnuTeamsCutTeam", TreeClipboard::Kind::Team,
                      team);
    // This command and the next two are registered for the menu only; they have no operation name
    // and no row form.
    setOn<TeamClass>({"mnuTeamsDeleteAllAthletes"}, team,
                     [this](TeamClass &t) { TeamCommands::DeleteAllAthletes(m_window, t); });
    setOn<TeamClass>({"mnuTeamsAdvanceGrade"}, team,
                     [this](TeamClass &t) { TeamCommands::AdvanceGrade(m_window, t); });
    setOn<TeamClass>({"mnuTeamsRecalculateRankings"}, team,
                     [this](TeamClass &t) { TeamCommands::RecalculateRankings(m_window, t); });
}

void OrganisationCommands::addAthleteCommands()
{
    const auto athlete = &GlobalState::CurrentAthlete;
    setOn<TeamClass>({"mnuTeamsNewAthlete"}, &GlobalState::CurrentTeam,
                     [this](TeamClass &t) { AthleteCommands::NewAthlete(m_window, m_dialogs, t); });
    const std::function<void(AthleteClass &)> edit = [this](AthleteClass &a) {
        AthleteCommands::EditAthlete(m_window, m_dialogs, a);
    };
    setOn({"mnuAthleteEditAthlete", "EditAthlete"}, athlete, edit);
    setOnRow("EditAthlete", athlete, edit);
    setOn<AthleteClass>({"mnuAthleteDeleteAthlete", "DeleteAthlete"}, athlete,
                        [this](AthleteClass &a) { AthleteCommands::DeleteAthlete(m_window, a); });
    // The group list pane selects afterwards itself and recalculates nothing.
    setOnRow<AthleteClass>("DeleteAthlete", athlete, [this](AthleteClass &a) {
        AthleteCommands::DeleteAthlete(m_window, a,
                                       {.DoSelect = false, .RecalculateRankings = false});
    });
    setClipboardItems(m_tree, "mnuAthleteCopyAthlete", "mnuAthleteCutAthlete",
                      TreeClipboard::Kind::Athlete, athlete);
    // The function can be passed without a lambda because it needs only the athlete; pasting also
    // needs the window.
    setOn<AthleteClass>({"mnuAthleteCopyLogData"}, athlete, &AthleteCommands::CopyLogData);
    setOn<AthleteClass>({"mnuAthletePasteLogData"}, athlete,
                        [this](AthleteClass &a) { AthleteCommands::PasteLogData(m_window, a); });
    setOn<AthleteClass>({"mnuAthleteMoveAthlete"}, athlete, [this](AthleteClass &a) {
        // The check is made at each run, before the transfer dialogs are called; when it fails,
        // the command ends here.
        if (AthleteCommands::MayMoveAthletes())
            m_exchange.moveAthlete(a);
    });
}

void OrganisationCommands::addGroupClipboardItems()
{
    using Kind = TreeClipboard::Kind;
    setClipboardItems(m_tree, "mnuLogsCopyLog", "mnuLogsCutLog", Kind::LogGroup,
                      &GlobalState::CurrentLog);
    // The kinds are named differently from the members: CurrentSkill goes with LogTemplate,
    // CurrentWorkout with ReportTemplate and CurrentComponent with RankingTemplate.
    setClipboardItems(m_tree, "mnuSkillsCopySkill", "mnuSkillsCutSkill", Kind::LogTemplate,
                      &GlobalState::CurrentSkill);
    setClipboardItems(m_tree, "mnuRankingCopyRanking", "mnuRankingCutRanking", Kind::RankingGroup,
                      &GlobalState::CurrentRanking);
    setClipboardItems(m_tree, "mnuWorkoutsCopyWorkout", "mnuWorkoutsCutWorkout",
                      Kind::ReportTemplate, &GlobalState::CurrentWorkout);
    setClipboardItems(m_tree, "mnuComponentsCopyComponent", "mnuComponentsCutComponent",
                      Kind::RankingTemplate, &GlobalState::CurrentComponent);
}

// Each menu paste is tied to the object that receives the content, not to the kind being pasted: a
// log group needs a current sport, a log template a current log. Only a program needs no receiver.
void OrganisationCommands::addPasteCommands()
{
    using namespace PasteCommands;
    // Capturing this local by reference is sound after the method returns, because the reference
    // is bound to the CommandWindow itself and not to a local object.
    CommandWindow &window = m_window;
    set({"mnuRootList2", "PasteProgramCommand"}, [&window] { PasteProgram(window); });
    setOn<ProgramClass>({"mnuProgramsList7", "PasteSportCommand"}, &GlobalState::CurrentProgram,
                        [&window](ProgramClass &p) { PasteSport(window, p); });
    setOn<SportClass>({"mnuSportsList5", "mnuTeamsList2", "PasteTeamCommand"},
                      &GlobalState::CurrentSport,
                      [&window](SportClass &s) { PasteTeam(window, s); });
    setOn<TeamClass>({"mnuTeamsPasteAthlete"}, &GlobalState::CurrentTeam,
                     [&window](TeamClass &t) { PasteAthlete(window, t); });
    setOn<SportClass>({"mnuLogsList2", "PasteLogGroupCommand"}, &GlobalState::CurrentSport,
                      [&window](SportClass &s) { PasteLogGroup(window, s); });
    setOn<LogClass>({"mnuLogsPasteSkill"}, &GlobalState::CurrentLog,
                    [&window](LogClass &l) { PasteLogTemplate(window, l); });
    setOn<SportClass>({"mnuRankingsList2", "PasteRankingGroupCommand"}, &GlobalState::CurrentSport,
                      [&window](SportClass &s) { PasteRankingGroup(window, s); });
    setOn<RankingClass>({"mnuRankingPasteComponent"}, &GlobalState::CurrentRanking,
                        [&window](RankingClass &r) { PasteRankingTemplate(window, r); });
    setOn<SportClass>({"mnuWorkoutList2", "PasteReportTemplateCommand"}, &GlobalState::CurrentSport,
                      [&window](SportClass &s) { PasteReportTemplate(window, s); });
    // A drop brings its own target, so unlike the pastes above it does not look at the current
    // objects.
    m_tree.setDropCommand([&window](const DropTargets::Target &target, int draggedType, bool move) {
        TreeDrops::Drop(window, target, draggedType, move);
    });
}

void OrganisationCommands::addToolCommands()
{
    using ToolCommands::Tool;
    // Builds a command instead of running one: tool(Tool::BarLoading) returns a function that
    // calls Open with BarLoading and m_dialogs when the menu item is chosen. The inner lambda
    // copies which, since the parameter is gone by then. The exchange and handheld builders differ
    // only in the dialogs they pass.
    const auto tool = [this](Tool which) {
        return [this, which] { ToolCommands::Open(which, m_dialogs); };
    };
    const auto exchange = [this](Tool which) {
        return [this, which] { ToolCommands::Open(which, m_exchange); };
    };
    set({"mnuRootList3"}, exchange(Tool::ImportProgram));
    set({"mnuRootList4"}, tool(Tool::SetupAssistant));
    set({"mnuRunAssistant"}, tool(Tool::SetupAssistantFromMenu));
    set({"mnuProgramsList5"}, exchange(Tool::ExportProgram));
    set({"mnuProgramsList8"}, tool(Tool::BarLoading));
    // Device commands take no current object, so the items at all four tree levels can share one
    // function.
    const auto handheld = [this](Tool which) {
        return [this, which] { ToolCommands::Open(which, m_handheld); };
    };
    set({"mnuRootList5", "mnuProgramsList9", "mnuSportsList7", "mnuTeamsDownloadTeam"},
        handheld(Tool::DeviceDownload));
    set({"mnuRootList6", "mnuProgramsList10", "mnuSportsList8", "mnuTeamsUploadTeam"},
        handheld(Tool::DeviceUpload));
    set({"mnuToolsList5"}, handheld(Tool::MobileDevice));
    set({"mnuTeamsImportAthletes"}, exchange(Tool::ImportAthletes));
}
