/*
 * Runs AutoLineColour::derive over a table of historical colours and compares the team and
 * position averages with exact expected numbers. Qt Test calls the checking function once per row,
 * so a new case needs only a new row.
 */
#include "common/ColourNumber.h"
#include "model/logs/AutoLineColour.h"

#include <QTest>

// "Auto Color": the average lines' colours derived from the historical line.
class tst_AutoLineColour : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void averagesDeriveFromTheHistoricalColour_data()
    {
        QTest::addColumn<qint32>("historical");
        QTest::addColumn<qint32>("team");
        QTest::addColumn<qint32>("position");
        const auto rgb = [](int r, int g, int b) { return qint32(ColourNumber::fromRgb(r, g, b)); };
        // The team average keeps three quarters of a full channel and the position average half:
        // 255 becomes 191 and 128. Green sits in the second byte, hence 191 * 256 = 48896 and 128
        // * 256 = 32768.
        QTest::newRow("green scales down") << 65280 << 48896 << 32768;
        QTest::newRow("red; 127.5 rounds to even 128") << 255 << 191 << 128;
        QTest::newRow("dark red lifts every dark channel")
            << rgb(40, 0, 0) << rgb(192, 192, 192) << rgb(128, 128, 128);
        // Red stays at 255 here, not 191 as in the plain red row, because 40 has to be lifted.
        QTest::newRow("a channel turning too dark keeps the others unscaled")
            << rgb(255, 40, 0) << rgb(255, 192, 192) << rgb(255, 128, 128);
        QTest::newRow("black gives the darkest non-black")
            << rgb(0, 0, 0) << rgb(1, 1, 1) << rgb(1, 1, 1);
        QTest::newRow("white") << rgb(255, 255, 255) << rgb(191, 191, 191) << rgb(128, 128, 128);
        QTest::newRow("system colour reference gives a defined grey")
            << qint32(0x80000005u) << rgb(192, 192, 192) << rgb(128, 128, 128);
    }
    void averagesDeriveFromTheHistoricalColour()
    {
        QFETCH(qint32, historical);
        QFETCH(qint32, team);
        QFETCH(qint32, position);
        QCOMPARE(AutoLineColour::derive(historical, AutoLineColour::TeamAverage), team);
        QCOMPARE(AutoLineColour::derive(historical, AutoLineColour::PositionAverage), position);
    }
};

QTEST_GUILESS_MAIN(tst_AutoLineColour)
#include "tst_autolinecolour.moc"
