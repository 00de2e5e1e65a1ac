/*
 * Fills texts containing log tags for athletes of a small test team and compares what the tags
 * turn into. A tag picks entries by time frame, takes a statistic from them, then adjusts and
 * rounds it, and may add a date, a bar loading or the athlete's place in the team. Tests that add
 * or delete entries take a fresh fixture, so the shared one keeps the data that the tables count
 * on. Tests that depend on the current day fix it first.
 */
#include "model/reports/TagsFixture.h"

#include "common/Today.h"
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
        // The leading minus drops the value but not the date that was asked for.
        QTest::newRow("date alone") << "[[-Bench Press,&MD]]"
                                    << "05/08";
        QTest::newRow("nothing shown") << "[[-Bench Press]]"
                                       << "";
        QTest::newRow("average") << "[[Bench Press,!A]]"
                                 << "212.5";
        QTest::newRow("improvement") << "[[Bench Press,!I]]"
                                     << "25";
        // Measured against the older value: 25 / 200 is 12.5 %.
        QTest::newRow("improvement percent") << "[[Bench Press,!P]]"
                                             << "12.5";
        QTest::newRow("best") << "[[Bench Press,!B]]"
                              << "225";
        QTest::newRow("worst") << "[[Bench Press,!W]]"
                               << "200";
        // The improvement spans two entries; the date shown is that of the later one.
        QTest::newRow("improvement dated by its newest entry") << "[[Bench Press,!I,&MD]]"
                                                               << "25 05/08";
        QTest::newRow("all entries, one line each") << "[[Bench Press,!E]]"
                                                    << "5/1/2024 200\r\n5/8/2024 225";
        // The list shows the entries as they were made, so the options that alter or hide a single
        // value have no effect on it.
        QTest::newRow("all entries ignore adjustment, rounding, bar and omit")
            << "[[-Bench Press%80,!E,~5,#Olympic]]"
            << "5/1/2024 200\r\n5/8/2024 225";
        // The entry of 8 May is too late, which leaves 200 as the most recent.
        QTest::newRow("as of") << "[[Bench Press,?A2024-05-07]]"
                               << "200";
        QTest::newRow("as of a short date") << "[[Bench Press,?A5/7/2024]]"
                                            << "200";
        QTest::newRow("since a short date with zeros") << "[[Bench Press,?S05/02/2024]]"
                                                       << "225";
        QTest::newRow("between short dates") << "[[Bench Press,!A,?B4/30/2024:5/7/2024]]"
                                             << "200";
        QTest::newRow("since") << "[[Bench Press,?S2024-05-02]]"
                               << "225";
        QTest::newRow("between") << "[[Bench Press,!A,?B2024-05-01:2024-05-07]]"
                                 << "200";
        // An average without entries is 0, while an improvement without entries, in the next row,
        // is a question mark.
        QTest::newRow("average as of a day before the first entry")
            << "[[Bench Press,!A,?A2024-04-01]]"
            << "0";
        QTest::newRow("improvement in an empty time frame") << "[[Bench Press,!I,?S2030-01-01]]"
                                                            << "?";
        QTest::newRow("percent") << "[[Bench Press%80]]"
                                 << "180";
        // 80 % of 225 is 180, which lies between the multiples 175 and 200; the three rounding
        // rows differ in which one they take.
        QTest::newRow("percent rounded up") << "[[Bench Press%80,~>25]]"
                                            << "200";
        QTest::newRow("percent rounded down") << "[[Bench Press%80,~<25]]"
                                              << "175";
        QTest::newRow("percent rounded to the nearest") << "[[Bench Press%80,~25]]"
                                                        << "175";
        // 225 - 12.5 is 212.5, exactly between 200 and 225.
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
        // Five repetitions count as 87 % of the maximum: 225 * 0.87 is 195.75, and the next row
        // divides instead, 225 / 0.87.
        QTest::newRow("weight for five reps") << "[[Bench Press@m5]]"
                                              << "195.75";
        QTest::newRow("one-rep max from five reps") << "[[Bench Press@o5]]"
                                                    << "258.6207";
        // The plates are those of one side: 225 is a bar of 45 plus twice 45 + 45. The two spaces
        // are the places before and after a date that was not asked for.
        QTest::newRow("bar loading") << "[[Bench Press,#Olympic]]"
                                     << "225  45,45";
        QTest::newRow("bar name in other letter case") << "[[Bench Press,#olympic]]"
                                                       << "225  45,45";
        // Plates are worked out after the adjustment: 195 is 45 plus twice 45 + 25 + 5.
        QTest::newRow("bar loading of the adjusted value") << "[[Bench Press-30,#Olympic,&MD]]"
                                                           << "195 05/08 45,25,5";
        // An unknown bar leaves the value in place and adds a notice.
        QTest::newRow("unknown bar") << "[[Bench Press,#Nope]]"
                                     << "225  **Invalid Bar**";
        // The body is repeated in the message, options included, so the reader can see which tag
        // failed.
        QTest::newRow("unknown log template") << "[[Deadlift,!B]]"
                                              << "[[Deadlift,!B log not found]]";
        QTest::newRow("empty body") << "[[]]"
                                    << "[[ log not found]]";
        // Three tags use the same log with different statistics, so a result kept from one must
        // not turn up in another.
        QTest::newRow("same statement twice")
            << "[[Bench Press,!I]] [[Bench Press,!P]] [[Bench Press]]"
            << "25 12.5 225";
    }
    void logTagsShowTheChosenValue()
    {
        QFETCH(QString, text);
        TagsFixture &f = fixtures.shared();
        QTEST(f.fill(f.ann(), text), "expected");
        // Unknown logs and bars are answered in the text alone; they do not raise the error flag
        // either.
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
        // Going from 10 to 8 counts as an improvement of 2, which is 20 % of 10, and the lower
        // value is the best one.
        TagsFixture &f = fixtures.fresh();
        f.enter(f.ann(), *f.dash, QDate(2024, 5, 1), 10);
        f.enter(f.ann(), *f.dash, QDate(2024, 5, 8), 8);
        QCOMPARE(f.fill(f.ann(), "[[40-Yard Dash,!I]] [[40-Yard Dash,!P]] [[40-Yard Dash,!B]] "
                                 "[[40-Yard Dash,!W]]"),
                 QStringLiteral("2 20 8 10"));
    }

    // Values as typed, and a float product's neighbour of 1.72 as 1.72.
    void logTagsShowValuesAsTyped()
    {
        TagsFixture &f = fixtures.fresh();
        f.enter(f.ann(), *f.dash, QDate(2024, 5, 1), 8.93f);
        f.enter(f.ann(), *f.dash, QDate(2024, 5, 8), 4.84f);
        f.enter(f.bo(), *f.dash, QDate(2024, 5, 8), 172 * 0.01f);
        QCOMPARE(f.fill(f.ann(), "[[40-Yard Dash]]|[[40-Yard Dash,!E]]|[[40-Yard Dash,!W]]"),
                 QStringLiteral("4.84|5/1/2024 8.93\r\n5/8/2024 4.84|8.93"));
        QCOMPARE(f.fill(f.bo(), "[[40-Yard Dash]]"), QStringLiteral("1.72"));
    }

    void flagsCountWithoutPlace()
    {
        TagsFixture &f = fixtures.fresh();
        // The last argument flags this newest entry. Without a place option it counts like others,
        // so 300 is shown and not 225.
        f.enter(f.ann(), *f.bench, QDate(2024, 5, 9), 300, true);
        QCOMPARE(f.fill(f.ann(), "[[Bench Press]]"), QStringLiteral("300"));
    }

    // "Previous" and "Between" without dates count from today: 10 May 2024.
    void timeFramesFromTodayFollowTheFixedToday_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("previous week holds the newest") << "[[Bench Press,?P1W]]"
                                                        << "225";
        // Ten days back from 10 May is 30 April, so the entry of 1 May still counts.
        QTest::newRow("previous 10 days hold both") << "[[Bench Press,!A,?P10D]]"
                                                    << "212.5";
        QTest::newRow("previous day is empty") << "[[Bench Press,?P1D]]"
                                               << "?";
        // The best of no entries is 0, whereas the most recent of none, in the row before, is a
        // question mark.
        QTest::newRow("best of an empty previous day") << "[[Bench Press,!B,?P1D]]"
                                                       << "0";
        // An average belongs to no entry, so it carries today's date, unlike an improvement.
        QTest::newRow("average dated today") << "[[Bench Press,!A,&MDY]]"
                                             << "212.5 05/10/24";
        QTest::newRow("between without dates is today") << "[[Bench Press,!A,?B]]"
                                                        << "0";
    }
    void timeFramesFromTodayFollowTheFixedToday()
    {
        QFETCH(QString, text);
        TagsFixture &f = fixtures.shared();
        const FixedToday today(QDate(2024, 5, 10));
        QTEST(f.fill(f.ann(), text), "expected");
        // Moving today to 8 May makes the same tag find that day's single entry, so neither the
        // day nor the result may be kept from the earlier fill.
        const FixedToday entryDay(QDate(2024, 5, 8));
        QCOMPARE(f.fill(f.ann(), "[[Bench Press,!A,?B]]"), QStringLiteral("225"));
    }

    // Team values 10, 9, 9, 8 by most recent entry.
    void placesFollowTheTieRules_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QStringList>("places"); // Ann, Bo, Dee, Eve

        // Bo and Dee share place 2. Bumping skips place 3, so Eve is 4th; without bumping she is
        // 3rd. Reversing counts from the lowest value, which makes Eve 1st.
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
        // Ann's own entries of 200 and 225 would otherwise stay in the ranking.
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
        // Bo leads in improvement, 50 to 25, and in percent, 50 to 12.5; Ann leads in average,
        // 212.5 to 125, and in the latest value, 225 to 150. "+1" is added to the place, not to
        // the value, and the last tag shows that it does not stick.
        QCOMPARE(f.fill(f.ann(), "[[Bench Press,!I,^]] [[Bench Press,!P,^]] [[Bench Press,!A,^]] "
                                 "[[Bench Press,^]] [[Bench Press+1,^]] [[Bench Press,^]]"),
                 QStringLiteral("2 2 1 1 2 1"));
        // Less is better: the lower time places first.
        f.enter(f.ann(), *f.dash, QDate(2024, 5, 1), 5.1f);
        f.enter(f.bo(), *f.dash, QDate(2024, 5, 1), 4.9f);
        QCOMPARE(f.fill(f.ann(), "[[40-Yard Dash,^]] [[40-Yard Dash,^R]]"), QStringLiteral("2 1"));
    }

    // A flagged newest entry, or no entry in the time frame while team mates
    // have some, places the athlete 99999, which is adjusted like any place;
    // a team without entries in the time frame gives "?".
    void athletesWithoutAValuePlace99999()
    {
        TagsFixture &f = fixtures.fresh();
        AthleteClass &dee = f.addAthlete(QStringLiteral("Dee"));
        f.enter(f.bo(), *f.bench, QDate(2024, 5, 1), 500);
        f.enter(f.bo(), *f.bench, QDate(2024, 5, 9), 600, false, true);
        // Bo's flagged newest entry costs him his place by latest value, and no date follows the
        // number. His average still places him first.
        QCOMPARE(f.fill(f.bo(), "[[Bench Press,^]]|[[Bench Press+1,^,&MD]]|[[Bench Press,!A,^]]"),
                 QStringLiteral("99999|100000|1"));
        QCOMPARE(f.fill(dee, "[[Bench Press,^]]"), QStringLiteral("99999"));
        // Ann is first although Bo's newest value is higher, since a flagged one does not rank.
        // From 2030 on nobody has entries, hence the question mark.
        QCOMPARE(f.fill(f.ann(), "[[Bench Press,^]] [[Bench Press,^,?S2030-01-01]]"),
                 QStringLiteral("1 ?"));
    }

    // The walk through the team ends at the athlete's own entries when they
    // give no value: a later team mate's fault does not reach the tag.
    void theOwnAthleteWithoutAValueEndsThePlaceWalk()
    {
        TagsFixture &f = fixtures.fresh();
        f.db.execute(QStringLiteral("DELETE FROM History"));
        AthleteClass &dee = f.addAthlete(QStringLiteral("Dee"));
        f.enter(f.ann(), *f.bench, QDate(2024, 5, 1), 100, true);
        f.enter(f.ann(), *f.bench, QDate(2024, 5, 8), 120);
        // Dee starts from 0, so her improvement in percent would divide by zero. Ann's flagged
        // first entry leaves her without a value, and the walk has to stop there, before it comes
        // to Dee.
        f.enter(dee, *f.bench, QDate(2024, 5, 1), 0);
        f.enter(dee, *f.bench, QDate(2024, 5, 8), 10);
        QCOMPARE(f.fill(f.ann(), "[[Bench Press,!P,^]]"), QStringLiteral("99999"));
    }

private:
    // Belongs to the test object, so the shared fixture can serve more than one test.
    TagsFixtures fixtures;
};

QTEST_GUILESS_MAIN(TestLogTagValue)
#include "tst_logtagvalue.moc"
