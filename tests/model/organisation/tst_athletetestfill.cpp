/*
 * Checks the random name and birth date generators of AthleteTestFill. The random generator is
 * passed in, so a case seeds its own and draws the same sequence on each run.
 */
#include "model/organisation/AthleteTestFill.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTest>

// The random values of the athlete dialog's test fill.
class TestAthleteTestFill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namesAreCapitalisedAndJoinedByOneBlank_data()
    {
        QTest::addColumn<QStringList>("firstNames");
        QTest::addColumn<QStringList>("lastNames");
        QTest::addColumn<QString>("name");
        QTest::newRow("mixed case")
            << QStringList{"deANDRE"} << QStringList{"McCoy"} << "Deandre Mccoy";
        // The first letter is raised and the rest lowered, also after an apostrophe: O'NEIL
        // becomes O'neil.
        QTest::newRow("apostrophe")
            << QStringList{"d'juan"} << QStringList{"O'NEIL"} << "D'juan O'neil";
        // One empty list makes the whole name empty, with no lone half and no stray blank.
        QTest::newRow("no first names") << QStringList{} << QStringList{"Lee"} << QString();
        QTest::newRow("no last names") << QStringList{"Ann"} << QStringList{} << QString();
    }
    void namesAreCapitalisedAndJoinedByOneBlank()
    {
        QFETCH(QStringList, firstNames);
        QFETCH(QStringList, lastNames);
        QRandomGenerator random(7);
        QTEST(AthleteTestFill::name(firstNames, lastNames, random), "name");
    }

    // Three first names times two last names make 6 combinations, and the 200 draws have to meet
    // all of them.
    void everyEntryOfTheListsCanBeDrawn()
    {
        const QStringList firsts{"Ann", "Bo", "Cy"};
        const QStringList lasts{"Lee", "Park"};
        QRandomGenerator random(11);
        QSet<QString> drawn;
        for (int i = 0; i < 200; ++i)
            drawn.insert(AthleteTestFill::name(firsts, lasts, random));
        QCOMPARE(drawn.size(), 6);
    }

    void birthdatesAreCalendarDatesOf1987And1988()
    {
        QRandomGenerator random(3);
        QSet<int> years;
        QSet<int> months;
        for (int i = 0; i < 2000; ++i) {
            const QDate date = AthleteTestFill::birthdate(random);
            QVERIFY(date.isValid());
            // Days stop at 30 in the long months too, and isValid rules out a 30th of February.
            QVERIFY(date.day() <= 30);
            years.insert(date.year());
            months.insert(date.month());
        }
        QCOMPARE(years, (QSet<int>{1987, 1988}));
        QCOMPARE(months.size(), 12);
    }
};

QTEST_GUILESS_MAIN(TestAthleteTestFill)
#include "tst_athletetestfill.moc"
