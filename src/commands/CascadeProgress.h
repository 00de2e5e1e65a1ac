#pragma once

#include "common/CountedProgress.h"
#include "engine/StatementWatch.h"

#include <QString>

#include <optional>

class LogClass;
class ProgramClass;
class RankingClass;
class SportClass;
class TeamClass;

// What the progress dialog shows over a deep copy or a cascade delete, under
// "Copying Varsity..." or "Deleting Varsity...": the units it counts and how
// many it expects. A copy counts the athletes it makes. A delete of a log or
// ranking group or single template counts its templates, each of which takes
// its sheets, readings or cards for every athlete of the sport at once; a
// delete of a sport or program counts its log, ranking and report templates
// (the bulk of the work) and then its teams, each as it takes their athletes
// (about as long as a template); a delete of a team, or of all its athletes,
// counts the athletes. CommandSteps shows it while the change and its commit
// run.
class CascadeProgress final
{
public:
    static CascadeProgress copying(const TeamClass &team, bool withAthletes);
    static CascadeProgress copying(const SportClass &sport);
    static CascadeProgress copying(const ProgramClass &program);
    static CascadeProgress deleting(const TeamClass &team);
    static CascadeProgress deleting(const SportClass &sport);
    static CascadeProgress deleting(const ProgramClass &program);
    static CascadeProgress deleting(const RankingClass &ranking);
    static CascadeProgress deleting(const LogClass &log);
    static CascadeProgress deletingAthletes(const TeamClass &team);
    // A single log, ranking or report template, which takes its sheets,
    // readings or cards for every athlete of the sport.
    static CascadeProgress deletingTemplate(const QString &name);

    class Shown;

    QString caption;
    CountedProgress::Units counted;
    int maximum;
};

// The dialog, shown for as long as it lives; a long statement of the current
// file keeps the window painting meanwhile.
class CascadeProgress::Shown final
{
public:
    explicit Shown(const CascadeProgress &progress);
    Shown(const Shown &) = delete;
    Shown &operator=(const Shown &) = delete;

private:
    CountedProgress m_counted;
    std::optional<StatementWatch> m_statements;
};
