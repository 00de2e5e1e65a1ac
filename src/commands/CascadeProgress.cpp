/*
 * Works out the caption, the unit and the expected total of the progress dialog for a deep copy or
 * cascade delete. The named constructors walk the live model through the counting helpers, so they
 * must run before the change does; they keep only text and numbers, so the result can outlive the
 * objects being deleted. CascadeProgress::Shown then turns such a description into the dialog.
 */
#include "commands/CascadeProgress.h"

#include "common/GlobalState.h"
#include "engine/Database.h"
#include "model/logs/LogClass.h"
#include "model/logs/Logs.h"
#include "model/logs/Skills.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/ProgramClass.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/Sports.h"
#include "model/organisation/TeamClass.h"
#include "model/organisation/Teams.h"
#include "model/rankings/Components.h"
#include "model/rankings/RankingClass.h"
#include "model/rankings/Rankings.h"
#include "model/reports/Workouts.h"

namespace {

using Unit = CountedProgress::Unit;

QString copyingCaption(const QString &name)
{
    return QStringLiteral("Copying ") + name + QStringLiteral("...");
}

QString deletingCaption(const QString &name)
{
    return QStringLiteral("Deleting ") + name + QStringLiteral("...");
}

int athletesOf(const SportClass &sport)
{
    int count = 0;
    for (const TeamClass &team : sport.Teams())
        count += team.Athletes().Count();
    return count;
}

// Example: 2 report templates, log groups of 3 and 4 templates and one ranking group of 5 give 2 +
// 7 + 5 = 14. An empty group adds nothing.
int templatesOf(const SportClass &sport)
{
    int count = sport.Workouts().Count();
    for (const LogClass &log : sport.Logs())
        count += log.Skills().Count();
    for (const RankingClass &ranking : sport.Rankings())
        count += ranking.Components().Count();
    return count;
}

// What a sport's delete counts: its templates, then its teams.
int templatesAndTeamsOf(const SportClass &sport)
{
    return templatesOf(sport) + sport.Teams().Count();
}

// Sums one of the counts above over the program's sports. Passing the count as a function lets
// copying total athletes and deleting total templates and teams with the same loop. No sports
// gives 0.
int inSports(const ProgramClass &program, int (*of)(const SportClass &))
{
    int count = 0;
    for (const SportClass &sport : program.Sports())
        count += of(sport);
    return count;
}

} // namespace

CascadeProgress CascadeProgress::copying(const TeamClass &team, bool withAthletes)
{
    // Without athletes the total is 0, as there is then no unit to count.
    return {copyingCaption(team.Description), Unit::Athlete,
            withAthletes ? team.Athletes().Count() : 0};
}

CascadeProgress CascadeProgress::copying(const SportClass &sport)
{
    return {copyingCaption(sport.Description), Unit::Athlete, athletesOf(sport)};
}

CascadeProgress CascadeProgress::copying(const ProgramClass &program)
{
    return {copyingCaption(program.Description), Unit::Athlete, inSports(program, athletesOf)};
}

CascadeProgress CascadeProgress::deleting(const TeamClass &team)
{
    return {deletingCaption(team.Description), Unit::Athlete, team.Athletes().Count()};
}

CascadeProgress CascadeProgress::deleting(const SportClass &sport)
{
    // Both units share one total: 14 templates and 3 teams make a maximum of 17.
    return {deletingCaption(sport.Description), Unit::Template | Unit::Team,
            templatesAndTeamsOf(sport)};
}

CascadeProgress CascadeProgress::deleting(const ProgramClass &program)
{
    return {deletingCaption(program.Description), Unit::Template | Unit::Team,
            inSports(program, templatesAndTeamsOf)};
}

CascadeProgress CascadeProgress::deleting(const RankingClass &ranking)
{
    return {deletingCaption(ranking.Description), Unit::Template,
            ranking.Components().Count()};
}

CascadeProgress CascadeProgress::deleting(const LogClass &log)
{
    return {deletingCaption(log.Description), Unit::Template, log.Skills().Count()};
}

CascadeProgress CascadeProgress::deletingAthletes(const TeamClass &team)
{
    return {QStringLiteral("Deleting the athletes of ") + team.Description +
                QStringLiteral("..."),
            Unit::Athlete, team.Athletes().Count()};
}

CascadeProgress CascadeProgress::deletingTemplate(const QString &name)
{
    return {deletingCaption(name), Unit::Template, 1};
}

CascadeProgress::Shown::Shown(const CascadeProgress &progress)
    : m_counted(Global().progress(), progress.caption, progress.counted, progress.maximum)
{
    // Without a current file the dialog shows but no statement is watched. As the later member,
    // the watch is destroyed before m_counted.
    if (Global().CurrentDatabase)
        m_statements.emplace(*Global().CurrentDatabase, &CountedProgress::keepPainting);
}
