/*
 * Fills the grid of a team's athletes, with the shared athlete cells first and the athlete's ID in
 * one more column behind them. Each athlete passes the access check before a row is added.
 */
#include "views/RosterView.h"

#include "model/organisation/Athletes.h"
#include "model/organisation/SportClass.h"
#include "model/organisation/TeamClass.h"
#include "views/AthleteCells.h"
#include "views/ListViewFill.h"
#include "views/TeamAccess.h"

namespace {

// Must equal the number of columns AthleteCells::columns() gives, because fill appends the ID
// column directly after them.
constexpr int AthleteIDColumn = 7;

void fill(ViewGrid &grid, const TeamClass &team, double fontSize, const TeamAccess &access)
{
    QList<ListGrid::Column> columns = AthleteCells::columns();
    columns += ListGrid::Column{};
    ListGrid::setColumns(grid, columns, fontSize);

    // This counts the whole team before any access check. A team whose athletes are all hidden
    // from the user therefore shows headings alone, without the hint.
    if (team.Athletes().Count() == 0) {
        // The hint spans the visible columns and stops short of the ID column, which is written
        // separately.
        const int row = ListGrid::appendMergedRow(
            grid, 0, AthleteIDColumn - 1,
            QStringLiteral("Add a new Athlete with the New Athlete button below"));
        grid.setText(row, AthleteIDColumn, QStringLiteral("0"));
        return;
    }
    for (const AthleteClass *athlete : team.AthletesByLastName()) {
        if (!access.mayShow(*athlete))
            continue;
        const int row = ListGrid::addRow(grid);
        AthleteCells::write(grid, row, 0, *athlete);
        grid.setText(row, AthleteIDColumn, QString::number(athlete->ID));
    }
}

} // namespace

ListView RosterView(const SportClass &sport, const TeamClass &team, double fontSize,
                    const TeamAccess &access)
{
    return FillListView(QStringLiteral("Process_NT_AthleteAnchor"),
                        team.Description + QLatin1Char(' ') + sport.Description +
                            QStringLiteral(" Athletes"),
                        {QStringLiteral("New Athlete..."), QStringLiteral("Delete Athlete..."),
                         QStringLiteral("Edit Athlete..."), QStringLiteral("Print")},
                        [&](ViewGrid &grid) { fill(grid, team, fontSize, access); });
}
