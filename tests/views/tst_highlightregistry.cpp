/*
 * Tests the registry that remembers which grid cells were painted as selections and what colour
 * they had before. HighlightGridCell() saves a cell's colour in a record and paints it,
 * RestoreHighlightedCells() paints the marked cells of one grid back, and the forget calls drop
 * marks without painting. FakeGrid stands in for a real grid and counts paints, so a test can tell
 * a cell left alone from one painted again in the same colour. Each test has its own registry, and
 * grids are told apart by name.
 */
#include "views/HighlightRegistry.h"

#include "support/ErrorNumberOf.h"

#include <QHash>
#include <QTest>

namespace {

constexpr qint64 Grey = 0xC0C0C0;
// Above the range of a signed 32-bit int; as a qint64 it stays positive, so colours compare as
// plain numbers.
constexpr qint64 InactiveTitle = 0x80000003;
constexpr qint64 White = 0xFFFFFF;

// A grid of rows x columns, every cell white until painted; counts paints.
class FakeGrid final : public HighlightGrid
{
public:
    // The parameters share the names of the members: in each initialiser the outer name is the
    // member and the inner one the parameter.
    FakeGrid(QString name, int rows, int columns)
        : m_name(std::move(name)), rows(rows), columns(columns)
    {}

    QString name() const override { return m_name; }
    int rowCount() const override { return rows; }
    int columnCount() const override { return columns; }
    int currentRow() const override { return current.first; }
    int currentColumn() const override { return current.second; }
    // A cell that was never painted has no entry and reads as White, so a test needs to set up
    // just the colours it cares about.
    qint64 cellBackColour(int row, int column) const override
    {
        return colours.value({row, column}, White);
    }
    // Takes any position and counts a paint even if the colour does not change. With no range
    // check here, an error for a cell outside the grid has to come from the registry.
    void setCellBackColour(int row, int column, qint64 colour) override
    {
        colours[{row, column}] = colour;
        ++paints;
    }

    QString m_name;
    int rows;
    int columns;
    QPair<int, int> current{0, 0};
    // Tests write here directly to give a cell its own colour without adding to the paint count.
    QHash<QPair<int, int>, qint64> colours;
    int paints = 0;
};

// Records are numbered from 1 up to and including the capacity; unused ones count as not marked.
int markedCount(const HighlightRegistry &registry)
{
    int marked = 0;
    for (int i = 1; i <= registry.capacity(); ++i)
        marked += registry.record(i).Marked ? 1 : 0;
    return marked;
}

} // namespace

// The registry of cells painted as selections and their former colours.
class TestHighlightRegistry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A cell painted twice before a restore gets its own colour back, not the
    // first highlight's.
    void cellPaintedTwiceRestoresItsOwnColour()
    {
        HighlightRegistry registry;
        FakeGrid grid(QStringLiteral("flxQuickView"), 10, 10);
        grid.colours[{2, 3}] = 0x00FF00;
        registry.HighlightGridCell(grid, 2, 3, Grey);
        registry.HighlightGridCell(grid, 2, 3, InactiveTitle);
        QCOMPARE(grid.cellBackColour(2, 3), InactiveTitle);
        // The second highlight uses the cell's existing record and keeps the saved 0x00FF00. A
        // second record would hold Grey as the former colour, and a restore could paint that back.
        QCOMPARE(markedCount(registry), 1);

        registry.RestoreHighlightedCells(grid);
        QCOMPARE(grid.cellBackColour(2, 3), 0x00FF00);
        QCOMPARE(markedCount(registry), 0);
    }

    void restoreTouchesOnlyThatGridsMarkedCells()
    {
        HighlightRegistry registry;
        FakeGrid quick(QStringLiteral("flxQuickView"), 5, 5);
        FakeGrid logs(QStringLiteral("flxAthleteLogs"), 5, 5);
        registry.HighlightGridCell(quick, 1, 1, Grey);
        registry.HighlightGridCell(logs, 1, 1, Grey);
        registry.HighlightGridCell(logs, 2, 4, InactiveTitle);
        registry.UnhighlightGridCell(logs, 2, 4);
        // Taken after the unhighlight, so that whatever it painted is already in the count and the
        // difference below is the restore's alone.
        const int paints = logs.paints;

        registry.RestoreHighlightedCells(logs);
        QCOMPARE(logs.cellBackColour(1, 1), White);
        QCOMPARE(logs.paints, paints + 1); // the unhighlighted cell is not painted again
        QCOMPARE(quick.cellBackColour(1, 1), Grey);
        QCOMPARE(markedCount(registry), 1);

        // The first restore cleared the marks, so a second one finds nothing to paint.
        registry.RestoreHighlightedCells(logs);
        QCOMPARE(logs.paints, paints + 1);
    }

    void registryGrowsByHalfWhenFull()
    {
        HighlightRegistry registry;
        FakeGrid grid(QStringLiteral("flxQuickView"), 100, 100);
        // Highlights the first cells in reading order, 100 to a row: cell 250 is row 2, column 50.
        // Calling it again with a larger count goes over the same cells first.
        const auto highlight = [&](int count) {
            for (int i = 0; i < count; ++i)
                registry.HighlightGridCell(grid, i / 100, i % 100, Grey);
        };
        highlight(1000);
        QCOMPARE(registry.capacity(), HighlightRegistry::StartCapacity);
        // The 1001st cell finds the registry full and makes it grow by half, from 1000 to 1500. It
        // takes the first new record, and the one after it must start unmarked.
        registry.HighlightGridCell(grid, 99, 99, Grey);
        QCOMPARE(registry.capacity(), 1500);
        QCOMPARE(registry.record(1001).CellRow, 99);
        QCOMPARE(registry.record(1001).CellCol, 99);
        QVERIFY(registry.record(1001).Marked);
        QVERIFY(!registry.record(1002).Marked);

        // The second new cell, so 1002 records are in use; with the 498 new ones of the next call
        // that makes exactly 1500, still without growth.
        registry.HighlightGridCell(grid, 99, 98, Grey);
        highlight(1498); // the first 1000 again, then 498 new ones
        QCOMPARE(registry.capacity(), 1500);
        // The 1501st cell: 1500 and half of it again make 2250.
        registry.HighlightGridCell(grid, 99, 97, Grey);
        QCOMPARE(registry.capacity(), 2250);

        // Cells saved before, between and after the two growths must all get their colour back, so
        // growing may not lose a record.
        registry.RestoreHighlightedCells(grid);
        QCOMPARE(grid.cellBackColour(99, 99), White);
        QCOMPARE(grid.cellBackColour(0, 0), White);
        QCOMPARE(markedCount(registry), 0);
    }

    void cellKeepsItsRecordAfterUnmarking()
    {
        HighlightRegistry registry;
        FakeGrid grid(QStringLiteral("flxQuickView"), 5, 5);
        registry.HighlightGridCell(grid, 0, 1, Grey);
        registry.HighlightGridCell(grid, 0, 2, Grey);
        registry.UnhighlightGridCell(grid, 0, 1);
        registry.UnhighlightGridCell(grid, 0, 2);
        // Record 1 is free as well and comes first, but the cell goes back to record 2, its own.
        // The saved colour must be White and not the Grey of the earlier highlight.
        registry.HighlightGridCell(grid, 0, 2, InactiveTitle);
        QVERIFY(!registry.record(1).Marked);
        QVERIFY(registry.record(2).Marked);
        QCOMPARE(registry.record(2).SavedBackColor, White);
    }

    // A refilled grid has new colours; its old marks are dropped, so a later
    // restore paints nothing over the new contents.
    void forgettingAGridDropsItsMarksOnly()
    {
        HighlightRegistry registry;
        FakeGrid quick(QStringLiteral("flxQuickView"), 5, 5);
        FakeGrid logs(QStringLiteral("flxAthleteLogs"), 5, 5);
        registry.HighlightGridCell(quick, 1, 1, Grey);
        registry.HighlightGridCell(logs, 1, 1, Grey);
        // Takes the name and not the grid, so it cannot paint; it just drops the marks stored
        // under that name.
        registry.forgetGrid(quick.name());
        // Acts as the refill: the new colour is set behind the registry's back and is not counted
        // as a paint.
        quick.colours[{1, 1}] = 0x0000FF;
        const int paints = quick.paints;

        registry.RestoreHighlightedCells(quick);
        QCOMPARE(quick.cellBackColour(1, 1), 0x0000FF);
        QCOMPARE(quick.paints, paints);
        registry.RestoreHighlightedCells(logs);
        QCOMPARE(logs.cellBackColour(1, 1), White);
    }

    void forgettingOneCellTakesTheCurrentCellWhenNotGiven()
    {
        HighlightRegistry registry;
        FakeGrid grid(QStringLiteral("flxQuickView"), 5, 5);
        registry.HighlightGridCell(grid, 1, 2, Grey);
        registry.HighlightGridCell(grid, 3, 4, Grey);
        // The current cell is the one held by record 2.
        grid.current = {3, 4};
        // With a row but no column, the whole current cell is taken. If just the column were
        // filled in, the call would look for (1, 4) and record 2 would stay marked.
        registry.ForgetHighlightedCell(grid, 1);
        QVERIFY(registry.record(1).Marked);
        QVERIFY(!registry.record(2).Marked);
        registry.ForgetHighlightedCell(grid, 1, 2);
        QCOMPARE(markedCount(registry), 0);
        // Forgetting does not paint, so the cell keeps its highlight colour.
        QCOMPARE(grid.cellBackColour(1, 2), Grey);
    }

    void cellsOutsideTheGrid()
    {
        HighlightRegistry registry;
        FakeGrid grid(QStringLiteral("flxQuickView"), 5, 5);
        // Row 5 is one past the last of five rows. The error has to come before the cell is
        // painted or marked, as the next two checks show.
        QCOMPARE(errorNumberOf([&] { registry.HighlightGridCell(grid, 5, 0, Grey); }), 381);
        QCOMPARE(grid.paints, 0);
        QCOMPARE(markedCount(registry), 0);

        // A restore after the grid shrank unmarks what is gone and goes on.
        registry.HighlightGridCell(grid, 4, 4, Grey);
        registry.HighlightGridCell(grid, 0, 0, Grey);
        // Row 4 no longer exists, while its mark is still there and was made before that of (0,
        // 0). The restore must get past it to reach the second cell.
        grid.rows = 3;
        registry.RestoreHighlightedCells(grid);
        QCOMPARE(markedCount(registry), 0);
        QCOMPARE(grid.cellBackColour(0, 0), White);
        // Still Grey because the restore did not paint outside the smaller grid.
        QCOMPARE(grid.cellBackColour(4, 4), Grey);
    }
};

// No GUI application is needed, as the registry sees grids only through the HighlightGrid
// interface.
QTEST_GUILESS_MAIN(TestHighlightRegistry)
#include "tst_highlightregistry.moc"
