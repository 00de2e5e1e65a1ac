/*
 * Checks small conversion helpers: defaults for Null, dates, heights in feet and inches, SQL
 * quoting, rounding, and numbers shown as text. Most tests are tables in which each row fixes one
 * rule or edge, and the rounding rows run through both the double and the float overload where
 * there are two. Expected failures are compared by error number, with 0 meaning that none was
 * raised. Tests that change the default locale set it back to the system's before they compare,
 * because a failed comparison leaves the function at once.
 */
#include "common/DecimalText.h"
#include "common/Height.h"
#include "common/NullReaders.h"
#include "common/NumberedError.h"
#include "common/Rounding.h"
#include "common/SqlQuote.h"
#include "common/Variant.h"
#include "support/ErrorNumberOf.h"

#include <QLocale>
#include <QTest>

#include <limits>

namespace {} // namespace

class TestValueHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nullReadersGiveTheirDefaultOnlyForNull_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("byDefault");    // NullToDefault without a default
        QTest::addColumn<QVariant>("withDefault0"); // NullToDefault with the default 0
        QTest::addColumn<QVariant>("byZero");       // NullToZero and NullToNumber
        // Without a given default, Null becomes an empty text and not 0.
        QTest::newRow("Null") << Variant::null() << QVariant(QStringLiteral("")) << QVariant(0)
                              << QVariant(0);
        // Empty is not Null: it passes through all the readers unchanged, even when a default is
        // given.
        QTest::newRow("Empty") << Variant::empty() << Variant::empty() << Variant::empty()
                               << Variant::empty();
        QTest::newRow("text") << QVariant(QStringLiteral("Bench"))
                              << QVariant(QStringLiteral("Bench"))
                              << QVariant(QStringLiteral("Bench"))
                              << QVariant(QStringLiteral("Bench"));
        QTest::newRow("number keeps its type")
            << QVariant(3.5) << QVariant(3.5) << QVariant(3.5) << QVariant(3.5);
    }
    void nullReadersGiveTheirDefaultOnlyForNull()
    {
        QFETCH(QVariant, value);
        QFETCH(QVariant, byDefault);
        QFETCH(QVariant, withDefault0);
        QFETCH(QVariant, byZero);
        // Compares validity, then type, then value. QVariant's own comparison treats an int 0 and
        // a double 0 as equal, which would hide a changed type.
        const auto same = [](const QVariant &a, const QVariant &b) {
            return a.isValid() == b.isValid() &&
                   (!a.isValid() || (a.typeId() == b.typeId() && a == b));
        };
        QVERIFY(same(NullToDefault(value), byDefault));
        QVERIFY(same(NullToDefault(value, 0), withDefault0));
        QVERIFY(same(NullToZero(value), byZero));
        QVERIFY(same(NullToNumber(value), byZero));
    }

    void nullToDateGivesTodayUnlessTheValueIsADate_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QDateTime>("expected"); // invalid: today at midnight
        QTest::newRow("Null") << Variant::null() << QDateTime();
        QTest::newRow("Empty") << Variant::empty() << QDateTime();
        // A number is not taken for a date, although it could be read as a count of days.
        QTest::newRow("number") << QVariant(5) << QDateTime();
        QTest::newRow("unreadable text") << QVariant(QStringLiteral("soon")) << QDateTime();
        QTest::newRow("date") << QVariant(QDate(2004, 2, 3)) << QDate(2004, 2, 3).startOfDay();
        QTest::newRow("stored date text")
            << QVariant(QStringLiteral("2004-02-03")) << QDate(2004, 2, 3).startOfDay();
        // The time of day is kept; only a date without a time becomes midnight.
        QTest::newRow("stored date and time") << QVariant(QStringLiteral("2004-02-03 13:45:10"))
                                              << QDateTime(QDate(2004, 2, 3), QTime(13, 45, 10));
        // Means February 3 only because the test sets the United States locale; day-first regions
        // would read March 2.
        QTest::newRow("regional short date")
            << QVariant(QStringLiteral("2/3/2004")) << QDate(2004, 2, 3).startOfDay();
    }
    void nullToDateGivesTodayUnlessTheValueIsADate()
    {
        QFETCH(QVariant, value);
        QFETCH(QDateTime, expected);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QDateTime result = NullToDate(value);
        QLocale::setDefault(QLocale::system());
        QCOMPARE(result, expected.isValid() ? expected : QDate::currentDate().startOfDay());
    }

    void heightShowsAsFeetAndInches_data()
    {
        QTest::addColumn<float>("inches");
        QTest::addColumn<QString>("text");
        QTest::newRow("70") << 70.0f << QStringLiteral("5' 10\"");
        QTest::newRow("70.25") << 70.25f << QStringLiteral("5' 10.25\"");
        QTest::newRow("72") << 72.0f << QStringLiteral("6' 0\"");
        QTest::newRow("0") << 0.0f << QStringLiteral("0' 0\"");
        QTest::newRow("negative zero") << -0.0f << QStringLiteral("0' 0\"");
        // Feet are rounded down, so the inches stay positive: -1 foot is -12 inches, and 11.75
        // added gives -0.25.
        QTest::newRow("-0.25") << -0.25f << QStringLiteral("-1' 11.75\"");
        QTest::newRow("single-precision noise") << 70.3f << QStringLiteral("5' 10.3\"");
        // 77.38 as a float is about 77.379997, and taking off 72 leaves 5.379997. The noise must
        // go before the text is made.
        QTest::newRow("noise of the remainder") << 77.38f << QStringLiteral("6' 5.38\"");
        // Three decimals must survive, so the noise cannot be removed by rounding to two.
        QTest::newRow("three decimals") << 71.125f << QStringLiteral("5' 11.125\"");
        QTest::newRow("tall and precise") << 83.99f << QStringLiteral("6' 11.99\"");
    }
    void heightShowsAsFeetAndInches()
    {
        QFETCH(float, inches);
        QFETCH(QString, text);
        QCOMPARE(FormatHeight(inches), text);
    }

    void heightTextReadsBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("inches");
        QTest::newRow("shown form") << QStringLiteral("5' 10\"") << 70.0f;
        QTest::newRow("no blanks") << QStringLiteral("5'10\"") << 70.0f;
        QTest::newRow("blanks anywhere") << QStringLiteral("5 '  10 \"") << 70.0f;
        QTest::newRow("decimal inches") << QStringLiteral("5' 10.5\"") << 70.5f;
        // The first number is taken as feet despite its inch mark: 10 * 12 + 5 = 125, not 70.
        QTest::newRow("inch mark first") << QStringLiteral("10\" 5'") << 125.0f;
        QTest::newRow("no inches") << QStringLiteral("5'\"") << 60.0f;
        // Feet are rounded to a whole number, with halves going to the even one: 5.5 gives 6 and
        // 72 inches, while 4.5 in the next row gives 4 and 48.
        QTest::newRow("feet half up to even") << QStringLiteral("5.5' 0\"") << 72.0f;
        QTest::newRow("feet half down to even") << QStringLiteral("4.5' 0\"") << 48.0f;
        // Without both marks the text is not a height and reads as 0, not as an error.
        QTest::newRow("only feet mark") << QStringLiteral("6'") << 0.0f;
        QTest::newRow("no marks") << QStringLiteral("70") << 0.0f;
        QTest::newRow("empty") << QString() << 0.0f;
        QTest::newRow("text after the number ignored") << QStringLiteral("5' 11in\"") << 71.0f;
        // The sign of the inches is respected: 72 - 2 = 70.
        QTest::newRow("negative inches") << QStringLiteral("6' -2\"") << 70.0f;
        // 2730 * 12 = 32760 still fits in 16 signed bits, whose limit is 32767. One foot more
        // gives 32772 and overflows, as the overflow test below shows.
        QTest::newRow("feet at the 16-bit limit") << QStringLiteral("2730' 0\"") << 32760.0f;
    }
    void heightTextReadsBack()
    {
        QFETCH(QString, text);
        QFETCH(float, inches);
        QCOMPARE(ParseHeight(text), inches);
    }

    void shownHeightReadsBackUnderAnyLocale()
    {
        // German uses a decimal comma. Writing and reading must agree on the separator, or the .25
        // would be lost.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const float back = ParseHeight(FormatHeight(70.25f));
        QLocale::setDefault(QLocale::system());
        QCOMPARE(back, 70.25f);
    }

    void heightsBeyondTheFeetRangeOverflow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("feet times 12") << QStringLiteral("2731' 0\"");
        // Here the number of feet alone is already beyond 32767, before it is multiplied.
        QTest::newRow("feet beyond 16 bits") << QStringLiteral("40000' 0\"");
        // One character past 32767. The length itself raises the error, since a short text without
        // marks just reads as 0.
        QTest::newRow("text too long") << QString(32768, QLatin1Char(' '));
    }
    void heightsBeyondTheFeetRangeOverflow()
    {
        QFETCH(QString, text);
        QCOMPARE(errorNumberOf([&] { ParseHeight(text); }), RuntimeErrors::Overflow);
    }

    void formattingAHugeHeightOverflows()
    {
        // 1e7 inches are about 833333 feet, far outside 16 bits; the negative height fails in the
        // same way.
        QCOMPARE(errorNumberOf([] { FormatHeight(1e7f); }), RuntimeErrors::Overflow);
        QCOMPARE(errorNumberOf([] { FormatHeight(-1e7f); }), RuntimeErrors::Overflow);
    }

    void quotesAreDoubled_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("apostrophe")
            << QVariant(QStringLiteral("O'Brien")) << QStringLiteral("O''Brien");
        QTest::newRow("two apostrophes")
            << QVariant(QStringLiteral("''")) << QStringLiteral("''''");
        QTest::newRow("no apostrophes")
            << QVariant(QStringLiteral("Bench \"max\"")) << QStringLiteral("Bench \"max\"");
        QTest::newRow("Empty") << Variant::empty() << QString();
        QTest::newRow("number") << QVariant(12) << QStringLiteral("12");
        // The sum is 0.30000000000000004 in binary, and the noise must not reach the SQL text.
        QTest::newRow("double as shown") << QVariant(0.1 + 0.2) << QStringLiteral("0.3");
        // Each apostrophe becomes two, so 40000 give 80000 and nothing may be cut on the way.
        QTest::newRow("long text whole")
            << QVariant(QString(40000, QLatin1Char('\''))) << QString(80000, QLatin1Char('\''));
    }
    void quotesAreDoubled()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, quoted);
        QCOMPARE(SqlQuote(value), quoted);
        QCOMPARE(EscapeQuotes(value), quoted);
    }

    void nullQuotesAsEmptyTextButCannotBeEscaped()
    {
        // Null is where the two functions part: SqlQuote turns it into empty text, while
        // EscapeQuotes raises an error.
        QCOMPARE(SqlQuote(Variant::null()), QString());
        QCOMPARE(errorNumberOf([] { EscapeQuotes(Variant::null()); }),
                 RuntimeErrors::InvalidUseOfNull);
    }

    void roundingUpAndDown_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("multiple");
        QTest::addColumn<double>("result");
        // The quotient is rounded up and multiplied back: 7 / 5 = 1.4 becomes 2, which gives 10.
        QTest::newRow("up") << 7.0 << 5.0 << 10.0;
        QTest::newRow("already a multiple") << 10.0 << 5.0 << 10.0;
        // A negative multiple turns the direction round: 7 / -5 = -1.4 goes up to -1, and -1 * -5
        // = 5.
        QTest::newRow("down") << 7.0 << -5.0 << 5.0;
        QTest::newRow("negative value up") << -7.0 << 5.0 << -5.0;
        QTest::newRow("negative value down") << -7.0 << -5.0 << -10.0;
        // A multiple of 0 returns the value unchanged, so no division by zero takes place.
        QTest::newRow("multiple 0") << 7.0 << 0.0 << 7.0;
        QTest::newRow("noise counts as whole") << 0.3 << 0.1 << 0.3;
        QTest::newRow("fraction up") << 0.31 << 0.1 << 0.4;
    }
    void roundingUpAndDown()
    {
        QFETCH(double, value);
        QFETCH(double, multiple);
        QFETCH(double, result);
        QCOMPARE(RoundUpToMultiple(value, multiple), result);
        QCOMPARE(RoundUpToMultiple(float(value), float(multiple)), float(result));
    }

    void roundingUpJudgesTheQuotientAtTheTypesDigits()
    {
        // 0.3 / 0.1 is 2.9999999999999996 in doubles: whole at 15 digits, so
        // 0.3 stays; a float quotient 1.0000001 is whole at 7 digits.
        QCOMPARE(RoundUpToMultiple(0.3, 0.1), 0.3);
        QCOMPARE(RoundUpToMultiple(1.0000001f, 1.0f), 1.0000001f);
        // At 15 digits the same quotient in doubles is not whole.
        QCOMPARE(RoundUpToMultiple(1.0000001, 1.0), 2.0);
    }

    void roundingToNearest_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("multiple");
        QTest::addColumn<double>("result");
        QTest::newRow("down to nearest") << 7.0 << 5.0 << 5.0;
        QTest::newRow("half up") << 7.5 << 5.0 << 10.0;
        QTest::newRow("up to nearest") << 8.0 << 5.0 << 10.0;
        // Halves go towards the larger quotient, not away from zero: -7.5 / 5 = -1.5 becomes -1,
        // giving -5.
        QTest::newRow("negative half to larger count") << -7.5 << 5.0 << -5.0;
        // The quotient is -1.5 again and becomes -1, so the result is 5 although 7.5 with a
        // positive multiple gives 10.
        QTest::newRow("negative multiple half") << 7.5 << -5.0 << 5.0;
        QTest::newRow("multiple 0") << 7.0 << 0.0 << 7.0;
        QTest::newRow("exact decimal result") << 0.66 << 0.1 << 0.7;
        // 2.25 / 0.5 = 4.5 becomes 5. Rounding halves to even would give 4 and a result of 2.
        QTest::newRow("tenths") << 2.25 << 0.5 << 2.5;
        // In doubles 0.15 / 0.1 is 1.4999999999999998, so the half has to be recognised despite
        // the noise.
        QTest::newRow("half of a tenth up") << 0.15 << 0.1 << 0.2;
        QTest::newRow("7.25 to halves") << 7.25 << 0.5 << 7.5;
        QTest::newRow("-7.25 to halves upward") << -7.25 << 0.5 << -7.0;
    }
    void roundingToNearest()
    {
        QFETCH(double, value);
        QFETCH(double, multiple);
        QFETCH(double, result);
        QCOMPARE(RoundToNearestMultiple(value, multiple), result);
        QCOMPARE(RoundToNearestMultiple(float(value), float(multiple)), float(result));
    }

    void roundingToNearestOverflowsBeyond32Bits()
    {
        // The quotient has to fit in 32 bits here, whereas RoundUpToMultiple on the next line has
        // no such limit.
        QCOMPARE(errorNumberOf([] { RoundToNearestMultiple(1e12, 1.0); }), RuntimeErrors::Overflow);
        QCOMPARE(errorNumberOf([] { RoundUpToMultiple(1e12, 7.0); }), 0);
    }

    void roundingToIncrement_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<float>("increment");
        QTest::addColumn<float>("result");
        QTest::newRow("nearest") << 87.0f << 10.0f << 90.0f;
        QTest::newRow("half up") << 85.0f << 10.0f << 90.0f;
        // A negative increment rounds to the nearest step and then goes one step lower: 87 becomes
        // 90 and then 80. That is why 84 gives 70 and an exact 100 gives 90.
        QTest::newRow("negative increment") << 87.0f << -10.0f << 80.0f;
        QTest::newRow("negative increment half") << 85.0f << -10.0f << 80.0f;
        QTest::newRow("negative increment one step below") << 84.0f << -10.0f << 70.0f;
        QTest::newRow("fit of 100 percent") << 100.0f << -10.0f << 90.0f;
        // Gives 0, unlike the two functions for multiples, which return the value itself.
        QTest::newRow("increment 0") << 5.0f << 0.0f << 0.0f;
    }
    void roundingToIncrement()
    {
        QFETCH(float, value);
        QFETCH(float, increment);
        QFETCH(float, result);
        QCOMPARE(RoundSingleToIncrement(value, increment), result);
    }

    void flooringToDecimalPlacesWorksOnTheShortestDecimal_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("places");
        QTest::addColumn<float>("result");
        QTest::newRow("positive") << 12.345f << 2 << 12.34f;
        QTest::newRow("negative goes down") << -12.345f << 2 << -12.35f;
        // The float nearest to 0.29 lies slightly below it, so flooring its exact value would give
        // 0.28. Working on the shortest decimal keeps 0.29.
        QTest::newRow("already two places") << 0.29f << 2 << 0.29f;
        QTest::newRow("zero places floor") << 7.5f << 0 << 7.0f;
        // Flooring goes down and not towards zero, so -0.5 becomes -1.
        QTest::newRow("negative zero places") << -0.5f << 0 << -1.0f;
        // Negative places count to the left of the point: 1234.5 is cut to whole hundreds.
        QTest::newRow("negative places cut whole digits") << 1234.5f << -2 << 1200.0f;
        QTest::newRow("whole value stays") << 99999.0f << 3 << 99999.0f;
    }
    void flooringToDecimalPlacesWorksOnTheShortestDecimal()
    {
        QFETCH(float, value);
        QFETCH(int, places);
        QFETCH(float, result);
        QCOMPARE(FloorToDecimalPlaces(value, places), result);
    }

    void flooringBeyondTheDecimalRangeOverflows()
    {
        // The limit applies to the value scaled by its places. 1 at 29 places is 1e29 and 1e20 at
        // 10 places is 1e30, which both overflow, while 1.5 at 28 places is 1.5e28 and passes.
        QCOMPARE(errorNumberOf([] { FloorToDecimalPlaces(1.0f, 29); }), RuntimeErrors::Overflow);
        QCOMPARE(errorNumberOf([] { FloorToDecimalPlaces(1e20f, 10); }), RuntimeErrors::Overflow);
        QCOMPARE(errorNumberOf([] { FloorToDecimalPlaces(1.5f, 28); }), 0);
    }

    void singlesShowAsTypedWithAtMostSevenDigits_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        const QString c = QStringLiteral("C");
        QTest::newRow("typed 4.84") << 4.84f << c << "4.84";
        QTest::newRow("typed 1.72") << 1.72f << c << "1.72";
        QTest::newRow("typed 2.91") << 2.91f << c << "2.91";
        QTest::newRow("typed 8.93") << 8.93f << c << "8.93";
        QTest::newRow("typed 185.25") << 185.25f << c << "185.25";
        QTest::newRow("typed 0.1") << 0.1f << c << "0.1";
        QTest::newRow("whole") << 225.0f << c << "225";
        QTest::newRow("negative") << -2.5f << c << "-2.5";
        // The sign of a negative zero is dropped.
        QTest::newRow("negative zero") << -0.0f << c << "0";
        QTest::newRow("seven whole digits") << 9999999.0f << c << "9999999";
        // Eight whole digits do not fit into seven, so the exponent form takes over, rounded to
        // 1.234568.
        QTest::newRow("beyond seven whole digits") << 12345678.0f << c << "1.234568E+07";
        QTest::newRow("ten million") << 1e7f << c << "1E+07";
        // The stored float is 8600000512, which would round to 8.600001E+09 at seven digits. The
        // shortest decimal that reads back as the same float has to be taken first.
        QTest::newRow("typed beyond the float's seven digits") << 8.6e9f << c << "8.6E+09";
        QTest::newRow("largest") << std::numeric_limits<float>::max() << c << "3.402823E+38";
        QTest::newRow("small") << 0.0001f << c << "0.0001";
        // 0.0001 is the smallest power of ten written out; the next one down switches to an
        // exponent of at least two digits.
        QTest::newRow("below 0.0001") << 0.00001f << c << "1E-05";
        // Computed in single precision: the neighbours of typed values that a
        // float product gives, a third, an average.
        QTest::newRow("computed 4.84") << 484 * 0.01f << c << "4.84";
        QTest::newRow("computed 1.72") << 172 * 0.01f << c << "1.72";
        QTest::newRow("computed 2.91") << 291 * 0.01f << c << "2.91";
        // This product is the float just below the one for 8.93, so it is a different value and
        // shows as such.
        QTest::newRow("computed 8.93") << 893 * 0.01f << c << "8.929999";
        // The shortest decimal of this float has eight digits, so the limit of seven cuts it.
        QTest::newRow("a third") << 1.0f / 3 << c << "0.3333333";
        QTest::newRow("average") << (4.84f + 4.85f + 4.91f) / 3 << c << "4.866667";
        QTest::newRow("the locale's separator") << 4.84f << QStringLiteral("de_DE") << "4,84";
        QTest::newRow("no thousands separator")
            << 1234567.0f << QStringLiteral("en_US") << "1234567";
    }
    void singlesShowAsTypedWithAtMostSevenDigits()
    {
        QFETCH(float, value);
        QFETCH(QString, locale);
        QFETCH(QString, text);
        // The locale is passed in, so the result does not depend on the default one.
        QCOMPARE(GeneralNumberText(value, QLocale(locale)), text);
    }
};

QTEST_GUILESS_MAIN(TestValueHelpers)
#include "tst_valuehelpers.moc"
