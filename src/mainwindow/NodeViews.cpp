#include "mainwindow/NodeViews.h"

#include "common/GlobalState.h"
#include "common/NodeKey.h"
#include "model/organisation/Programs.h"
#include "views/ProgramView.h"
#include "views/RootView.h"
#include "views/SportView.h"
#include "views/TeamAccess.h"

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
        {TemplatesFolder, listView("Process_NT_TemplateAnchor",
                                   [](double s) {
                                       const SportClass *sport = Global().CurrentSport;
                                       return sport ? TemplatesFolderView(*sport, s) : ListView();
                                   })},

        // Slots of the list views of groups, templates and teams: each takes a
        // `list` function returning the ListView of the current objects.
        {LogGroupsFolder, slot("Process_NT_LogAnchor", ListFrame)},         // CurrentSport
        {LogGroup, slot("Process_NT_Log", ListFrame)},                      // CurrentLog
        {RankingGroupsFolder, slot("Process_NT_RankingAnchor", ListFrame)}, // CurrentSport
        {RankingGroup, slot("Process_NT_Ranking", ListFrame)},              // CurrentRanking
        {TeamsFolder, slot("Process_NT_TeamAnchor", ListFrame)},            // CurrentSport
        {Team, slot("Process_NT_AthleteAnchor", ListFrame)},                // CurrentTeam
        {AthletesFolder, slot("Process_NT_AthleteAnchor", ListFrame)},      // CurrentTeam
        // Slots of the template forms: each takes a `fill` function.
        {LogTemplate, slot("Process_NT_Skill", QStringLiteral("fraLogTemplate"))},
        {RankingTemplate, slot("Process_NT_Component", QStringLiteral("fraRankingTemplate"))},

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
