/*
 * Checks how a printer's paper code and a stored size together give a page size, and how the
 * entries of the paper list are worded. Sizes enter PaperCodes::pageSize as whole twips, 1440 to
 * the inch, and are read back from the QPageSize in inches. The stored size has the last word: the
 * code's paper is used only when the two agree.
 */
#include "platform/PaperCodes.h"

#include "common/Cp1252.h"

#include <QTest>

class tst_PaperCodes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void codesPickThePrintersPaper_data();
    void codesPickThePrintersPaper();
    void standardPapersHaveTheirRealSizes();
    void engineeringSheetsHaveTheirStandardSizes_data();
    void engineeringSheetsHaveTheirStandardSizes();
    void entriesWriteOneHalfAsItsCodePageCharacter();
};

void tst_PaperCodes::codesPickThePrintersPaper_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QSizeF>("inches"); // as stored
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::addColumn<QSizeF>("printed"); // inches

    QTest::newRow("1 Letter") << 1 << QSizeF(8.5, 11) << QPageSize::Letter << QSizeF(8.5, 11);
    QTest::newRow("5 Legal") << 5 << QSizeF(8.5, 14) << QPageSize::Legal << QSizeF(8.5, 14);
    // The stored 8.27 by 11.69 inches become 11909 by 16834 twips, a few twips off the real A4, so
    // the match needs some tolerance to find the named paper.
    QTest::newRow("9 A4 stored to two places") << 9 << QSizeF(8.27, 11.69) << QPageSize::A4
                                               << QPageSize(QPageSize::A4).size(QPageSize::Inch);
    QTest::newRow("37 Monarch envelope")
        << 37 << QSizeF(3.875, 7.5) << QPageSize::EnvelopeMonarch << QSizeF(3.875, 7.5);
    QTest::newRow("256 the user's own size")
        << 256 << QSizeF(5, 3.25) << QPageSize::Custom << QSizeF(5, 3.25);
    QTest::newRow("code and stored size disagree: the stored size wins")
        << 9 << QSizeF(6, 9) << QPageSize::Custom << QSizeF(6, 9);
    // A C sheet is 17 by 22 inches, so the code is overruled. The stored size is also half an inch
    // narrower than Letter and must not be rounded to that either.
    QTest::newRow("C sheet code with a Letter-sized stored size")
        << 24 << QSizeF(8, 11) << QPageSize::Custom << QSizeF(8, 11);
}

void tst_PaperCodes::codesPickThePrintersPaper()
{
    QFETCH(int, code);
    QFETCH(QSizeF, inches);
    QFETCH(QPageSize::PageSizeId, paper);
    QFETCH(QSizeF, printed);
    const QPageSize size =
        PaperCodes::pageSize(code, qRound(inches.width() * 1440), qRound(inches.height() * 1440));
    QCOMPARE(size.id(), paper);
    const QSizeF result = size.size(QPageSize::Inch);
    QVERIFY2(std::abs(result.width() - printed.width()) < 0.01 &&
                 std::abs(result.height() - printed.height()) < 0.01,
             qPrintable(QStringLiteral("%1 x %2").arg(result.width()).arg(result.height())));
}

// Each entry's size is the printer's paper of its code, within a millimetre
// or a hundredth of an inch, and the codes run 1 to 41.
void tst_PaperCodes::standardPapersHaveTheirRealSizes()
{
    int code = 0;
    for (const PaperCodes::Paper &paper : PaperCodes::standardPapers()) {
        // Counting up before the comparison demands that the list starts at 1 and has neither gaps
        // nor duplicates. The count after the loop also catches an empty or shortened list.
        QCOMPARE(paper.code, ++code);
        // Each paper is compared in the unit its entry is written in, so converting between inches
        // and millimetres adds no error.
        const QSizeF real =
            QPageSize(paper.id).size(paper.millimetres ? QPageSize::Millimeter : QPageSize::Inch);
        const double tolerance = paper.millimetres ? 1 : 0.01;
        QVERIFY2(std::abs(real.width() - paper.width) < tolerance &&
                     std::abs(real.height() - paper.height) < tolerance,
                 qPrintable(paper.entry()));
    }
    QCOMPARE(code, 41);
}

void tst_PaperCodes::engineeringSheetsHaveTheirStandardSizes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QSizeF>("inches");

    QTest::newRow("C") << 24 << QSizeF(17, 22);
    QTest::newRow("D") << 25 << QSizeF(22, 34);
    QTest::newRow("E") << 26 << QSizeF(34, 44);
}

void tst_PaperCodes::engineeringSheetsHaveTheirStandardSizes()
{
    QFETCH(int, code);
    QFETCH(QSizeF, inches);
    QCOMPARE(PaperCodes::standardPaper(code)->inches(), inches);
    // Here code and stored size agree, so the sheet must come back at full size.
    QCOMPARE(
        PaperCodes::pageSize(code, qRound(inches.width() * 1440), qRound(inches.height() * 1440))
            .size(QPageSize::Inch),
        inches);
}

void tst_PaperCodes::entriesWriteOneHalfAsItsCodePageCharacter()
{
    const QString letter = PaperCodes::standardPaper(1)->entry();
    QCOMPARE(letter,
             QStringLiteral("Letter, 8") + Cp1252::toUnicode(189) + QStringLiteral(" x 11 in."));
    // "Letter, 8" is nine characters long, which puts the one-half sign at index 9. It has to go
    // back to the single byte 189, not to "1/2" written out.
    QCOMPARE(Cp1252::fromUnicode(letter.at(9)), std::optional<unsigned char>(189));
}

QTEST_GUILESS_MAIN(tst_PaperCodes)
#include "tst_papercodes.moc"
