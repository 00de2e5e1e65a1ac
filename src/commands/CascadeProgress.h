#pragma once

#include "common/CountedProgress.h"

#include <QString>

class ProgramClass;
class SportClass;
class TeamClass;

// The progress of a deep copy or a cascade delete of a program, sport or team,
// shown for as long as it lives, under "Copying Varsity..." or "Deleting
// Varsity...". A copy counts the athletes it makes. A delete of a sport or
// program counts its log, ranking and report templates, each of which takes
// its results or cards for every athlete of the sport at once (the bulk of the
// work); a delete of a team counts its athletes.
class CascadeProgress final
{
public:
    static CascadeProgress copying(const TeamClass &team, bool withAthletes);
    static CascadeProgress copying(const SportClass &sport);
    static CascadeProgress copying(const ProgramClass &program);
    static CascadeProgress deleting(const TeamClass &team);
    static CascadeProgress deleting(const SportClass &sport);
    static CascadeProgress deleting(const ProgramClass &program);

private:
    CascadeProgress(const QString &caption, CountedProgress::Unit counted, int maximum);

    CountedProgress m_counted;
};
