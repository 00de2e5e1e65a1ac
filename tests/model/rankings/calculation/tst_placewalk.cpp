/*
 * Feeds already sorted scores one at a time to a PlaceWalk and compares the places it hands out.
 * The walk carries its state from score to score, so the order of calls decides the result, and
 * restart() begins a new list.
 */
#include "model/rankings/calculation/PlaceWalk.h"

#include <QTest>

class TestPlaceWalk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placesFollowTheTieRule_data()
    {
        QTest::addColumn<QList<double>>("sortedScores");
        QTest::addColumn<int>("tieRule");
        QTest::addColumn<QList<int>>("places");
        // After the two 8s share place 2, rule 1 gives the 5 its position in the list, 4; rule 2
        // goes on with 3.
        QTest::newRow("high to low, ties skip")
            << QList<double>{10, 8, 8, 5} << 1 << QList<int>{1, 2, 2, 4};
        QTest::newRow("high to low, no skipping")
            << QList<double>{10, 8, 8, 5} << 2 << QList<int>{1, 2, 2, 3};
        QTest::newRow("low to high, ties skip")
            << QList<double>{5, 8, 8, 10} << 1 << QList<int>{1, 2, 2, 4};
        QTest::newRow("other tie rule keeps the place")
            << QList<double>{10, 8, 8, 5} << 0 << QList<int>{1, 2, 2, 3};
        QTest::newRow("all missing")
            << QList<double>{-99999, -99999} << 1 << QList<int>{99999, 99999};
        QTest::newRow("missing after real scores")
            << QList<double>{3, 99999} << 1 << QList<int>{1, 99999};
        // -9999 is an ordinary score, unlike the missing markers -99999 and 99999: two of them
        // share place 1 and -10000 follows at 3.
        QTest::newRow("a first score equal to -9999 opens place 1")
            << QList<double>{-9999, -9999, -10000} << 1 << QList<int>{1, 1, 3};
    }
    void placesFollowTheTieRule()
    {
        QFETCH(QList<double>, sortedScores);
        QFETCH(int, tieRule);
        QFETCH(QList<int>, places);
        PlaceWalk walk{qint16(tieRule)};
        QList<int> got;
        for (const double score : sortedScores)
            got.append(walk.place(score));
        QCOMPARE(got, places);
    }

    void restartingBeginsAgainAtPlaceOne()
    {
        PlaceWalk walk(1);
        walk.place(10);
        walk.place(10);
        walk.restart();
        QCOMPARE(walk.place(10), 1);
    }
};

QTEST_GUILESS_MAIN(TestPlaceWalk)
#include "tst_placewalk.moc"
