#include "views/ProgramView.h"

#include "model/logs/Logs.h"
#include "model/organisation/ProgramClass.h"
#include "model/organisation/Sports.h"
#include "model/organisation/Teams.h"
#include "model/rankings/Rankings.h"
#include "model/reports/Workouts.h"
#include "views/ListCategories.h"
#include "views/TeamAccess.h"

#include <utility>
#include <vector>

namespace {

using Named = std::pair<QString, int>; // name, record ID

template <typename Collection> std::vector<Named> named(const Collection &members)
{
    std::vector<Named> list;
    for (const auto &member : members)
        list.emplace_back(member.Description, member.ID);
    return list;
}

} // namespace

ListView ProgramView(const ProgramClass &program, const TeamAccess &access, double fontSize)
{
    ListView view;
    view.caption = program.Description + QStringLiteral(" Sports");
    view.buttons = {QStringLiteral("New Sport..."), QStringLiteral("Delete Selection..."),
                    QStringLiteral("Edit Selection..."), QStringLiteral("Print")};
    ViewGrid &grid = view.grid;
    ListGrid::reset(grid, 5);
    grid.setDefaultRowHeight(ListGrid::defaultRowHeight(fontSize));
    grid.setMergeRow(0, true);
    grid.setRowHeight(0, ListGrid::rowHeight(fontSize));
    const struct
    {
        const char *heading;
        int width;
        int printCode;
        bool merge;
    } columns[] = {{"Sport", 250, 22500, true},
                   {"Category", 250, 22500, true},
                   {"Group/Team", 400, 23500, false}};
    for (int c = 0; c < 3; ++c) {
        grid.setText(0, c, QLatin1String(columns[c].heading));
        grid.setColumnAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
        grid.setColumnWidth(c, ListGrid::columnWidth(columns[c].width, fontSize));
        grid.setColumnData(c, columns[c].printCode);
        grid.setMergeColumn(c, columns[c].merge);
    }
    grid.setColumnWidth(3, 0);
    grid.setColumnWidth(4, 0);

    std::vector<const SportClass *> sports;
    for (const SportClass &sport : program.Sports())
        if (access.mayShow(sport))
            sports.push_back(&sport);
    if (sports.empty()) {
        grid.reset(0, 0, 0, 0);
        return view;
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
        for (const auto &[category, members] : categories) {
            const auto addCategoryRow = [&] {
                const int row = ListGrid::addRow(grid);
                grid.setText(row, 0, sport->Description);
                grid.setText(row, 1, category.text);
                grid.setText(row, 3, sportID);
                return row;
            };
            const int first = addCategoryRow();
            if (members.empty()) {
                grid.setMergeRow(first, true);
                grid.setText(first, 2, category.none);
                grid.setText(first, 4, QStringLiteral("0"));
                continue;
            }
            for (std::size_t i = 0; i < members.size(); ++i) {
                const int row = i == 0 ? first : addCategoryRow();
                grid.setText(row, 2, members[i].first);
                grid.setText(row, 4, QString::number(members[i].second));
            }
        }
    }
    return view;
}
