#pragma once

#include "views/ViewGrid.h"

#include <QString>

class ComponentClass;
class SportClass;

// What the ranking template frame shows of one ranking template, for reading
// only: its name, its ten source rows, and the choices of scoring, rounding,
// ranking order and ties.
struct RankingTemplateContents
{
    QString caption;
    QString name;
    // The source rows: heading row 0 and fixed column 0 ("Row"), then the rows
    // 1 to 10; a row without a source has height 0.
    ViewGrid rows;
    // The grid's height in twips: the heading row and every row with a source.
    int rowsHeight = 0;
    // The stored codes that choose one option of each group: calculation 1 sum,
    // 2 average, 3 formula; rounding 0 none, 1 nearest, 2 up, 3 down; order 1
    // high to low, 2 low to high; ties 1 bump, 2 don't bump. Another code
    // chooses none of its group.
    int calculationType = 0;
    int roundingType = 0;
    int resultSort = 0;
    int resultTie = 0;
    QString formula; // as stored, whatever the calculation type
    QString decimalPlaces;
    QString roundingMultiple;
    QString positions;
};

// The row's log template is looked up by its ID alone among the sport's log
// groups.
RankingTemplateContents RankingTemplateView(const SportClass &sport,
                                            const ComponentClass &component);
