/*
 * Fills a sport's team list with rows for the athletes the user may see, or with a merged message
 * row where there is nothing to list. FillListView receives the captions and a callback that fills
 * the grid. The two ID columns at the end tie a row back to its team and athlete.
 */
#include "views/TeamsFolderView.h"

#include "model/organisation/Athletes.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/Teams.h"
#include "views/AthleteCells.h"
#include "views/ListViewFill.h"
#include "views/TeamAccess.h"

namespace {

constexpr int TeamIDColumn = 8;
constexpr int AthleteIDColumn = 9;
constexpr int LastVisibleColumn = 7;

void fill(ViewGrid &grid, const SportClass &sport, double fontSize, const TeamAccess &access)
{
    // The order fixes the column numbers: the team is column 0, the athlete cells follow from 1,
    // and the two plain columns must land on 8 and 9. AthleteCells therefore has to supply exactly
    // seven columns.
    QList<ListGrid::Column> columns{
        {QStringLiteral("Team"), Qt::AlignLeft | Qt::AlignVCenter, 225, 0, 22000, true}};
    columns += AthleteCells::columns();
    columns += {ListGrid::Column{}, ListGrid::Column{}};
    ListGrid::setColumns(grid, columns, fontSize);

    if (sport.Teams().Count() == 0) {
        const int row = ListGrid::appendMergedRow(
            grid, 0, LastVisibleColumn,
            QStringLiteral("Add a new Team with the New Team button below"));
        // Zero in both ID columns marks a row that stands for no record.
        grid.setText(row, TeamIDColumn, QStringLiteral("0"));
        grid.setText(row, AthleteIDColumn, QStringLiteral("0"));
        return;
    }
    for (const TeamClass &team : sport.Teams()) {
        // A View Me user sees every team by name; only their own athlete is
        // listed, so the others show as teams without athletes.
        if (!access.viewMe() && !access.mayShow(team))
            continue;
        const QString teamID = QString::number(team.ID);
        if (team.Athletes().Count() == 0) {
            // The message is merged from column 1 on, which leaves column 0 free for the team's
            // name.
            const int row = ListGrid::appendMergedRow(grid, 1, LastVisibleColumn,
                                                      QStringLiteral("No Athletes"));
            grid.setText(row, 0, team.Description);
            grid.setText(row, TeamIDColumn, teamID);
            grid.setText(row, AthleteIDColumn, QStringLiteral("0"));
            continue;
        }
        for (const AthleteClass *athlete : team.AthletesByLastName()) {
            if (!access.mayShow(*athlete))
                continue;
            const int row = ListGrid::addRow(grid);
            // The name is repeated in every row, since merging joins only equal neighbouring
            // texts.
            grid.setText(row, 0, team.Description);
            AthleteCells::write(grid, row, 1, *athlete);
            grid.setText(row, TeamIDColumn, teamID);
            grid.setText(row, AthleteIDColumn, QString::number(athlete->ID));
        }
    }
}

} // namespace

ListView TeamsFolderView(const SportClass &sport, double fontSize, const TeamAccess &access)
{
    return FillListView(QStringLiteral("Process_NT_TeamAnchor"),
                        sport.Description + QStringLiteral(" Teams"),
                        {QStringLiteral("New Team..."), QStringLiteral("Delete Selection..."),
                         QStringLiteral("Edit Selection..."), QStringLiteral("Print")},
                        [&](ViewGrid &grid) { fill(grid, sport, fontSize, access); });
}
