#include "support/WindowGrabs.h"
#include "views/MergedSpans.h"
#include "views/ui/ViewGridView.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

namespace {

// Heading, two rows merging down column 0, one row merging across, a hidden
// ID column, a coloured cell.
ViewGrid sample(int dataRows = 3)
{
    ViewGrid grid;
    grid.reset(1, 4, 1, 0);
    grid.setRowHeight(0, 450);
    const QStringList headings = {"Category", "Group", "Template", ""};
    for (int c = 0; c < 4; ++c)
        grid.setText(0, c, headings.at(c));
    grid.setColumnWidth(0, 1500);
    grid.setColumnWidth(1, 3000);
    grid.setColumnWidth(2, 3000);
    grid.setColumnWidth(3, 0);
    grid.setMergeColumn(0, true);
    grid.setColumnAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    for (int i = 0; i < dataRows; ++i) {
        const int r = grid.addRow();
        const bool last = i == dataRows - 1;
        grid.setText(r, 0, last ? "Teams" : "Log Groups");
        grid.setText(r, 1, last ? "No Teams" : "Strength");
        grid.setText(r, 2, last ? "No Teams" : QString("Template %1").arg(i));
        grid.setText(r, 3, QString::number(i));
        grid.setMergeRow(r, last);
    }
    grid.cell(1, 2).backColour = 8421631;
    return grid;
}

// A grid of random texts over a few columns: lines drawn from a small pool (so
// that many repeat, within a column and across columns) and made up anew,
// narrow and wide letters, empty lines and empty cells, rows merging across
// with texts longer than any column, designed widths from a few pixels to
// wider than any text, and a hidden column.
ViewGrid randomGrid(QRandomGenerator &random)
{
    const QStringList pool = {"180",          "    175",         "X    175", "4.85",
                              "1/8/2026",     "Ann Lee",         "",         "WWWWWW",
                              "iiiiiiiiiiii", "Bench Press 1RM", "11111111"};
    const auto line = [&] {
        if (random.bounded(3) > 0)
            return pool.at(random.bounded(int(pool.size())));
        QString made;
        const QString letters = QStringLiteral("WMiil1. 0123456789abcXY");
        for (int n = random.bounded(16); n > 0; --n)
            made += letters.at(random.bounded(int(letters.size())));
        return made;
    };
    ViewGrid grid;
    const int columns = 2 + random.bounded(6);
    grid.reset(1 + random.bounded(30), columns, 1, 0);
    for (int c = 0; c < columns; ++c) {
        const int widths[] = {15, 150, 600, 1200, 4000};
        grid.setColumnWidth(c, widths[random.bounded(5)]);
    }
    grid.setColumnWidth(random.bounded(columns), 0);
    for (int r = 0; r < grid.rowCount(); ++r) {
        if (r > 0 && random.bounded(8) == 0) {
            // Merged across: one long text in every cell of the row.
            grid.setMergeRow(r, true);
            for (int c = 0; c < columns; ++c)
                grid.setText(r, c, QStringLiteral("A text longer than any column of the grid"));
            continue;
        }
        for (int c = 0; c < columns; ++c) {
            QStringList lines;
            for (int n = random.bounded(4); n >= 0; --n)
                lines << line();
            grid.setText(r, c, lines.join(QLatin1Char('\n')));
        }
    }
    return grid;
}

// Each column's width as the grid must show it: as designed or as its widest
// line of a cell of its own and the room beside it, whichever is more.
QList<int> widestLines(const ViewGrid &grid, const QFontMetrics &metrics, int room)
{
    QList<bool> across(grid.rowCount() * grid.columnCount());
    for (const CellSpan &span : MergedSpans(grid))
        if (span.columns > 1)
            for (int r = span.row; r < span.row + span.rows; ++r)
                for (int c = span.column; c < span.column + span.columns; ++c)
                    across[r * grid.columnCount() + c] = true;
    QList<int> widths;
    for (int c = 0; c < grid.columnCount(); ++c) {
        int expected = grid.columnWidth(c) / 15;
        for (int r = 0; r < grid.rowCount(); ++r)
            if (!across.at(r * grid.columnCount() + c))
                for (const QString &line : grid.text(r, c).split(QLatin1Char('\n')))
                    expected = qMax(expected, metrics.horizontalAdvance(line) + room);
        widths << expected;
    }
    return widths;
}

} // namespace

class tst_ViewGridView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsSizesSpansAndHiddenColumns();
    void headingsStayAtTheTopWhileRowsScroll();
    void anErrorWhileWritingLeavesTheGridPainting();
    void columnsWidenToTheirWidestLineOverASweepOfGrids();
};

void tst_ViewGridView::showsSizesSpansAndHiddenColumns()
{
    ViewGridView view;
    view.resize(600, 300);
    const ViewGrid grid = sample();
    view.setGrid(grid);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // The heading rows stand above the grid, which shows the rows below them.
    const auto *headings = view.findChild<QTableView *>();
    QCOMPARE(headings->rowHeight(0), 30);
    QVERIFY(view.isRowHidden(0));
    QCOMPARE(view.rowHeight(1), 17);
    QCOMPARE(view.columnWidth(0), 100);
    QCOMPARE(view.columnWidth(1), 200);
    QVERIFY(view.isColumnHidden(3));
    for (const CellSpan &span : MergedSpans(grid)) {
        QCOMPARE(view.rowSpan(span.row, span.column), span.rows);
        QCOMPARE(view.columnSpan(span.row, span.column), span.columns);
    }
    QCOMPARE(view.rowSpan(1, 0), 2);
    QCOMPARE(view.columnSpan(3, 1), 2);
    const QModelIndex coloured = view.model()->index(1, 2);
    QCOMPARE(coloured.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 128, 128));
    QCOMPARE(coloured.data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
             Qt::AlignRight | Qt::AlignVCenter);
    // The heading's first cell is current until a cell is chosen.
    QCOMPARE(view.currentRow(), 0);
    QCOMPARE(view.currentColumn(), 0);
    QSignalSpy clicks(&view, &ViewGridView::cellClicked);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      view.visualRect(view.model()->index(2, 1)).center());
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(clicks.first(), (QVariantList{2, 1}));
    QCOMPARE(view.currentRow(), 2);
    WindowGrabs::save(view, "sample");
}

void tst_ViewGridView::headingsStayAtTheTopWhileRowsScroll()
{
    ViewGridView view;
    view.resize(600, 200);
    view.setGrid(sample(60));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setTopRow(30);
    QCOMPARE(view.topRow(), 30);
    // The heading row still stands right above the rows shown.
    const auto *headings = view.findChild<QTableView *>();
    QVERIFY(headings && headings->isVisible());
    QCOMPARE(headings->geometry().bottom() + 1, view.viewport()->geometry().top());
    QCOMPARE(headings->height(), 30);
    QCOMPARE(view.rowAt(0), 30);
    WindowGrabs::save(view, "scrolled");
    // Making a far row current scrolls the rows, never the headings.
    view.setCurrentCell(60, 0);
    QCOMPARE(headings->rowAt(0), 0);
    // Showing the grid anew starts at its top.
    view.setGrid(sample(60));
    QCOMPARE(view.topRow(), 1);
}

void tst_ViewGridView::anErrorWhileWritingLeavesTheGridPainting()
{
    ViewGridView view;
    QVERIFY(view.updatesEnabled());
    try {
        const ViewGridView::RedrawSuspended off(view);
        QVERIFY(!view.updatesEnabled());
        throw std::runtime_error("fill failed");
    } catch (const std::runtime_error &) {
    }
    QVERIFY(view.updatesEnabled());
}

void tst_ViewGridView::columnsWidenToTheirWidestLineOverASweepOfGrids()
{
    ViewGridView view;
    view.resize(600, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QFontMetrics metrics = view.fontMetrics();
    // The room a column keeps beside its widest line, read from a column
    // narrower than its one text.
    ViewGrid probe;
    probe.reset(1, 1, 1, 0);
    probe.setColumnWidth(0, 15);
    probe.setText(0, 0, QStringLiteral("W"));
    view.setGrid(probe);
    const int room = view.columnWidth(0) - metrics.horizontalAdvance(QStringLiteral("W"));
    QVERIFY(room > 0);

    QRandomGenerator random(72);
    for (int run = 0; run < 60; ++run) {
        const ViewGrid grid = randomGrid(random);
        view.setGrid(grid);
        // A shown column is as wide as it was designed or as its widest line
        // of a cell of its own and the room beside it, whichever is more.
        const auto compareWidths = [&](const ViewGrid &shown, const char *after) {
            const QList<int> expected = widestLines(shown, view.fontMetrics(), room);
            for (int c = 0; c < shown.columnCount(); ++c) {
                if (shown.columnWidth(c) == 0) {
                    QVERIFY(view.isColumnHidden(c));
                    continue;
                }
                QVERIFY2(view.columnWidth(c) == expected.at(c),
                         qPrintable(QStringLiteral("run %1, column %2%3: %4 pixels, not %5")
                                        .arg(run)
                                        .arg(c)
                                        .arg(QLatin1String(after))
                                        .arg(view.columnWidth(c))
                                        .arg(expected.at(c))));
            }
        };
        compareWidths(grid, "");
        // Shown again with its colours changed, the grid keeps its widths.
        ViewGrid painted = grid;
        painted.cell(grid.rowCount() - 1, 0).backColour = 255;
        QList<int> before;
        for (int c = 0; c < grid.columnCount(); ++c)
            before << view.columnWidth(c);
        view.updateGrid(painted);
        for (int c = 0; c < grid.columnCount(); ++c)
            QCOMPARE(view.columnWidth(c), before.at(c));
        // Shown again with one cell's text made longer, or in a larger font,
        // its columns are measured anew.
        const bool larger = run % 4 == 3;
        if (larger) {
            view.setFont(QFont(view.font().family(), view.font().pointSize() + 4));
        } else {
            const int row = random.bounded(grid.rowCount());
            const int column = random.bounded(grid.columnCount());
            painted.setText(row, column, painted.text(row, column) + QStringLiteral("WWWWWWWWWW"));
        }
        view.updateGrid(painted);
        compareWidths(painted, larger ? " in a larger font" : " with a longer text");
        view.setFont(QFont());
    }
}

QTEST_MAIN(tst_ViewGridView)
#include "tst_viewgridview.moc"
