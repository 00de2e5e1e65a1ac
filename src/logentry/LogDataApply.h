#pragma once

#include "common/TraceLog.h"
#include "logentry/LogDataGrid.h"

#include <QList>
#include <QString>

class ComponentClass;
class ProgressSink;
struct LogDataContext;
struct LogDataModifiers;

// What "Apply Changes" came to.
struct LogDataApplyResult
{
    enum Status
    {
        Completed,    // every changed cell written, rankings recalculated
        InvalidEntry, // a changed cell holds no number; nothing written
        Failed,       // a write failed; nothing written
        Refused       // the user may not change log data
    };
    Status status = Completed;
    LogDataGrid::Position invalid;           // the first invalid cell
    int written = 0;                         // cells written
    QList<ComponentClass *> notRecalculated; // kept flagged for a later catch-up
};

// Writes the changed cells of the grid to the athletes' History for the log
// template. Every changed cell is first checked, the current cell's entry
// being settled (a repetition entry converted) before; then all are written
// in one transaction, together with the recalculation flags of the ranking
// templates of the team that read the log template; then each of those is
// recalculated once for the team. The trace file is started afresh and every
// step is traced there and to the sink. Cells of athletes without a sheet of
// the template are skipped (traced). A write error is reported, rolls
// everything back and leaves the grid as it was.
LogDataApplyResult ApplyLogData(LogDataGrid &grid, const LogDataContext &context, int skillID,
                                const LogDataModifiers &modifiers, const TraceSink &trace,
                                ProgressSink *progress);
