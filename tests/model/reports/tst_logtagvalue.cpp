#include "model/reports/TagsFixture.h"

#include "support/FakePrompter.h"

#include <QTest>

class TestLogTagValue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Ann's "Bench Press" (more is better): 200 on 1 May, 225 on 8 May 2024.
    void logTagsShowTheChosenValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        QTest::newRow("most recent") << "[[Bench Press]]"
                                     << "225";
        QTest::newRow("with month and day") << "[[Bench Press,&MD]]"
                                            << "225 05/08";
        QTest::newRow("with full date") << "[[Bench Press,&MDY]]"
                                        << "225 05/08/24";
        QTest::newRow("with month and year") << "[[Bench Press,&MY]]"
                                             << "225 05/24";
        QTest::newRow("date alone") << "[[-Bench Press,&MD]]"
                                    << "05/08";
        QTest::newRow("nothing shown") << "[[-Bench Press]]"
                                       << "";
        QTest::newRow("average") << "[[Bench Press,!A]]"
                                 << "212.5";
        QTest::newRow("improvement") << "[[Bench Press,!I]]"
                                     << "25";
        QTest::newRow("improvement percent") << "[[Bench Press,!P]]"
                                             << "12.5";
        QTest::newRow("best") << "[[Bench Press,!B]]"
                              << "225";
        QTest::newRow("worst") << "[[Bench Press,!W]]"
                               << "200";
        QTest::newRow("improvement dated by its newest entry") << "[[Bench Press,!I,&MD]]"
                                                               << "25 05/08";
        QTest::newRow("all entries, one line each") << "[[Bench Press,!E]]"
                                                    << "5/1/2024 200\r\n5/8/2024 225";
        QTest::newRow("all entries ignore adjustment, rounding, bar and omit")
            << "[[-Bench Press%80,!E,~5,#Olympic]]"
            << "5/1/2024 200\r\n5/8/2024 225";
        QTest::newRow("as of") << "[[Bench Press,?A2024-05-07]]"
                               << "200";
        QTest::newRow("since") << "[[Bench Press,?S2024-05-02]]"
                               << "225";
        QTest::newRow("between") << "[[Bench Press,!A,?B2024-05-01:2024-05-07]]"
                                 << "200";
        QTest::newRow("average as of a day before the first entry")
            << "[[Bench Press,!A,?A2024-04-01]]"
            << "0";
        QTest::newRow("best in an empty time frame") << "[[Bench Press,!B,?P7D]]"
                                                     << "0";
        QTest::newRow("most recent in an empty time frame") << "[[Bench Press,?P7D]]"
                                                            << "?";
        QTest::newRow("improvement in an empty time frame") << "[[Bench Press,!I,?S2030-01-01]]"
                                                            << "?";
        QTest::newRow("percent") << "[[Bench Press%80]]"
                                 << "180";
        QTest::newRow("percent rounded up") << "[[Bench Press%80,~>25]]"
                                            << "200";
        QTest::newRow("percent rounded down") << "[[Bench Press%80,~<25]]"
                                              << "175";
        QTest::newRow("percent rounded to the nearest") << "[[Bench Press%80,~25]]"
                                                        << "175";
        QTest::newRow("nearest, half way rounds up") << "[[Bench Press-12.5,~25]]"
                                                     << "225";
        QTest::newRow("plus") << "[[Bench Press+2.5]]"
                              << "227.5";
        QTest::newRow("minus") << "[[Bench Press-25]]"
                               << "200";
        QTest::newRow("times") << "[[Bench Press*2]]"
                               << "450";
        QTest::newRow("divided") << "[[Bench Press/4]]"
                                 << "56.25";
        QTest::newRow("weight for five reps") << "[[Bench Press@m5]]"
                                              << "195.75";
        QTest::newRow("one-rep max from five reps") << "[[Bench Press@o5]]"
                                                    << "258.6207";
        QTest::newRow("bar loading") << "[[Bench Press,#Olympic]]"
                                     << "225  45,45";
        QTest::newRow("bar name in other letter case") << "[[Bench Press,#olympic]]"
                                                       << "225  45,45";
        QTest::newRow("bar loading of the adjusted value") << "[[Bench Press-30,#Olympic,&MD]]"
                                                           << "195 05/08 45,25,5";
        QTest::newRow("unknown bar") << "[[Bench Press,#Nope]]"
                                     << "225  **Invalid Bar**";
        QTest::newRow("unknown log template") << "[[Deadlift,!B]]"
                                              << "[[Deadlift,!B log not found]]";
        QTest::newRow("empty body") << "[[]]"
                                    << "[[ log not found]]";
        QTest::newRow("same statement twice")
            << "[[Bench Press,!I]] [[Bench Press,!P]] [[Bench Press]]"
            << "25 12.5 225";
    }
    void logTagsShowTheChosenValue()
    {
        QFETCH(QString, text);
        TagsFixture &f = fixtures.shared();
        QTEST(f.fill(f.ann(), text), "expected");
        QCOMPARE(f.lastErrorFlag, 0);
    }

    void athletesWithoutValuesShowAQuestionMark()
    {
        TagsFixture &f = fixtures.fresh();
        // Bo has a sheet but no entries; Cy's team has not the log group.
        QCOMPARE(f.fill(f.bo(), "[[Bench Press]]|[[Bench Press%80,&MD]]|[[Bench Press,!A]]"),
                 QStringLiteral("?|?|?"));
        QCOMPARE(f.fill(f.cy(), "[[Bench Press]]|[[Bench Press,!E]]|[[Bench Press,^]]"),
                 QStringLiteral("?|?|?"));
    }

    void lessIsBetterTurnsImprovementAndBestAround()
    {
        TagsFixture &f = fixtures.fresh();
        f.enter(f.ann(), *f.dash, QDate(2024, 5, 1), 10);
        f.enter(f.ann(), *f.dash, QDate(2024, 5, 8), 8);
        QCOMPARE(f.fill(f.ann(), "[[40-Yard Dash,!I]] [[40-Yard Dash,!P]] [[40-Yard Dash,!B]] "
                                 "[[40-Yard Dash,!W]]"),
                 QStringLiteral("2 20 8 10"));
    }

    void flagsCountWithoutPlace()
    {
        TagsFixture &f = fixtures.fresh();
        f.enter(f.ann(), *f.bench, QDate(2024, 5, 9), 300, true);
        QCOMPARE(f.fill(f.ann(), "[[Bench Press]]"), QStringLiteral("300"));
    }

    // An arithmetic fault inside one tag shows "?" in that tag alone.
    void arithmeticFaultsShowAQuestionMarkAndTheRestIsFilled_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("division by 0") << "[[Bench Press/0]]";
        QTest::newRow("improvement percent from 0") << "[[Bench Press,!P]]";
        QTest::newRow("overflow") << "[[Bench Press*1E38]]";
        QTest::newRow("previous beyond 32767 days") << "[[Bench Press,?P100Y]]";
        QTest::newRow("malformed option") << "[[Bench Press,?Axyz]]";
        QTest::newRow("too many parts") << "[[Bench Press,,,,,,,,,,,,]]";
    }
    void arithmeticFaultsShowAQuestionMarkAndTheRestIsFilled()
    {
        QFETCH(QString, text);
        TagsFixture &f = fixtures.fresh();
        f.enter(f.bo(), *f.bench, QDate(2024, 5, 1), 0);
        f.enter(f.bo(), *f.bench, QDate(2024, 5, 8), 10);
        QCOMPARE(f.fill(f.bo(), text + " <<FirstName>> [[Bench Press]]"),
                 QStringLiteral("? Bo 10"));
        QCOMPARE(f.lastErrorFlag, 0);
    }

    // Team values 10, 9, 9, 8 by most recent entry.
    void placesFollowTheTieRules_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QStringList>("places"); // Ann, Bo, Dee, Eve

        QTest::newRow("bump ties") << "^" << QStringList{"1", "2", "2", "4"};
        QTest::newRow("don't bump ties") << "^X" << QStringList{"1", "2", "2", "3"};
        QTest::newRow("reverse") << "^R" << QStringList{"4", "2", "2", "1"};
        QTest::newRow("reverse, don't bump") << "^RX" << QStringList{"3", "2", "2", "1"};
    }
    void placesFollowTheTieRules()
    {
        QFETCH(QString, options);
        QFETCH(QStringList, places);
        TagsFixture &f = fixtures.fresh();
        f.db.execute(QStringLiteral("DELETE FROM History"));
        AthleteClass &dee = f.addAthlete(QStringLiteral("Dee"));
        AthleteClass &eve = f.addAthlete(QStringLiteral("Eve"));
        f.enter(f.ann(), *f.bench, QDate(2024, 5, 1), 10);
        f.enter(f.bo(), *f.bench, QDate(2024, 5, 1), 9);
        f.enter(dee, *f.bench, QDate(2024, 5, 1), 9);
        f.enter(eve, *f.bench, QDate(2024, 5, 1), 8);
        const QString tag = "[[Bench Press," + options + "]]";
        QCOMPARE((QStringList{f.fill(f.ann(), tag), f.fill(f.bo(), tag), f.fill(dee, tag),
                              f.fill(eve, tag)}),
                 places);
    }

    void placesOfOtherStatisticsAndAdjustments()
    {
        TagsFixture &f = fixtures.fresh();
        // Ann improves 200 -> 225 (+25), Bo 100 -> 150 (+50, 50 %).
        f.enter(f.bo(), *f.bench, QDate(2024, 5, 1), 100);
        f.enter(f.bo(), *f.bench, QDate(2024, 5, 8), 150);
        QCOMPARE(f.fill(f.ann(), "[[Bench Press,!I,^]] [[Bench Press,!P,^]] [[Bench Press,!A,^]] "
                                 "[[Bench Press,^]] [[Bench Press+1,^]] [[Bench Press,^]]"),
                 QStringLiteral("2 2 1 1 2 1"));
        // Less is better: the lower time places first.
        f.enter(f.ann(), *f.dash, QDate(2024, 5, 1), 5.1f);
        f.enter(f.bo(), *f.dash, QDate(2024, 5, 1), 4.9f);
        QCOMPARE(f.fill(f.ann(), "[[40-Yard Dash,^]] [[40-Yard Dash,^R]]"), QStringLiteral("2 1"));
    }

    // A flagged newest entry leaves its athlete without a place; an athlete
    // without a value shows "?", never the no-value mark with adjustments.
    void athletesWithoutAPlaceShowAQuestionMark()
    {
        TagsFixture &f = fixtures.fresh();
        AthleteClass &dee = f.addAthlete(QStringLiteral("Dee"));
        f.enter(f.bo(), *f.bench, QDate(2024, 5, 1), 500);
        f.enter(f.bo(), *f.bench, QDate(2024, 5, 9), 600, false, true);
        QCOMPARE(f.fill(f.bo(), "[[Bench Press,^]]|[[Bench Press+1,^,&MD]]"),
                 QStringLiteral("?|?"));
        QCOMPARE(f.fill(dee, "[[Bench Press,^]]"), QStringLiteral("?"));
        QCOMPARE(f.fill(f.ann(), "[[Bench Press,^]] [[Bench Press,^,?S2030-01-01]]"),
                 QStringLiteral("1 ?"));
    }

private:
    TagsFixtures fixtures;
};

QTEST_GUILESS_MAIN(TestLogTagValue)
#include "tst_logtagvalue.moc"
