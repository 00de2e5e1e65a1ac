/*
 * Maps a tree node type to a description of how to show it: a procedure name, the name of the
 * frame to fill and one of two callbacks. List views supply a builder that returns rows for the
 * shared list frame, while the others supply a function that fills their own frame. NodeViewOf()
 * hands out the description; the callbacks run later and read the current objects from Global() at
 * that moment. The caller must therefore have set the current sport, team and other objects for
 * the node before it runs them.
 */
#include "mainwindow/NodeViews.h"

#include "common/GlobalState.h"
#include "common/NodeKey.h"
#include "model/organisation/Programs.h"
#include "reports/ui/TeamReportPanes.h"
#include "reports/ui/WorkoutFrame.h"
#include "views/LogGroupView.h"
#include "views/LogGroupsFolderView.h"
#include "views/LogTemplateView.h"
#include "views/ProgramView.h"
#include "views/RankingGroupView.h"
#include "views/RankingGroupsFolderView.h"
#include "views/RankingTemplateView.h"
#include "views/RootView.h"
#include "views/RosterView.h"
#include "views/SportView.h"
#include "views/TeamAccess.h"
#include "views/TeamsFolderView.h"
#include "views/ui/AthleteFrame.h"
#include "views/ui/LogTemplateFrame.h"
#include "views/ui/RankingQuickViewFrame.h"
#include "views/ui/RankingTemplateFrame.h"
#include "views/ui/TeamLogQuickViewFrame.h"

#include <QHash>

namespace {

const QString ListFrame = QStringLiteral("fraLogsRankings");

// A list view that needs the current sport (or program): none when it is
// missing, which shows an empty grid.
NodeView listView(const char *procedure, std::function<ListView(double)> build)
{
    // The third member builds a list and the fourth fills a frame. Views in this table set one and
    // leave the other empty, so a caller can tell the two kinds apart by which is set.
    return {QLatin1String(procedure), ListFrame, std::move(build), {}};
}

// A list view of the current sport.
NodeView currentSportView(const char *procedure, ListView (*build)(const SportClass &, double))
{
    // Only the function pointer is captured. The sport is fetched on each call, as it may differ
    // from, or be missing since, the last one.
    return listView(procedure, [build](double s) {
        const SportClass *sport = Global().CurrentSport;
        return sport ? build(*sport, s) : ListView();
    });
}

// A list view of the current sport and one of its current objects.
template <typename Object>
NodeView currentObjectView(const char *procedure, Object *GlobalState::*current,
                           ListView (*build)(const SportClass &, const Object &, double))
{
    // Both objects are tested before either is dereferenced; if one is missing the list is empty.
    return listView(procedure, [current, build](double s) {
        const GlobalState &g = Global();
        return g.CurrentSport && g.*current ? build(*g.CurrentSport, *(g.*current), s) : ListView();
    });
}

// A template form filled from the current sport and its current template.
template <typename Form, typename Object, typename Contents>
NodeView formView(const char *procedure, const char *frame, Object *GlobalState::*current,
                  Contents (*build)(const SportClass &, const Object &))
{
    // Form is named by the caller, while the object and contents types follow from the arguments.
    // If the frame is of another class, or the sport or template is missing, fill() is not called
    // and the form keeps what it showed before.
    return {QLatin1String(procedure), QLatin1String(frame), {}, [current, build](QGroupBox &box) {
                const GlobalState &g = Global();
                auto *form = qobject_cast<Form *>(&box);
                if (form && g.CurrentSport && g.*current)
                    form->fill(build(*g.CurrentSport, *(g.*current)));
            }};
}

// The roster of the current team, shown for a team and its "Athletes" folder.
NodeView rosterView()
{
    // The access rights are asked for on each build, so the roster follows the user who is current
    // then.
    return listView("Process_NT_AthleteAnchor", [](double s) {
        const GlobalState &g = Global();
        return g.CurrentSport && g.CurrentTeam
                   ? RosterView(*g.CurrentSport, *g.CurrentTeam, s, TeamAccess::forCurrentUser())
                   : ListView();
    });
}

// The team ranking QuickView of the current team: of the current ranking
// group, or of all the team's ranking groups.
NodeView rankingQuickView(bool allGroups)
{
    // It runs inside the dispatch, whose name its errors carry.
    return {QStringLiteral("ProcessSelectedNode"),
            QStringLiteral("fraQuickView"),
            {},
            [allGroups](QGroupBox &frame) {
                // The frame receives a function rather than a finished view, because the options
                // and font size are known only to the frame. The flag is captured by value, as the
                // function may outlive this call.
                RankingQuickViewFrame::show(
                    frame, [allGroups](const RankingQuickViewOptions &options, double fontSize) {
                        const GlobalState &g = Global();
                        // A null group tells the builder to take all groups. The check below
                        // therefore has to separate that from a missing selection: with allGroups
                        // false and no current ranking it returns an empty view, where passing the
                        // null on would show every group.
                        const RankingClass *group = allGroups ? nullptr : g.CurrentRanking;
                        if (!g.CurrentSport || !g.CurrentTeam || (!allGroups && !group))
                            return TeamRankingQuickView();
                        return ShowTeamRankingQuickView(*g.CurrentSport, *g.CurrentTeam, group,
                                                        options, fontSize);
                    });
            }};
}

// The athlete view; it ends with the keyboard focus in the navigation tree.
NodeView athleteView()
{
    return {
        QStringLiteral("Process_NT_Athlete"), QStringLiteral("fraAthlete"), {}, [](QGroupBox &box) {
            if (auto *frame = qobject_cast<AthleteFrame *>(&box))
                frame->showAthlete();
            // Comes after the athlete is shown, so that the tree has the focus at the end. The
            // tree lies outside this frame, hence the search by object name from the top-level
            // window.
            if (auto *tree = box.window()->findChild<QWidget *>(QStringLiteral("tvwPI")))
                tree->setFocus();
        }};
}

// A view of the report templates frame.
NodeView workoutView(const char *procedure, void (WorkoutFrame::*show)())
{
    // The pointer to member lets the folder and the single template share this code, differing
    // only in the method called on the frame.
    return {QLatin1String(procedure), QStringLiteral("fraWorkout"), {}, [show](QGroupBox &box) {
                if (auto *frame = qobject_cast<WorkoutFrame *>(&box))
                    (frame->*show)();
            }};
}

// The team log QuickView of the current team: of the current log group, or of
// all the team's log groups.
NodeView logQuickView(bool allGroups)
{
    return {allGroups ? QStringLiteral("Process_NT_TeamLogAnchor")
                      : QStringLiteral("Process_NT_TeamLog"),
            QStringLiteral("fraQuickView"),
            {},
            [allGroups](QGroupBox &frame) {
                // Administrators are offered "Move Log Data..." always.
                const GlobalState &g = Global();
                // Decided each time the frame is filled and passed on as a plain value; the
                // builder below reads Global() anew for its objects.
                const bool offerMove = g.ShowMoveLogData || g.AccessLevel == AccessLevels::Full;
                TeamLogQuickViewFrame::show(
                    frame, allGroups, offerMove,
                    [allGroups](const TeamLogQuickViewOptions &options, double fontSize) {
                        const GlobalState &g = Global();
                        // As in the ranking view, null stands for all log groups, so a missing
                        // current group must be caught below instead of being passed on.
                        const LogClass *group = allGroups ? nullptr : g.CurrentLog;
                        if (!g.CurrentSport || !g.CurrentTeam || (!allGroups && !group))
                            return TeamLogQuickView();
                        return BuildTeamLogQuickView(*g.CurrentSport, *g.CurrentTeam, group,
                                                     options, fontSize);
                    });
            }};
}

// Entries hold functions and names but no model objects, which is what allows the table to be
// built once and kept.
QHash<int, NodeView> table()
{
    using namespace NodeType;
    return {
        {Root, listView("Process_NT_Root",
                        [](double s) {
                            return RootView(Global().AllPrograms(), TeamAccess::forCurrentUser(),
                                            s);
                        })},
        {Program, listView("Process_NT_Program",
                           [](double s) {
                               // Written out, since currentSportView() serves only builders that
                               // take a sport. The program may be missing, which gives an empty
                               // list.
                               const ProgramClass *program = Global().CurrentProgram;
                               return program
                                          ? ProgramView(*program, TeamAccess::forCurrentUser(), s)
                                          : ListView();
                           })},
        {Sport, listView("Process_NT_Sport",
                         [](double s) {
                             // SportView also needs the access rights, so it does not fit the
                             // two-argument signature currentSportView() expects.
                             const SportClass *sport = Global().CurrentSport;
                             return sport ? SportView(*sport, TeamAccess::forCurrentUser(), s)
                                          : ListView();
                         })},
        {TemplatesFolder, currentSportView("Process_NT_TemplateAnchor", TemplatesFolderView)},
        {LogGroupsFolder, currentSportView("Process_NT_LogAnchor", LogGroupsFolderView)},
        {LogGroup, currentObjectView("Process_NT_Log", &GlobalState::CurrentLog, LogGroupView)},
        {RankingGroupsFolder,
         currentSportView("Process_NT_RankingAnchor", RankingGroupsFolderView)},
        {RankingGroup,
         currentObjectView("Process_NT_Ranking", &GlobalState::CurrentRanking, RankingGroupView)},
        {TeamsFolder, listView("Process_NT_TeamAnchor",
                               [](double s) {
                                   // Here the access rights come last, whereas SportView takes
                                   // them before the number.
                                   const SportClass *sport = Global().CurrentSport;
                                   return sport ? TeamsFolderView(*sport, s,
                                                                  TeamAccess::forCurrentUser())
                                                : ListView();
                               })},
        {Team, rosterView()},
        {AthletesFolder, rosterView()},
        {LogTemplate, formView<LogTemplateFrame>("Process_NT_Skill", "fraLogTemplate",
                                                 &GlobalState::CurrentSkill, LogTemplateView)},
        {Athlete, athleteView()},
        {RankingTemplate,
         formView<RankingTemplateFrame>("Process_NT_Component", "fraRankingTemplate",
                                        &GlobalState::CurrentComponent, RankingTemplateView)},

        {ReportTemplatesFolder,
         workoutView("Process_NT_WorkoutAnchor", &WorkoutFrame::Process_NT_WorkoutAnchor)},
        {ReportTemplate, workoutView("Process_NT_Workout", &WorkoutFrame::Process_NT_Workout)},
        {TeamReportTemplate,
         {QStringLiteral("Process_NT_TeamWorkout"),
          QStringLiteral("fraCard"),
          {},
          TeamReportPanes::showReport}},
        {TeamReportsFolder,
         {QStringLiteral("Process_NT_TeamWorkoutAnchor"),
          QStringLiteral("fraCard"),
          {},
          TeamReportPanes::showFolder}},
        {TeamLogGroup, logQuickView(false)},
        {TeamLogsFolder, logQuickView(true)},
        {TeamRankingGroup, rankingQuickView(false)},
        {TeamRankingsFolder, rankingQuickView(true)},
    };
}

} // namespace

NodeView NodeViewOf(int nodeType)
{
    // Built on the first call and kept until the program ends; C++ guarantees that this
    // initialisation happens once. A view for a new node type needs an entry in table() only.
    static const QHash<int, NodeView> views = table();
    // A node type without an entry yields a default NodeView, with empty names and neither
    // callback set, so callers must test a callback before running it.
    return views.value(nodeType);
}
