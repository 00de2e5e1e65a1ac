#pragma once

#include <QString>
#include <QStringList>

// What the print commands of the views prepare for the page events of the print
// document: the heading printed at the top of every page, as tables in the
// document's table notation (a format row such as "^10440;" followed by the
// cell rows, "|" between cells, ";" ending each row), and the switch for the
// colour swatches of printed log template lists.
struct PrintHeading
{
    QString TitleTable;
    QString SubtitleTable;
    QStringList HeadingRows; // one table per heading row of the printed grid
    bool CellSwatches = false;

    // The heading shared by every print command of the program.
    static PrintHeading &current();
};
