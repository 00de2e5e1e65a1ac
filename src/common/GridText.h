#pragma once

#include <QString>

class GridSource;

// What a grid shows as one text for the clipboard: tab-separated lines, each
// ended by CR LF (format 1), or an HTML table (format 2; any other format
// gives the text form). Hidden rows and columns are left out; a heading cell
// equal to the cell just before it, and a cell of a merged column equal to
// the cell above it, stay blank; texts lose their leading and trailing blanks.
namespace GridText {

inline constexpr int Text = 1;
inline constexpr int Html = 2;

// One line per visible grid row; a cell of several lines continues on further
// lines that start under the cell's own column.
QString GridToText(const GridSource &grid, int format);
// For grids whose cells hold several lines: each grid row becomes as many
// lines as its tallest cell has, line i of every cell standing in line i.
QString MergedGridToText(const GridSource &grid, int format);

} // namespace GridText
