#pragma once

#include "common/Today.h"

#include <QDate>
#include <QList>
#include <QString>

class AthleteClass;
class LogClass;
class LogDataGrid;
class SkillClass;
class SportClass;
class TeamClass;

// What the caller of the log data editor names: an athlete, one log template,
// a ranking template whose source log templates are offered, and the position
// to preselect (0 all, -1 athletes without a position, else a PositionID).
// 0 means none.
struct LogDataEditorInputs
{
    int AthleteID = 0;
    int SkillID = 0;
    int ComponentID = 0;
    int PositionID = 0;
};

// Where the editor was opened: the selected node's type and the current
// objects it resolved, and for a team's report pane the log templates its
// log-data grid shows.
struct LogDataContext
{
    int nodeType = 0;
    SportClass *sport = nullptr;
    TeamClass *team = nullptr;
    AthleteClass *athlete = nullptr;
    LogClass *log = nullptr;
    QList<int> reportSkillIDs;

    // The team whose athletes the editor writes and whose rankings it
    // recalculates: the current team, or the athlete's own.
    TeamClass *editedTeam() const;
};

// One entry of the log list: "Log Group - Log Template" and its SkillID.
struct LogEntry
{
    QString text;
    int skillID = 0;
};

struct LogEntries
{
    enum PositionList
    {
        Unchanged,
        Enabled,
        Disabled
    };
    QList<LogEntry> entries;
    PositionList positions = Unchanged;
};

// The log templates the editor offers for where it was opened and what the
// caller named.
LogEntries LogEntriesFor(const LogDataContext &context, const LogDataEditorInputs &inputs);

// The entries of the position list in alphabetical order: "All Positions" (0),
// "Unassigned Athletes" (-1) and each position of the sport (its ID).
QList<std::pair<QString, int>> PositionChoices(const SportClass &sport);

// Which rows and dates the grid shows.
struct LogDataFilter
{
    int position = 0;  // 0 all, -1 athletes without a position, else a PositionID
    int athleteID = 0; // with position 0: only that athlete
    int daysBack = 0;  // 0: every date
    QDate today = Today();
};

// Days of the "Log Dates To Show" choices, in their order ("All" first).
const QList<int> &LogDateRanges();

// Fills the grid with the log template's History: a row per athlete shown (an
// athlete without a sheet of the template gets empty cells), a column per date
// of those athletes' History rows after the cut-off, in date order. The grid's
// cells are all unchanged afterwards.
void FillLogDataGrid(LogDataGrid &grid, const LogDataContext &context, int skillID,
                     const LogDataFilter &filter);
