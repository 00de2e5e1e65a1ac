#pragma once

#include <QString>

// Pasting copied grid cells elsewhere: the cell references of formulas move
// by the distance from the copied block to the paste's first cell, as a
// spreadsheet's do. Only texts that start with "=" are formulas, and a
// reference inside a tag's brackets ("[[A1]]") is part of the tag and stays.
namespace GridPaste {

struct Result
{
    QString text;    // the clipboard text to paste
    QString refusal; // not empty: a reference would leave the grid; paste nothing
};

// rows and columns count the grid's heading row and column.
Result shiftReferences(const QString &clipboard, int rowOffset, int columnOffset, int rows,
                       int columns);

} // namespace GridPaste
