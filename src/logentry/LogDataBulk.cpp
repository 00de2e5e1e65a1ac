/*
 * Applies one bulk action to a block of the grid or to all of it. RunLogDataBulkEdit settles the
 * scope and walks the cells, changedBy decides what each non-empty cell should become, and setCell
 * stores the outcome. Loaded values stay as they are, so the edited cells show up as changed.
 */
#include "logentry/LogDataBulk.h"

#include <algorithm>
#include <optional>

namespace {

struct NewState
{
    QString value;
    qint16 flag;
};

// What the action makes of a non-empty cell, or nothing when it leaves it.
std::optional<NewState> changedBy(const LogDataBulkEdit &edit, const LogDataCell &cell,
                                  const QString &from)
{
    using A = LogDataBulkEdit;
    const QString &v = cell.value;
    switch (edit.action) {
    // Expects `from` already trimmed by the caller. A blank `to` empties the matching cells, and
    // setCell then drops their flag as well.
    case A::Change:
        if (v.trimmed() == from)
            return NewState{edit.to.trimmed(), cell.flag};
        break;
    case A::SetFlagByValue:
        if (v.trimmed() == from)
            return NewState{v, edit.flag};
        break;
    // The new flag replaces the old one instead of being added to it, so an ignored cell becomes
    // retest only and never carries both.
    case A::SetAllRetest:
        return NewState{v, LogDataFlags::Retest};
    case A::SetAllIgnore:
        return NewState{v, LogDataFlags::Ignored};
    // Writing 0 loses nothing else, since a cell has at most one of the two flags; a cell flagged
    // Ignored is left alone here.
    case A::ClearRetest:
        if (cell.flag & LogDataFlags::Retest)
            return NewState{v, 0};
        break;
    case A::ClearIgnore:
        if (cell.flag & LogDataFlags::Ignored)
            return NewState{v, 0};
        break;
    case A::ClearAll:
        if (cell.flag != 0)
            return NewState{v, 0};
        break;
    }
    return std::nullopt;
}

} // namespace

int RunLogDataBulkEdit(LogDataGrid &grid, const LogDataBulkEdit &edit, LogDataGrid::Position corner,
                       LogDataGrid::Position other)
{
    const QString from = edit.from.trimmed();
    const bool needsValue =
        edit.action == LogDataBulkEdit::Change || edit.action == LogDataBulkEdit::SetFlagByValue;
    // A search text of blanks only counts as none. The -1 keeps this case apart from 0, which
    // means that no cell needed changing.
    if (needsValue && from.isEmpty())
        return -1;
    int top = 0;
    int left = 0;
    int bottom = grid.rowCount() - 1;
    int right = grid.columnCount() - 1;
    // Corners (4,2) and (1,5) give rows 1 to 4 and columns 2 to 5; in a grid of four rows the
    // bottom is cut to 3.
    if (corner.valid() && other.valid()) {
        top = std::max(0, std::min(corner.row, other.row));
        left = std::max(0, std::min(corner.column, other.column));
        bottom = std::min(bottom, std::max(corner.row, other.row));
        right = std::min(right, std::max(corner.column, other.column));
    }
    int changed = 0;
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) {
            const LogDataCell &cell = grid.cell(r, c);
            if (cell.isEmpty())
                continue;
            if (const std::optional<NewState> state = changedBy(edit, cell, from)) {
                // A cell already in the wanted state is not counted, for example one flagged
                // Retest under SetAllRetest.
                if (state->value == cell.value && state->flag == cell.flag)
                    continue;
                grid.setCell(r, c, state->value, state->flag);
                ++changed;
            }
        }
    return changed;
}
