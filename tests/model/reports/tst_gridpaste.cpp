/*
 * Runs one table of copied texts through the shifting of references and compares the resulting
 * text and the refusal message. A row gives the distance moved down and right, negative for up and
 * left. An empty refusal means the paste goes ahead.
 */
#include "model/reports/GridPaste.h"

#include <QTest>

// Pasting copied grid cells: references of formulas move by the distance
// from the copied block, absolute parts stay, tags and plain text are left
// alone, and a reference that would leave the grid refuses the paste.
class TestGridPaste : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void referencesMoveWithThePaste_data()
    {
        QTest::addColumn<QString>("copied");
        QTest::addColumn<int>("rows");    // moved down
        QTest::addColumn<int>("columns"); // moved right
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("refusal");
        const QString none;
        // A1 moves to row 2, B$2 keeps its row. Rewritten references come out in small letters.
        QTest::newRow("one row down") << "=A1+B$2" << 1 << 0 << "=a2+b$2" << none;
        QTest::newRow("down and right") << "=A1+$B$2" << 3 << 2 << "=c4+$b$2" << none;
        // A distance of 0 still rewrites the references, as the small letters show.
        QTest::newRow("pasted in place") << "=A1+$B$2" << 0 << 0 << "=a1+$b$2" << none;
        QTest::newRow("tag untouched") << "=[[A1]]+A1" << 1 << 0 << "=[[A1]]+a2" << none;
        QTest::newRow("ranking and special tags untouched")
            << "=((B2))*<<C3>>+D4" << 1 << 1 << "=((B2))*<<C3>>+e5" << none;
        // "Lb5" has the shape of a reference, but without a leading "=" the text is no formula.
        QTest::newRow("plain text untouched") << "Lb5" << 1 << 0 << "Lb5" << none;
        QTest::newRow("a tag outside a formula untouched")
            << "[[A1]]" << 1 << 0 << "[[A1]]" << none;
        QTest::newRow("no references")
            << "Bench Press\t185" << 4 << 4 << "Bench Press\t185" << none;
        // Cells are judged one by one: "x" stays, and $A1 keeps its column while its row moves to
        // 2.
        QTest::newRow("block of cells") << "=A1\tx\r\n=B2\t=$A1\r\n"
                                        << 1 << 1 << "=b2\tx\r\n=c3\t=$a2" << none;
        // The second line has one cell against two in the first, so a tab is added for the missing
        // one.
        QTest::newRow("shorter line filled to the first line's width")
            << "=A1\t=B1\r\n=A2" << 1 << 0 << "=a2\t=b2\r\n=a3\t" << none;
        // Moving up would put row 1 at 0, but a fixed row does not move, so there is nothing to
        // refuse.
        QTest::newRow("absolute row is not checked") << "=A$1" << -1 << 0 << "=a$1" << none;
        QTest::newRow("row above row 1")
            << "=A1" << -1 << 0 << "=A1"
            << "Cannot paste your selection because you would be referencing rows above row 1.";
        QTest::newRow("column left of A")
            << "=A1" << 0 << -1 << "=A1"
            << "Cannot paste your selection because you would be referencing columns to the left "
               "of column A.";
        QTest::newRow("column right of J")
            << "=J1" << 0 << 1 << "=J1"
            << "Cannot paste your selection because you would be referencing columns to the right "
               "of column J.";
        QTest::newRow("row below 19")
            << "=A19" << 1 << 0 << "=A19"
            << "Cannot paste your selection because you would be referencing rows below row 19.";
    }

    void referencesMoveWithThePaste()
    {
        QFETCH(QString, copied);
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(QString, pasted);
        QFETCH(QString, refusal);
        // 20 rows and 11 columns include heading row 0 and heading column 0, so references may
        // reach row 19 and column J, the limits named in the messages.
        const GridPaste::Result result = GridPaste::shiftReferences(copied, rows, columns, 20, 11);
        QCOMPARE(result.refusal, refusal);
        // A refused paste hands back the copied text unchanged.
        QCOMPARE(result.text, refusal.isEmpty() ? pasted : copied);
    }
};

QTEST_GUILESS_MAIN(TestGridPaste)
#include "tst_gridpaste.moc"
