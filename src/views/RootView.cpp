/*
 * Lists training programs and their sports as grid rows, leaving out what the user's team access
 * hides. The programs to show are gathered first, so that an empty result can leave a bare grid
 * before any column is set. Each program then opens a row, which its first shown sport shares.
 */
#include "views/RootView.h"

#include "model/organisation/Programs.h"
#include "model/organisation/Sports.h"
#include "views/ListViewFill.h"
#include "views/TeamAccess.h"

namespace {

void fill(ViewGrid &grid, const Programs &programs, const TeamAccess &access, double fontSize)
{
    std::vector<const ProgramClass *> shown;
    for (const ProgramClass &program : programs)
        if (access.mayShow(program))
            shown.push_back(&program);
    if (shown.empty()) {
        grid.reset(0, 0, 0, 0);
        return;
    }

    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    // The two default columns at the end take the program and sport IDs.
    ListGrid::setColumns(grid,
                         {{QStringLiteral("Training Program"), left, 250, 0, 22500, true},
                          {QStringLiteral("Sport"), left, 250, 0, 22500, false},
                          {},
                          {}},
                         fontSize);

    for (const ProgramClass *program : shown) {
        const QString programID = QString::number(program->ID);
        int row = ListGrid::addRow(grid);
        grid.setText(row, 0, program->Description);
        // Stays true until a sport is written. A program with three shown sports takes three rows,
        // the first of which was added before the loop.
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
        // No sport was written. Under restricted access a program passes the filter above only
        // with a sport to show, so this row appears for unrestricted users. SportID "0" stands for
        // no sport.
        if (first) {
            grid.setMergeRow(row, true);
            grid.setText(row, 1, QStringLiteral("No Sports"));
            grid.setText(row, 2, programID);
            grid.setText(row, 3, QStringLiteral("0"));
        }
    }
}

} // namespace

ListView RootView(const Programs &programs, const TeamAccess &access, double fontSize)
{
    return FillListView(QStringLiteral("Process_NT_Root"), QStringLiteral("Training Programs"),
                        {QStringLiteral("New Program..."), QStringLiteral("Delete Selection..."),
                         QStringLiteral("Edit Selection..."), QStringLiteral("Print")},
                        [&](ViewGrid &grid) { fill(grid, programs, access, fontSize); });
}
