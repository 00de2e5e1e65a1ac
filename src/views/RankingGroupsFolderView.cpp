/*
 * Lists a sport's ranking groups and their templates in one grid, filled through the callback
 * given to FillListView. Each row carries both a group ID and a template ID, so a selected row can
 * be traced to either. A sport with one group of two templates and one empty group gets three
 * rows.
 */
#include "views/RankingGroupsFolderView.h"
#include "views/ListViewFill.h"

#include "model/organisation/SportClass.h"
#include "model/rankings/Components.h"
#include "model/rankings/Rankings.h"
#include "views/RankingTemplateSummary.h"

namespace {

// The two names and four summary columns fill 0 to 5, which puts the IDs in 6 and 7. These numbers
// must move together if a column is added.
constexpr int RankingIDColumn = 6;
constexpr int ComponentIDColumn = 7;
constexpr int LastVisibleColumn = 5;

void fill(ViewGrid &grid, const SportClass &sport, double fontSize)
{
    constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
    QList<ListGrid::Column> columns{{QStringLiteral("Ranking Group"), Left, 225, 0, 22500, true},
                                    {QStringLiteral("Ranking Template"), Left, 250, 0, 23000}};
    columns += RankingTemplateSummary::columns();
    // The two default columns at the end receive the IDs and must stay last, in this order.
    columns += {ListGrid::Column{}, ListGrid::Column{}};
    ListGrid::setColumns(grid, columns, fontSize);

    if (sport.Rankings().Count() == 0) {
        const int row = ListGrid::appendMergedRow(
            grid, 0, LastVisibleColumn,
            QStringLiteral("Add a new Ranking Group with the New Group button below"));
        grid.setText(row, RankingIDColumn, QStringLiteral("0"));
        grid.setText(row, ComponentIDColumn, QStringLiteral("0"));
        return;
    }
    for (const RankingClass &ranking : sport.Rankings()) {
        const QString rankingID = QString::number(ranking.ID);
        // An empty group still gets a row, or it could not be seen or selected here. The message
        // starts at column 1 to leave column 0 for the group's name, and the row keeps the real
        // ranking ID beside a template ID of "0".
        if (ranking.Components().Count() == 0) {
            const int row = ListGrid::appendMergedRow(grid, 1, LastVisibleColumn,
                                                      QStringLiteral("No ranking templates"));
            grid.setText(row, 0, ranking.Description);
            grid.setText(row, RankingIDColumn, rankingID);
            grid.setText(row, ComponentIDColumn, QStringLiteral("0"));
            continue;
        }
        for (const ComponentClass &component : ranking.Components()) {
            const int row = ListGrid::addRow(grid);
            // The name is written on every row of the group, not just the first, so that equal
            // neighbours can appear as one merged cell.
            grid.setText(row, 0, ranking.Description);
            grid.setText(row, 1, component.Description);
            RankingTemplateSummary::write(grid, row, 2, component, fontSize);
            grid.setText(row, RankingIDColumn, rankingID);
            grid.setText(row, ComponentIDColumn, QString::number(component.ID));
        }
    }
}

} // namespace

ListView RankingGroupsFolderView(const SportClass &sport, double fontSize)
{
    return FillListView(QStringLiteral("Process_NT_RankingAnchor"),
                        sport.Description + QStringLiteral(" Ranking Groups"),
                        {QStringLiteral("New Group..."), QStringLiteral("Delete Selection..."),
                         QStringLiteral("Edit Selection..."), QStringLiteral("Print")},
                        [&](ViewGrid &grid) { fill(grid, sport, fontSize); });
}
