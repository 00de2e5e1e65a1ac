/*
 * Drives the real log data editor: it opens the window on the team's busiest log template, types
 * new values into a growing number of cells and times only the applying of them. The widgets are
 * found by object name, so renaming one in the form breaks the lookup here. The cell list is taken
 * once, before any typing, and serves as the record of the original values. After each size these
 * are typed back and applied, so that the next size starts from the same data.
 */
#include "LogEntryWindowBench.h"

#include "LogEntryWork.h"

#include "common/NodeKey.h"
#include "logentry/LogDataSource.h"
#include "logentry/ui/frmEditLogData.h"
#include "model/logs/SkillClass.h"
#include "model/organisation/TeamClass.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>

namespace {

struct Cell
{
    int row;
    int column;
    QString value;
};

// The cells with a value, the latest of every row first, then the latest
// but one of every row, and so on.
QList<Cell> cellsByRecency(const LogDataGrid &grid)
{
    // Entry k holds every row's value that is k places from its latest. With values in columns 1
    // and 3 of row 0 and column 2 of row 1, entry 0 is (0,3), (1,2) and entry 1 is (0,1).
    QList<QList<Cell>> rounds;
    for (int r = 0; r < grid.rowCount(); ++r) {
        int round = 0;
        for (int c = grid.columnCount() - 1; c >= 0; --c) {
            const LogDataCell &cell = grid.cell(r, c);
            if (cell.isEmpty())
                continue;
            // The round rises by one from 0 within a row, so it is at most one past the end and a
            // single append is enough.
            if (rounds.size() <= round)
                rounds.append(QList<Cell>());
            rounds[round++].append(Cell{r, c, cell.value});
        }
    }
    QList<Cell> cells;
    for (const QList<Cell> &round : std::as_const(rounds))
        cells.append(round);
    return cells;
}

// Types the text into the cell as a coach does: the cell made current, then
// one key per character.
void typeInto(QTableView &table, const Cell &cell, const QString &text)
{
    table.setCurrentIndex(table.model()->index(cell.row, cell.column));
    // sendEvent delivers each key before it returns, so the characters arrive in order without the
    // event loop running. The key code is 0; the character travels in the event's text.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(&table, &press);
    }
}

} // namespace

void MeasureLogEntryWindow(
    QWidget &owner, TeamClass &team,
    const std::function<double(const std::function<void()> &, const std::function<void()> &)> &time,
    const std::function<void(const char *, double, const QString &)> &report)
{
    SkillClass *skill = BusiestSkill(team);
    if (!skill)
        return;
    const LogDataContext context{
        NodeType::TeamLogGroup, team.Sport, &team, nullptr, skill->Log, {}};
    frmEditLogData editor(context, {}, &owner);
    editor.show();
    auto &logs = *editor.findChild<QTreeWidget *>(QStringLiteral("lstLogs"));
    // The template is picked by the ID stored in its list item. This has to happen before the
    // cells are collected below, so that they come from the chosen template's grid.
    for (int i = 0; i < logs.topLevelItemCount(); ++i)
        if (logs.topLevelItem(i)->data(0, Qt::UserRole).toInt() == skill->ID)
            logs.setCurrentItem(logs.topLevelItem(i));
    auto &table = *editor.findChild<QTableView *>(QStringLiteral("flxLogData"));
    auto &trace = *editor.findChild<QListWidget *>(QStringLiteral("lstTrace"));
    auto &clearTrace = *editor.findChild<QPushButton *>(QStringLiteral("cmdClearTrace"));
    const QList<Cell> cells = cellsByRecency(editor.grid());
    std::printf("  log template \"%s\": %d athletes x %d dates, %d values\n",
                qPrintable(skill->Description), editor.grid().rowCount(),
                editor.grid().columnCount(), int(cells.size()));

    // Each run changes the values by one up or down, in turn; the trace list
    // is emptied before each, as "Clear Trace" does.
    int round = 0;
    // The shift is added to the original value, not to the one now in the cell, so values do not
    // drift: 100 becomes 101, then 99, then 101 again.
    const auto setValues = [&](qsizetype count, int shift) {
        for (qsizetype i = 0; i < count; ++i)
            typeInto(table, cells[i], QString::number(cells[i].value.toFloat() + float(shift)));
        clearTrace.click();
    };
    QList<qsizetype> sizes;
    // Sizes double from one value per row and end with all cells: 60 rows and 500 values give 60,
    // 120, 240, 480 and 500. A grid without rows has no values, so the loop ends at once.
    for (qsizetype n = editor.grid().rowCount(); n < cells.size(); n *= 2)
        sizes.append(n);
    sizes.append(cells.size());
    double previous = 0;
    for (const qsizetype count : std::as_const(sizes)) {
        bool applied = true;
        const double ms = time(
            [&] {
                // The changed cells are counted before applying, since every typed cell must have
                // registered for the time to mean anything. One failed run marks the whole size as
                // not applied.
                const bool allChanged = editor.grid().changedCells().size() == count;
                if (!editor.applyChanges() || !allChanged)
                    applied = false;
            },
            [&] { setValues(count, ++round % 2 == 1 ? 1 : -1); });
        const QString note =
            QStringLiteral("%1 cells, %2 trace lines%3%4, target %5")
                .arg(count)
                .arg(trace.count())
                .arg(previous > 0 ? QStringLiteral(", %1x the half").arg(ms / previous, 0, 'f', 2)
                                  : QString())
                .arg(applied ? QString() : QStringLiteral(", NOT APPLIED"))
                .arg(count <= 512 ? QStringLiteral("< 1 s") : QStringLiteral("< 5 s at 8,000"));
        report("apply changes through the log data editor", ms, note);
        previous = ms;
        // The file gets its values back, untimed.
        setValues(count, 0);
        editor.applyChanges();
    }
    editor.hide();
}
