/*
 * Checks the shades derived from a line's colour for the team and position averages. Each row
 * gives a colour and both expected results, about three quarters and one half per channel, with
 * dark results lifted to 192 and 128.
 */
#include "common/ColourNumber.h"
#include "common/LineShades.h"

#include <QTest>

class tst_LineShades : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void averageLinesAreShadesOfTheLineColour_data();
    void averageLinesAreShadesOfTheLineColour();
};

void tst_LineShades::averageLinesAreShadesOfTheLineColour_data()
{
    QTest::addColumn<qint64>("colour");
    QTest::addColumn<qint64>("team");
    QTest::addColumn<qint64>("position");
    const auto rgb = ColourNumber::fromRgb;
    // 255 gives 191.25 and 127.5, stored as 191 and 128.
    QTest::newRow("red") << rgb(255, 0, 0) << rgb(191, 0, 0) << rgb(128, 0, 0);
    QTest::newRow("white") << rgb(255, 255, 255) << rgb(191, 191, 191) << rgb(128, 128, 128);
    QTest::newRow("dark red lifted") << rgb(40, 0, 0) << rgb(192, 192, 192) << rgb(128, 128, 128);
    // Red and blue are lifted, but green stays at its original 100 instead of 75 or 50.
    QTest::newRow("lifted keeps unscaled green")
        << rgb(40, 100, 0) << rgb(192, 100, 192) << rgb(128, 100, 128);
    // 31.5 rounds to 32 and escapes the lift, while 21 does not.
    QTest::newRow("half to even reaches 32")
        << rgb(42, 0, 0) << rgb(32, 0, 0) << rgb(128, 128, 128);
    QTest::newRow("black never stays black") << rgb(0, 0, 0) << rgb(1, 1, 1) << rgb(1, 1, 1);
    QTest::newRow("zero channel alone lifts nothing")
        << rgb(0, 128, 255) << rgb(0, 96, 191) << rgb(0, 64, 128);
}

void tst_LineShades::averageLinesAreShadesOfTheLineColour()
{
    QFETCH(qint64, colour);
    QFETCH(qint64, team);
    QFETCH(qint64, position);
    QCOMPARE(MakeTeamAvgLineColor(colour), team);
    QCOMPARE(MakePositionAvgLineColor(colour), position);
}

QTEST_GUILESS_MAIN(tst_LineShades)
#include "tst_lineshades.moc"
