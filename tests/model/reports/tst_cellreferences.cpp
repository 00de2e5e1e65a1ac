/*
 * Checks the conversion between column letters and numbers, the reading of row and column from a
 * single reference, and the search for references in a formula. Columns and rows count from 1.
 * Input that cannot be converted gives -1 as a number and an empty string as letters. The limit
 * throughout is column ZZ, number 702.
 */
#include "model/reports/CellReferences.h"

#include <QTest>

class TestCellReferences : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Letters work as base 26 without a zero: AZ is 1 * 26 + 26 = 52, BA is 2 * 26 + 1 = 53 and ZZ
    // is 26 * 26 + 26 = 702. Either case is read, but lower case is written, which is why the
    // expected letters have a column of their own.
    void columnLettersAndNumbersMatch_data()
    {
        QTest::addColumn<QString>("letters");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("written");

        QTest::newRow("A") << "A" << 1 << "a";
        QTest::newRow("lower-case c") << "c" << 3 << "c";
        QTest::newRow("Z") << "Z" << 26 << "z";
        QTest::newRow("AA follows Z") << "AA" << 27 << "aa";
        QTest::newRow("AZ") << "AZ" << 52 << "az";
        QTest::newRow("BA") << "BA" << 53 << "ba";
        QTest::newRow("the grid's last column") << "ZZ" << 702 << "zz";
    }
    void columnLettersAndNumbersMatch()
    {
        QFETCH(QString, letters);
        QFETCH(int, number);
        QFETCH(QString, written);
        QCOMPARE(ColumnLettersToNumber(letters), number);
        QCOMPARE(ColumnNumberToLetter(number), written);
    }

    void columnsOutOfRangeHaveNoLettersOrNumber()
    {
        QCOMPARE(ColumnLettersToNumber(u"AAA"), -1); // 703
        // Eight letters stand for more than 200 billion, too much for a 32-bit int, so the range
        // has to be checked before the sum can overflow.
        QCOMPARE(ColumnLettersToNumber(u"ZZZZZZZZ"), -1);
        QCOMPARE(ColumnLettersToNumber(u""), -1);
        QCOMPARE(ColumnLettersToNumber(u"A1"), -1);
        QCOMPARE(ColumnNumberToLetter(0), QString());
        QCOMPARE(ColumnNumberToLetter(-3), QString());
        QCOMPARE(ColumnNumberToLetter(703), QString());
    }

    // Row and column are read independently, and a part that is absent or out of range gives -1
    // without spoiling the other. For "ab3" the column is 1 * 26 + 2 = 28.
    void referencePartsAreRead_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");

        QTest::newRow("absolute both") << "$B$12" << 12 << 2;
        QTest::newRow("letters only") << "B" << -1 << 2;
        QTest::newRow("digits only") << "12" << 12 << -1;
        QTest::newRow("two letters") << "ab3" << 3 << 28;
        QTest::newRow("row beyond the grid") << "A99999" << -1 << 1;
    }
    void referencePartsAreRead()
    {
        QFETCH(QString, reference);
        QTEST(CellReferenceRow(reference), "row");
        QTEST(CellReferenceColumn(reference), "column");
    }

    void formulasListTheirReferencesInOrder_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QStringList>("references");

        QTest::newRow("two references") << "=A1+B2*3" << QStringList{"A1", "B2"};
        QTest::newRow("no references") << "=3*4" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
        // References come back as written, so $A$1 and a1 are both listed although they name the
        // same cell.
        QTest::newRow("absolute marks kept") << "=$A$1+a1" << QStringList{"$A$1", "a1"};
        QTest::newRow("function names pass") << "=max(A1,B1)+weight" << QStringList{"A1", "B1"};
        QTest::newRow("two-letter column") << "=AB12" << QStringList{"AB12"};
        // A reference has to stand alone as letters followed by digits: 2A1 and 5e3 begin with a
        // digit, and A1B ends in a letter.
        QTest::newRow("numbers running into letters are no references")
            << "=2A1+5e3+A1B" << QStringList{};
    }
    void formulasListTheirReferencesInOrder()
    {
        QFETCH(QString, formula);
        QTEST(ListCellReferences(formula), "references");
    }

    void parsedReferencesTellTheirPlaceAndAbsoluteParts()
    {
        // Start counts from 0 and includes the equals sign, so $A1 starts at 1 and, after the plus
        // at 4, B$2 starts at 5. The dollar sign is part of Text and Length.
        const QList<CellReference> references = ParseCellReferences(u"=$A1+B$2");
        QCOMPARE(references.size(), 2);
        const CellReference &first = references.at(0);
        QCOMPARE(first.Text, QStringLiteral("$A1"));
        QVERIFY(first.ColumnAbsolute);
        QVERIFY(!first.RowAbsolute);
        QCOMPARE(first.Start, 1);
        QCOMPARE(first.Length, 3);
        QCOMPARE(first.Row, 1);
        QCOMPARE(first.Column, 1);
        const CellReference &second = references.at(1);
        QCOMPARE(second.Text, QStringLiteral("B$2"));
        QVERIFY(!second.ColumnAbsolute);
        QVERIFY(second.RowAbsolute);
        QCOMPARE(second.Start, 5);
        QCOMPARE(second.Length, 3);
        QCOMPARE(second.Row, 2);
        QCOMPARE(second.Column, 2);
    }
};

QTEST_GUILESS_MAIN(TestCellReferences)
#include "tst_cellreferences.moc"
