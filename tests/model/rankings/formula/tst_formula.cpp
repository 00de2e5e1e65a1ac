/*
 * Runs equations through Formula and checks what each leaves behind. A test sets rows, athlete
 * values and an equation, calls Evaluate, and then reads the result, its text and the error code.
 * Four outcomes are kept apart: a float score, a text result, a quiet zero for division by zero or
 * overflow, and a raised NumberedError that leaves the previous result in place. An infinite score
 * is a float too, but sets an error code. Several tests evaluate twice on one object to show what
 * carries over.
 */
#include "model/rankings/formula/Formula.h"
#include "support/ErrorNumberOf.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {

// A formula with rows 1 to 3 and the athlete's values set as a ranking
// calculation would set them.
Formula athleteFormula(float row1, float row2 = 20, float row3 = 87)
{
    Formula f;
    f.setRows(1, row1);
    f.setRows(2, row2);
    f.setRows(3, row3);
    // With no body weight, both coefficients come from the first row of their table: 1.2803 for
    // Schwartz and 1.1756 for Malone.
    f.setWeight(0);
    f.setHeight(70);
    // The extra decimals make rounding visible: age counts as 16.75, so age * 100 gives 1675 and
    // not 1675.34.
    f.setAge(16.7534f);
    return f;
}

} // namespace

class TestFormula : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void computesScores_data()
    {
        QTest::addColumn<QString>("equation");
        QTest::addColumn<float>("row1");
        QTest::addColumn<float>("expected");
        QTest::newRow("row names") << "Row1 + Row2" << 10.f << 30.f;
        QTest::newRow("names ignore letter case") << "ROW1*row2" << 10.f << 200.f;
        QTest::newRow("int of age to two decimals") << "Int(Age)" << 0.f << 16.f;
        QTest::newRow("age is rounded") << "age * 100" << 0.f << 1675.f;
        QTest::newRow("mod") << "row1 mod 3" << 10.f << 1.f;
        QTest::newRow("schwartz of no weight is the first row")
            << "Row1 * Height * Schwartz" << 10.f << float(10 * 70 * 1.2803);
        QTest::newRow("malone of no weight") << "malone" << 0.f << 1.1756f;
        QTest::newRow("unused rows are 0") << "row10 + row1" << 4.f << 4.f;
        QTest::newRow("roundup") << "RoundUp(Row1,5)" << 87.f << 90.f;
        QTest::newRow("rounddown") << "RoundDown(Row1,5)" << 87.f << 85.f;
        QTest::newRow("roundnearest down") << "RoundNearest(Row1,5)" << 87.f << 85.f;
        // 87.5 / 5 = 17.5 goes up to 18, giving 90, while 87 / 5 = 17.4 in the row above goes down
        // to 17, giving 85.
        QTest::newRow("roundnearest half up") << "RoundNearest(Row1,5)" << 87.5f << 90.f;
        QTest::newRow("roundnearest to a decimal") << "roundnearest(0.66, 0.1) * 10" << 0.f << 7.f;
        QTest::newRow("roundup arguments are arithmetic") << "roundup(row1 * 2, 5)" << 41.f << 85.f;
        // A rounding call with one argument counts as 0 and the rest of the equation is still
        // computed, so the sum is 1.
        QTest::newRow("roundup with one argument is 0") << "RoundUp(Row1) + 1" << 87.f << 1.f;
        QTest::newRow("call inside a larger formula")
            << "(Row1+Row2)/2 + RoundUp(Row3,5)" << 10.f << 105.f;
        QTest::newRow("two calls") << "roundup(row1,5) - rounddown(row1,5)" << 87.f << 5.f;
        // The arguments are the value, a default, then pairs of target and result. Row 1 is 2, so
        // the pair 2,80 gives 80; a value that equals no target gives the default.
        QTest::newRow("match finds its target")
            << "Match(Row1,0,1,100,2,80,3,60,4,40,5,20)" << 2.f << 80.f;
        QTest::newRow("match falls back to the default")
            << "Match(Row1,0,1,100,2,80,3,60,4,40,5,20)" << 7.f << 0.f;
        QTest::newRow("match with blanks") << "match(row1, 9, 1, 100, 2, 80)" << 1.f << 100.f;
        QTest::newRow("match result rounds half to even") << "match(row1, 0, 1, 2.5)" << 1.f << 2.f;
        // Unlike match, lookup has no default: pairs start right after the value. The last target
        // not above the value wins, so 320 gives 4, 310 falls back to target 300 and gives 3, and
        // -5, below every target, takes the first result.
        QTest::newRow("lookup equal target")
            << "Lookup(Row1,0,0,1,1,250,2,300,3,320,4,340,5)" << 320.f << 4.f;
        QTest::newRow("lookup between targets")
            << "Lookup(Row1,0,0,1,1,250,2,300,3,320,4,340,5)" << 310.f << 3.f;
        QTest::newRow("lookup above the last target")
            << "Lookup(Row1,0,0,1,1,250,2,300,3,320,4,340,5)" << 400.f << 5.f;
        QTest::newRow("lookup below the first target gives the first result")
            << "Lookup(Row1,0,0,1,1,250,2)" << -5.f << 0.f;
        QTest::newRow("lookup of an expression") << "lookup(row1 * 2, 0,0, 100,1)" << 60.f << 1.f;
        QTest::newRow("min and max of the parser")
            << "max(row1, row2) - min(row1, row2)" << 50.f << 30.f;
        // Rows enter the equation as text with seven significant digits, here 1.234568E+07, so the
        // parser has to accept the exponent.
        QTest::newRow("large row value in exponent form")
            << "row1 / 1000000" << 12345678.f << 12.34568f;
        // A negative value must be put in as one unit. Pasted as bare text, -3^2 could be read as
        // -(3^2) = -9, but 9 is expected. The rows below ask the same of exponents, match values
        // and the results of roundnearest and lookup.
        QTest::newRow("negative row raised to a power") << "row1^2" << -3.f << 9.f;
        QTest::newRow("negative row as an exponent") << "2^row1" << -1.f << 0.5f;
        QTest::newRow("negative row matched") << "match(row1,0,-3,7)" << -3.f << 7.f;
        QTest::newRow("negative roundnearest raised to a power")
            << "roundnearest(row1,5)^2" << -7.f << 25.f;
        QTest::newRow("negative lookup result raised to a power")
            << "lookup(row1,0,-2)^2" << 1.f << 4.f;
    }
    void computesScores()
    {
        QFETCH(QString, equation);
        QFETCH(float, row1);
        QFETCH(float, expected);
        Formula f = athleteFormula(row1);
        f.setEquation(equation);
        f.Evaluate();
        // The type is checked separately because toFloat would also convert a short or a numeric
        // text.
        QCOMPARE(f.result().typeId(), QMetaType::Float);
        QCOMPARE(f.result().toFloat(), expected);
        QCOMPARE(f.errorcode(), 0);
        // Names and calls are replaced in a working text, so the equation as set must come back
        // unchanged.
        QCOMPARE(f.Equation(), equation);
    }

    // One object is evaluated with two weights, so the second result must not reuse the first
    // coefficient. 90.5 reads the row for 91, giving 1.2627 * 10000, and 251 stays on Malone's
    // last row, 0.5649.
    void bodyWeightNamesUseTheCoefficientTables()
    {
        Formula f;
        f.setWeight(90.5f);
        f.setEquation(QStringLiteral("schwartz * 10000"));
        f.Evaluate();
        QCOMPARE(f.result().toFloat(), 12627.f);
        f.setWeight(251);
        f.setEquation(QStringLiteral("Malone * weight"));
        f.Evaluate();
        QCOMPARE(f.result().toFloat(), float(0.5649 * 251));
    }

    // Once concat or barload is used, the whole working text is the result and no arithmetic
    // follows: 1 + concat(2,3) gives the text 1 + 23, not 24. A call that cannot be carried out
    // puts <error> in the text and raises nothing.
    void textFunctionsGiveTheWorkingText_data()
    {
        QTest::addColumn<QString>("equation");
        QTest::addColumn<QString>("expected");
        QTest::newRow("concat with a unit") << "concat(row1, lb)"
                                            << "185 lb";
        QTest::newRow("the whole text is the result") << "1 + concat(2,3)"
                                                      << "1 + 23";
        QTest::newRow("concat of one argument") << "concat(row1)"
                                                << "<error>";
        QTest::newRow("barload by bar name") << "barload(Row1,Olympic Bar)"
                                             << "45,25";
        QTest::newRow("barload keeps the blank") << "barload(Row1, Olympic Bar)"
                                                 << "45";
        QTest::newRow("barload of one argument") << "barload(row1)"
                                                 << "<error>";
        QTest::newRow("barload that cannot be loaded") << "barload(row1,No Bar)"
                                                       << "<error>";
        // 185 - 100 is worked out before the loader is asked. The loader below answers for 185
        // alone, so 85 yields <error>.
        QTest::newRow("barload weight is arithmetic") << "barload(row1 - 100,Olympic Bar)"
                                                      << "<error>";
    }
    void textFunctionsGiveTheWorkingText()
    {
        QFETCH(QString, equation);
        QFETCH(QString, expected);
        Formula f = athleteFormula(185);
        // An empty string means that the bar cannot be loaded. The name with a leading blank gets
        // its own answer, which shows that the blank after the comma reaches the loader.
        f.setBarLoader([](const QString &bar, float weight) {
            if (weight != 185)
                return QString();
            if (bar == u"Olympic Bar")
                return QStringLiteral("45,25");
            return bar == u" Olympic Bar" ? QStringLiteral("45") : QString();
        });
        f.setEquation(equation);
        f.Evaluate();
        QCOMPARE(f.result().typeId(), QMetaType::QString);
        QCOMPARE(f.result().toString(), expected);
        QCOMPARE(f.resultText(), expected);
    }

    void barloadWithoutALoaderIsAnError()
    {
        Formula f = athleteFormula(185);
        f.setEquation(QStringLiteral("barload(row1,Olympic Bar)"));
        f.Evaluate();
        QCOMPARE(f.result().toString(), QStringLiteral("<error>"));
    }

    // These cases must give a zero of type Short with error code 0, so a caller cannot tell them
    // from a true zero by the code alone; the type differs from a computed float.
    void divisionByZeroAndOverflowGiveZeroQuietly_data()
    {
        QTest::addColumn<QString>("equation");
        QTest::newRow("division by a zero row") << "row1 / row2";
        QTest::newRow("remainder by zero") << "row1 mod row2";
        QTest::newRow("beyond single precision") << "1e39";
        // Row 1 is 1.2345678 and matches no 7, so the default is used, and 40000 is above the
        // 16-bit limit of 32767.
        QTest::newRow("match default beyond 16 bits") << "match(row1, 40000, 7, 1)";
        QTest::newRow("match result beyond 16 bits") << "match(1, 0, 1, -40000)";
        // 1e12 / 1e-3 = 1e15 steps, far above the 32-bit limit of 2147483647.
        QTest::newRow("roundnearest count beyond 32 bits") << "roundnearest(1e12, 1e-3)";
        QTest::newRow("roundup of an infinity") << "roundup(row1 * 1e308 * 10, 5)";
        // 2 * 16384 + 1 = 32769 characters, just over the limit before anything is replaced.
        QTest::newRow("formula longer than 32767 characters")
            << QString(QStringLiteral("1+").repeated(16384) + QStringLiteral("1"));
        // As typed this is 5 * 6000 + 1 = 30001 characters and fits. Replacing row1 by 1.234568
        // makes each term 9 characters, 54001 in all, so the length must also be checked during
        // replacement.
        QTest::newRow("working text grows beyond 32767 characters")
            << QString(QStringLiteral("row1+").repeated(6000) + QStringLiteral("1"));
    }
    void divisionByZeroAndOverflowGiveZeroQuietly()
    {
        QFETCH(QString, equation);
        Formula f = athleteFormula(1.2345678f, 0);
        // Leaves an infinite result and a set error code first, so the checks below prove that the
        // quiet zero replaces both.
        f.setEquation(QStringLiteral("exp(1000)"));
        f.Evaluate();
        QCOMPARE(f.errorcode(), Formula::ErrorInfinite);
        f.setEquation(equation);
        f.Evaluate();
        QCOMPARE(f.result().typeId(), QMetaType::Short);
        QCOMPARE(f.result().toInt(), 0);
        QCOMPARE(f.errorcode(), 0);
    }

    // An infinity computed by the parser is kept with its sign and flagged, unlike the finite
    // 1e39, which is too large for a float and becomes a quiet zero. The next ordinary evaluation
    // must clear the flag.
    void infinityIsFlaggedWhateverItsSign_data()
    {
        QTest::addColumn<QString>("equation");
        QTest::addColumn<float>("expected");
        QTest::newRow("positive") << "exp(1000)" << std::numeric_limits<float>::infinity();
        QTest::newRow("negative") << "-exp(1000)" << -std::numeric_limits<float>::infinity();
    }
    void infinityIsFlaggedWhateverItsSign()
    {
        QFETCH(QString, equation);
        QFETCH(float, expected);
        Formula f;
        f.setEquation(equation);
        f.Evaluate();
        QCOMPARE(f.result().toFloat(), expected);
        QCOMPARE(f.errorcode(), Formula::ErrorInfinite);
        f.setEquation(QStringLiteral("1"));
        f.Evaluate();
        QCOMPARE(f.errorcode(), 0);
    }

    void badFormulasRaiseAndKeepThePreviousResult_data()
    {
        QTest::addColumn<QString>("equation");
        QTest::addColumn<int>("error");
        QTest::newRow("empty") << "" << 5;
        QTest::newRow("unknown name") << "row1 + bonus" << 5;
        QTest::newRow("syntax error") << "row1 +* 2" << 5;
        QTest::newRow("domain error") << "sqrt(-row1)" << 5;
        QTest::newRow("fractional power of a negative row") << "row3^0.5" << 5;
        QTest::newRow("fractional power of a negative lookup") << "lookup(row1,0,-4)^0.5" << 5;
        // The escape takes four hex digits, so the text is U+E000, the digit 2 and U+E001. Such
        // characters in an equation must be refused even around a valid number.
        QTest::newRow("private-use characters") << QString::fromUtf16(u"row1 + \uE0002\uE001") << 5;
        QTest::newRow("own function without parentheses") << "roundup + 1" << 5;
        QTest::newRow("own function at the end") << "1 + roundup" << 5;
        QTest::newRow("own function not closed") << "roundup(row1, 5" << 5;
        QTest::newRow("concat not closed") << "concat(a, b" << 5;
        QTest::newRow("own functions do not nest") << "roundup(roundup(row1,5),10)" << 5;
        // The first closing parenthesis ends the call, even when it belongs to an inner group, so
        // /2,5) is left over and the equation fails.
        QTest::newRow("parenthesised argument ends the call") << "RoundUp((Row1+Row2)/2,5)" << 5;
        QTest::newRow("empty roundup argument") << "roundup(,5)" << 5;
        QTest::newRow("match without a default") << "match(row1)" << 5;
        QTest::newRow("match target without result") << "match(row1,0,1)" << 5;
        QTest::newRow("lookup without pairs") << "lookup(row1)" << 5;
        // 0,1 is a complete pair, but target 2 has no result, so the whole call is refused
        // although the value 1 would already be settled by the first pair.
        QTest::newRow("lookup target without result") << "lookup(row1,0,1,2)" << 5;
        QTest::newRow("match target not a number") << "match(row1,0,x,1)" << 13;
        QTest::newRow("match default not a number") << "match(row1,x,1,1)" << 13;
        QTest::newRow("match result not a number") << "match(row1,0,1,x)" << 13;
        QTest::newRow("lookup target not a number") << "lookup(row1,a,1)" << 13;
        QTest::newRow("lookup result not a number") << "lookup(row1,0,b)" << 13;
        // 52 times a plus the closing b makes 53 arguments, one more than fits.
        QTest::newRow("53 arguments")
            << QString(QStringLiteral("concat(") + QStringLiteral("a,").repeated(52) +
                       QStringLiteral("b)"))
            << 9;
        // Extreme nesting has to end in an ordinary error, not exhaust the stack.
        QTest::newRow("deep nesting")
            << QString(QString(5000, u'(') + QStringLiteral("row1") + QString(5000, u')')) << 5;
    }
    void badFormulasRaiseAndKeepThePreviousResult()
    {
        QFETCH(QString, equation);
        QFETCH(int, error);
        // Row 3 is -4 so that row3^0.5 has no real result.
        Formula f = athleteFormula(1, 20, -4);
        // Infinity with its error code is a state no failed equation would produce, so finding
        // both afterwards shows that the failure changed neither.
        f.setEquation(QStringLiteral("exp(1000)"));
        f.Evaluate();
        f.setEquation(equation);
        try {
            f.Evaluate();
            QFAIL("no error raised");
        } catch (const NumberedError &e) {
            QCOMPARE(e.number(), error);
            QCOMPARE(e.source(), QStringLiteral("Function Evaluate"));
            QVERIFY(!e.description().isEmpty());
        }
        QCOMPARE(f.result().toFloat(), std::numeric_limits<float>::infinity());
        QCOMPARE(f.errorcode(), Formula::ErrorInfinite);
    }

    // The largest call accepted: 51 times a plus b is 52 arguments, all of which must appear in
    // the result.
    void fiftyTwoArgumentsFit()
    {
        Formula f;
        f.setEquation(QStringLiteral("concat(") + QStringLiteral("a,").repeated(51) +
                      QStringLiteral("b)"));
        f.Evaluate();
        QCOMPARE(f.result().toString(), QStringLiteral("a").repeated(51) + QStringLiteral("b"));
    }

    // Rows are numbered 1 to 10, and both reading and writing outside that range must raise error
    // 9.
    void rowIndexOutsideOneToTenIsRefused_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("0") << 0;
        QTest::newRow("11") << 11;
        QTest::newRow("negative") << -1;
    }
    void rowIndexOutsideOneToTenIsRefused()
    {
        QFETCH(int, index);
        Formula f;
        QCOMPARE(errorNumberOf([&] { f.Rows(index); }), 9);
        QCOMPARE(errorNumberOf([&] { f.setRows(index, 1); }), 9);
    }

    void resultTextUsesAPointAndSevenDigits()
    {
        // German writes a decimal comma, so this shows that the result text ignores the default
        // locale. That default applies to the whole process, hence the reset at the end.
        QLocale::setDefault(QLocale(QLocale::German));
        Formula f;
        // Before the first Evaluate there is no result and the text is empty.
        QCOMPARE(f.resultText(), QString());
        f.setEquation(QStringLiteral("2/3"));
        f.Evaluate();
        QCOMPARE(f.resultText(), QStringLiteral("0.6666667"));
        // Seven significant digits cannot hold all nine, so the value is rounded to 1.234568 and
        // written with an exponent.
        f.setEquation(QStringLiteral("123456789"));
        f.Evaluate();
        QCOMPARE(f.resultText(), QStringLiteral("1.234568E+08"));
        QLocale::setDefault(QLocale::c());
    }

    // Each call must return a reference to the same object, so row 1 still holds 42 on the second
    // call. The value also outlives this test.
    void theSharedFormulaIsOneObject()
    {
        SharedFormula().setRows(1, 42);
        QCOMPARE(SharedFormula().Rows(1), 42.f);
        QCOMPARE(&SharedFormula(), &SharedFormula());
    }
};

QTEST_GUILESS_MAIN(TestFormula)
#include "tst_formula.moc"
