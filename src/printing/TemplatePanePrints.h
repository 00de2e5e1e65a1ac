#pragma once

#include "views/ViewGrid.h"

#include <QColor>
#include <QString>

class PrintDocument;

// The prints of the log template and ranking template panes: one page that
// looks like the pane, with the title block at the top and the pane's labels,
// frames, option circles, colour boxes and grid drawn where the pane's layout
// places them, 720 twips across and 1440 down from the page's corner.
namespace TemplatePanePrints {

// What the log template pane shows.
struct LogTemplatePane
{
    QString program;
    QString sport;
    QString name;
    // The option shown selected: 1 "More is better", 2 "Less is better", 0 none.
    int direction = 0;
    QColor lineColour;
    QColor teamAverageColour;
    QColor positionAverageColour;
    QString positions;
    double fontSize = 8; // the pane's label font, points; printed at 8.25 at the most
};

// What the ranking template pane shows. Each option group gives the index of
// its option shown selected, -1 for none: calculation 0 sum, 1 average, 2
// formula; rounding 0 none, 1 nearest, 2 up, 3 down; order 0 high to low, 1
// low to high; ties 0 bump, 1 don't bump.
struct RankingTemplatePane
{
    QString program;
    QString sport;
    QString name;
    ViewGrid rows; // the source rows: header row 0, rows without a source 0 high
    int calculation = -1;
    int rounding = -1;
    int order = -1;
    int ties = -1;
    QString formula;
    QString decimalPlaces;
    QString roundingMultiple;
    QString positions;
    double fontSize = 8;
};

void logTemplate(const LogTemplatePane &pane, PrintDocument &document);
void rankingTemplate(const RankingTemplatePane &pane, PrintDocument &document);

} // namespace TemplatePanePrints
