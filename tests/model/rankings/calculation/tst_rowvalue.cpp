/*
 * Checks how one template row becomes a number for one athlete: which History rows the time frame
 * lets in, what bad tests and retests do to them, which statistic is taken, and whether the
 * statistic or its place in the team is returned. Typically a test logs History, stores a
 * ComponentRow with EditRow and calls CalculateRowValue with the athlete's sheet; the result
 * carries a value and a sort direction. CalculateTeamRowValues works on a list of sheets at once
 * and is held against the single calculation, sheet by sheet.
 */
#include "CalculationFixture.h"

#include "common/Today.h"
#include "engine/Database.h"
#include "model/organisation/EntityRow.h"
#include "model/rankings/calculation/RowValue.h"
#include "model/rankings/calculation/TimeFrameCondition.h"

#include "support/ErrorNumberOf.h"

#include <QTest>

namespace {

const QDate Jan1(2026, 1, 1);
const QDate Feb1(2026, 2, 1);
const QDate Mar1(2026, 3, 1);

} // namespace

class TestRowValue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void statisticsOfTheAthletesOwnHistory_data()
    {
        QTest::addColumn<bool>("onDash");
        QTest::addColumn<int>("sourceType");
        QTest::addColumn<float>("expected");
        // Bench (more is better): 100 Jan 1, 130 Feb 1 (bad test), 120 Mar 1.
        // Dash (less is better): 5.0 Jan 1, 4.5 Mar 1.
        QTest::newRow("most recent skips bad tests") << false << 1 << 120.0f;
        // (100 + 120) / 2 = 110; with the bad 130 it would be 116.67.
        QTest::newRow("average leaves out bad tests") << false << 2 << 110.0f;
        // Newest minus oldest good result, 120 - 100 = 20. The percentage in the next case relates
        // this to the oldest, 20 / 100.
        QTest::newRow("improvement") << false << 3 << 20.0f;
        QTest::newRow("improvement percent") << false << 4 << 20.0f;
        QTest::newRow("best") << false << 5 << 120.0f;
        QTest::newRow("worst") << false << 6 << 100.0f;
        // Less is better turns the sign: going from 5.0 to 4.5 counts as a gain of 0.5, which is
        // 10 percent of 5.0.
        QTest::newRow("less is better improvement") << true << 3 << 0.5f;
        QTest::newRow("less is better improvement percent") << true << 4 << 10.0f;
        QTest::newRow("less is better best") << true << 5 << 4.5f;
        QTest::newRow("less is better worst") << true << 6 << 5.0f;
        // An unknown statistic is worth 0, not the missing marker, although History exists.
        QTest::newRow("unknown statistic") << false << 9 << 0.0f;
    }
    void statisticsOfTheAthletesOwnHistory()
    {
        QFETCH(bool, onDash);
        QFETCH(int, sourceType);
        QFETCH(float, expected);
        CalculationFixture f;
        f.log(f.ann(), *f.bench, 100, Jan1);
        f.log(f.ann(), *f.bench, 130, Feb1, true);
        f.log(f.ann(), *f.bench, 120, Mar1);
        f.log(f.ann(), *f.dash, 5.0f, Jan1);
        f.log(f.ann(), *f.dash, 4.5f, Mar1);
        const SkillClass &skill = onDash ? *f.dash : *f.bench;
        f.power->EditRow(1, CalculationFixture::row(skill, qint16(sourceType)));
        f.power->Edit({.Mode = ComponentClass::RowsMode, .ResultSort = 2});

        const RowValue value = CalculateRowValue(*f.power, f.annSheet(skill), 1);
        QCOMPARE(value.value, expected);
        // The direction does not come from the skill: bench press, where more is better, reports 2
        // as well.
        QCOMPARE(value.sortDirection, qint16(2)); // the template's sort in the rows mode
    }

    void missingDataGivesTheMarker()
    {
        CalculationFixture f;
        // Improvement compares two results, so it is missing with none and still missing with one.
        f.power->EditRow(1, CalculationFixture::row(*f.bench, 3));
        SheetClass &sheet = f.annSheet(*f.bench);
        QCOMPARE(CalculateRowValue(*f.power, sheet, 1).value, RowValue::Missing); // no rows
        f.log(f.ann(), *f.bench, 100, Jan1);
        QCOMPARE(CalculateRowValue(*f.power, sheet, 1).value, RowValue::Missing); // one row
        // With no start date nothing falls inside the frame, so Ann's 100 does not count, though a
        // best value needs just one result.
        f.power->EditRow(1, CalculationFixture::row(*f.bench, 5, 3)); // since TheDate (null)
        QCOMPARE(CalculateRowValue(*f.power, sheet, 1).value, RowValue::Missing);
    }

    void aRetestInsideTheTimeFrameBlocksTheRow()
    {
        CalculationFixture f;
        f.log(f.ann(), *f.bench, 100, Jan1, false, true);
        f.log(f.ann(), *f.bench, 120, Mar1);
        ComponentRow row = CalculationFixture::row(*f.bench, 1);
        f.power->EditRow(1, row);
        // One retest blocks the whole row, even though the newer 120 is a good result that the
        // most recent value would otherwise take. The sort direction stays 0 as well.
        const RowValue blocked = CalculateRowValue(*f.power, f.annSheet(*f.bench), 1);
        QCOMPARE(blocked.value, RowValue::Missing);
        QCOMPARE(blocked.sortDirection, qint16(0));

        row.TimeFrame = 3; // since Feb 1: the retest lies outside
        row.TheDate = Feb1;
        f.power->EditRow(1, row);
        QCOMPARE(CalculateRowValue(*f.power, f.annSheet(*f.bench), 1).value, 120.0f);
    }

    void timeFramesIncludeTheirBounds_data()
    {
        QTest::addColumn<int>("timeFrame");
        QTest::addColumn<float>("expected");
        // The average tells which of 100, 110 and 120 were let in: 105 means the first two, 115
        // the last two, 120 the last alone and 110 all three.
        QTest::newRow("as of Feb 1") << 2 << 105.0f;
        QTest::newRow("since Feb 1") << 3 << 115.0f;
        QTest::newRow("between Feb 1 and Mar 1") << 4 << 115.0f;
        // Four weeks are 28 days, and 28 days before Mar 1, 2026 is Feb 1 itself, so the 110 is
        // let in only because the lower bound counts.
        QTest::newRow("previous 4 weeks from today, Mar 1") << 5 << 115.0f;
        QTest::newRow("this season Jan 1 to Feb 1") << 6 << 105.0f;
        QTest::newRow("last pre season Mar 1") << 11 << 120.0f;
        QTest::newRow("unknown frame is all dates") << 42 << 110.0f;
    }
    void timeFramesIncludeTheirBounds()
    {
        QFETCH(int, timeFrame);
        QFETCH(float, expected);
        CalculationFixture f;
        f.log(f.ann(), *f.bench, 100, Jan1);
        f.log(f.ann(), *f.bench, 110, Feb1);
        f.log(f.ann(), *f.bench, 120, Mar1);
        // allOn puts the season's dates on one day; moving the end to Feb 1 stretches this season
        // over the first two results. Last season stays on Mar 1 alone, so its pre season holds
        // just the 120.
        SeasonDates thisSeason = SeasonDates::allOn(Jan1);
        thisSeason.SeasonEndDate = Feb1;
        f.sport->EditThisSeason(thisSeason);
        f.sport->EditLastSeason(SeasonDates::allOn(Mar1));
        ComponentRow row = CalculationFixture::row(*f.bench, 2, qint16(timeFrame));
        // The settings of several frames are filled in together; TimeFrame decides which of them
        // matter, so each case differs in that one number.
        row.TheDate = Feb1;
        row.BeginDate = Feb1;
        row.EndDate = Mar1;
        row.PreviousType = 2;
        row.PreviousValue = 4;
        f.power->EditRow(1, row);
        // Frame 5 counts back from the current day, so without a fixed date its result would
        // change with the day of the run.
        const FixedToday today(Mar1);
        QCOMPARE(CalculateRowValue(*f.power, f.annSheet(*f.bench), 1).value, expected);
    }

    void previousPeriodsRoundHalvesToEven_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<float>("count");
        QTest::addColumn<int>("days");
        QTest::newRow("2.5 days") << 1 << 2.5f << 2;
        QTest::newRow("3.5 days") << 1 << 3.5f << 4;
        // Rounding follows the multiplication: 1.5 * 7 = 10.5 goes to the even 10, whereas
        // rounding the count first would give 2 weeks, or 14 days.
        QTest::newRow("1.5 weeks") << 2 << 1.5f << 10;
        // A month counts as 30 days and a year as 365, whatever the calendar says.
        QTest::newRow("1 month") << 3 << 1.0f << 30;
        QTest::newRow("2 years") << 4 << 2.0f << 730;
        QTest::newRow("unknown unit") << 7 << 5.0f << 0;
    }
    void previousPeriodsRoundHalvesToEven()
    {
        QFETCH(int, unit);
        QFETCH(float, count);
        QFETCH(int, days);
        ComponentRow row;
        row.PreviousType = qint16(unit);
        row.PreviousValue = count;
        QCOMPARE(TimeFrameCondition::previousDays(row), days);
    }

    void aPreviousPeriodBeyond32767DaysOverflows()
    {
        CalculationFixture f;
        ComponentRow row = CalculationFixture::row(*f.bench, 1, 5);
        row.PreviousType = 4;
        // 100 * 365 = 36500 days is beyond the limit, and the call raises an error instead of
        // wrapping round to a wrong date.
        row.PreviousValue = 100;
        f.power->EditRow(1, row);
        QCOMPARE(errorNumberOf([&] { CalculateRowValue(*f.power, f.annSheet(*f.bench), 1); }),
                 RuntimeErrors::Overflow);
    }

    void aRowOfAnotherSourceIsWorthNothing()
    {
        CalculationFixture f;
        f.log(f.ann(), *f.bench, 100, Jan1, false, true);
        ComponentRow row = CalculationFixture::row(*f.bench, 1);
        // As a log row this would be missing because of the retest above. With another source the
        // History has no effect: the value is 0, and the direction is 0 although the template
        // sorts by 1.
        row.Source = 1;
        f.power->EditRow(1, row);
        f.power->Edit({.Mode = ComponentClass::RowsMode, .ResultSort = 1});
        const RowValue value = CalculateRowValue(*f.power, f.annSheet(*f.bench), 1);
        QCOMPARE(value.value, 0.0f);
        QCOMPARE(value.sortDirection, qint16(0));
    }

    void rankedRowsGiveThePlaceInTheTeam_data()
    {
        QTest::addColumn<int>("sourceType");
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<int>("tieRule");
        QTest::addColumn<QList<float>>("places"); // Ann, Bo, Dee, Eve
        // Best bench: Ann 120, Bo 150, Dee 120, Eve 90; Dee needs a retest.
        QTest::newRow("best") << 5 << false << 1 << QList<float>{2, 1, 99999, 3};
        // Reversed, Eve's 90 comes first and Bo's 150 last. Dee keeps the marker either way and
        // uses up no place; if she counted, her 120 would tie with Ann's.
        QTest::newRow("best reversed") << 5 << true << 1 << QList<float>{2, 3, 99999, 1};
        // Team averages count equal values once: Ann 100,100,110 is 105
        // (above Bo's 104), though her own average is 103.33.
        QTest::newRow("average of distinct values")
            << 2 << false << 2 << QList<float>{1, 2, 99999, 3};
    }
    void rankedRowsGiveThePlaceInTheTeam()
    {
        QFETCH(int, sourceType);
        QFETCH(bool, reverse);
        QFETCH(int, tieRule);
        QFETCH(QList<float>, places);
        CalculationFixture f;
        AthleteClass &dee = f.addAthlete(QStringLiteral("Dee"), QStringLiteral("Ray"), nullptr);
        AthleteClass &eve = f.addAthlete(QStringLiteral("Eve"), QStringLiteral("Fox"), nullptr);
        AthleteClass &bo = *f.varsity->Athletes().Item(2);
        // The average case needs a repeated value for Ann and a 104 for Bo, which lies between her
        // two possible averages, 103.33 and 105.
        if (sourceType == 2) {
            f.log(f.ann(), *f.bench, 100, Jan1);
            f.log(f.ann(), *f.bench, 100, Feb1);
            f.log(f.ann(), *f.bench, 110, Mar1);
            f.log(bo, *f.bench, 104, Jan1);
        } else {
            f.log(f.ann(), *f.bench, 120, Jan1);
            f.log(bo, *f.bench, 150, Jan1);
        }
        f.log(dee, *f.bench, 120, Jan1, false, true);
        f.log(eve, *f.bench, 90, Jan1);
        ComponentRow row = CalculationFixture::row(*f.bench, qint16(sourceType));
        // RankIt changes what the value means: the athlete's place in the team instead of the
        // statistic itself.
        row.RankIt = true;
        row.Reverse = reverse;
        f.power->EditRow(1, row);
        f.power->Edit(
            {.Mode = ComponentClass::RowsMode, .ResultSort = 1, .ResultTie = qint16(tieRule)});

        QList<float> got;
        for (const AthleteClass *who : {&f.ann(), &bo, &dee, &eve})
            got.append(CalculateRowValue(*f.power, *who->GetSheet(f.bench->ID), 1).value);
        QCOMPARE(got, places);
    }

    // Unranked, a single result gives the missing marker for improvement, as
    // missingDataGivesTheMarker shows. Ranked, it counts as 0 and takes a place.
    void rankedImprovementOfASingleRowIsZero()
    {
        CalculationFixture f;
        AthleteClass &bo = *f.varsity->Athletes().Item(2);
        f.log(f.ann(), *f.bench, 100, Jan1);
        f.log(bo, *f.bench, 100, Jan1);
        f.log(bo, *f.bench, 90, Feb1);
        ComponentRow row = CalculationFixture::row(*f.bench, 3);
        row.RankIt = true;
        f.power->EditRow(1, row);
        f.power->Edit({.ResultTie = 1});
        // Ann's 0 beats Bo's -10.
        QCOMPARE(CalculateRowValue(*f.power, f.annSheet(*f.bench), 1).value, 1.0f);
        QCOMPARE(CalculateRowValue(*f.power, *bo.GetSheet(f.bench->ID), 1).value, 2.0f);
    }

    // The values read for the whole team at once are each athlete's own:
    // bad tests, retests inside and outside the time frame, ties, a single
    // row, no History, and a value that cannot be read (computed alone).
    void teamValuesAreEachAthletesOwn()
    {
        CalculationFixture f;
        const QDate Apr1(2026, 4, 1);
        AthleteClass &ann = f.ann();
        AthleteClass &bo = *f.varsity->Athletes().Item(2);
        AthleteClass &dee = f.addAthlete(QStringLiteral("Dee"), QStringLiteral("Ray"), nullptr);
        AthleteClass &eve = f.addAthlete(QStringLiteral("Eve"), QStringLiteral("Fox"), nullptr);
        AthleteClass &fay = f.addAthlete(QStringLiteral("Fay"), QStringLiteral("Lin"), nullptr);
        f.addAthlete(QStringLiteral("Gus"), QStringLiteral("Orr"), nullptr); // no History
        const SkillClass &bench = *f.bench;
        f.log(ann, bench, 100, Jan1);
        f.log(ann, bench, 110, Feb1);
        f.log(ann, bench, 120, Mar1);
        f.log(bo, bench, 120, Jan1);
        f.log(bo, bench, 110, Feb1);
        f.log(bo, bench, 150, Mar1, true);
        f.log(dee, bench, 90, Jan1);
        f.log(dee, bench, 130, Mar1, false, true);
        f.log(dee, bench, 95, Apr1);
        f.log(eve, bench, 120, Feb1);
        f.log(fay, bench, 80, Jan1);
        f.log(fay, bench, 85, Mar1);
        // Written straight to the table, past the model, to get a History row without a value. Mar
        // 1 lies inside all three time frames tried below, so each of them meets this row. date()
        // on both sides compares the day alone.
        EntityRow::database().execute(
            QStringLiteral("UPDATE History SET HistoryValue = NULL WHERE HistorySheetID = ? "
                           "AND date(HistoryDate) = date(?)"),
            {fay.GetSheet(bench.ID)->ID, Mar1});
        QList<const SheetClass *> sheets;
        // Gus is in the list too: addAthlete gave him a sheet, so an athlete without History is
        // compared like the others.
        for (const AthleteClass &athlete : f.varsity->Athletes())
            sheets.append(athlete.GetSheet(bench.ID));
        f.power->Edit({.Mode = ComponentClass::RowsMode, .ResultSort = 1, .ResultTie = 1});

        // Seven statistics, three time frames, ranked and unranked: 42 combinations over the same
        // History.
        for (const int sourceType : {1, 2, 3, 4, 5, 6, 9})
            for (const int timeFrame : {1, 3, 4})
                for (const bool rankIt : {false, true}) {
                    // The row goes directly to the overloads that take one, so no combination has
                    // to be stored on the template with EditRow.
                    ComponentRow row =
                        CalculationFixture::row(bench, qint16(sourceType), qint16(timeFrame));
                    row.TheDate = Feb1;
                    row.BeginDate = Feb1;
                    row.EndDate = Mar1;
                    row.RankIt = rankIt;
                    const QString what = QStringLiteral("statistic %1, time frame %2, ranked %3")
                                             .arg(sourceType)
                                             .arg(timeFrame)
                                             .arg(rankIt);
                    // Keyed by sheet ID. An error for the team as a whole skips the combination,
                    // while a single sheet that could not be read is just absent from the hash.
                    QHash<int, RowValue> team;
                    if (errorNumberOf(
                            [&] { team = CalculateTeamRowValues(*f.power, row, sheets); }) != 0)
                        continue; // each athlete's value is then computed alone
                    int found = 0;
                    for (const SheetClass *sheet : sheets) {
                        RowValue alone;
                        const int error = errorNumberOf(
                            [&] { alone = CalculateRowValue(*f.power, row, *sheet); });
                        const auto read = team.constFind(sheet->ID);
                        // An absent sheet is accepted only if its single calculation fails as
                        // well; otherwise a readable value would have been lost without notice.
                        if (read == team.cend()) {
                            QVERIFY2(error != 0, qPrintable(what));
                            continue;
                        }
                        ++found;
                        QVERIFY2(error == 0, qPrintable(what));
                        // An exact comparison, stricter than QCOMPARE, which lets floats differ
                        // slightly: both ways must arrive at the same number and the same
                        // direction.
                        QVERIFY2(read->value == alone.value &&
                                     read->sortDirection == alone.sortDirection,
                                 qPrintable(what + QStringLiteral(": %1 against %2 alone")
                                                       .arg(read->value)
                                                       .arg(alone.value)));
                    }
                    // At most one sheet may lack a team value, which leaves room for Fay. Without
                    // this check an empty hash would pass whenever all the single calculations
                    // failed too.
                    QVERIFY2(found >= int(sheets.size()) - 1, qPrintable(what));
                }
    }

    void aRowNumberOutsideTheRowsIsAnError()
    {
        CalculationFixture f;
        // Row 11 raises an error; it is not treated as an empty row worth 0 or as missing data.
        QCOMPARE(errorNumberOf([&] { CalculateRowValue(*f.power, f.annSheet(*f.bench), 11); }),
                 RuntimeErrors::SubscriptOutOfRange);
    }
};

QTEST_GUILESS_MAIN(TestRowValue)
#include "tst_rowvalue.moc"
