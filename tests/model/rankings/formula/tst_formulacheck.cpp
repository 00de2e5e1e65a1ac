/*
 * Formula texts go through FormulaProblemOf, and both outcomes are checked: no problem, with the
 * value left in the evaluator that SharedFormula() returns, or a problem that carries a message
 * and a position. The two table-driven tests take their rows from the slot of the same name ending
 * in _data. The last test walks the list from FormulaFunctions() and puts one sample call per
 * entry through the same check. Because the evaluator is shared and keeps its last state, a result
 * has to be read right after the check that produced it.
 */
#include "model/rankings/formula/Formula.h"
#include "model/rankings/formula/FormulaCheck.h"
#include "model/rankings/formula/FormulaFunctions.h"

#include <QHash>
#include <QSet>
#include <QTest>

// The formula check of the formula editor and the ranking template dialog:
// the test athlete, refusals with their place in the text as written, and
// the function list the editor offers.
class TestFormulaCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formulasAreEvaluatedForTheTestAthlete_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<float>("result");
        // Row1 counts 10 and Row10 counts 100 for the test athlete, which makes 110.
        QTest::newRow("rows are ten times their number") << "Row1 + Row10" << 110.f;
        QTest::newRow("weight") << "Weight" << 185.f;
        QTest::newRow("height") << "height * 2" << 142.f;
        QTest::newRow("age") << "Age" << 16.75f;
        QTest::newRow("int of the age") << "Int(Age)" << 16.f;
        // Row7 is 70, and 70 = 23 * 3 + 1.
        QTest::newRow("mod") << "Row7 Mod 3" << 1.f;
        QTest::newRow("avg") << "Avg(Row1,Row2,Row3)" << 20.f;
        QTest::newRow("the longer avg spelling") << "AvgList(Row1,Row2,Row3)" << 20.f;
        QTest::newRow("the longer sum spelling") << "SUMLIST(row1,row2)" << 30.f;
        // The source is 30. The arguments after it read as pairs: 0 gives 0, 25 gives 1, 35 gives
        // 2. 25 is the last bound not above 30, so the result is 1.
        QTest::newRow("lookup") << "Lookup(Row3,0,0,25,1,35,2)" << 1.f;
        // A zero divisor is no reason to refuse the formula: the check passes and the result reads
        // 0.
        QTest::newRow("division by zero passes") << "Row1 / 0" << 0.f;
    }
    void formulasAreEvaluatedForTheTestAthlete()
    {
        QFETCH(QString, formula);
        QFETCH(float, result);
        // The check comes first because it is what evaluates the formula; the evaluator's result()
        // below belongs to this call.
        const std::optional<FormulaProblem> problem = FormulaProblemOf(formula);
        // The message is taken only when there is a problem, since reading through an empty
        // optional is undefined.
        QVERIFY2(!problem, qPrintable(problem ? problem->message : QString()));
        QCOMPARE(SharedFormula().result().toFloat(), result);
        // The shared evaluator keeps the test athlete.
        QCOMPARE(SharedFormula().Weight(), 185.f);
        QCOMPARE(SharedFormula().Rows(4), 40.f);
    }

    void refusalsNameTheirPlaceInTheTextAsWritten_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("position");
        // Positions count from 1 and include blanks: "Weight" takes 1 to 6, the plus sign stands
        // at 8 and "Foo" starts at 10.
        QTest::newRow("unknown name after a row")
            << "Weight + Foo"
            << "Unknown name \"Foo\" at position 10 of the formula." << 10;
        QTest::newRow("row beyond ten") << "Row11"
                                        << "Unknown name \"Row11\" at position 1" << 1;
        QTest::newRow("two operators") << "Row1 +* 2"
                                       << "Unexpected \"*\" at position 7" << 7;
        QTest::newRow("parenthesis after a value") << "Schwartz(2)"
                                                   << "Unexpected \"(\" at position 9" << 9;
        // The text is 16 characters long, so 17 is the place just past its end, where the
        // parenthesis would have to stand.
        QTest::newRow("missing parenthesis") << "(Row1 + Int(Age)"
                                             << "A \")\" is missing at position 17" << 17;
        // Position 8 is the blank right after the seven letters of the name, not the start of the
        // name.
        QTest::newRow("own function without arguments")
            << "RoundUp + 1"
            << "RoundUp must be followed directly by its arguments" << 8;
        // Position 0 stands for a problem without a place of its own in the text, as here and for
        // the missing pairs below.
        QTest::newRow("empty") << ""
                               << "The formula is empty." << 0;
        QTest::newRow("match without pairs") << "Match(Row1)"
                                             << "match needs a source, a default and pairs" << 0;
    }
    void refusalsNameTheirPlaceInTheTextAsWritten()
    {
        QFETCH(QString, formula);
        QFETCH(QString, message);
        QFETCH(int, position);
        const std::optional<FormulaProblem> problem = FormulaProblemOf(formula);
        QVERIFY(problem);
        // Only the start of the message is compared, so the rows may leave out its ending. A
        // message ending in "position 1" would also match "position 10", which is why the number
        // is compared separately.
        QVERIFY2(problem->message.startsWith(message), qPrintable(problem->message));
        QCOMPARE(problem->position, position);
    }

    // Every function the editor offers is one the evaluator accepts, with the
    // arguments its inserted text names.
    void everyOfferedFunctionIsAccepted()
    {
        // Keyed by the lower-case name. A function needs an entry here when a call with the single
        // argument 0.5 does not suit it, such as the infix Mod or a function with several
        // arguments.
        const QHash<QString, QString> calls = {
            {QStringLiteral("mod"), QStringLiteral("7 Mod 2")},
            {QStringLiteral("roundup"), QStringLiteral("RoundUp(7,5)")},
            {QStringLiteral("rounddown"), QStringLiteral("RoundDown(7,5)")},
            {QStringLiteral("roundnearest"), QStringLiteral("RoundNearest(7,5)")},
            {QStringLiteral("match"), QStringLiteral("Match(1,0,1,5)")},
            {QStringLiteral("lookup"), QStringLiteral("Lookup(1,0,0,1,5)")},
            {QStringLiteral("barload"), QStringLiteral("BarLoad(135,Olympic)")},
            {QStringLiteral("concat"), QStringLiteral("Concat(a,b)")}};
        const QList<FormulaFunction> functions = FormulaFunctions();
        QVERIFY(functions.size() > 20);
        QStringList names;
        for (const FormulaFunction &f : functions) {
            names.append(f.name);
            // Functions without an entry above are called as caption plus "(0.5)". A new function
            // that takes another number of arguments fails here until it gets its own entry.
            const QString call = calls.value(f.name, f.caption + QStringLiteral("(0.5)"));
            const std::optional<FormulaProblem> problem = FormulaProblemOf(call);
            QVERIFY2(!problem, qPrintable(call + QStringLiteral(": ") +
                                          (problem ? problem->message : QString())));
            QVERIFY(!f.caption.isEmpty() && !f.inserts.isEmpty());
        }
        // The set drops duplicates, so equal sizes mean that no name is offered twice.
        QCOMPARE(names.size(), QSet<QString>(names.begin(), names.end()).size());
        // One spelling is offered for avg and sum.
        QVERIFY(names.contains(QStringLiteral("avg")) &&
                !names.contains(QStringLiteral("avglist")));
        QVERIFY(names.contains(QStringLiteral("sum")) &&
                !names.contains(QStringLiteral("sumlist")));
        QCOMPARE(functions.first().caption, QStringLiteral("Abs"));
    }
};

// Runs the tests with a QCoreApplication, without a GUI. The moc file is included below because
// the Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestFormulaCheck)
#include "tst_formulacheck.moc"
