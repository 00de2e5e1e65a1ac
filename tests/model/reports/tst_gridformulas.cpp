/*
 * Evaluates the formulas of small grids and compares the texts left in the cells. Most cases are
 * rows of a table: named cells with their texts, the cell to look at and the text expected there.
 * Evaluation works in place: a formula gives way to its value or to an error text, and hidden
 * cells are emptied once others have used them. The helpers that fill and read the grid share one
 * naming scheme, and the tests share one athlete, set up before the first of them.
 */
#include "model/organisation/AthleteClass.h"
#include "model/reports/GridContents.h"
#include "model/reports/GridFormulas.h"

#include <QTest>

namespace {

using Cells = QList<std::pair<QString, QString>>;

// Cell names ("B1", "C1*" for a hidden one) and texts into a 5 x 8 grid.
GridContents gridOf(const Cells &cells)
{
    GridContents grid;
    // Row 0 and column 0 count too, so the names that fit run from A1 to G4.
    grid.rows = 5;
    grid.columns = 8;
    for (const auto &[name, text] : cells) {
        GridCell cell;
        cell.text = text;
        cell.contentsShown = !name.endsWith(u'*');
        // Just one digit is taken, so the star of a hidden cell stays out of the number: "C1*"
        // gives row 1 and column 3. Rows above 9 and two-letter columns cannot be named here.
        grid.setCell(name.mid(1, 1).toInt(), name.at(0).unicode() - u'A' + 1, cell);
    }
    return grid;
}

QString shown(const GridContents &grid, const QString &name)
{
    // The whole rest of the name is the row, so a hidden cell has to be asked for without its
    // star; "1*" would not convert and would give row 0.
    return grid.cell(name.mid(1).toInt(), name.at(0).unicode() - u'A' + 1).text;
}

} // namespace

class TestGridFormulas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        athlete.Weight = 180;
        athlete.Height = 70;
        // The birth date is counted back from the current day, so the athlete is 17 whenever the
        // tests run.
        athlete.DOB = QDate::currentDate().addYears(-17);
    }

    void formulasShowTheirValues_data()
    {
        QTest::addColumn<Cells>("cells");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("expected");

        QTest::newRow("earlier cell") << Cells{{"A1", "5"}, {"B1", "=A1*2"}} << "B1"
                                      << "10";
        QTest::newRow("later plain cell") << Cells{{"A1", "=B1+1"}, {"B1", "3"}} << "A1"
                                          << "4";
        // B1 has to be worked out first: 2*3 is 6, and A1 adds 1.
        QTest::newRow("later formula waits for it")
            << Cells{{"A1", "=B1+1"}, {"B1", "=2*3"}} << "A1"
            << "7";
        // Read from left to right, row 1 meets six formulas before the cell they need; the 5 in G1
        // has to travel back through them.
        QTest::newRow("a chain from the right resolves however long")
            << Cells{{"A1", "=B1"}, {"B1", "=C1"}, {"C1", "=D1"}, {"D1", "=E1"},
                     {"E1", "=F1"}, {"F1", "=G1"}, {"G1", "5"}}
            << "A1"
            << "5";
        // $A$1 and a1 both mean A1, so the sum is 4 + 4.
        QTest::newRow("absolute marks ignored") << Cells{{"A1", "4"}, {"B1", "=$A$1+a1"}} << "B1"
                                                << "8";
        // AB is column 28, beyond the 8 of this grid, and the 1 in A1 must not stand in for it.
        QTest::newRow("two-letter reference reads its own column")
            << Cells{{"A1", "1"}, {"B1", "=AB1"}} << "B1"
            << "<error>";
        QTest::newRow("function with references")
            << Cells{{"A1", "2"}, {"B1", "9"}, {"C1", "=max(A1,B1)"}} << "C1"
            << "9";
        QTest::newRow("athlete's weight") << Cells{{"A1", "=weight/2"}} << "A1"
                                          << "90";
        QTest::newRow("single precision at 7 digits") << Cells{{"A1", "=2/3"}} << "A1"
                                                      << "0.6666667";
        QTest::newRow("hidden value feeds a formula") << Cells{{"C1*", "7"}, {"D1", "=C1"}} << "D1"
                                                      << "7";
        QTest::newRow("hidden cell shows nothing") << Cells{{"C1*", "7"}, {"D1", "=C1"}} << "C1"
                                                   << "";
        // The reader is one row further down, so a hidden cell cannot be emptied as soon as its
        // own row is done.
        QTest::newRow("hidden cell of a later row") << Cells{{"E1*", "7"}, {"B2", "=E1"}} << "B2"
                                                    << "7";
        QTest::newRow("hidden formula keeps its result hidden")
            << Cells{{"A1*", "=2*3"}, {"B1", "=A1+1"}} << "A1"
            << "";
        QTest::newRow("hidden formula's result feeds others")
            << Cells{{"A1*", "=2*3"}, {"B1", "=A1+1"}} << "B1"
            << "7";
        // Hiding covers a result, not a failure: the error text shows even in a hidden cell.
        QTest::newRow("failing hidden formula shows the error") << Cells{{"A1*", "=2+"}} << "A1"
                                                                << "<error>";
        QTest::newRow("division by zero") << Cells{{"A1", "=1/0"}} << "A1"
                                          << "<error>";
        // 1E60 would fit double precision but not single precision, which ends near 3.4E38.
        QTest::newRow("overflow") << Cells{{"A1", "=1E30*1E30"}} << "A1"
                                  << "<error>";
        QTest::newRow("text in the expression") << Cells{{"A1", "Bench"}, {"B1", "=A1*2"}} << "B1"
                                                << "<error>";
        // J is column 10, while the last column here is 7.
        QTest::newRow("reference outside the grid") << Cells{{"A1", "=J1+1"}} << "A1"
                                                    << "<error>";
        QTest::newRow("reference to a failed cell")
            << Cells{{"A1", "=1/0"}, {"B1", "=A1+1"}} << "B1"
            << "<error>";
        // A formula that waits for itself never gets its value; evaluation has to end with an
        // error instead of waiting on.
        QTest::newRow("self reference") << Cells{{"A1", "=A1+1"}} << "A1"
                                        << "<error>";
        QTest::newRow("circle") << Cells{{"A1", "=B1"}, {"B1", "=A1"}} << "B1"
                                << "<error>";
        QTest::newRow("plain text stays") << Cells{{"A1", "Squat 225"}} << "A1"
                                          << "Squat 225";
    }
    void formulasShowTheirValues()
    {
        QFETCH(Cells, cells);
        QFETCH(QString, cell);
        GridContents grid = gridOf(cells);
        EvaluateGridFormulas(grid, athlete);
        QTEST(shown(grid, cell), "expected");
    }

    // The evaluator answers a division by 0 quietly; its error code must not
    // carry over from one failing cell to the cells after it either.
    void oneFailureLeavesTheOtherCellsAlone()
    {
        // The failing cells come first, so that a leftover error would show in C1 of the same row
        // or in A2 of the next.
        GridContents grid =
            gridOf({{"A1", "=1E30*1E30*1E30"}, {"B1", "=1/0"}, {"C1", "=2+2"}, {"A2", "=3*3"}});
        EvaluateGridFormulas(grid, athlete);
        QCOMPARE(shown(grid, "A1"), QStringLiteral("<error>"));
        QCOMPARE(shown(grid, "B1"), QStringLiteral("<error>"));
        QCOMPARE(shown(grid, "C1"), QStringLiteral("4"));
        QCOMPARE(shown(grid, "A2"), QStringLiteral("9"));
    }

    void headingCellsAndNotesAreLeftAlone()
    {
        GridContents grid = gridOf({{"A1", "=2"}});
        // This heading cell in column 0 looks like a formula and is hidden, yet it must come out
        // unchanged in every field.
        GridCell heading;
        heading.text = QStringLiteral("=1+1");
        heading.note = QStringLiteral("header");
        heading.contentsShown = false;
        grid.setCell(2, 0, heading);
        GridCell title;
        title.text = QStringLiteral("Max");
        grid.setCell(0, 1, title);
        // A hidden cell inside the grid loses its text but keeps its note, so emptying must not
        // replace the whole cell.
        GridCell hidden;
        hidden.text = QStringLiteral("5");
        hidden.note = QStringLiteral("header");
        hidden.contentsShown = false;
        grid.setCell(3, 1, hidden);
        EvaluateGridFormulas(grid, athlete);
        QCOMPARE(grid.cell(2, 0), heading);
        QCOMPARE(grid.cell(0, 1), title);
        QCOMPARE(grid.cell(3, 1).note, QStringLiteral("header"));
        QCOMPARE(grid.cell(3, 1).text, QString());
    }

private:
    AthleteClass athlete;
};

QTEST_GUILESS_MAIN(TestGridFormulas)
#include "tst_gridformulas.moc"
