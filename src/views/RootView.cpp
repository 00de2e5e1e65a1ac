#include "views/RootView.h"

#include "model/organisation/Programs.h"
#include "model/organisation/Sports.h"
#include "views/TeamAccess.h"

ListView RootView(const Programs &programs, const TeamAccess &access, double fontSize)
{
    ListView view;
    view.caption = QStringLiteral("Training Programs");
    view.buttons = {QStringLiteral("New Program..."), QStringLiteral("Delete Selection..."),
                    QStringLiteral("Edit Selection..."), QStringLiteral("Print")};
    ViewGrid &grid = view.grid;
    std::vector<const ProgramClass *> shown;
    for (const ProgramClass &program : programs)
        if (access.mayShow(program))
            shown.push_back(&program);
    if (shown.empty()) {
        grid.reset(0, 0, 0, 0);
        return view;
    }

    ListGrid::reset(grid, 4);
    grid.setDefaultRowHeight(ListGrid::defaultRowHeight(fontSize));
    grid.setMergeRow(0, true);
    grid.setRowHeight(0, ListGrid::rowHeight(fontSize));
    const QString headings[] = {QStringLiteral("Training Program"), QStringLiteral("Sport")};
    for (int c = 0; c < 2; ++c) {
        grid.setText(0, c, headings[c]);
        grid.setColumnAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
        grid.setColumnWidth(c, ListGrid::columnWidth(250, fontSize));
        grid.setColumnData(c, 22500);
    }
    grid.setMergeColumn(0, true);
    grid.setColumnWidth(2, 0);
    grid.setColumnWidth(3, 0);

    for (const ProgramClass *program : shown) {
        const QString programID = QString::number(program->ID);
        int row = ListGrid::addRow(grid);
        grid.setText(row, 0, program->Description);
        bool first = true;
        for (const SportClass &sport : program->Sports()) {
            if (!access.mayShow(sport))
                continue;
            if (!first) {
                row = ListGrid::addRow(grid);
                grid.setText(row, 0, program->Description);
            }
            first = false;
            grid.setText(row, 1, sport.Description);
            grid.setText(row, 2, programID);
            grid.setText(row, 3, QString::number(sport.ID));
        }
        if (first) {
            grid.setMergeRow(row, true);
            grid.setText(row, 1, QStringLiteral("No Sports"));
            grid.setText(row, 2, programID);
            grid.setText(row, 3, QStringLiteral("0"));
        }
    }
    return view;
}
