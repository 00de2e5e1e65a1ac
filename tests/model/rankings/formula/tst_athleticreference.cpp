/*
 * Compares the strength and body weight arithmetic of the rankings with fixed reference values.
 * The rep-max tests cover single results for each method number and then the round trip from
 * weight to one-rep max and back. The grade and coefficient tests first call the matching Init
 * function and then read the table it fills. Body weight lookups are checked at, between and
 * beyond the table's rows. Failures that raise are checked through errorNumberOf, which gives the
 * number of the error.
 */
#include "model/rankings/formula/BodyWeightCoefficients.h"
#include "model/rankings/formula/GradeTable.h"
#include "model/rankings/formula/RepMax.h"
#include "support/ErrorNumberOf.h"

#include <QTest>

#include <cmath>

namespace {

// The coefficients published every 10 lb and at each table's last row.
const QList<std::pair<int, float>> SchwartzRows = {
    {90, 1.2803f},  {100, 1.1223f}, {110, 0.9991f}, {120, 0.9029f}, {130, 0.8276f}, {140, 0.7682f},
    {150, 0.7207f}, {160, 0.6822f}, {170, 0.6504f}, {180, 0.6238f}, {190, 0.6014f}, {200, 0.5826f},
    {210, 0.5670f}, {220, 0.5545f}, {230, 0.5449f}, {240, 0.5379f}, {250, 0.5328f}, {260, 0.5289f},
    {270, 0.5243f}, {280, 0.5186f}, {290, 0.5132f}, {300, 0.5077f}, {310, 0.5027f}, {320, 0.4978f},
    {330, 0.4932f}, {340, 0.4887f}, {350, 0.4845f}, {360, 0.4805f}, {365, 0.4784f}};
const QList<std::pair<int, float>> MaloneRows = {
    {90, 1.1756f},  {100, 1.0807f}, {110, 1.0016f}, {120, 0.9333f}, {130, 0.8728f}, {140, 0.8202f},
    {150, 0.7737f}, {160, 0.7387f}, {170, 0.7074f}, {180, 0.6786f}, {190, 0.6521f}, {200, 0.6287f},
    {210, 0.6134f}, {220, 0.5993f}, {230, 0.5858f}, {240, 0.5725f}, {250, 0.5649f}};

// Rounds in double and narrows last, so the result is the float nearest to the two-decimal value
// and compares equal to a literal such as 114.94f. For example, 100 / 0.870 = 114.9425 becomes
// 114.94.
float twoDecimals(float value)
{
    return float(std::round(double(value) * 100) / 100);
}

// Checks that a table has one row per pound from 90 up, without gaps. A failed QCOMPARE returns
// from this helper alone, so the size check keeps a short table from being indexed further down,
// while the calling test carries on with its next table.
void verifyTable(const QList<CoefficientRow> &table, int rows,
                 const QList<std::pair<int, float>> &published)
{
    QCOMPARE(table.size(), rows);
    for (qsizetype p = 0; p < table.size(); ++p) {
        QCOMPARE(int(table[p].weight), 90 + int(p));
        // Equal neighbours pass: a coefficient may repeat from one pound to the next but may not
        // rise.
        if (p > 0)
            QVERIFY2(table[p].coefficient <= table[p - 1].coefficient,
                     qPrintable(QString::number(table[p].weight)));
    }
    // The index relies on row p holding weight 90 + p, as checked above. The last Schwartz row,
    // 365, is index 275 of 276, and the last Malone row, 250, is index 160 of 161.
    for (const auto &[weight, coefficient] : published)
        QCOMPARE(table[weight - 90].coefficient, coefficient);
}

} // namespace

// Qt Test runs a private slot once for each row its partner with the suffix _data adds, so both
// names of a pair must change together.
class TestAthleticReference : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void repMaxPercentReadsTheFractionTable_data()
    {
        QTest::addColumn<int>("reps");
        QTest::addColumn<float>("expected");
        QTest::newRow("1") << 1 << 0.971f;
        QTest::newRow("5") << 5 << 0.870f;
        QTest::newRow("20") << 20 << 0.625f;
        QTest::newRow("24, the last entry") << 24 << 0.581f;
        // Any count outside 1 to 24 is expected to give one fallback, 0.571, which is also 1 /
        // 1.75, the formula's value for 25. Zero and negative counts therefore get a low fraction,
        // not 1 and not an error.
        QTest::newRow("25, beyond the table") << 25 << 0.571f;
        QTest::newRow("0") << 0 << 0.571f;
        QTest::newRow("negative") << -3 << 0.571f;
    }
    void repMaxPercentReadsTheFractionTable()
    {
        QFETCH(int, reps);
        QFETCH(float, expected);
        QCOMPARE(RepMaxPercent(reps), expected);
    }

    // Recomputes the entries from 1 / (1 + 0.03 * reps), rounded to thousandths. For 5
    // repetitions, 1000 / 1.15 = 869.57 rounds to 870, giving 0.870. The loop starts at 1 because
    // 0 gets the fallback, where the formula would give 1.
    void everyFractionIsTheFormulaToThreeDecimals()
    {
        for (int r = 1; r <= 24; ++r)
            QCOMPARE(RepMaxPercent(r), float(std::round(1000 / (1 + 0.03 * r)) / 1000));
    }

    void oneRepMaxByEachMethod_data()
    {
        QTest::addColumn<float>("weight");
        QTest::addColumn<int>("reps");
        QTest::addColumn<int>("method");
        QTest::addColumn<float>("expected"); // to two decimals
        QTest::newRow("fraction table") << 100.f << 5 << 0 << 114.94f;
        QTest::newRow("Brzycki") << 100.f << 5 << 1 << 112.51f;
        // The expected 116.65 fits 100 * (1 + 0.0333 * 5). An exact thirtieth per repetition would
        // give 116.67 and fail, so the shortened factor matters.
        QTest::newRow("Epley") << 100.f << 5 << 2 << 116.65f;
        QTest::newRow("Lander") << 100.f << 5 << 3 << 113.71f;
        QTest::newRow("Lombardi") << 100.f << 5 << 4 << 117.46f;
        QTest::newRow("Mayhew") << 100.f << 5 << 5 << 119.01f;
        QTest::newRow("O'Conner") << 100.f << 5 << 6 << 112.5f;
        QTest::newRow("Watham") << 100.f << 5 << 7 << 116.58f;
        QTest::newRow("Brzycki, 6 reps of 180") << 180.f << 6 << 1 << 209.06f;
        // A method number outside 0 to 7 gives 0 and raises nothing, so a caller has to treat 0 as
        // no estimate.
        QTest::newRow("unknown method") << 100.f << 5 << 9 << 0.f;
        QTest::newRow("negative method") << 100.f << 5 << -1 << 0.f;
    }
    void oneRepMaxByEachMethod()
    {
        QFETCH(float, weight);
        QFETCH(int, reps);
        QFETCH(int, method);
        QFETCH(float, expected);
        QCOMPARE(twoDecimals(EstimateOneRepMax(weight, reps, method)), expected);
    }

    void weightForReps_data()
    {
        QTest::addColumn<float>("oneRepMax");
        QTest::addColumn<int>("reps");
        QTest::addColumn<int>("method");
        QTest::addColumn<float>("expected"); // to two decimals
        // The inverse of the Epley estimate: 275 / (1 + 0.0333 * 12) = 275 / 1.3996, which rounds
        // to 196.48.
        QTest::newRow("Epley, 12 reps of 275") << 275.f << 12 << 2 << 196.48f;
        QTest::newRow("unknown method") << 275.f << 12 << 8 << 0.f;
    }
    void weightForReps()
    {
        QFETCH(float, oneRepMax);
        QFETCH(int, reps);
        QFETCH(int, method);
        QFETCH(float, expected);
        QCOMPARE(twoDecimals(WeightForReps(oneRepMax, reps, method)), expected);
    }

    void weightForRepsDefaultsToTheFractionTable()
    {
        QCOMPARE(WeightForReps(100, 5), 87.f);
        QCOMPARE(twoDecimals(EstimateOneRepMax(100, 5)), 114.94f);
    }

    // Both directions must share the same factor for a method and count. That includes counts 25
    // to 30 of method 0, where the fallback fraction is divided by and then multiplied by again.
    void estimateAndWeightForRepsAreInverses()
    {
        for (int method = 0; method <= 7; ++method)
            for (int reps = 1; reps <= 30; ++reps) {
                const float back =
                    WeightForReps(EstimateOneRepMax(185, reps, method), reps, method);
                // The estimate is narrowed to float in between, so the way back may miss 185
                // slightly. Neighbouring floats there are about 0.000015 apart, well within the
                // tolerance.
                QVERIFY2(std::fabs(back - 185) < 1e-3,
                         qPrintable(QStringLiteral("method %1 reps %2").arg(method).arg(reps)));
            }
    }

    // Unlike the fraction table, which answers such counts with its fallback, this method must
    // raise error 5, and in both directions.
    void lombardiRefusesFewerThanOneRepetition_data()
    {
        QTest::addColumn<int>("reps");
        QTest::newRow("0") << 0;
        QTest::newRow("negative") << -2;
    }
    void lombardiRefusesFewerThanOneRepetition()
    {
        QFETCH(int, reps);
        QCOMPARE(errorNumberOf([&] { EstimateOneRepMax(100, reps, RepMaxMethods::Lombardi); }), 5);
        QCOMPARE(errorNumberOf([&] { WeightForReps(100, reps, RepMaxMethods::Lombardi); }), 5);
    }

    void resultBeyondSinglePrecisionIsAnOverflow()
    {
        // The input still fits a float, whose largest value is about 3.4e38, but 24 repetitions
        // multiply it by about 1.8 to 5.4e38. The result must raise error 6 and not come back as
        // infinity.
        QCOMPARE(errorNumberOf([] { EstimateOneRepMax(3e38f, 24, RepMaxMethods::Epley); }), 6);
    }

    // Codes jump from 0 to 6, so a grade's position is not its code: index 1 holds code 6.
    // GradeName must therefore search by code, which the last comparison in the loop checks.
    void gradeTableListsEveryGradeInOrder()
    {
        const QList<std::pair<int, QString>> expected = {
            {0, "N/A"},          {6, "6th"},        {7, "7th"},           {8, "8th"},
            {9, "9th"},          {10, "10th"},      {11, "11th"},         {12, "12th"},
            {13, "HS Graduate"}, {14, "Red shirt"}, {15, "Freshman"},     {16, "Sophomore"},
            {17, "Junior"},      {18, "Senior"},    {19, "Col. Graduate"}};
        InitGradeTable();
        QCOMPARE(GradeTable().size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QCOMPARE(int(GradeTable()[i].code), expected[i].first);
            QCOMPARE(GradeTable()[i].text, expected[i].second);
            QCOMPARE(GradeName(expected[i].first), expected[i].second);
        }
    }

    // Codes 5 and 20 lie just outside the run from 6 to 19. QString compares null and empty as
    // equal, so either passes here.
    void unknownGradeHasNoName_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("5") << 5;
        QTest::newRow("20") << 20;
        QTest::newRow("negative") << -1;
    }
    void unknownGradeHasNoName()
    {
        QFETCH(int, code);
        QCOMPARE(GradeName(code), QString());
    }

    void coefficientTablesHaveEveryPoundAndNeverIncrease()
    {
        InitSchwartzTable();
        InitMaloneTable();
        // The row counts include both ends: 365 - 90 + 1 = 276 and 250 - 90 + 1 = 161.
        verifyTable(SchwartzTable(), 276, SchwartzRows);
        verifyTable(MaloneTable(), 161, MaloneRows);
    }

    // Weights outside a table take its nearest end row, so an unentered weight of 0 counts as 90
    // lb. Inside the table a fraction moves up to the next whole pound: 90.5 reads the row for 91,
    // and 199.9 the row for 200.
    void coefficientOfABodyWeight_data()
    {
        QTest::addColumn<bool>("schwartz");
        QTest::addColumn<float>("bodyWeight");
        QTest::addColumn<float>("expected");
        QTest::newRow("Schwartz, no weight entered") << true << 0.f << 1.2803f;
        QTest::newRow("Schwartz, below the table") << true << 60.f << 1.2803f;
        QTest::newRow("Schwartz, first row") << true << 90.f << 1.2803f;
        QTest::newRow("Schwartz, fraction takes the next pound") << true << 90.5f << 1.2627f;
        QTest::newRow("Schwartz, a published row") << true << 200.f << 0.5826f;
        QTest::newRow("Schwartz, just above a published row") << true << 199.9f << 0.5826f;
        QTest::newRow("Schwartz, last row") << true << 365.f << 0.4784f;
        QTest::newRow("Schwartz, above the table") << true << 400.f << 0.4784f;
        QTest::newRow("Malone, no weight entered") << false << 0.f << 1.1756f;
        QTest::newRow("Malone, a published row") << false << 150.f << 0.7737f;
        QTest::newRow("Malone, last row") << false << 250.f << 0.5649f;
        QTest::newRow("Malone, above the table") << false << 251.f << 0.5649f;
    }
    void coefficientOfABodyWeight()
    {
        QFETCH(bool, schwartz);
        QFETCH(float, bodyWeight);
        QFETCH(float, expected);
        QCOMPARE(schwartz ? SchwartzCoefficient(bodyWeight) : MaloneCoefficient(bodyWeight),
                 expected);
    }

    void betweenPublishedRowsTheCoefficientLiesBetweenThem()
    {
        const float at183 = SchwartzCoefficient(183);
        QVERIFY(at183 < 0.6238f && at183 > 0.6014f);
        // Rounding to the nearest pound would read row 182 here; rounding up reads 183.
        QCOMPARE(SchwartzCoefficient(182.2f), at183);
        const float at95 = MaloneCoefficient(95);
        QVERIFY(at95 < 1.1756f && at95 > 1.0807f);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestAthleticReference)
#include "tst_athleticreference.moc"
