/*
 * Fills the grid that lists a training program. ProgramView gives FillListView a title, four
 * command captions and a callback; the callback runs fill, which sets the columns, collects the
 * sports the user may see and writes four categories for each. Members are first reduced to pairs
 * of name and ID, so that one loop can write every category alike. Access is checked for sports
 * and teams, while the other three categories are listed whole.
 */
#include "views/ProgramView.h"

#include "model/logs/Logs.h"
#include "model/organisation/ProgramClass.h"
#include "model/organisation/Sports.h"
#include "model/organisation/Teams.h"
#include "model/rankings/Rankings.h"
#include "model/reports/Workouts.h"
#include "views/ListCategories.h"
#include "views/ListViewFill.h"
#include "views/TeamAccess.h"

#include <utility>
#include <vector>

namespace {

using Named = std::pair<QString, int>; // name, record ID

// Works for any collection whose members have a Description and an ID, and keeps the collection's
// order.
template <typename Collection> std::vector<Named> named(const Collection &members)
{
    std::vector<Named> list;
    for (const auto &member : members)
        list.emplace_back(member.Description, member.ID);
    return list;
}

void fill(ViewGrid &grid, const ProgramClass &program, const TeamAccess &access, double fontSize)
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    ListGrid::setColumns(grid,
                         {{QStringLiteral("Sport"), left, 250, 0, 22500, true},
                          {QStringLiteral("Category"), left, 250, 0, 22500, true},
                          {QStringLiteral("Group/Team"), left, 400, 0, 23500, false},
                          {},
                          {}},
                         fontSize);

    std::vector<const SportClass *> sports;
    for (const SportClass &sport : program.Sports())
        if (access.mayShow(sport))
            sports.push_back(&sport);
    if (sports.empty()) {
        // The columns were set above, so this reset is what takes the headings away again.
        grid.reset(0, 0, 0, 0);
        return;
    }

    for (const SportClass *sport : sports) {
        std::vector<Named> teams;
        for (const TeamClass &team : sport->Teams())
            if (access.mayShow(team))
                teams.emplace_back(team.Description, team.ID);
        const std::pair<ListCategory, std::vector<Named>> categories[] = {
            {ListCategories::LogGroups, named(sport->Logs())},
            {ListCategories::RankingGroups, named(sport->Rankings())},
            {ListCategories::ReportTemplates, named(sport->Workouts())},
            {ListCategories::Teams, std::move(teams)}};
        const QString sportID = QString::number(sport->ID);
        for (const auto &[listed, members] : categories) {
            const ListCategory &category = listed; // a binding cannot be captured (clang 14)
            const auto addCategoryRow = [&] {
                const int row = ListGrid::addRow(grid);
                grid.setText(row, 0, sport->Description);
                grid.setText(row, 1, category.text);
                grid.setText(row, 3, sportID);
                return row;
            };
            // The row is added before the members are looked at, so each category takes at least
            // one row. A sport with two log groups, one team and nothing else gets 2 + 1 + 1 + 1 =
            // 5 rows.
            const int first = addCategoryRow();
            if (members.empty()) {
                grid.setMergeRow(first, true);
                grid.setText(first, 2, category.none);
                grid.setText(first, 4, QStringLiteral("0"));
                continue;
            }
            for (std::size_t i = 0; i < members.size(); ++i) {
                // The first member goes into the row already added; only the later ones add a row.
                const int row = i == 0 ? first : addCategoryRow();
                grid.setText(row, 2, members[i].first);
                grid.setText(row, 4, QString::number(members[i].second));
            }
        }
    }
}

} // namespace

ListView ProgramView(const ProgramClass &program, const TeamAccess &access, double fontSize)
{
    // The callback holds references to the parameters, fontSize among them, so it must not be kept
    // after this function returns.
    return FillListView(QStringLiteral("Process_NT_Program"),
                        program.Description + QStringLiteral(" Sports"),
                        {QStringLiteral("New Sport..."), QStringLiteral("Delete Selection..."),
                         QStringLiteral("Edit Selection..."), QStringLiteral("Print")},
                        [&](ViewGrid &grid) { fill(grid, program, access, fontSize); });
}
