#include "printing/GridTableFormat.h"
#include "support/LogDataGrid.h"
#include "views/ViewGrid.h"

#include <QTest>

namespace {

// One header row over the given body rows, the first column of each row
// given, the others "x"; each column 1400 twips wide on screen.
ViewGrid listGrid(const QStringList &firstColumn, int columns = 2)
{
    ViewGrid grid;
    grid.reset(1 + int(firstColumn.size()), columns);
    for (int c = 0; c < columns; ++c) {
        grid.setText(0, c, QStringLiteral("H%1").arg(c));
        grid.setColumnWidth(c, 1400);
        grid.setColumnData(c, 21400);
    }
    for (int r = 0; r < firstColumn.size(); ++r) {
        grid.setText(r + 1, 0, firstColumn.at(r));
        for (int c = 1; c < columns; ++c)
            grid.setText(r + 1, c, QStringLiteral("x%1").arg(r));
    }
    return grid;
}

} // namespace

// Laying a view's grid out as tables: the widths fitted to the page, the
// header rows with their merged captions, and which leading columns print a
// repeated value only where it changes.
class tst_GridTableFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void headersComeFromThePrintCodes()
    {
        const GridTableFormat format = BuildGridTableFormat(
            logDataGrid({{"Ann Lee", "4.8", "3/1/26", "205", "2/7/26"}}), 14040, 2, 12);
        QCOMPARE(format.fontSize, 11.5);
        QCOMPARE(format.formats.at(1), QStringLiteral("<2875|^958|^1150|^958|^1150;"));
        QCOMPARE(format.headers.at(1), (QStringList{"Name", "Mark", "Date", "Mark", "Date"}));
        // Equal neighbours of the top row are one cell; "Name" prints once,
        // in the bottom row.
        QCOMPARE(format.formats.at(0), QStringLiteral("<2875|^2108|^2108;"));
        QCOMPARE(format.headers.at(0), (QStringList{"", "Dash", "Bench"}));
    }

    // "Bench", "Bench", "Squat" merge into two cells; the last cell of a
    // merged upper row prints its text even where the bottom row repeats it.
    void mergedHeaderRowsJoinEqualNeighbours()
    {
        ViewGrid grid;
        grid.reset(3, 3, 2);
        grid.setMergeRow(0, true);
        const QStringList top{"Bench", "Bench", "Squat"};
        const QStringList bottom{"Mark", "Date", "Squat"};
        for (int c = 0; c < 3; ++c) {
            grid.setText(0, c, top.at(c));
            grid.setText(1, c, bottom.at(c));
            grid.setColumnData(c, 11200);
        }
        const GridTableFormat format = BuildGridTableFormat(grid, 14040, 2, 12);
        QCOMPARE(format.formats.at(0), QStringLiteral("^2300|^1150;"));
        QCOMPARE(format.headers.at(0), (QStringList{"Bench", "Squat"}));
        QCOMPARE(format.headers.at(1), (QStringList{"Mark", "Date", "Squat"}));
    }

    // The first size tried is half a point below the start; each pass takes
    // half a point more. A column that never fits stops at the smallest size.
    void fittingShrinksByHalfPointsDownToTheSmallest_data()
    {
        QTest::addColumn<int>("available");
        QTest::addColumn<int>("unscaled");
        QTest::addColumn<double>("size");
        QTest::newRow("fits at once") << 14040 << 0 << 11.5;
        // 2 x floor(1400 / 12 x s) fits 2450 first at 10.5: three passes.
        QTest::newRow("three passes") << 2450 << 0 << 10.5;
        QTest::newRow("never fits") << 10440 << 20000 << SmallestFittedSize;
    }
    void fittingShrinksByHalfPointsDownToTheSmallest()
    {
        QFETCH(int, available);
        QFETCH(int, unscaled);
        QFETCH(double, size);
        ViewGrid grid = listGrid({"a"});
        if (unscaled > 0) {
            grid.setColumnData(1, 0);
            grid.setColumnWidth(1, unscaled);
        }
        const GridTableFormat format = BuildGridTableFormat(grid, available, 1, 12);
        QCOMPARE(format.fontSize, size);
        QVERIFY(unscaled > 0 ? format.width > available : format.width <= available);
    }

    // Screen columns: the alignment code from the column, the width its
    // screen width / 7 x size, rounded halves to even. A hidden column keeps a
    // cell of width 0 in the header format; the columns before firstColumn
    // take no part.
    void screenColumnsScaleWithTheSize()
    {
        ViewGrid grid;
        grid.reset(1, 4);
        grid.setColumnWidth(0, 3000);
        grid.setColumnWidth(1, 700);
        grid.setColumnAlignment(1, Qt::AlignLeft);
        grid.setColumnWidth(2, 1050);
        grid.setColumnAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        grid.setColumnWidth(3, 0);
        // 700 / 7 x 11.5 = 1150; 1050 / 7 x 11.5 = 1725
        const GridTableFormat format =
            BuildGridTableFormat(grid, 10440, 1, 12, ColumnWidths::ScreenColumns, 1);
        QCOMPARE(format.formats.at(0), QStringLiteral("<1150|>1725|0;"));
        QCOMPARE(format.width, 2875);
        // 245 / 7 x 11.5 = 402.5: a half rounds to the even neighbour.
        grid.setColumnWidth(1, 245);
        QCOMPARE(BuildGridTableFormat(grid, 10440, 1, 12, ColumnWidths::ScreenColumns, 1)
                     .formats.at(0)
                     .section(QLatin1Char('|'), 0, 0),
                 QStringLiteral("<402"));
    }

    // The grid has no column limit: 80 columns fit a page at a smaller size.
    void wideGridsHaveNoColumnLimit()
    {
        const ViewGrid grid = listGrid({"a", "b"}, 80);
        const GridTableFormat format = BuildGridTableFormat(grid, 14040, 1, 11);
        QCOMPARE(format.formats.at(0).count(QLatin1Char('|')), 79);
        QCOMPARE(format.headers.at(0).size(), 80);
        QVERIFY(format.width <= 14040 || format.fontSize == SmallestFittedSize);
    }

    // The share of agreeing row pairs (rows 2/1 on) over all rows decides.
    void mergeFlagsNeedMoreThanAQuarter_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<bool>>("flags");
        // 10 rows: the pairs 3/2, 4/3 and 5/4 agree: 3 / 10 = 0.3.
        QTest::newRow("three pairs")
            << QStringList{"a", "b", "b", "b", "b", "c", "d", "e", "f"} << QList<bool>{true, false};
        QTest::newRow("two pairs")
            << QStringList{"a", "b", "b", "b", "c", "d", "e", "f", "g"} << QList<bool>{false};
        QTest::newRow("one row") << QStringList{} << QList<bool>{};
    }
    void mergeFlagsNeedMoreThanAQuarter()
    {
        QFETCH(QStringList, names);
        QFETCH(QList<bool>, flags);
        QCOMPARE(BuildGridTableFormat(listGrid(names), 14040, 1, 11).mergeFlags, flags);
    }

    // A leading value that repeats down the rows is printed where it changes
    // and where something left of it was written; a "|" or ";" stays text.
    void repeatedLeadingValuesPrintOnce()
    {
        const ViewGrid grid = logDataGrid({{"A", "1", "x", "", ""},
                                           {"A", "1", "y", "", ""},
                                           {"A", "2", "y", "", ""},
                                           {"B;C", "2", "a|b", "", ""}});
        const GridTableFormat format = BuildGridTableFormat(grid, 14040, 2, 12);
        QCOMPARE(format.mergeFlags, QList<bool>({true, false}));
        GridBodyRows body(grid, format);
        QCOMPARE(body.row(3), (QStringList{"A", "1", "x", "", ""}));
        QCOMPARE(body.row(4), (QStringList{" ", "1", "y", "", ""}));
        QCOMPARE(body.row(5), (QStringList{" ", "2", "y", "", ""}));
        QCOMPARE(body.row(6), (QStringList{"B;C", "2", "a|b", "", ""}));
    }
};

QTEST_MAIN(tst_GridTableFormat)
#include "tst_gridtableformat.moc"
