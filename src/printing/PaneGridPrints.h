#pragma once

#include "printing/PrintedGraph.h"

#include <QDate>
#include <QString>

#include <optional>

class PrintDocument;
class ViewGrid;

// The prints of the grids of the detail panes: the athlete's Logs and
// Rankings tabs and the list pane. Each builds one document: the title block
// and the grid's header row at the top of every page, then the body rows.
namespace PaneGridPrints {

// The names the titles are made of, from the tree's selection.
struct Names
{
    QString program;
    QString sport;
    QString team;
    QString logGroup;
    QString rankingGroup;
    QString athlete; // "First Last"
};

// The subtitle, title and orientation of a list print.
struct ListTitles
{
    QString subtitle;
    QString title;
    int orientation = 0;
};

// The titles of the list pane for its node type; none for a node type whose
// pane is not a list.
std::optional<ListTitles> listTitles(int nodeType, const Names &names);

// The rows of the athlete's Logs grid around the current cell: those next to
// it holding the same text in its column; first > last when there are none.
struct RowBlock
{
    int first = 1;
    int last = 0;
};
RowBlock rowsAround(const ViewGrid &grid, int row, int column);

// The Logs grid from its second column on, the rows around the current cell
// each a table of its own, then the history graph when one is shown, 360
// twips below them or at the top of the next page.
void athleteLogs(const ViewGrid &grid, int row, int column, const Names &names,
                 const std::optional<PrintedGraph> &graph, PrintDocument &document);
// The Rankings grid, all its rows as one table.
void athleteRankings(const ViewGrid &grid, const Names &names, PrintDocument &document);
// The list grid of that node type with its colour cells, all its rows as one
// table; nothing for a node type listTitles has none for.
void list(const ViewGrid &grid, int nodeType, const Names &names, PrintDocument &document);

} // namespace PaneGridPrints
