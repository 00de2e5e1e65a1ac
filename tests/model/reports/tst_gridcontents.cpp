/*
 * Checks how a grid is written to text and read back, and which texts the reader refuses. The
 * round trip starts from sampleGrid, which sets many kinds of cell and grid settings at once. Tag
 * searches run on the stored text rather than on a loaded grid, so the escaping used there matters
 * to them. A reading reports success in ok, the reason for a refusal in error, and the grid in
 * contents.
 */
#include "model/reports/GridContents.h"
#include "model/reports/GridText.h"
#include "model/reports/TagList.h"

#include <QTest>

namespace {

// Builds a grid with values that differ from one another, so that a setting lost or swapped on the
// way through the text shows up in the comparison. A setting added to GridContents should be given
// a value here too.
GridContents sampleGrid()
{
    GridContents grid;
    grid.rows = 6;
    grid.columns = 4;
    grid.defaultRowHeight = 18;
    // An explicit height of 0 must survive as such and not turn into the default of 18.
    grid.rowHeights[0] = 0;
    grid.rowHeights[3] = 40;
    grid.columnWidths[2] = 120;
    grid.showGridLines = false;
    grid.extendLastColumn = true;
    grid.gridLineColour = -2147483633;

    // This cell has a note but no text, so the writer may not skip cells just because their text
    // is empty.
    GridCell heading;
    heading.note = QStringLiteral("header");
    grid.setCell(1, 0, heading);

    GridCell tags;
    // The text mixes the three kinds of tag with an ampersand, a single angle bracket, a line
    // break and quotes, which are the characters most likely to suffer in storage.
    tags.text = QStringLiteral("<<FullName>> & [[Bench Press,~<5]]\n\"best\" ((Strength))");
    tags.fontName = QStringLiteral("Times New Roman");
    tags.fontSize = 12.5f;
    tags.bold = tags.italic = tags.underline = true;
    tags.alignment = 4 * 2 + 2;
    tags.textColour = 255;
    tags.fillColour = 0;
    tags.wordWrap = true;
    tags.borders = {1, 1, 2, 2, 0, 0, 3, 0};
    grid.setCell(1, 1, tags);

    GridCell formula;
    formula.text = QStringLiteral("=B2*2");
    formula.contentsShown = false;
    // Rows and columns count from 0, so this is the last cell of the 6 by 4 grid.
    grid.setCell(5, 3, formula);

    grid.merges.push_back({2, 1, 3, 3});
    return grid;
}

} // namespace

class TestGridContents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gridSurvivesARoundTrip()
    {
        const GridContents grid = sampleGrid();
        const GridContentsReading reading = ReadGridContents(WriteGridContents(grid));
        // The error is compared before ok so that a failure prints the reader's reason.
        QCOMPARE(reading.error, QString());
        QVERIFY(reading.ok);
        QVERIFY(reading.contents == grid);
        QCOMPARE(reading.contents.cell(1, 1).text, grid.cell(1, 1).text);
        // Row 3 has a height of its own, while row 2 has none and falls back to the default of 18.
        QCOMPARE(reading.contents.rowHeight(3), 40);
        QCOMPARE(reading.contents.rowHeight(2), 18);
    }

    void cellTextsEscapeOnlyAngleBracketsAndAmpersands()
    {
        const QString text = WriteGridContents(sampleGrid());
        QVERIFY(text.contains(
            QStringLiteral("&lt;&lt;FullName&gt;&gt; &amp; [[Bench Press,~&lt;5]]\n\"best\"")));
        // Angle brackets are escaped in the stored text, so these tags must be searched for with
        // escaped marks. Square and round brackets are stored as they are, but a body between them
        // keeps its escapes, as "~&lt;5" shows.
        QCOMPARE(ListTagBodies(text, u"&lt;&lt;", u"&gt;&gt;"), QStringList{"FullName"});
        QCOMPARE(ListLogTags(text), QStringList{"Bench Press,~&lt;5"});
        QCOMPARE(ListRankingTags(text), QStringList{"Strength"});
        QCOMPARE(EscapeGridText(QStringLiteral("a<b>&\"c\"")),
                 QStringLiteral("a&lt;b&gt;&amp;\"c\""));
        // Unescaping goes over the text once: "&amp;lt;" becomes "&lt;" and is not turned into a
        // bracket by a second pass. Quotes are not escaped when writing, so "&quot;" stays as it
        // stands, as does a lone ampersand.
        QCOMPARE(UnescapeGridText(QStringLiteral("&amp;lt; &lt; &quot; &")),
                 QStringLiteral("&lt; < &quot; &"));
    }

    void tagsReplacedInTheStoredTextLoadAsCellText()
    {
        QString text = WriteGridContents(sampleGrid());
        // A replacement put straight into the stored text has to be escaped first. A raw "<Jr>"
        // would bring in a bracket that the reader refuses inside a cell text.
        text.replace(QStringLiteral("&lt;&lt;FullName&gt;&gt;"), EscapeGridText("Lee <Jr>"));
        const GridContentsReading reading = ReadGridContents(text);
        QVERIFY(reading.ok);
        QVERIFY(reading.contents.cell(1, 1).text.startsWith(QStringLiteral("Lee <Jr> & ")));
    }

    // A page without stored contents is no error: it reads as a default grid with ok set.
    void emptyTextIsAnEmptyGrid()
    {
        const GridContentsReading reading = ReadGridContents(QString());
        QVERIFY(reading.ok);
        QVERIFY(reading.contents.cells.empty());
        QVERIFY(reading.contents == GridContents());
    }

    // The reader takes what the editor can make and refuses anything larger
    // as a whole, saying how large a grid may be.
    void gridsLargerThanTheEditorMakesAreRefused_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("read");
        QTest::newRow("the largest grid") << 32767 << 703 << true;
        // This grid has 640,000 places and is still read, so rows and columns are limited
        // separately and not by their product.
        QTest::newRow("1600 by 400") << 1600 << 400 << true;
        QTest::newRow("one row too many") << 32768 << 2 << false;
        QTest::newRow("a column beyond ZZ") << 2 << 704 << false;
        QTest::newRow("32767 by 32767") << 32767 << 32767 << false;
    }
    void gridsLargerThanTheEditorMakesAreRefused()
    {
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(bool, read);
        // The text holds a single cell whatever the size, so acceptance depends on the declared
        // rows and columns alone.
        const GridContentsReading reading =
            ReadGridContents(QStringLiteral("<grid version=1 rows=%1 columns=%2>"
                                            "<cell row=1 column=1><text>x</text></cell></grid>")
                                 .arg(rows)
                                 .arg(columns));
        QCOMPARE(reading.ok, read);
        if (read) {
            QCOMPARE(reading.contents.rows, rows);
            QCOMPARE(reading.contents.columns, columns);
            return;
        }
        QCOMPARE(reading.error,
                 QStringLiteral("The grid contents cannot be read: the grid has %1 rows and %2 "
                                "columns, and a grid holds at most 32767 rows (the heading row "
                                "included) and 703 columns (A to ZZ and the heading column).")
                     .arg(rows)
                     .arg(columns));
        // A grid refused for its size offers no partly read cells either.
        QVERIFY(reading.readable.cells.empty());
    }

    // Each text is damaged in one way. Indexes start at 0, so with rows=2 a cell in row 2 is
    // already outside, and a merge may not end in a row before its first. Unknown settings and
    // other versions are refused rather than skipped, so a new attribute has to be taught to the
    // reader before it is written.
    void damagedTextIsRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("not a grid") << "{\\rtf1 hello}";
        QTest::newRow("no end") << "<grid version=1 rows=2 columns=2>";
        QTest::newRow("newer version") << "<grid version=2 rows=2 columns=2></grid>";
        QTest::newRow("no version") << "<grid rows=2 columns=2></grid>";
        QTest::newRow("huge size") << "<grid version=1 rows=99999999 columns=2></grid>";
        QTest::newRow("cell outside the grid")
            << "<grid version=1 rows=2 columns=2><cell row=2 column=0></cell></grid>";
        QTest::newRow("merge reversed")
            << "<grid version=1 rows=4 columns=4><merge firstrow=2 firstcolumn=0 lastrow=1 "
               "lastcolumn=1/></grid>";
        QTest::newRow("unknown setting")
            << "<grid version=1 rows=2 columns=2><cell row=1 column=1 glow=1></cell></grid>";
        QTest::newRow("bad border style")
            << "<grid version=1 rows=2 columns=2><cell row=1 column=1 border3=9></cell></grid>";
        QTest::newRow("raw bracket in a cell text")
            << "<grid version=1 rows=2 columns=2><cell row=1 column=1><text>a<b</text></cell>"
               "</grid>";
        QTest::newRow("unclosed cell text")
            << "<grid version=1 rows=2 columns=2><cell row=1 column=1><text>abc";
        QTest::newRow("text outside a cell") << "<grid version=1 rows=2 columns=2>stray</grid>";
        QTest::newRow("text after the end") << "<grid version=1 rows=2 columns=2></grid>x";
        QTest::newRow("zero font size")
            << "<grid version=1 rows=2 columns=2><cell row=1 column=1 size=0></cell></grid>";
        QTest::newRow("unclosed element") << "<grid version=1 rows=2 columns=2";
    }
    void damagedTextIsRefused()
    {
        QFETCH(QString, text);
        const GridContentsReading reading = ReadGridContents(text);
        QVERIFY(!reading.ok);
        QVERIFY(reading.error.startsWith(QStringLiteral("The grid contents cannot be read")));
        // Whatever was read before the damage is dropped, so contents equals a default grid and
        // cannot be taken for half of the stored one.
        QVERIFY(reading.contents == GridContents());
    }
};

QTEST_GUILESS_MAIN(TestGridContents)
#include "tst_gridcontents.moc"
