#include "mainwindow/NodeViews.h"

#include "common/GlobalState.h"
#include "common/NodeKey.h"
#include "model/organisation/Programs.h"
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
#include "views/ui/LogTemplateFrame.h"
#include "views/ui/RankingTemplateFrame.h"

#include <QHash>

namespace {

const QString ListFrame = QStringLiteral("fraLogsRankings");

// A list view that needs the current sport (or program): none when it is
// missing, which shows an empty grid.
NodeView listView(const char *procedure, std::function<ListView(double)> build)
{
    return {QLatin1String(procedure), ListFrame, std::move(build), {}};
}

// A slot: the view is not built here; the entry names its frame and
// procedure so that wiring it means giving it `list` or `fill`.
NodeView slot(const char *procedure, const QString &frame)
{
    return {QLatin1String(procedure), frame, {}, {}};
}

// A list view of the current sport.
NodeView currentSportView(const char *procedure, ListView (*build)(const SportClass &, double))
{
    return listView(procedure, [build](double s) {
        const SportClass *sport = Global().CurrentSport;
        return sport ? build(*sport, s) : ListView();
    });
}

// The roster of the current team, shown for a team and its "Athletes" folder.
NodeView rosterView()
{
    return listView("Process_NT_AthleteAnchor", [](double s) {
        const GlobalState &g = Global();
        return g.CurrentSport && g.CurrentTeam
                   ? RosterView(*g.CurrentSport, *g.CurrentTeam, s, TeamAccess::forCurrentUser())
                   : ListView();
    });
}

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
                               const ProgramClass *program = Global().CurrentProgram;
                               return program
                                          ? ProgramView(*program, TeamAccess::forCurrentUser(), s)
                                          : ListView();
                           })},
        {Sport, listView("Process_NT_Sport",
                         [](double s) {
                             const SportClass *sport = Global().CurrentSport;
                             return sport ? SportView(*sport, TeamAccess::forCurrentUser(), s)
                                          : ListView();
                         })},
        {TemplatesFolder, currentSportView("Process_NT_TemplateAnchor", TemplatesFolderView)},
        {LogGroupsFolder, currentSportView("Process_NT_LogAnchor", LogGroupsFolderView)},
        {LogGroup, listView("Process_NT_Log",
                            [](double s) {
                                const GlobalState &g = Global();
                                return g.CurrentSport && g.CurrentLog
                                           ? LogGroupView(*g.CurrentSport, *g.CurrentLog, s)
                                           : ListView();
                            })},
        {RankingGroupsFolder,
         currentSportView("Process_NT_RankingAnchor", RankingGroupsFolderView)},
        {RankingGroup, listView("Process_NT_Ranking",
                                [](double s) {
                                    const GlobalState &g = Global();
                                    return g.CurrentSport && g.CurrentRanking
                                               ? RankingGroupView(*g.CurrentSport,
                                                                  *g.CurrentRanking, s)
                                               : ListView();
                                })},
        {TeamsFolder, listView("Process_NT_TeamAnchor",
                               [](double s) {
                                   const SportClass *sport = Global().CurrentSport;
                                   return sport ? TeamsFolderView(*sport, s,
                                                                  TeamAccess::forCurrentUser())
                                                : ListView();
                               })},
        {Team, rosterView()},
        {AthletesFolder, rosterView()},
        {LogTemplate,
         {QStringLiteral("Process_NT_Skill"),
          QStringLiteral("fraLogTemplate"),
          {},
          [](QGroupBox &frame) {
              const GlobalState &g = Global();
              auto *form = qobject_cast<LogTemplateFrame *>(&frame);
              if (form && g.CurrentSport && g.CurrentSkill)
                  form->fill(LogTemplateView(*g.CurrentSport, *g.CurrentSkill));
          }}},
        {RankingTemplate,
         {QStringLiteral("Process_NT_Component"),
          QStringLiteral("fraRankingTemplate"),
          {},
          [](QGroupBox &frame) {
              const GlobalState &g = Global();
              auto *form = qobject_cast<RankingTemplateFrame *>(&frame);
              if (form && g.CurrentSport && g.CurrentComponent)
                  form->fill(RankingTemplateView(*g.CurrentSport, *g.CurrentComponent));
          }}},

        // Views of later work: report pages, the athlete, the QuickViews.
        {ReportTemplatesFolder, slot("Process_NT_WorkoutAnchor", QStringLiteral("fraWorkout"))},
        {ReportTemplate, slot("Process_NT_Workout", QStringLiteral("fraWorkout"))},
        {Athlete, slot("Process_NT_Athlete", QStringLiteral("fraAthlete"))},
        {TeamReportTemplate, slot("Process_NT_TeamWorkout", QStringLiteral("fraCard"))},
        {TeamReportsFolder, slot("Process_NT_TeamWorkoutAnchor", QStringLiteral("fraCard"))},
        {TeamLogGroup, slot("Process_NT_TeamLog", QStringLiteral("fraQuickView"))},
        {TeamLogsFolder, slot("Process_NT_TeamLogAnchor", QStringLiteral("fraQuickView"))},
        {TeamRankingGroup, slot("ShowTeamRankingQuickView", QStringLiteral("fraQuickView"))},
        {TeamRankingsFolder, slot("ShowTeamRankingQuickView", QStringLiteral("fraQuickView"))},
    };
}

} // namespace

NodeView NodeViewOf(int nodeType)
{
    static const QHash<int, NodeView> views = table();
    return views.value(nodeType);
}
