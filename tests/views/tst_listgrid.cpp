/*
 * Fills a one-column grid up to ListGrid::MaxRows, then checks that one more row is refused with
 * an overflow error.
 */
#include "common/NumberedError.h"
#include "views/ListView.h"

#include <QTest>

// The list grid's row limit: the grid numbers rows in 16 bits.
class TestListGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aListHoldsAtMost32767RowsWithItsHeading()
    {
        ViewGrid grid;
        ListGrid::setColumns(grid, {{QStringLiteral("Name"), Qt::AlignLeft, 100}}, 8);
        while (grid.rowCount() < ListGrid::MaxRows)
            ListGrid::addRow(grid);
        QCOMPARE(grid.rowCount(), 32767);
        try {
            ListGrid::addRow(grid);
            QFAIL("no overflow");
        } catch (const NumberedError &e) {
            QCOMPARE(e.number(), RuntimeErrors::Overflow);
        }
        // The count is read again after the throw, because a refused row must leave the grid
        // unchanged.
        QCOMPARE(grid.rowCount(), 32767);
    }
};

QTEST_GUILESS_MAIN(TestListGrid)
#include "tst_listgrid.moc"
