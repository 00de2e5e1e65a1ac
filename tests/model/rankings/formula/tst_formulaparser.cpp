/*
 * Expression texts go straight to FormulaParser::Parse, and either the returned double or the
 * number of the raised error is compared. In these tables error 5 stands for text that cannot be
 * read, an argument outside a function's domain or nesting that is too deep, 11 for a division by
 * zero, and 6 for a number that is too large or a result that is undefined. An overflow during
 * calculation is no error and gives an infinity, which the last test pins down. Further tests set
 * very deep nesting against moderate nesting and long flat sums.
 */
#include "model/rankings/formula/FormulaParser.h"
#include "support/ErrorNumberOf.h"

#include <QTest>

#include <cmath>
#include <numbers>

class TestFormulaParser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void arithmeticFollowsPrecedence_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<double>("expected");
        QTest::newRow("product before sum") << "1+2*3" << 7.0;
        QTest::newRow("parentheses first") << "(1+2)*3" << 9.0;
        // Grouped from the left this is (8/4)/2 = 1; grouping from the right would give 8/(4/2) =
        // 4.
        QTest::newRow("left to right") << "8/4/2" << 1.0;
        // 2^(3^2) is 2^9 = 512; grouping from the left would give 8^2 = 64.
        QTest::newRow("power is right-associative") << "2^3^2" << 512.0;
        // The sign applies to the finished power, -(2^2) = -4, and not to the base, which would
        // give 4.
        QTest::newRow("power before sign") << "-2^2" << -4.0;
        QTest::newRow("signed exponent") << "2^-1" << 0.5;
        QTest::newRow("remainder") << "10 % 3" << 1.0;
        // -7 is -2 * 3 - 1, so the remainder is -1; a remainder that follows the divisor's sign
        // would be 2.
        QTest::newRow("remainder keeps the dividend's sign") << "-7 % 3" << -1.0;
        // 10 % 4 is 2, times 2 is 4, plus 1 is 5. If the product bound tighter, 10 % 8 would give
        // 2 and the sum 3.
        QTest::newRow("remainder binds like product") << "1 + 10 % 4 * 2" << 5.0;
        QTest::newRow("inserted negative after minus") << "10 - -5" << 15.0;
        QTest::newRow("sign after product") << "2*-3" << -6.0;
        // The plus sign after E belongs to the number and must not be read as an addition.
        QTest::newRow("exponent form") << "1.234568E+07 / 1E+07" << 1.234568;
        QTest::newRow("lower-case exponent") << "2e3" << 2000.0;
        QTest::newRow("leading point") << ".5*2" << 1.0;
        QTest::newRow("blanks and tabs") << " \t1 +  1 " << 2.0;
    }
    void arithmeticFollowsPrecedence()
    {
        QFETCH(QString, expression);
        QFETCH(double, expected);
        // QCOMPARE compares doubles with a small relative tolerance, so a rounding difference in
        // the last digits does not fail a row.
        QCOMPARE(FormulaParser::Parse(expression), expected);
    }

    void everyFunctionComputes_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<double>("expected");
        const double pi = std::numbers::pi;
        QTest::newRow("abs") << "abs(-3)" << 3.0;
        QTest::newRow("arccos") << "arccos(-1)" << pi;
        QTest::newRow("arccotg") << "arccotg(1)" << pi / 4;
        // Has a row of its own because computing it as the arctangent of 1/x would divide by zero
        // here.
        QTest::newRow("arccotg of 0") << "arccotg(0)" << pi / 2;
        QTest::newRow("arcsin") << "arcsin(1)" << pi / 2;
        QTest::newRow("arctan") << "arctan(1)" << pi / 4;
        QTest::newRow("avg") << "avg(1,2,3,6)" << 3.0;
        QTest::newRow("cos") << "cos(0)" << 1.0;
        QTest::newRow("cosh") << "cosh(0)" << 1.0;
        // The trigonometric functions take radians, so the rows given in degrees convert with
        // deg2rad first.
        QTest::newRow("cotg") << "cotg(deg2rad(45))" << 1.0;
        QTest::newRow("cotgh") << "cotgh(1)" << std::cosh(1.0) / std::sinh(1.0);
        QTest::newRow("deg2rad") << "deg2rad(180)" << pi;
        QTest::newRow("rad2deg") << "rad2deg(arccos(-1))" << 180.0;
        QTest::newRow("exp") << "exp(1)" << std::numbers::e;
        // The fraction keeps the sign of its argument: -2.75 is -2 and -0.75. Together with trunc,
        // which gives -2 for -2.7, this rules out rounding down.
        QTest::newRow("frac") << "frac(-2.75)" << -0.75;
        QTest::newRow("ln") << "ln(exp(2))" << 2.0;
        QTest::newRow("log is base 10") << "log(1000)" << 3.0;
        QTest::newRow("sgn negative") << "sgn(-4)" << -1.0;
        QTest::newRow("sgn zero") << "sgn(0)" << 0.0;
        QTest::newRow("sin") << "sin(deg2rad(90))" << 1.0;
        QTest::newRow("sinh") << "sinh(1)" << std::sinh(1.0);
        QTest::newRow("sqrt") << "sqrt(16)" << 4.0;
        QTest::newRow("sum") << "sum(1,2,3)" << 6.0;
        QTest::newRow("tan") << "tan(deg2rad(45))" << 1.0;
        QTest::newRow("tanh") << "tanh(0)" << 0.0;
        QTest::newRow("trunc goes toward zero") << "trunc(-2.7)" << -2.0;
        QTest::newRow("min") << "min(3,1,2)" << 1.0;
        QTest::newRow("max of expressions") << "max(3,1+4,2)" << 5.0;
        QTest::newRow("names ignore letter case") << "SQRT(9) + Abs(-1)" << 4.0;
        QTest::newRow("nested calls") << "sqrt(sum(9, abs(-7)))" << 4.0;
    }
    void everyFunctionComputes()
    {
        QFETCH(QString, expression);
        QFETCH(double, expected);
        // An absolute tolerance is used because a relative one leaves no room around an expected
        // 0, as for tanh(0) or sgn(0).
        QVERIFY2(std::fabs(FormulaParser::Parse(expression) - expected) < 1e-12,
                 qPrintable(QString::number(FormulaParser::Parse(expression), 'g', 17)));
    }

    void badExpressionsRaiseClearErrors_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<int>("error");
        QTest::newRow("empty") << "" << 5;
        QTest::newRow("blank") << "   " << 5;
        QTest::newRow("operator at the end") << "1+" << 5;
        QTest::newRow("unclosed parenthesis") << "(1+2" << 5;
        QTest::newRow("extra parenthesis") << "1+2)" << 5;
        QTest::newRow("two numbers") << "1 2" << 5;
        // A comma only separates the arguments of a call; outside one it is a syntax error and no
        // decimal sign.
        QTest::newRow("comma outside a call") << "1,2" << 5;
        QTest::newRow("unknown function") << "foo(1)" << 5;
        QTest::newRow("unknown name") << "row11" << 5;
        QTest::newRow("function without parentheses") << "sqrt 4" << 5;
        QTest::newRow("wrong argument count") << "sqrt(1,2)" << 5;
        QTest::newRow("empty argument") << "max(1,)" << 5;
        QTest::newRow("lone point") << "1 + ." << 5;
        QTest::newRow("square root of a negative") << "sqrt(-1)" << 5;
        QTest::newRow("logarithm of 0") << "ln(0)" << 5;
        QTest::newRow("base-10 logarithm of a negative") << "log(-2)" << 5;
        QTest::newRow("arcsin outside -1..1") << "arcsin(2)" << 5;
        QTest::newRow("arccos outside -1..1") << "arccos(-1.5)" << 5;
        // A negative base with a fractional exponent has no real result, so it counts as a domain
        // error and not as a division.
        QTest::newRow("negative to a fractional power") << "(-8)^0.5" << 5;
        QTest::newRow("division by zero") << "1/0" << 11;
        QTest::newRow("division by a zero expression") << "1/(2-2)" << 11;
        QTest::newRow("remainder by zero") << "5 % 0" << 11;
        // The cotangent divides by the sine, which is 0 here; in the same way 0^-1 below means
        // 1/0. Both therefore report 11 and not 5.
        QTest::newRow("cotangent of 0") << "cotg(0)" << 11;
        QTest::newRow("0 to a negative power") << "0^-1" << 11;
        // The literal itself is beyond the largest double, about 1.8e308, and is refused while
        // being read. A calculation that grows too large is treated differently and gives an
        // infinity.
        QTest::newRow("number beyond double") << "1e999" << 6;
        // Each exp(1000) alone is an accepted infinity; only their difference is undefined and
        // raises the error.
        QTest::newRow("infinity minus infinity") << "exp(1000)-exp(1000)" << 6;
    }
    void badExpressionsRaiseClearErrors()
    {
        QFETCH(QString, expression);
        QFETCH(int, error);
        QCOMPARE(errorNumberOf([&] { FormulaParser::Parse(expression); }), error);
    }

    void deepNestingIsRefusedWithoutCrashing_data()
    {
        QTest::addColumn<QString>("expression");
        // Deep enough that a recursive parser without a depth limit would exhaust the stack and
        // end the test program instead of raising an error.
        const int n = 100000;
        QTest::newRow("parentheses")
            << QString(QString(n, u'(') + QStringLiteral("1") + QString(n, u')'));
        QTest::newRow("signs") << QString(QString(n, u'-') + QStringLiteral("1"));
        // Powers group from the right, so each further ^1 lies one level deeper although the text
        // has no parentheses.
        QString powers = QStringLiteral("1");
        for (int i = 0; i < n; ++i)
            powers += QStringLiteral("^1");
        QTest::newRow("powers") << powers;
        QTest::newRow("calls") << QString(QStringLiteral("abs(").repeated(n) + QStringLiteral("1") +
                                          QString(n, u')'));
    }
    void deepNestingIsRefusedWithoutCrashing()
    {
        QFETCH(QString, expression);
        QCOMPARE(errorNumberOf([&] { FormulaParser::Parse(expression); }), 5);
    }

    void moderateNestingAndLongSumsWork()
    {
        // Taken from the parser's own limit, so the test still holds when MaxDepth is changed.
        const int depth = FormulaParser::MaxDepth / 2;
        QCOMPARE(FormulaParser::Parse(
                     QString(QString(depth, u'(') + QStringLiteral("2") + QString(depth, u')'))),
                 2.0);
        // The terms of a sum stand side by side and are not nested, so 10,001 of them must not use
        // up the allowed depth.
        QCOMPARE(FormulaParser::Parse(
                     QString(QStringLiteral("1+").repeated(10000) + QStringLiteral("1"))),
                 10001.0);
    }

    void overflowGivesInfinityOfItsSign()
    {
        QCOMPARE(FormulaParser::Parse(QStringLiteral("exp(1000)")),
                 std::numeric_limits<double>::infinity());
        // The power overflows to plus infinity first, and the sign is applied afterwards.
        QCOMPARE(FormulaParser::Parse(QStringLiteral("-10^400")),
                 -std::numeric_limits<double>::infinity());
    }
};

QTEST_GUILESS_MAIN(TestFormulaParser)
#include "tst_formulaparser.moc"
