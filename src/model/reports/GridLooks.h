#pragma once

#include "model/reports/GridContents.h"

// The two looks of a section's grid in the designer: while it is designed
// its heading row and column show (18 and 30 pixels) with the column letters
// and row marks; as stored they are hidden, the way the report prints it.
namespace GridLooks {

constexpr int HeadingRowHeight = 18;
constexpr int HeadingColumnWidth = 30;
// The heading cell's colour cue of a heading row and of a row that is none.
constexpr qint64 HeaderRowCue = 0x80000010LL; // button shadow
constexpr qint64 PlainRowCue = 255;           // pure red

// Shows the headings: their sizes, the column letters (centred) and the row
// headings' fonts (heading rows 9-point bold italic, others 8-point plain).
void designing(GridContents &grid);
void relabelHeadings(GridContents &grid);
// The saved form of the grid as the designer stores it: headings at size 0.
QString storedForm(const GridContents &grid);

// Whether row r is a heading row: its heading cell's note is "header".
bool isHeaderRow(const GridContents &grid, int row);
// Marks or unmarks the rows as heading rows, with the heading cells' cue.
void setHeaderRows(GridContents &grid, int firstRow, int lastRow, bool header);

// The column letters of a column number ("A", "Z", "AA", "ZZ").
QString columnLetters(int column);

} // namespace GridLooks
