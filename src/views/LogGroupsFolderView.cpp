/*
 * Lists a sport's log groups with their templates, one level above the list of a single group. The
 * grid is filled group by group, with three cases: a hint row when the sport has no groups, a
 * placeholder row for a group without templates, and otherwise a row per template. Each row
 * carries both IDs as text.
 */
#include "views/LogGroupsFolderView.h"
#include "views/ListViewFill.h"

#include "model/logs/Logs.h"
#include "model/logs/Skills.h"
#include "model/organisation/SportClass.h"
#include "views/LogTemplateCells.h"

namespace {

constexpr int LogIDColumn = 7;
constexpr int SkillIDColumn = 8;
constexpr int LastVisibleColumn = 6;
// The heading row is tall enough for the colour columns' wrapped headings.
constexpr double HeadingFactor = 625;

void fill(ViewGrid &grid, const SportClass &sport, double fontSize)
{
    QList<ListGrid::Column> columns{
        {QStringLiteral("Log Group"), Qt::AlignLeft | Qt::AlignVCenter, 225, 0, 23000, true}};
    columns += LogTemplateCells::columns();
    // One group column and six template columns occupy 0 to 6, which puts these two at LogIDColumn
    // and SkillIDColumn.
    columns += {ListGrid::Column{}, ListGrid::Column{}};
    ListGrid::setColumns(grid, columns, fontSize, HeadingFactor);

    if (sport.Logs().Count() == 0) {
        const int row = ListGrid::appendMergedRow(
            grid, 0, LastVisibleColumn,
            QStringLiteral("Add a new Log Group with the New Group button below"));
        grid.setText(row, LogIDColumn, QStringLiteral("0"));
        grid.setText(row, SkillIDColumn, QStringLiteral("0"));
        return;
    }
    for (const LogClass &log : sport.Logs()) {
        const QString logID = QString::number(log.ID);
        if (log.Skills().Count() == 0) {
            // The merge starts at column 1 so that column 0 stays free for the group's name.
            const int row = ListGrid::appendMergedRow(grid, 1, LastVisibleColumn,
                                                      QStringLiteral("No log templates"));
            grid.setText(row, 0, log.Description);
            grid.setText(row, LogIDColumn, logID);
            grid.setText(row, SkillIDColumn, QStringLiteral("0"));
            continue;
        }
        for (const SkillClass &skill : log.Skills()) {
            const int row = ListGrid::addRow(grid);
            // The name is repeated on each row because merging down joins equal texts: a group
            // with three templates writes it three times and shows it once.
            grid.setText(row, 0, log.Description);
            LogTemplateCells::write(grid, row, 1, skill);
            grid.setText(row, LogIDColumn, logID);
            grid.setText(row, SkillIDColumn, QString::number(skill.ID));
        }
    }
}

} // namespace

ListView LogGroupsFolderView(const SportClass &sport, double fontSize)
{
    return FillListView(QStringLiteral("Process_NT_LogAnchor"),
                        sport.Description + QStringLiteral(" Log Groups"),
                        {QStringLiteral("New Group..."), QStringLiteral("Delete Selection..."),
                         QStringLiteral("Edit Selection..."), QStringLiteral("Print")},
                        [&](ViewGrid &grid) { fill(grid, sport, fontSize); });
}
