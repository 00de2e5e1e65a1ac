#include "support/WindowGrabs.h"
#include "views/MergedSpans.h"
#include "views/ui/ViewGridView.h"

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

} // namespace

class tst_ViewGridView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsSizesSpansAndHiddenColumns();
    void headingsStayAtTheTopWhileRowsScroll();
    void anErrorWhileWritingLeavesTheGridPainting();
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

QTEST_MAIN(tst_ViewGridView)
#include "tst_viewgridview.moc"
