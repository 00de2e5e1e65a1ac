/*
 * Checks reading the body of a log tag into its parts and writing the parts back as text. A body
 * is an optional minus, a log name and an adjustment, followed by options between commas that are
 * told apart by their first character. Three tables cover bodies that read well, bodies that are
 * damaged or name an unknown log, and tags that are written and read again. Whole tags are
 * compared, so a part that should have stayed at its default is checked as well.
 */
#include "model/reports/LogTag.h"

#include "common/Today.h"

#include <QTest>

namespace {

// The names are picked to collide: "40" begins "40-Yard Dash", "Squat" begins "Squat-Front", and
// the minus in them is also an operator.
const QStringList Skills{"Bench Press", "Squat", "40-Yard Dash", "40", "Squat-Front"};
const QDate FixedDay(2024, 2, 29);

ParsedLogTag named(const QString &name)
{
    ParsedLogTag tag;
    tag.SkillName = name;
    return tag;
}

} // namespace

class TestLogTag : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bodiesAreReadIntoTheirParts_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<ParsedLogTag>("expected");

        QTest::newRow("name alone") << "Bench Press" << named("Bench Press");
        // A table row keeps its own copy of the tag, so the variable can be changed for the next
        // one. Rows that follow without a fresh tag carry over the fields set before.
        ParsedLogTag t = named("Bench Press");
        t.OmitLog = true;
        t.AdjustmentType = 3;
        t.AdjustmentValue = 10;
        QTest::newRow("omit and minus") << "-Bench Press-10" << t;
        t = named("Bench Press");
        // The first sign is the operator, the second belongs to the number: "+-5" adds -5.
        t.AdjustmentType = 2;
        t.AdjustmentValue = -5;
        QTest::newRow("plus a negative operand") << "Bench Press+-5" << t;
        t = named("Bench Press");
        t.AdjustmentType = 4;
        t.AdjustmentValue = -5;
        QTest::newRow("times a negative operand") << "Bench Press*-5" << t;
        // Must not be read as the log "40" with something subtracted.
        QTest::newRow("name with a minus found whole") << "40-Yard Dash" << named("40-Yard Dash");
        t = named("40-Yard Dash");
        t.AdjustmentType = 1;
        t.AdjustmentValue = 90;
        QTest::newRow("name with a minus and an adjustment") << "40-Yard Dash%90" << t;
        // Taking the shorter "Squat" would leave "-Front+5" as the adjustment.
        t = named("Squat-Front");
        t.AdjustmentType = 2;
        t.AdjustmentValue = 5;
        QTest::newRow("longest known name wins") << "Squat-Front+5" << t;
        t = named("Squat");
        t.AdjustmentType = 6;
        t.AdjustmentValue = 5;
        QTest::newRow("multiple-rep max") << "Squat@m5" << t;
        t.AdjustmentType = 7;
        QTest::newRow("one-rep max") << "Squat@o5" << t;
        // An unknown letter after @ gives adjustment type 0, yet the 5 is still read as its value.
        t.AdjustmentType = 0;
        QTest::newRow("unknown rep-max letter") << "Squat@x5" << t;
        t = named("Bench Press");
        // The operator still sets the type; the value stays at its default.
        t.AdjustmentType = 1;
        QTest::newRow("operand not a number") << "Bench Press%abc" << t;
        // An option letter in the wrong case is passed over without an error.
        QTest::newRow("log type letters are case-sensitive") << "Squat,!a" << named("Squat");
        t = named("Squat");
        t.LogType = 6;
        QTest::newRow("later log type wins") << "Squat,!B,!W" << t;
        t = named("Squat");
        t.LogType = 2;
        QTest::newRow("empty part is ignored") << "Squat,,!A" << t;
        t = named("Squat");
        t.TimeFrame = 4;
        // Both dates come from the fixed day that the test sets before it reads the body.
        t.BeginDate = t.EndDate = FixedDay;
        QTest::newRow("between without dates is today") << "Squat,?B" << t;
        t = named("Squat");
        t.TimeFrame = 4;
        t.BeginDate = QDate(2024, 1, 15);
        t.EndDate = QDate(2024, 5, 31);
        QTest::newRow("between two dates") << "Squat,?B2024-01-15:2024-05-31" << t;
        QTest::newRow("between short dates") << "Squat,?B1/15/2024:5/31/2024" << t;
        t = named("Squat");
        t.TimeFrame = 2;
        t.BeginDate = QDate(2023, 9, 1);
        QTest::newRow("as of") << "Squat,?A2023-09-01" << t;
        QTest::newRow("as of a short date") << "Squat,?A9/1/2023" << t;
        QTest::newRow("as of a short date with zeros") << "Squat,?A09/01/2023" << t;
        t = named("Squat");
        t.TimeFrame = 5;
        t.PreviousValue = 10;
        t.PreviousType = 2;
        QTest::newRow("previous weeks") << "Squat,?P10W" << t;
        // The last character is always taken as the unit, so "10" splits into the number 1 and the
        // unknown unit "0", which gives type 0.
        t.PreviousValue = 1;
        t.PreviousType = 0;
        QTest::newRow("previous without a unit") << "Squat,?P10" << t;
        t = named("Squat");
        // The code is the digit plus 5: 8 gives 13, as 5 gives 10 among the written tags below.
        t.TimeFrame = 13;
        QTest::newRow("last off season") << "Squat,?8" << t;
        t = named("Squat");
        t.Place = true;
        t.PlaceTie = 1;
        QTest::newRow("place") << "Squat,^" << t;
        QTest::newRow("place letters are case-sensitive") << "Squat,^r" << t;
        t.ReversePlace = true;
        t.PlaceTie = 2;
        QTest::newRow("reversed place without bumping ties") << "Squat,^RX" << t;
        // The second place option changes the tie rule but does not take back the reversal set by
        // the first.
        QTest::newRow("reversed place stays reversed") << "Squat,^R,^X" << t;
        t = named("Squat");
        t.RoundingType = 1;
        QTest::newRow("rounding without a multiple") << "Squat,~" << t;
        t.RoundingType = 3;
        t.RoundingValue = 5;
        QTest::newRow("rounding down") << "Squat,~<5" << t;
        QTest::newRow("escaped as grid contents store it") << "Squat,~&lt;5" << t;
        t = named("Squat");
        QTest::newRow("empty bar name is no bar") << "Squat,#" << t;
        t.BarName = QStringLiteral("Olympic");
        QTest::newRow("bar name") << "Squat,#Olympic" << t;
        t = named("Squat");
        // A date code that is not known leaves the date type at its default and is no error.
        QTest::newRow("unknown date code changes nothing") << "Squat,&DMY" << t;
        t.DateType = 2;
        QTest::newRow("date code") << "Squat,&MD" << t;
        QTest::newRow("eleven commas still read") << "Squat,,,,,,,,,,,&MD" << t;
    }
    void bodiesAreReadIntoTheirParts()
    {
        QFETCH(QString, body);
        // Has to stand before the parsing, which asks for today's date when "between" has none.
        const FixedToday today(FixedDay);
        const LogTagReading reading = ParseLogTag(body, Skills);
        QCOMPARE(reading.error, QString());
        QCOMPARE(reading.status, LogTagReading::Read);
        QTEST(reading.tag, "expected");
    }

    void unknownNamesAndDamagedBodiesAreReported_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("skillName");
        // "xyz" is no date and would be an error after a known name; an unknown name ends the
        // reading before that.
        QTest::newRow("unknown name, options not examined")
            << "Deadlift,?Axyz" << int(LogTagReading::NameNotFound) << "Deadlift";
        // The reported name is what stands before the minus, star included.
        QTest::newRow("name cut at the first operator")
            << "Bench Pres*-5" << int(LogTagReading::NameNotFound) << "Bench Pres*";
        QTest::newRow("names compare with case")
            << "squat" << int(LogTagReading::NameNotFound) << "squat";
        QTest::newRow("twelve commas")
            << "Squat,,,,,,,,,,,," << int(LogTagReading::Malformed) << "";
        // Too many commas are reported even for an unknown name, so they are counted before the
        // name is looked up, and no name is returned.
        QTest::newRow("twelve commas, unknown name")
            << "Nothing,,,,,,,,,,,," << int(LogTagReading::Malformed) << "";
        QTest::newRow("as of without a date")
            << "Squat,?A" << int(LogTagReading::Malformed) << "Squat";
        QTest::newRow("since with a bad date")
            << "Squat,?S2024-02-30" << int(LogTagReading::Malformed) << "Squat";
        QTest::newRow("between with a bad end")
            << "Squat,?B2024-01-01:soon" << int(LogTagReading::Malformed) << "Squat";
        // The month comes first in a short date, so 13/1 is not taken as 13 January.
        QTest::newRow("short date of month 13")
            << "Squat,?A13/1/2024" << int(LogTagReading::Malformed) << "Squat";
        QTest::newRow("short date without its year")
            << "Squat,?S5/1" << int(LogTagReading::Malformed) << "Squat";
        QTest::newRow("previous with nothing after it")
            << "Squat,?P" << int(LogTagReading::Malformed) << "Squat";
        QTest::newRow("previous without a number")
            << "Squat,?PW" << int(LogTagReading::Malformed) << "Squat";
        // The number has to fit a signed 16-bit value, which ends at 32767.
        QTest::newRow("previous beyond 16 bits")
            << "Squat,?P40000D" << int(LogTagReading::Malformed) << "Squat";
    }
    void unknownNamesAndDamagedBodiesAreReported()
    {
        QFETCH(QString, body);
        QFETCH(int, status);
        const LogTagReading reading = ParseLogTag(body, Skills);
        QCOMPARE(int(reading.status), status);
        // An unknown name is not an error: a message and an error number come with a malformed
        // body and with nothing else.
        QCOMPARE(reading.error.isEmpty(), status != LogTagReading::Malformed);
        QCOMPARE(reading.errorNumber != 0, status == LogTagReading::Malformed);
        QTEST(reading.tag.SkillName, "skillName");
        // Apart from the name the tag has to be at its defaults, so no half-read options reach the
        // caller.
        ParsedLogTag onlyName;
        onlyName.SkillName = reading.tag.SkillName;
        QCOMPARE(reading.tag, onlyName);
    }

    void writtenTagsReadBackWhole_data()
    {
        QTest::addColumn<ParsedLogTag>("tag");
        QTest::addColumn<QString>("body");
        QTest::newRow("name alone") << named("Squat") << "Squat";
        // Sets each part that the text can hold, which also fixes the order in which they are
        // written. 92.5 and 2.5 are exact in binary, so they compare equal after the round trip.
        ParsedLogTag full = named("40-Yard Dash");
        full.OmitLog = true;
        full.AdjustmentType = 1;
        full.AdjustmentValue = 92.5f;
        full.LogType = 5;
        full.TimeFrame = 4;
        full.BeginDate = QDate(2024, 1, 15);
        full.EndDate = QDate(2024, 5, 31);
        full.Place = true;
        full.ReversePlace = true;
        full.PlaceTie = 2;
        full.RoundingType = 2;
        full.RoundingValue = 2.5f;
        full.BarName = QStringLiteral("Olympic");
        full.DateType = 1;
        QTest::newRow("every part")
            << full << "-40-Yard Dash%92.5,!B,?B2024-01-15:2024-05-31,^RX,~>2.5,#Olympic,&MDY";
        ParsedLogTag rep = named("Squat");
        rep.AdjustmentType = 7;
        rep.AdjustmentValue = 3;
        rep.TimeFrame = 5;
        rep.PreviousValue = 6;
        rep.PreviousType = 3;
        rep.Place = true;
        rep.PlaceTie = 1;
        QTest::newRow("one-rep max over months") << rep << "Squat@o3,?P6M,^";
        ParsedLogTag season = named("Bench Press");
        season.TimeFrame = 10;
        season.LogType = 7;
        season.RoundingType = 1;
        season.RoundingValue = 5;
        QTest::newRow("last season") << season << "Bench Press,!E,?5,~5";
        ParsedLogTag huge = named("Squat");
        huge.AdjustmentType = 6;
        // 3000000000 is above the signed 32-bit limit of 2147483647. It must be written out in
        // digits, without an exponent, and a float holds it exactly.
        huge.AdjustmentValue = 3e9f;
        QTest::newRow("repetitions beyond any whole number type") << huge << "Squat@m3000000000";
    }
    void writtenTagsReadBackWhole()
    {
        QFETCH(ParsedLogTag, tag);
        // The text is compared before it is read back, as a writer and a reader with the same
        // mistake would still agree with each other. The names used have to be in the list of
        // known logs.
        const QString body = WriteLogTag(tag);
        QTEST(body, "body");
        const LogTagReading reading = ParseLogTag(body, Skills);
        QCOMPARE(reading.status, LogTagReading::Read);
        QCOMPARE(reading.tag, tag);
    }
};

QTEST_GUILESS_MAIN(TestLogTag)
#include "tst_logtag.moc"
