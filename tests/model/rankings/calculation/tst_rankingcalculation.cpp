/*
 * Runs CalculateRanking on small teams and checks the scores and places it leaves in the athletes'
 * readings. History goes in through log(), which asks for no ranking update, so nothing is
 * calculated until a test calls CalculateRanking; the last test lets the History write itself
 * trigger the calculation. Results are reduced to total, team place and position place, so one
 * comparison covers a reading, in memory or as stored. Missing data is a result too: the total is
 * -99999 or 99999 and both places are 99999.
 */
#include "TeamFixture.h"

#include "common/GlobalState.h"
#include "support/FakeProgressSink.h"
#include "support/FakePrompter.h"

#include <QTest>

namespace {

const QDate Jan1(2026, 1, 1);
const QDate Feb1(2026, 2, 1);

// The defaulted == lets QCOMPARE check whole lists of readings at once.
struct Result
{
    float total;
    int teamPlace;
    int positionPlace;
    bool operator==(const Result &) const = default;
};

ReadingClass &reading(const AthleteClass &who, const ComponentClass &component)
{
    return CalculationFixture::reading(who, component);
}

Result resultOf(const ReadingClass &reading)
{
    return {reading.TeamTotal, reading.TeamRank, reading.PositionRank};
}

// QCOMPARE finds this overload through the namespace of Result and prints it on a mismatch. QTest
// frees the returned array, so it must come from QTest::toString and not from a local buffer.
char *toString(const Result &r)
{
    return QTest::toString(
        QStringLiteral("%1 / %2 / %3").arg(r.total).arg(r.teamPlace).arg(r.positionPlace));
}

// The stored row of a reading, as it reads back from the file.
Result storedResultOf(const ReadingClass &reading)
{
    // Asks the database rather than the object, so a value that was set only in memory shows up as
    // a difference.
    Recordset row = Global().CurrentDatabase->openRecordset(
        QStringLiteral("SELECT * FROM Readings WHERE ReadingID = ?"), {reading.ID});
    return {row.value(QStringLiteral("ReadingTeamTotal")).toFloat(),
            row.value(QStringLiteral("ReadingTeamRank")).toInt(),
            row.value(QStringLiteral("ReadingPositionRank")).toInt()};
}

} // namespace

class TestRankingCalculation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aTeamIsScoredPlacedAndStored()
    {
        TeamFixture f;
        FakePrompter prompter;
        prompter.allowMessages = false;
        FakeProgressSink progress;
        // Sport values set beforehand: a team calculation must leave them at 7 and 3.
        reading(f.ann(), *f.power).Edit({.SportTotal = 7, .SportRank = 3});

        QVERIFY(f.power->CalculateRanking(*f.varsity, &Global().progress()));

        // In the order Ann, Bo, Dee, Eve. Ann and Dee tie at 1 and tie rule 1 skips place 2, so Bo
        // gets 3. By position the two quarterbacks tie again, and Bo, the only one without a
        // position, is first in a group of one.
        const QList<Result> expected{
            {45.83f, 1, 1}, {40.0f, 3, 1}, {45.83f, 1, 1}, {-99999.0f, 99999, 99999}};
        QList<Result> inMemory;
        QList<Result> stored;
        for (const AthleteClass *who : {&f.ann(), f.bo, f.dee, f.eve}) {
            inMemory.append(resultOf(reading(*who, *f.power)));
            stored.append(storedResultOf(reading(*who, *f.power)));
        }
        QCOMPARE(inMemory, expected);
        QCOMPARE(stored, expected);
        QCOMPARE(reading(*f.bo, *f.power).PositionTotal, 40.0f);
        QCOMPARE(reading(f.ann(), *f.power).SportTotal, 7.0f);
        QCOMPARE(reading(f.ann(), *f.power).SportRank, 3);

        QCOMPARE(progress.captions,
                 QStringList{
                     QStringLiteral("Recalculating rankings for Varsity Football...Power Index")});
        // One step for each of the four athletes, Eve included although she has no score.
        QCOMPARE(progress.maximums, QList<int>{4});
        QCOMPARE(progress.values, (QList<int>{1, 2, 3, 4}));
        QCOMPARE(progress.ended, 1);

        const QStringList trace = f.traceLines();
        QCOMPARE(trace.first(), QStringLiteral("Begin CalculateRanking(Varsity) for Power Index"));
        QCOMPARE(trace.last(), QStringLiteral("Exiting CalculateRanking"));
        QVERIFY(trace.contains(QStringLiteral("        CalculationExpression=row1/row2")));
        QVERIFY(trace.contains(QStringLiteral("          Missing data - score result=-99999")));
        QVERIFY(trace.contains(
            QStringLiteral("              Calling CalculateRowValue(Power Index, Bench Press, 1, "
                           "tempvalue, 0)")));
        // The four filled arguments are Bo's team total 40, team place 3, position total 40 and
        // position place 1.
        QVERIFY(trace.contains(
            QStringLiteral("        Calling Power Index.Edit(, , 40, 3, 40, 1) for Bo Park")));
        QVERIFY(trace.contains(QStringLiteral("          Edit returned brc=True")));
        QVERIFY(!Global().ReadingTraceOn);
    }

    void scoresAreRoundedThenCutToDecimalPlaces_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("roundingType");
        QTest::addColumn<float>("multiple");
        QTest::addColumn<int>("places");
        QTest::addColumn<float>("score");
        QTest::newRow("7.3 nearest 0.5") << 7.3f << 1 << 0.5f << 2 << 7.5f;
        QTest::newRow("7.3 up 0.5") << 7.3f << 2 << 0.5f << 2 << 7.5f;
        QTest::newRow("7.3 down 0.5") << 7.3f << 3 << 0.5f << 2 << 7.0f;
        // The rounding comes first: 7.3 goes up to 7.5 and is then cut to 7.
        QTest::newRow("7.3 up 0.5, no places") << 7.3f << 2 << 0.5f << 0 << 7.0f;
        QTest::newRow("7.25 nearest 0.5") << 7.25f << 1 << 0.5f << 2 << 7.5f;
        // Halves go up, not away from zero: -7.25 lies midway between -7.5 and -7.0.
        QTest::newRow("-7.25 nearest 0.5 goes up") << -7.25f << 1 << 0.5f << 2 << -7.0f;
        QTest::newRow("a multiple stays with down") << 7.5f << 3 << 0.5f << 2 << 7.5f;
        // A multiple of 0 switches the rounding off, even though type 2 asks for it.
        QTest::newRow("multiple 0") << 7.3f << 2 << 0.0f << 2 << 7.3f;
        QTest::newRow("12.345 at 2 places") << 12.345f << 0 << 0.0f << 2 << 12.34f;
        // The cut goes down, not towards zero: 12.345 gives 12.34 but -12.345 gives -12.35.
        QTest::newRow("-12.345 at 2 places") << -12.345f << 0 << 0.0f << 2 << -12.35f;
        // The float nearest to 0.29 lies slightly below it, so 100 times it is just under 29 and a
        // plain cut in double precision would give 0.28.
        QTest::newRow("0.29 at 2 places") << 0.29f << 0 << 0.0f << 2 << 0.29f;
        QTest::newRow("0.15 nearest 0.1") << 0.15f << 1 << 0.1f << 1 << 0.2f;
    }
    void scoresAreRoundedThenCutToDecimalPlaces()
    {
        QFETCH(float, value);
        QFETCH(int, roundingType);
        QFETCH(float, multiple);
        QFETCH(int, places);
        QFETCH(float, score);
        CalculationFixture f;
        // With the second row empty the sum is the bench press value alone, so the score shows
        // just the rounding and the cut.
        f.power->EditRow(2, ComponentRow{});
        f.power->Edit({.Mode = ComponentClass::RowsMode,
                       .CalculationType = ComponentClass::SumOfRows,
                       .ResultSort = 1,
                       .ResultTie = 1,
                       .ResultDecimalPlaces = qint16(places),
                       .ResultRoundingType = qint16(roundingType),
                       .ResultRoundingMultiple = multiple});
        f.log(f.ann(), *f.bench, value, Jan1);
        QVERIFY(f.power->CalculateRanking(*f.varsity));
        QCOMPARE(reading(f.ann(), *f.power).TeamTotal, score);
        QCOMPARE(reading(f.ann(), *f.power).TeamRank, 1);
    }

    void missingDataSortsLastInEitherDirection_data()
    {
        QTest::addColumn<int>("resultSort");
        QTest::addColumn<float>("total");
        QTest::newRow("high to low") << 1 << -99999.0f;
        QTest::newRow("low to high") << 2 << 99999.0f;
    }
    void missingDataSortsLastInEitherDirection()
    {
        QFETCH(int, resultSort);
        QFETCH(float, total);
        CalculationFixture f;
        f.power->EditRow(1, CalculationFixture::row(*f.bench, 1));
        f.power->Edit({.Mode = ComponentClass::RowsMode,
                       .CalculationType = ComponentClass::AverageOfRows,
                       .ResultSort = qint16(resultSort)});
        // No History exists, so the average has nothing to work with. The marker's sign follows
        // the sort: -99999 ends a descending list, 99999 an ascending one.
        QVERIFY(f.power->CalculateRanking(*f.varsity));
        for (const AthleteClass &who : f.varsity->Athletes())
            QCOMPARE(resultOf(reading(who, *f.power)), (Result{total, 99999, 99999}));
    }

    void scoresLowToHighPlaceTheLowestFirst()
    {
        TeamFixture f;
        // Edit changes only the fields named here; the tie rule and the rows stay as TeamFixture
        // set them.
        f.power->Edit({.Formula = QStringLiteral("row2"), .ResultSort = 2});
        QVERIFY(f.power->CalculateRanking(*f.varsity));
        // Dash times 4.8, 4.5, 3.84 and none.
        QCOMPARE(reading(f.ann(), *f.power).TeamRank, 3);
        QCOMPARE(reading(*f.bo, *f.power).TeamRank, 2);
        QCOMPARE(reading(*f.dee, *f.power).TeamRank, 1);
        QCOMPARE(resultOf(reading(*f.eve, *f.power)), (Result{99999.0f, 99999, 99999}));
        // Bo's second place in the team does not count here: among the quarterbacks Dee and Ann
        // are 1 and 2.
        QCOMPARE(reading(*f.dee, *f.power).PositionRank, 1);
        QCOMPARE(reading(f.ann(), *f.power).PositionRank, 2);
    }

    void aFormulaOfAgeLeavesOutAnAthleteWithoutBirthDate()
    {
        TeamFixture f;
        f.bo->DOB = QDate();
        // Dash times 4.8, 4.5 and 3.84: without age in the formula Bo counts.
        f.power->Edit({.Formula = QStringLiteral("row2"), .ResultSort = 2});
        QVERIFY(f.power->CalculateRanking(*f.varsity));
        QCOMPARE(reading(*f.bo, *f.power).TeamRank, 2);
        // 0 * AGE adds nothing to the number, so Bo drops out only because the formula names an
        // age he lacks. Ann moves up from 3 to 2.
        f.power->Edit({.Formula = QStringLiteral("row2 + 0 * AGE")});
        QVERIFY(f.power->CalculateRanking(*f.varsity));
        QCOMPARE(resultOf(reading(*f.bo, *f.power)), (Result{99999.0f, 99999, 99999}));
        QCOMPARE(reading(f.ann(), *f.power).TeamRank, 2);
        QCOMPARE(reading(*f.dee, *f.power).TeamRank, 1);
    }

    void nothingIsWrittenWithoutData()
    {
        TeamFixture f;
        // Recognisable values: a run that wrote anything to Ann's reading would replace 5 and 2.
        reading(f.ann(), *f.power).Edit({.TeamTotal = 5, .TeamRank = 2});
        TeamClass &empty = f.sport->Teams().Add(QStringLiteral("Empty"), 0);
        FakeProgressSink progress;

        // A team without athletes counts as success, but the run ends after its opening trace line
        // and before any progress is shown.
        QVERIFY(f.power->CalculateRanking(empty, &Global().progress()));
        QCOMPARE(f.traceLines(),
                 QStringList{QStringLiteral("Begin CalculateRanking(Empty) for Power Index")});
        QVERIFY(progress.captions.isEmpty());

        for (int i = 1; i <= ComponentClass::RowLimit; ++i)
            f.power->EditRow(i, ComponentRow{});
        QVERIFY(f.power->CalculateRanking(*f.varsity));
        QCOMPARE(resultOf(reading(f.ann(), *f.power)), (Result{5, 2, 0}));
        QCOMPARE(storedResultOf(reading(f.ann(), *f.power)), (Result{5, 2, 0}));
    }

    void anAthleteWithoutAReadingIsLeftOut()
    {
        TeamFixture f;
        MeasureClass &measure = *f.bo->GetMeasure(f.combine->ID);
        // Without the measure Bo has no reading to write to; the others are scored as before.
        f.bo->Measures().Remove(measure.Key);
        QVERIFY(f.power->CalculateRanking(*f.varsity));
        QCOMPARE(resultOf(reading(f.ann(), *f.power)), (Result{45.83f, 1, 1}));
        QCOMPARE(resultOf(reading(*f.eve, *f.power)), (Result{-99999.0f, 99999, 99999}));
    }

    void aRowWithoutASheetIsMissing()
    {
        TeamFixture f;
        // Here Bo keeps his reading and loses only his sheets, so he is scored as missing instead
        // of being left out.
        f.bo->Books().Remove(f.bo->GetBook(f.strength->ID)->Key);
        QVERIFY(f.power->CalculateRanking(*f.varsity));
        QCOMPARE(resultOf(reading(*f.bo, *f.power)), (Result{-99999.0f, 99999, 99999}));
        QCOMPARE(resultOf(reading(f.ann(), *f.power)), (Result{45.83f, 1, 1}));
    }

    void aFormulaErrorIsReportedOnceAndChangesNothing()
    {
        TeamFixture f;
        FakePrompter prompter;
        reading(f.ann(), *f.power).Edit({.TeamTotal = 5, .TeamRank = 2});
        // An unknown name fails the whole run: it returns false, and Ann's 5 and 2 stay in memory
        // and in the file.
        f.power->Edit({.Formula = QStringLiteral("row1 + nosuchname")});

        QVERIFY(!f.power->CalculateRanking(*f.varsity));
        QCOMPARE(prompter.shown().size(), 1);
        QCOMPARE(prompter.shown().first().title, QStringLiteral("Runtime Error"));
        QVERIFY(prompter.shown().first().text.contains(
            QStringLiteral("CalculateRanking(Component=Power Index)")));
        QCOMPARE(resultOf(reading(f.ann(), *f.power)), (Result{5, 2, 0}));
        QCOMPARE(storedResultOf(reading(f.ann(), *f.power)), (Result{5, 2, 0}));
        QVERIFY(!Global().ReadingTraceOn);
    }

    void aTextOutcomeScoresZeroWithOneEquationBox()
    {
        TeamFixture f;
        FakePrompter prompter;
        // barload gives text here, not a number. That does not fail the run: the score becomes 0
        // and the athletes tie at 1. The box appears once, not once per athlete.
        f.power->Edit({.Formula = QStringLiteral("barload(row1,1)")});
        QVERIFY(f.power->CalculateRanking(*f.varsity));
        QCOMPARE(prompter.shown().size(), 1);
        QCOMPARE(prompter.shown().first().title, QStringLiteral("Equation Error"));
        QCOMPARE(prompter.shown().first().text,
                 QStringLiteral("Error in equation:\r\n\r\nbarload(row1,1)"));
        QCOMPARE(resultOf(reading(f.ann(), *f.power)), (Result{0, 1, 1}));
        QCOMPARE(resultOf(reading(*f.bo, *f.power)), (Result{0, 1, 1}));
    }

    void aHistoryWriteRecalculatesTheTeam()
    {
        TeamFixture f;
        // The omitted last argument is the one log() sets to false to hold the calculation back.
        // 220 / 4.4 = 50 puts Ann alone in first place, and Dee drops to 2 in team and position.
        f.ann().GetSheet(f.dash->ID)->AddTargetToHistory(4.4f, false, false, QDate(2026, 3, 1));
        QCOMPARE(resultOf(reading(f.ann(), *f.power)), (Result{50.0f, 1, 1}));
        QCOMPARE(resultOf(reading(*f.dee, *f.power)), (Result{45.83f, 2, 2}));
    }
};

QTEST_GUILESS_MAIN(TestRankingCalculation)
#include "tst_rankingcalculation.moc"
