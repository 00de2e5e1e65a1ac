/*
 * Builds the list of one log group's templates. The caption comes from the sport and the group,
 * while the rows are written by fill, which FillListView calls with the new view's grid. The cells
 * themselves come from LogTemplateCells, and the hidden ID column follows them.
 */
#include "views/LogGroupView.h"
#include "views/ListViewFill.h"

#include "model/logs/LogClass.h"
#include "model/logs/Skills.h"
#include "model/organisation/SportClass.h"
#include "views/LogTemplateCells.h"

namespace {

constexpr int SkillIDColumn = 6;
constexpr double HeadingFactor = 625;

void fill(ViewGrid &grid, const LogClass &log, double fontSize)
{
    QList<ListGrid::Column> columns = LogTemplateCells::columns();
    // The template columns take indexes 0 to 5, so this one lands on SkillIDColumn; a change in
    // their number must change that constant too.
    columns += ListGrid::Column{};
    ListGrid::setColumns(grid, columns, fontSize, HeadingFactor);

    if (log.Skills().Count() == 0) {
        const int row = ListGrid::appendMergedRow(
            grid, 0, SkillIDColumn - 1,
            QStringLiteral("Add new Log Templates with the New Template button below"));
        // Written after the merge, whose span ends one column before the ID.
        grid.setText(row, SkillIDColumn, QStringLiteral("0"));
        return;
    }
    for (const SkillClass &skill : log.Skills()) {
        const int row = ListGrid::addRow(grid);
        LogTemplateCells::write(grid, row, 0, skill);
        grid.setText(row, SkillIDColumn, QString::number(skill.ID));
    }
}

} // namespace

ListView LogGroupView(const SportClass &sport, const LogClass &log, double fontSize)
{
    return FillListView(QStringLiteral("Process_NT_Log"),
                        sport.Description + QStringLiteral(" Log Templates - ") + log.Description +
                            QStringLiteral(" Group"),
                        {QStringLiteral("New Template..."), QStringLiteral("Delete Template..."),
                         QStringLiteral("Edit Template..."), QStringLiteral("Print")},
                        [&](ViewGrid &grid) { fill(grid, log, fontSize); });
}
