/*
 * Checks how columns are lettered, how a grid changes between its designing look and its stored
 * form, and how heading rows are marked and unmarked. Row 0 and column 0 hold the headings. Hiding
 * them means giving them size 0, and the marks have to survive both the designing look and a trip
 * through writing and reading.
 */
#include "model/reports/GridLooks.h"

#include <QTest>

// The designer's looks of a grid: headings shown while it is designed, hidden
// in the stored form, heading rows marked by their heading cell's note.
class TestGridLooks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void columnsAreLettered_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("letters");
        QTest::newRow("first") << 1 << "A";
        QTest::newRow("last single") << 26 << "Z";
        // Letters count from 1 to 26 without a zero: 27 is 1*26 + 1, "AA"; 52 is 1*26 + 26, "AZ";
        // 702 is 26*26 + 26, "ZZ".
        QTest::newRow("first double") << 27 << "AA";
        QTest::newRow("AZ") << 52 << "AZ";
        QTest::newRow("BA") << 53 << "BA";
        QTest::newRow("last") << 702 << "ZZ";
    }

    void columnsAreLettered()
    {
        QFETCH(int, column);
        QFETCH(QString, letters);
        QCOMPARE(GridLooks::columnLetters(column), letters);
    }

    void designingShowsHeadingsThatTheStoredFormHides()
    {
        GridContents grid;
        GridCell cell;
        cell.text = QStringLiteral("Squat");
        grid.setCell(2, 3, cell);
        // The row is marked before the designing look is applied, which therefore has to keep the
        // mark as well as style by it.
        GridLooks::setHeaderRows(grid, 1, 1, true);
        GridLooks::designing(grid);
        QCOMPARE(grid.rowHeight(0), 18);
        QCOMPARE(grid.columnWidth(0), 30);
        QCOMPARE(grid.cell(0, 1).text, QStringLiteral("A"));
        QCOMPARE(grid.cell(0, 10).text, QStringLiteral("J"));
        QCOMPARE(grid.cell(0, 10).alignment, qint16(10));
        // Heading rows show their row heading in 9-point bold italic, others 8-point plain.
        QVERIFY(GridLooks::isHeaderRow(grid, 1));
        QCOMPARE(grid.cell(1, 0).fontSize, 9.0f);
        QVERIFY(grid.cell(1, 0).bold && grid.cell(1, 0).italic);
        QCOMPARE(grid.cell(2, 0).fontSize, 8.0f);
        QVERIFY(!grid.cell(2, 0).bold);

        // The stored form is text to be read back, so these checks cover writing and reading too.
        const GridContents stored = ReadGridContents(GridLooks::storedForm(grid)).contents;
        QCOMPARE(stored.rowHeight(0), 0);
        QCOMPARE(stored.columnWidth(0), 0);
        QCOMPARE(stored.cell(2, 3).text, QStringLiteral("Squat"));
        QVERIFY(GridLooks::isHeaderRow(stored, 1));
    }

    void headerRowsCarryTheirCue()
    {
        GridContents grid;
        GridLooks::setHeaderRows(grid, 2, 4, true);
        for (int row = 2; row <= 4; ++row) {
            QVERIFY(GridLooks::isHeaderRow(grid, row));
            QCOMPARE(grid.cell(row, 0).textColour, GridLooks::HeaderRowCue);
        }
        QVERIFY(!GridLooks::isHeaderRow(grid, 1));
        // Unmarking the middle row touches its cue colour as well as the mark.
        GridLooks::setHeaderRows(grid, 3, 3, false);
        QVERIFY(!GridLooks::isHeaderRow(grid, 3));
        // Red is the lowest part of the colour number: 255 + 0*256 + 0*65536.
        QCOMPARE(grid.cell(3, 0).textColour, qint64(255)); // pure red: RGB 255, 0, 0
    }
};

QTEST_GUILESS_MAIN(TestGridLooks)
#include "tst_gridlooks.moc"
