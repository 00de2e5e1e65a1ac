/*
 * Checks how ColourNumberToQColor turns a stored number into a colour, either from the number's
 * own bytes or, for system colours, from the palette passed in.
 */
#include "platform/ColourNumberToQColor.h"

#include <QGuiApplication>
#include <QTest>

class TestColourNumberToQColor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void storedNumbersGiveTheirColour()
    {
        const QPalette palette;
        QCOMPARE(ColourNumberToQColor(255, palette), QColor(255, 0, 0));
        // Red is the lowest byte and blue the third: 16711680 is 255 * 65536, hence pure blue.
        QCOMPARE(ColourNumberToQColor(16711680, palette), QColor(0, 0, 255));
        QCOMPARE(ColourNumberToQColor(12 + 256 * 34 + 65536 * 56, palette), QColor(12, 34, 56));
    }

    void systemColoursFollowThePalette()
    {
        QPalette palette;
        palette.setColor(QPalette::Base, QColor(1, 2, 3));
        palette.setColor(QPalette::Highlight, QColor(4, 5, 6));
        // The top bit marks a system colour and the low part selects it. The LL suffix keeps the
        // argument a positive 64-bit number.
        QCOMPARE(ColourNumberToQColor(0x80000005LL, palette), QColor(1, 2, 3));
        QCOMPARE(ColourNumberToQColor(0x8000000DLL, palette), QColor(4, 5, 6));
        QCOMPARE(ColourNumberToQColor(0x80000002LL, palette), QColor(4, 5, 6));
    }

    // Highlighted data cells are painted as an inactive title bar: a pale
    // highlight, told apart from the white and grey cells around it.
    void inactiveTitleBarIsAPaleHighlight()
    {
        QPalette palette;
        palette.setColor(QPalette::Base, QColor(255, 255, 255));
        palette.setColor(QPalette::Window, QColor(240, 240, 240));
        palette.setColor(QPalette::Highlight, QColor(0, 100, 200));
        const QColor pale = ColourNumberToQColor(0x80000003LL, palette);
        // Matches 35 percent highlight over 65 percent base: for red 0 + 165.75 gives 166, for
        // green 35 + 165.75 gives 201.
        QCOMPARE(pale, QColor(166, 201, 236));
        QVERIFY(pale != palette.color(QPalette::Window));
    }
};

QTEST_MAIN(TestColourNumberToQColor)
#include "tst_colournumbertoqcolor.moc"
