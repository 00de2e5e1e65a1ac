#pragma once

#include "logentry/LogDataGrid.h"

#include <QString>

// The bulk changes of "Advanced Log Data Editing Functions" on the log data
// grid: they change cells like typing does, so that Apply Changes writes them
// and Undo Changes takes them back.
struct LogDataBulkEdit
{
    enum Action
    {
        Change,         // cells holding `from` get `to`, keeping their flag
        SetFlagByValue, // cells holding `from` get `flag`
        SetAllRetest,
        SetAllIgnore,
        ClearRetest,
        ClearIgnore,
        ClearAll
    };
    Action action = Change;
    QString from;
    QString to;
    qint16 flag = 0; // with SetFlagByValue: 0, LogDataFlags::Ignored or Retest
};

// The number of cells changed, or -1 when the action needs a value to look
// for and none was given. Empty cells are never touched; values compare as
// exact trimmed texts. The scope is the block between the two corners (in any
// order), or every cell when a corner is not valid.
int RunLogDataBulkEdit(LogDataGrid &grid, const LogDataBulkEdit &edit,
                       LogDataGrid::Position corner = {}, LogDataGrid::Position other = {});
