/*
 * Builds the list for one ranking group by handing FillListView a title, the button texts and a
 * callback that fills the grid. The callback sets up the columns first, then writes one row per
 * template or a single hint row.
 */
#include "views/RankingGroupView.h"
#include "views/ListViewFill.h"

#include "model/organisation/SportClass.h"
#include "model/rankings/Components.h"
#include "model/rankings/RankingClass.h"
#include "views/RankingTemplateSummary.h"

namespace {

// The name takes column 0 and the four summary columns take 1 to 4, so the ID lands in 5. A change
// in RankingTemplateSummary::columns() must be matched here.
constexpr int ComponentIDColumn = 5;

void fill(ViewGrid &grid, const RankingClass &ranking, double fontSize)
{
    QList<ListGrid::Column> columns{{QStringLiteral("Ranking Template"),
                                     Qt::AlignLeft | Qt::AlignVCenter, 250, 0, 23000, true}};
    columns += RankingTemplateSummary::columns();
    columns += ListGrid::Column{};
    ListGrid::setColumns(grid, columns, fontSize);

    // The hint is merged over the visible columns 0 to 4, and its "0" marks a row without a
    // template.
    if (ranking.Components().Count() == 0) {
        const int row = ListGrid::appendMergedRow(
            grid, 0, ComponentIDColumn - 1,
            QStringLiteral("Add new Ranking Templates with the New Template button below"));
        grid.setText(row, ComponentIDColumn, QStringLiteral("0"));
        return;
    }
    for (const ComponentClass &component : ranking.Components()) {
        const int row = ListGrid::addRow(grid);
        grid.setText(row, 0, component.Description);
        RankingTemplateSummary::write(grid, row, 1, component, fontSize);
        grid.setText(row, ComponentIDColumn, QString::number(component.ID));
    }
}

} // namespace

ListView RankingGroupView(const SportClass &sport, const RankingClass &ranking, double fontSize)
{
    return FillListView(QStringLiteral("Process_NT_Ranking"),
                        sport.Description + QStringLiteral(" Ranking Templates - ") +
                            ranking.Description + QStringLiteral(" Group"),
                        {QStringLiteral("New Template..."), QStringLiteral("Delete Template..."),
                         QStringLiteral("Edit Template..."), QStringLiteral("Print")},
                        [&](ViewGrid &grid) { fill(grid, ranking, fontSize); });
}
