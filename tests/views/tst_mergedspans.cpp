/*
 * Checks which cells MergedSpans joins, given the merge flags, hidden columns, heading rows and
 * row data of a grid. A table describes small grids as text, gridOf builds them, and one test
 * compares the complete list of spans. The order of the list counts too: spans across a row come
 * before spans down a column.
 */
#include "views/MergedSpans.h"
#include "views/ViewGrid.h"

#include <QTest>

// Lets the test table carry lists of spans, which it stores as variants.
Q_DECLARE_METATYPE(CellSpan)

namespace {

// A grid from rows of cells separated by "|"; the first row is the heading,
// or the leading rows starting with "#". A row starting with "=" (after any
// "#") may merge across; a row ending in "@" and a number carries that number
// as its row data; columns named in mergedColumns merge down; a column of
// width 0 is hidden.
ViewGrid gridOf(const QStringList &rows, const QList<int> &mergedColumns,
                const QList<int> &hiddenColumns = {})
{
    ViewGrid grid;
    // The first row sets the number of columns for the whole grid; its markers contain no "|" and
    // do not change the count.
    const int columns = int(rows.value(0).split('|').size());
    grid.reset(0, columns, 0, 0);
    int headings = 0;
    for (QString row : rows) {
        // Markers are taken off in a fixed order, "#" before "=", so a heading that merges across
        // must be written "#=". The row is a copy, and the caller's list stays as it was.
        if (row.startsWith('#')) {
            row.remove(0, 1);
            ++headings;
        }
        const bool across = row.startsWith('=');
        if (across)
            row.remove(0, 1);
        const int r = grid.addRow();
        // "Ann Lee|1@7" stores 7 as row data and leaves "Ann Lee|1". Cutting the end off before
        // the split keeps "@7" out of the last cell.
        if (const qsizetype at = row.lastIndexOf('@'); at >= 0) {
            grid.setRowData(r, row.mid(at + 1).toInt());
            row.truncate(at);
        }
        // A row with too few cells gets empty text for the rest, since value() returns an empty
        // string past the end.
        const QStringList cells = row.split('|');
        for (int c = 0; c < columns; ++c)
            grid.setText(r, c, cells.value(c));
        grid.setMergeRow(r, across);
    }
    // Without any "#" the first row still counts as the heading. This is set after the rows exist,
    // because their number is known only then.
    grid.setFixedRows(qMax(1, headings));
    for (int c : mergedColumns)
        grid.setMergeColumn(c, true);
    for (int c : hiddenColumns)
        grid.setColumnWidth(c, 0);
    return grid;
}

} // namespace

class tst_MergedSpans : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void spansFollowTheMergeFlags_data();
    void spansFollowTheMergeFlags();
};

void tst_MergedSpans::spansFollowTheMergeFlags_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QList<int>>("merged");
    QTest::addColumn<QList<int>>("hidden");
    QTest::addColumn<QList<CellSpan>>("spans");

    QTest::newRow("equal cells down a merging column")
        << QStringList{"P|S", "North|Football", "North|Track", "South|Golf"} << QList<int>{0}
        << QList<int>{} << QList<CellSpan>{{1, 0, 2, 1}};
    // Column 1 repeats "Track" as well, but only column 0 has the flag.
    QTest::newRow("a column without the flag never merges")
        << QStringList{"P|S", "North|Track", "North|Track"} << QList<int>{0} << QList<int>{}
        << QList<CellSpan>{{1, 0, 2, 1}};
    // The heading has the same "A" as the data, yet the span starts at row 1.
    QTest::newRow("the heading never joins the data rows")
        << QStringList{"A|B", "A|x", "A|y"} << QList<int>{0} << QList<int>{}
        << QList<CellSpan>{{1, 0, 2, 1}};
    // The two zeros in columns 3 and 4 are equal neighbours too, but hidden, so they give no span.
    QTest::newRow("equal cells across a merging row, hidden columns left out")
        << QStringList{"C|G|T|g|t", "=Log Groups|No Log Groups|No Log Groups|0|0",
                       "Teams|Varsity|Ann Lee|5|9"}
        << QList<int>{0, 1} << QList<int>{3, 4} << QList<CellSpan>{{1, 1, 1, 2}};
    // "None" in row 1 is already part of a cell across columns 1 and 2, so the equal text below it
    // stays alone, while column 0 still merges down.
    QTest::newRow("a cell merged across does not merge down")
        << QStringList{"C|G|T", "=Logs|None|None", "Logs|None|x"} << QList<int>{0, 1}
        << QList<int>{} << QList<CellSpan>{{1, 1, 1, 2}, {1, 0, 2, 1}};
    // "Speed" stands in three rows, but the third belongs to another category, so its span ends
    // after two.
    QTest::newRow("a name merges down only within its category")
        << QStringList{"C|G|T", "Log Groups|Speed|Dash", "Log Groups|Speed|Shuttle",
                       "Ranking Groups|Speed|Index"}
        << QList<int>{0, 1} << QList<int>{} << QList<CellSpan>{{1, 0, 2, 1}, {1, 1, 2, 1}};
    QTest::newRow("the heading row merges across like any row")
        << QStringList{"=Name|Name|Age", "a|b|c"} << QList<int>{} << QList<int>{}
        << QList<CellSpan>{{0, 0, 1, 2}};
    // "Power Index" fills columns 1 to 4 of row 1, but the groups above it change after column 2,
    // which splits it into two spans of two. "Name" merges down the three heading rows and stops
    // before the data.
    QTest::newRow("a caption merges across only under one group")
        << QStringList{"#=Name|Combine|Combine|Speed|Speed",
                       "#=Name|Power Index|Power Index|Power Index|Power Index",
                       "#Name|Team Rank|Score|Team Rank|Score", "Ann Lee|1|9|1|9"}
        << QList<int>{0} << QList<int>{}
        << QList<CellSpan>{{0, 1, 1, 2}, {0, 3, 1, 2}, {1, 1, 1, 2}, {1, 3, 1, 2}, {0, 0, 3, 1}};
    QTest::newRow("blank report template cells show as one")
        << QStringList{"C|G|T", "Report Templates| |Card A", "Report Templates| |Card B"}
        << QList<int>{0, 1} << QList<int>{} << QList<CellSpan>{{1, 0, 2, 1}, {1, 1, 2, 1}};
    // The names are equal but the row data are 7 and 8, so they are separate records. The next
    // case has 7 in both rows and merges.
    QTest::newRow("two athletes of one name stay apart")
        << QStringList{"Name|Mark", "Ann Lee|1@7", "Ann Lee|2@8"} << QList<int>{0}
        << QList<int>{} << QList<CellSpan>{};
    QTest::newRow("rows of one record still merge")
        << QStringList{"Name|Mark", "Ann Lee|1@7", "Ann Lee|2@7"} << QList<int>{0}
        << QList<int>{} << QList<CellSpan>{{1, 0, 2, 1}};
}

void tst_MergedSpans::spansFollowTheMergeFlags()
{
    QFETCH(QStringList, rows);
    QFETCH(QList<int>, merged);
    QFETCH(QList<int>, hidden);
    QFETCH(QList<CellSpan>, spans);
    QCOMPARE(MergedSpans(gridOf(rows, merged, hidden)), spans);
}

QTEST_GUILESS_MAIN(tst_MergedSpans)
#include "tst_mergedspans.moc"
