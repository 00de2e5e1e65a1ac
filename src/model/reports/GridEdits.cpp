/*
 * Edits a grid in place, by row and column numbers in which the heading lines are 0. Inserting and
 * deleting each have one routine for both directions, told apart by alongRows; it renumbers sizes,
 * cells and merged blocks with the same signed shift and changes the line count last. Formatting,
 * clearing, copying and merging clip their range to the grid first. Changed cells go back through
 * setCell, so those left blank drop out of the map.
 */
#include "model/reports/GridEdits.h"

#include <QStringList>

#include <algorithm>

namespace {

// Moves every entry keyed at or after `from` by `shift`; entries in the
// deleted band [from, from - shift) go.
void shiftSizes(std::map<int, int> &sizes, int from, int shift)
{
    // Map keys can't change in place, so a new map is filled. Deleting rows 3 and 4 means from 3
    // and shift -2: sizes of rows 3 and 4 match neither branch and vanish, and row 5 becomes row
    // 3.
    std::map<int, int> moved;
    for (const auto &[index, size] : sizes) {
        if (index < from)
            moved[index] = size;
        else if (shift > 0 || index >= from - shift)
            moved[index + shift] = size;
    }
    sizes = std::move(moved);
}

// The same for cells, along rows (alongRows) or columns.
void shiftCells(GridContents &grid, bool alongRows, int from, int shift)
{
    std::map<std::pair<int, int>, GridCell> moved;
    for (auto &[position, cell] : grid.cells) {
        // Copies of the key's numbers: index refers to one of them, so changing it leaves the old
        // map's key alone.
        auto [row, column] = position;
        int &index = alongRows ? row : column;
        if (index >= from) {
            if (shift < 0 && index < from - shift)
                continue;
            index += shift;
        }
        // No two cells can land on one position: those before the edit keep their number, and the
        // shifted ones stay at or after from.
        moved.emplace(std::pair{row, column}, std::move(cell));
    }
    grid.cells = std::move(moved);
}

// Shifts merged blocks the same way: a block loses deleted lines and grows by
// lines inserted inside it.
void shiftMerges(GridContents &grid, bool alongRows, int from, int shift)
{
    std::vector<GridMerge> kept;
    for (GridMerge merge : grid.merges) {
        int &first = alongRows ? merge.firstRow : merge.firstColumn;
        int &last = alongRows ? merge.lastRow : merge.lastColumn;
        // Inserting at or before a block's first line moves both ends; inserting further in, up to
        // its last line, moves only the end. With two rows inserted, a block on rows 2 to 4
        // becomes 4 to 6 when they go before row 2, but 2 to 6 when they go before row 3.
        if (shift > 0) {
            if (first >= from)
                first += shift;
            if (last >= from)
                last += shift;
        } else {
            const int deletedEnd = from - shift; // one past the last deleted line
            // A deleted line maps to from, where the first line after the band lands. Deleting
            // rows 3 to 5 turns a block on rows 4 to 8 into 3 to 5.
            const auto moved = [&](int index) {
                return index < from ? index : index >= deletedEnd ? index + shift : from;
            };
            const bool lastDeleted = last >= from && last < deletedEnd;
            const int newFirst = moved(first);
            // A last line inside the band falls back to the line before it: deleting rows 5 to 7
            // cuts a block on rows 2 to 6 down to 2 to 4.
            int newLast = lastDeleted ? from - 1 : moved(last);
            // Tests the block's old ends, so it must come before first and last are overwritten.
            if (first >= from && first < deletedEnd && lastDeleted)
                continue; // the whole block went
            first = newFirst;
            last = std::max(newLast, newFirst);
        }
        // A block cut down to a single cell is no longer a merge and is dropped.
        if (merge.firstRow != merge.lastRow || merge.firstColumn != merge.lastColumn)
            kept.push_back(merge);
    }
    grid.merges = std::move(kept);
}

bool overlaps(const GridMerge &merge, const GridRange &range)
{
    return merge.firstRow <= range.lastRow && merge.lastRow >= range.firstRow &&
           merge.firstColumn <= range.lastColumn && merge.lastColumn >= range.firstColumn;
}

// Only the outer limits are pulled in, so a range beyond the grid comes back empty, with last
// below first: rows 25 to 30 of a 20-row grid become 25 to 19. Callers must allow for that.
GridRange clipped(const GridContents &grid, GridRange range)
{
    range.firstRow = std::max(range.firstRow, 0);
    range.firstColumn = std::max(range.firstColumn, 0);
    range.lastRow = std::min(range.lastRow, grid.rows - 1);
    range.lastColumn = std::min(range.lastColumn, grid.columns - 1);
    return range;
}

// Rows (alongRows) or columns, with their sizes, cells and merged blocks.
void insertLines(GridContents &grid, bool alongRows, int before, int count)
{
    int &lines = alongRows ? grid.rows : grid.columns;
    const int maxLines = alongRows ? GridContents::MaxRows : GridContents::MaxColumns;
    // A position equal to the line count is allowed and appends.
    before = std::clamp(before, 0, lines);
    // Cuts the count to the room left: a grid of 700 columns asked for 10 more gets 3. The grid
    // must not already exceed the maximum, since clamp needs its lower bound at or below its upper
    // one.
    count = std::clamp(count, 0, maxLines - lines);
    if (count == 0)
        return;
    shiftSizes(alongRows ? grid.rowHeights : grid.columnWidths, before, count);
    shiftCells(grid, alongRows, before, count);
    shiftMerges(grid, alongRows, before, count);
    lines += count;
}

void deleteLines(GridContents &grid, bool alongRows, int first, int last)
{
    int &lines = alongRows ? grid.rows : grid.columns;
    first = std::max(first, 0);
    last = std::min(last, lines - 1);
    // A request that covers the whole grid is ignored rather than cut down.
    if (last < first || last - first + 1 >= lines)
        return;
    const int count = last - first + 1;
    shiftSizes(alongRows ? grid.rowHeights : grid.columnWidths, first, -count);
    shiftCells(grid, alongRows, first, -count);
    shiftMerges(grid, alongRows, first, -count);
    lines -= count;
}

} // namespace

namespace GridEdits {

void insertRows(GridContents &grid, int before, int count)
{
    insertLines(grid, true, before, count);
}

void deleteRows(GridContents &grid, int first, int last)
{
    deleteLines(grid, true, first, last);
}

void insertColumns(GridContents &grid, int before, int count)
{
    insertLines(grid, false, before, count);
}

void deleteColumns(GridContents &grid, int first, int last)
{
    deleteLines(grid, false, first, last);
}

void forEachCell(GridContents &grid, const GridRange &range,
                 const std::function<void(GridCell &)> &change)
{
    const GridRange inside = clipped(grid, range);
    for (int row = inside.firstRow; row <= inside.lastRow; ++row) {
        for (int column = inside.firstColumn; column <= inside.lastColumn; ++column) {
            // The change works on a copy, and the loop runs over positions rather than map
            // entries, so setCell may add or drop entries meanwhile.
            GridCell cell = grid.cell(row, column);
            change(cell);
            grid.setCell(row, column, cell);
        }
    }
}

void setBorder(GridContents &grid, const GridRange &range, int edge, qint8 style)
{
    // The edge is an index into the eight borders of a cell.
    if (edge < 0 || edge > 7)
        return;
    const GridRange inside = clipped(grid, range);
    GridRange target = inside;
    switch (edge) {
    case 0:
        target.lastColumn = inside.firstColumn;
        break;
    case 1:
        target.firstColumn = inside.lastColumn;
        break;
    case 2:
        target.lastRow = inside.firstRow;
        break;
    case 3:
        target.firstRow = inside.lastRow;
        break;
    case 4:
        // The last column has no inside line to its right. Columns 2 to 4 set it on 2 and 3; a
        // single column leaves an empty target and nothing is set.
        target.lastColumn = inside.lastColumn - 1;
        break;
    case 5:
        target.lastRow = inside.lastRow - 1;
        break;
    default:
        break;
    }
    forEachCell(grid, target, [edge, style](GridCell &cell) { cell.borders[edge] = style; });
}

void unmerge(GridContents &grid, const GridRange &range)
{
    std::erase_if(grid.merges, [&range](const GridMerge &merge) { return overlaps(merge, range); });
}

void merge(GridContents &grid, const GridRange &range)
{
    const GridRange inside = clipped(grid, range);
    if (inside.lastRow < inside.firstRow || inside.lastColumn < inside.firstColumn)
        return;
    // Keeps blocks from overlapping. It comes before the single-cell test, so merging one cell
    // just undoes the block it lies in.
    unmerge(grid, inside);
    if (inside.firstRow == inside.lastRow && inside.firstColumn == inside.lastColumn)
        return;
    grid.merges.push_back({inside.firstRow, inside.firstColumn, inside.lastRow, inside.lastColumn});
}

GridRange blockAt(const GridContents &grid, int row, int column)
{
    for (const GridMerge &merge : grid.merges) {
        const GridRange block{merge.firstRow, merge.firstColumn, merge.lastRow, merge.lastColumn};
        if (block.contains(row, column))
            return block;
    }
    return {row, column, row, column};
}

QString copyText(const GridContents &grid, const GridRange &range)
{
    // Blank cells still give an empty text, so each row has the same number of tabs. There is no
    // line break after the last row.
    const GridRange inside = clipped(grid, range);
    QStringList rows;
    for (int row = inside.firstRow; row <= inside.lastRow; ++row) {
        QStringList cells;
        for (int column = inside.firstColumn; column <= inside.lastColumn; ++column)
            cells.append(grid.cell(row, column).text);
        rows.append(cells.join(u'\t'));
    }
    return rows.join(QStringLiteral("\r\n"));
}

void clearText(GridContents &grid, const GridRange &range)
{
    forEachCell(grid, range, [](GridCell &cell) { cell.text.clear(); });
}

GridRange pasteText(GridContents &grid, int row, int column, const QString &text)
{
    QString body = text;
    // CR LF pairs go first; replacing a lone CR before them would turn each pair into two line
    // breaks.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    body.replace(u'\r', u'\n');
    // A closing line break ends the last row and starts no new one; left in, it would blank the
    // text of a cell below.
    if (body.endsWith(u'\n'))
        body.chop(1);
    const QStringList lines = body.split(u'\n');
    // Grows to the block around the written cells. Lines may differ in length: two values, then
    // one, pasted at row 2, column 3 return rows 2 to 3 and columns 3 to 4, though row 3, column 4
    // keeps its text.
    GridRange filled{row, column, row, column};
    for (int line = 0; line < lines.size() && row + line < grid.rows; ++line) {
        const QStringList values = lines.at(line).split(u'\t');
        for (int i = 0; i < values.size() && column + i < grid.columns; ++i) {
            // Starts from the existing cell so that its format and note survive.
            GridCell cell = grid.cell(row + line, column + i);
            cell.text = values.at(i);
            grid.setCell(row + line, column + i, cell);
            filled.lastRow = std::max(filled.lastRow, row + line);
            filled.lastColumn = std::max(filled.lastColumn, column + i);
        }
    }
    return filled;
}

} // namespace GridEdits
