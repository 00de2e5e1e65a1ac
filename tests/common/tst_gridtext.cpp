/*
 * Checks how a grid is written out as tabbed text or as an HTML table. TableGrid serves cells,
 * hidden rows and columns and merged columns from plain lists, and each data row fills one and
 * names the exact output, down to tabs and line ends. GridToText and MergedGridToText differ in
 * how they treat cells of several lines, empty rows and the end of the text, so each has its own
 * table.
 */
#include "common/GridSource.h"
#include "common/GridText.h"

#include <QTest>

namespace {

// A grid given as rows of cells; "-" as a whole row or column width hides it.
class TableGrid : public GridSource
{
public:
    TableGrid(QList<QStringList> cells, int fixed = 0) : m_cells(std::move(cells)), m_fixed(fixed)
    {}
    int rowCount() const override { return int(m_cells.size()); }
    // The first row sets the column count, so the other rows must be at least as long for text to
    // stay in range.
    int columnCount() const override { return m_cells.isEmpty() ? 0 : int(m_cells.first().size()); }
    // A size of 0 is what hides a column or row; the other sizes just have to be above 0.
    int columnWidth(int column) const override { return hiddenColumns.contains(column) ? 0 : 1000; }
    int rowHeight(int row) const override { return hiddenRows.contains(row) ? 0 : 240; }
    QString text(int row, int column) const override { return m_cells.at(row).at(column); }
    int fixedRows() const override { return m_fixed; }
    bool mergeColumn(int column) const override { return mergedColumns.contains(column); }

    QList<int> hiddenColumns;
    QList<int> hiddenRows;
    QList<int> mergedColumns;

private:
    QList<QStringList> m_cells;
    int m_fixed;
};

} // namespace

class tst_GridText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gridToText_data();
    void gridToText();
    void mergedGridToText_data();
    void mergedGridToText();
    void htmlFormWritesATableWithEqualWidths();
};

void tst_GridText::gridToText_data()
{
    QTest::addColumn<QList<QStringList>>("cells");
    QTest::addColumn<int>("fixed");
    QTest::addColumn<QList<int>>("hiddenRows");
    QTest::addColumn<QList<int>>("hiddenColumns");
    QTest::addColumn<QList<int>>("merged");
    QTest::addColumn<QString>("expected");

    QTest::newRow("cells trimmed, tabs between, CR LF after each row")
        << QList<QStringList>{{" Name ", "Squat"}, {"Ann", " 200"}} << 0 << QList<int>{}
        << QList<int>{} << QList<int>{} << "Name\tSquat\r\nAnn\t200\r\n";
    QTest::newRow("no visible row gives nothing")
        << QList<QStringList>{{"a", "b"}} << 0 << QList<int>{0} << QList<int>{} << QList<int>{}
        << "";
    // The separator is written although the column after it is hidden, so a and b are followed by
    // a second tab.
    QTest::newRow("hidden last column leaves a trailing tab")
        << QList<QStringList>{{"a", "b", "c"}} << 0 << QList<int>{} << QList<int>{2} << QList<int>{}
        << "a\tb\t\r\n";
    // The third row is compared with the last visible row, not with the hidden one between them.
    // Its "Team" stays blank but its tab remains, so 3 keeps its column.
    QTest::newRow("repeat in a merged column stays blank, also across a hidden row")
        << QList<QStringList>{{"Team", "1"}, {"Team", "2"}, {"Team", "3"}} << 0 << QList<int>{1}
        << QList<int>{} << QList<int>{0} << "Team\t1\r\n\t3\r\n";
    QTest::newRow("repeat in an unmerged body column is written")
        << QList<QStringList>{{"x", "x"}, {"x", "x"}} << 0 << QList<int>{} << QList<int>{}
        << QList<int>{} << "x\tx\r\nx\tx\r\n";
    // The one fixed row makes the first line a heading, where a cell equal to its left neighbour
    // is left blank. In the body line below, the same repeat 1, 1 is written out.
    QTest::newRow("heading equal to the cell before it stays blank")
        << QList<QStringList>{{"Bench", "Bench"}, {"1", "1"}} << 1 << QList<int>{} << QList<int>{}
        << QList<int>{} << "Bench\t\r\n1\t1\r\n";
    // A cell with a line break keeps its outer spaces, unlike the single-line cells above. Its
    // second line gets two tabs, one for each column before it.
    QTest::newRow("second line of a cell starts under its column")
        << QList<QStringList>{{"a", "b", " one\r\ntwo "}} << 0 << QList<int>{} << QList<int>{}
        << QList<int>{} << "a\tb\t one\r\n\t\ttwo \r\n";
}

void tst_GridText::gridToText()
{
    QFETCH(QList<QStringList>, cells);
    QFETCH(int, fixed);
    QFETCH(QList<int>, hiddenRows);
    QFETCH(QList<int>, hiddenColumns);
    QFETCH(QList<int>, merged);
    QFETCH(QString, expected);
    TableGrid grid(cells, fixed);
    grid.hiddenRows = hiddenRows;
    grid.hiddenColumns = hiddenColumns;
    grid.mergedColumns = merged;
    QCOMPARE(GridText::GridToText(grid, GridText::Text), expected);
}

void tst_GridText::mergedGridToText_data()
{
    QTest::addColumn<QList<QStringList>>("cells");
    QTest::addColumn<QList<int>>("hiddenRows");
    QTest::addColumn<QList<int>>("merged");
    QTest::addColumn<QString>("expected");

    // The closing line holds one tab for two columns, and it is written even when no row is
    // visible.
    QTest::newRow("no visible row gives one empty line")
        << QList<QStringList>{{"a", "b"}} << QList<int>{0} << QList<int>{} << "\t\r\n";
    // Here each line of a cell is trimmed, unlike in GridToText: " 210 " becomes 210 on a line of
    // its own, behind the tab for the first column.
    QTest::newRow("each cell line on its own line, then an empty line")
        << QList<QStringList>{{"Date", "Mark"}, {"Ann", " 200\r\n 210 "}} << QList<int>{}
        << QList<int>{} << "Date\tMark\r\nAnn\t200\r\n\t210\r\n\t\r\n";
    QTest::newRow("an empty row adds no line")
        << QList<QStringList>{{"a", "b"}, {"", ""}, {"c", "d"}} << QList<int>{} << QList<int>{}
        << "a\tb\r\nc\td\r\n\t\r\n";
    QTest::newRow("merged column blanks repeats")
        << QList<QStringList>{{"Ann", "1"}, {"Ann", "2"}} << QList<int>{} << QList<int>{0}
        << "Ann\t1\r\n\t2\r\n\t\r\n";
}

void tst_GridText::mergedGridToText()
{
    QFETCH(QList<QStringList>, cells);
    QFETCH(QList<int>, hiddenRows);
    QFETCH(QList<int>, merged);
    QFETCH(QString, expected);
    TableGrid grid(cells);
    grid.hiddenRows = hiddenRows;
    grid.mergedColumns = merged;
    QCOMPARE(GridText::MergedGridToText(grid, GridText::Text), expected);
}

void tst_GridText::htmlFormWritesATableWithEqualWidths()
{
    TableGrid grid({{"a", "b", "c"}});
    // Three columns share 100 percent in whole numbers, so each gets 33 and the remainder is
    // dropped.
    const QString cell = "<td width=\"33%\"><font size=\"2\">";
    QCOMPARE(GridText::GridToText(grid, GridText::Html),
             "<table border=\"1\" width=\"100%\" cellspacing=\"1\">\r\n<tr>\r\n" + cell +
                 "a</td>\r\n" + cell + "b</td>\r\n" + cell + "c</td>\r\n</tr>\r\n");
}

QTEST_GUILESS_MAIN(tst_GridText)
#include "tst_gridtext.moc"
