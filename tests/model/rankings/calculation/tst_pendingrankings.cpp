/*
 * Checks when a template flagged for recalculation is calculated and when its flag may clear.
 * PendingFixture logs one bench press per athlete without a ranking update and sets the flag, so
 * places stay at 0 until RecalculatePendingRankings runs. The tests then look at the readings and
 * at the flag; flaggedRows() asks the table, so a flag cleared only in memory is noticed.
 */
#include "CalculationFixture.h"

#include "common/GlobalState.h"
#include "model/rankings/calculation/PendingRankings.h"
#include "support/FakeProgressSink.h"
#include "support/FakePrompter.h"

#include <QTest>

namespace {

const QDate Jan1(2026, 1, 1);

// Power Index (most recent bench press alone) used by Varsity and JV, flagged.
struct PendingFixture : CalculationFixture
{
    AthleteClass *bo = nullptr;
    AthleteClass *cy = nullptr;

    PendingFixture()
    {
        bo = varsity->Athletes().Item(2);
        cy = jv->Athletes().Item(1);
        // JV needs its sheets before Cy's result, since log() dereferences the athlete's sheet.
        // The class name is required because RankingsFixture::assign hides the base function.
        LogsFixture::assign(*strength, *jv);
        power->EditRow(2, ComponentRow{});
        power->Edit({.RecalcNeeded = true,
                     .Mode = ComponentClass::RowsMode,
                     .CalculationType = ComponentClass::SumOfRows,
                     .ResultSort = 1,
                     .ResultTie = 1});
        log(ann(), *bench, 100, Jan1);
        log(*bo, *bench, 120, Jan1);
        log(*cy, *bench, 90, Jan1);
    }

    static int flaggedRows()
    {
        return OrganisationFile::rows(QStringLiteral("Components"),
                                      QStringLiteral("ComponentRecalcNeeded <> 0"));
    }
};

} // namespace

class TestPendingRankings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyTeamUsingAFlaggedTemplateIsRecalculatedBeforeTheFlagClears()
    {
        PendingFixture f;
        FakeProgressSink progress;
        RecalculatePendingRankings(*f.sport);
        QCOMPARE(f.reading(f.ann(), *f.power).TeamRank, 2);
        QCOMPARE(f.reading(*f.bo, *f.power).TeamRank, 1);
        // Cy is placed within JV alone, so 90 is enough for place 1.
        QCOMPARE(f.reading(*f.cy, *f.power).TeamRank, 1);
        QCOMPARE(f.reading(*f.cy, *f.power).TeamTotal, 90.0f);
        QCOMPARE(progress.captions.size(), 2);
        QVERIFY(!f.power->RecalcNeeded);
        QCOMPARE(PendingFixture::flaggedRows(), 0);

        progress.captions.clear();
        RecalculatePendingRankings(*f.sport); // nothing flagged any more
        QVERIFY(progress.captions.isEmpty());
    }

    void oneTeamLeavesTheFlagForTheOthers()
    {
        PendingFixture f;
        RecalculatePendingRankings(*f.sport, f.varsity);
        QCOMPARE(f.reading(*f.bo, *f.power).TeamRank, 1);
        // Place 0 shows that JV was not calculated; clearing the flag now would leave its readings
        // out of date.
        QCOMPARE(f.reading(*f.cy, *f.power).TeamRank, 0);
        QVERIFY(f.power->RecalcNeeded);
        QCOMPARE(PendingFixture::flaggedRows(), 1);
    }

    void aFailedCalculationKeepsTheFlag()
    {
        PendingFixture f;
        FakePrompter prompter;
        // Only the named fields change, so RecalcNeeded stays set. The formula lacks an operand
        // and fails for Varsity and again for JV.
        f.power->Edit({.CalculationType = ComponentClass::FormulaCalculation,
                       .Formula = QStringLiteral("row1 +")});
        RecalculatePendingRankings(*f.sport);
        QCOMPARE(prompter.shown().size(), 2); // one report per calculation
        QVERIFY(f.power->RecalcNeeded);
        QCOMPARE(PendingFixture::flaggedRows(), 1);
    }

    void onlyTheFirstAthletesGroupsCount()
    {
        PendingFixture f;
        // Bo keeps his measure, yet nothing is calculated for Varsity once Ann's is gone.
        f.ann().Measures().Remove(f.ann().GetMeasure(f.combine->ID)->Key);
        RecalculatePendingRankings(*f.sport, f.varsity);
        QCOMPARE(f.reading(*f.bo, *f.power).TeamRank, 0);
        QVERIFY(f.power->RecalcNeeded);
    }
};

QTEST_GUILESS_MAIN(TestPendingRankings)
#include "tst_pendingrankings.moc"
