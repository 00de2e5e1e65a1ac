#pragma once

#include "platform/TableText.h"

#include <QList>

// What the print commands of the views prepare for the page events of the print
// document: the heading printed at the top of every page, as tables (a format
// such as "^10440;" with the cells as they are to print), and the switch for
// the colour swatches of printed log template lists.
struct PrintHeading
{
    TableText PrintSubtitleTable; // printed first, large and bold: the program and more
    TableText PrintTitleTable;    // below it: a blank cell, the title and the date
    QList<TableText> HeadingRows; // one table per heading row of the printed grid
    bool CellSwatches = false;

    // The heading shared by every print command of the program.
    static PrintHeading &current();
};
