/*
 * Checks edits that change a grid in place: inserting and deleting rows and columns, copying,
 * pasting and clearing text, setting borders, merging. The tests start from the same numbered
 * grid, whose cell texts tell where a cell came from, so a text found elsewhere proves a move.
 * Counts, sizes and merges are compared along with the texts, because an edit has to shift them
 * together. Ranges and merges list top row, left column, bottom row and right column, ends
 * included.
 */
#include "model/reports/GridEdits.h"

#include <QTest>

namespace {

GridCell textCell(const QString &text)
{
    GridCell cell;
    cell.text = text;
    return cell;
}

// A 5 x 5 grid whose cell (r, c) reads "rc", row 2 40 pixels high, column 3
// 90 wide, and rows 2-3 of columns 1-2 merged.
GridContents numberedGrid()
{
    GridContents grid;
    grid.rows = 5;
    grid.columns = 5;
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column)
            grid.setCell(row, column, textCell(QStringLiteral("%1%2").arg(row).arg(column)));
    grid.rowHeights[2] = 40;
    grid.columnWidths[3] = 90;
    grid.merges.push_back({2, 1, 3, 2});
    return grid;
}

} // namespace

class TestGridEdits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void insertingRowsMovesCellsSizesAndMerges()
    {
        GridContents grid = numberedGrid();
        // Row 3 lies inside the merge of rows 2-3, so the two new rows stretch it to rows 2-5 and
        // old row 3 lands at 5. The tall row 2 is above the insertion and stays.
        GridEdits::insertRows(grid, 3, 2);
        QCOMPARE(grid.rows, 7);
        QCOMPARE(grid.cell(2, 1).text, QStringLiteral("21"));
        QCOMPARE(grid.cell(3, 1).text, QString());
        QCOMPARE(grid.cell(5, 1).text, QStringLiteral("31"));
        QCOMPARE(grid.rowHeight(2), 40);
        QCOMPARE(grid.merges, (std::vector<GridMerge>{{2, 1, 5, 2}}));

        // Inserting at row 0 pushes down the first row too: the tall row goes to 3 and the merge
        // to rows 3-6.
        GridEdits::insertRows(grid, 0, 1);
        QCOMPARE(grid.cell(0, 0).text, QString());
        QCOMPARE(grid.cell(1, 0).text, QStringLiteral("00"));
        QCOMPARE(grid.rowHeight(3), 40);
        QCOMPARE(grid.merges, (std::vector<GridMerge>{{3, 1, 6, 2}}));
    }

    void deletingRowsMovesCellsUpAndShrinksMerges_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("textAt2");
        QTest::addColumn<std::vector<GridMerge>>("merges");
        // 40 while the tall row is still row 2, else 20, the height of a row that has none of its
        // own.
        QTest::addColumn<int>("heightOf2");

        QTest::newRow("below the merge")
            << 4 << 4 << "21" << std::vector<GridMerge>{{2, 1, 3, 2}} << 40;
        QTest::newRow("its last row")
            << 3 << 3 << "21" << std::vector<GridMerge>{{2, 1, 2, 2}} << 40;
        QTest::newRow("its first row")
            << 2 << 2 << "31" << std::vector<GridMerge>{{2, 1, 2, 2}} << 20;
        QTest::newRow("above it") << 1 << 1 << "31" << std::vector<GridMerge>{{1, 1, 2, 2}} << 20;
        // Old rows 3 and 4 become rows 1 and 2, so one row of the merge is left, now at row 1.
        QTest::newRow("its first row and the row above")
            << 1 << 2 << "41" << std::vector<GridMerge>{{1, 1, 1, 2}} << 20;
        QTest::newRow("all of it") << 2 << 3 << "41" << std::vector<GridMerge>{} << 20;
    }

    void deletingRowsMovesCellsUpAndShrinksMerges()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QString, textAt2);
        QFETCH(std::vector<GridMerge>, merges);
        QFETCH(int, heightOf2);

        GridContents grid = numberedGrid();
        grid.rows = 6; // one empty row at the end keeps row 2 in the grid
        GridEdits::deleteRows(grid, first, last);
        QCOMPARE(grid.rows, 6 - (last - first + 1));
        QCOMPARE(grid.cell(2, 1).text, textAt2);
        QCOMPARE(grid.merges, merges);
        QCOMPARE(grid.rowHeight(2), heightOf2);
        // Cells are keyed by row, then column. One left behind past the last row would not show in
        // the checks above.
        for (const auto &[position, cell] : grid.cells)
            QVERIFY(position.first < grid.rows);
    }

    void columnsMoveLikeRows()
    {
        GridContents grid = numberedGrid();
        // Column 2 is inside the merge of columns 1-2, which widens to 1-3. The wide column moves
        // from 3 to 4.
        GridEdits::insertColumns(grid, 2, 1);
        QCOMPARE(grid.columns, 6);
        QCOMPARE(grid.cell(1, 3).text, QStringLiteral("12"));
        QCOMPARE(grid.columnWidth(4), 90);
        QCOMPARE(grid.merges, (std::vector<GridMerge>{{2, 1, 3, 3}}));

        // Two of the three merged columns go, which leaves a merge one column wide over rows 2-3.
        GridEdits::deleteColumns(grid, 1, 2);
        QCOMPARE(grid.columns, 4);
        QCOMPARE(grid.cell(1, 1).text, QStringLiteral("12"));
        QCOMPARE(grid.columnWidth(2), 90);
        QCOMPARE(grid.merges, (std::vector<GridMerge>{{2, 1, 3, 1}}));

        GridEdits::deleteColumns(grid, 0, 3);
        QCOMPARE(grid.columns, 4); // a grid keeps at least one column
    }

    // The editor makes no grid the reader would refuse.
    void insertingStopsAtTheLargestGrid()
    {
        GridContents grid = numberedGrid();
        // 5 + 1000 columns exceed the limit, so the insertion is cut down to what still fits
        // instead of being refused.
        GridEdits::insertColumns(grid, 2, 1000);
        QCOMPARE(grid.columns, GridContents::MaxColumns);
        GridEdits::insertRows(grid, 2, 40000);
        QCOMPARE(grid.rows, GridContents::MaxRows);
        // At the limit a further insertion adds nothing.
        GridEdits::insertRows(grid, 2, 1);
        QCOMPARE(grid.rows, GridContents::MaxRows);
        QVERIFY(ReadGridContents(WriteGridContents(grid)).ok);
    }

    void clipboardTextUsesTabsAndCrLf()
    {
        GridContents grid = numberedGrid();
        QCOMPARE(GridEdits::copyText(grid, {1, 1, 2, 3}),
                 QStringLiteral("11\t12\t13\r\n21\t22\t23"));

        // Pasting from column 3 leaves room for two columns, so "c" is dropped. The second line
        // has one field, so cell (4, 4) keeps "44", though the returned range covers it.
        const GridRange filled =
            GridEdits::pasteText(grid, 3, 3, QStringLiteral("a\tb\tc\r\nd\r\n"));
        QCOMPARE(filled, (GridRange{3, 3, 4, 4}));
        QCOMPARE(grid.cell(3, 3).text, QStringLiteral("a"));
        QCOMPARE(grid.cell(3, 4).text, QStringLiteral("b"));
        QCOMPARE(grid.cell(4, 3).text, QStringLiteral("d"));
        QCOMPARE(grid.cell(4, 4).text, QStringLiteral("44"));

        // Copying cleared cells still gives the separators, so the block keeps its 2 x 2 shape.
        GridEdits::clearText(grid, {3, 3, 4, 4});
        QCOMPARE(GridEdits::copyText(grid, {3, 3, 4, 4}), QStringLiteral("\t\r\n\t"));
    }

    void bordersOfABlockGoToItsEdges()
    {
        GridContents grid = numberedGrid();
        const GridRange block{1, 1, 2, 3};
        // Edges 0 to 7 get the styles 1, 2, 3, 1, 2, 3, 1, 2, never 0, so a 0 in a cell means the
        // edge was not applied there. Edges 0 and 2 reach the top left cell, 1 and 3 the bottom
        // right one, 6 and 7 both.
        for (int edge = 0; edge < 8; ++edge)
            GridEdits::setBorder(grid, block, edge, qint8(edge % 3 + 1));
        QCOMPARE(grid.cell(1, 1).borders, (std::array<qint8, 8>{1, 0, 3, 0, 2, 3, 1, 2}));
        QCOMPARE(grid.cell(2, 3).borders, (std::array<qint8, 8>{0, 2, 0, 1, 0, 0, 1, 2}));
        QCOMPARE(grid.cell(3, 3).borders, (std::array<qint8, 8>{}));
    }

    void mergingReplacesOverlappingBlocks()
    {
        GridContents grid = numberedGrid();
        // The new block shares cell (3, 2) with the merge already there, which is removed whole,
        // not trimmed.
        GridEdits::merge(grid, {3, 2, 4, 4});
        QCOMPARE(grid.merges, (std::vector<GridMerge>{{3, 2, 4, 4}}));
        QCOMPARE(GridEdits::blockAt(grid, 4, 3), (GridRange{3, 2, 4, 4}));
        QCOMPARE(GridEdits::blockAt(grid, 1, 1), (GridRange{1, 1, 1, 1}));
        // One cell of a merge is enough to undo all of it.
        GridEdits::unmerge(grid, {4, 4, 4, 4});
        QVERIFY(grid.merges.empty());
    }
};

// The class is declared in this .cpp, so its meta-object code has to be included here as well, or
// the test would not link.
QTEST_GUILESS_MAIN(TestGridEdits)
#include "tst_gridedits.moc"
