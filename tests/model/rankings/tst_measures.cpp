/*
 * Checks that athletes' ranking results stay the same in memory and in the file. A measure links
 * an athlete to a ranking group, and each reading under it links to one ranking template and
 * carries totals and ranks. Tests change these objects through Add, Edit, Move, Copy and Remove,
 * then compare the objects with the stored rows that match a condition. Each test function builds
 * its own fixture, so it may delete rows behind the objects' backs to provoke errors.
 */
#include "RankingsFixture.h"

#include "common/AppPaths.h"
#include "support/ErrorNumberOf.h"

#include <QFile>
#include <QTest>

// Measures and readings: the ranking groups assigned to athletes and the
// results they hold, their copies and moves, the trace lines they write, and
// their removal with a sport, team or athlete.
class TestMeasures : public QObject
{
    Q_OBJECT

private:
    // A second sport with a team of one athlete, "Dee Quinn".
    static AthleteClass &otherSportsAthlete(RankingsFixture &f)
    {
        // An ID of 0 asks Add for a new stored record, which gets its ID on the way. A nonzero ID
        // stands for a record that already exists.
        SportClass &golf = f.program->Sports().Add(QStringLiteral("Golf"), 0);
        TeamClass &team = golf.Teams().Add(QStringLiteral("Golfers"), 0);
        return team.Athletes().Add(
            OrganisationFixture::athlete(QStringLiteral("Dee"), QStringLiteral("Quinn")), 0);
    }

    static QStringList traceLines()
    {
        // A missing trace file counts as no lines. The trace test relies on this, since nothing
        // need have been written while tracing is off.
        QFile file(AppPaths::dataFile(QStringLiteral("tracelog.txt")));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        // Skipping empty parts drops the piece after the final newline, so the result holds just
        // the written lines.
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private Q_SLOTS:
    void measuresAndReadingsAreFiledAndStored()
    {
        RankingsFixture f;
        AthleteClass &ann = f.ann();
        // GetMeasure() looks up by the ranking group's ID and GetReading() by the template's ID,
        // not by the IDs of the measure or reading. An ID without a match gives null, as the 4242
        // check below shows.
        MeasureClass *measure = ann.GetMeasure(f.combine->ID);
        QVERIFY(measure);
        QCOMPARE(measure->Key, MeasureClass::Prefix + QString::number(measure->ID));
        QCOMPARE(measure->Athlete, &ann);
        ReadingClass *reading = ann.GetReading(f.power->ID);
        QVERIFY(reading);
        QCOMPARE(reading->Measure, measure);
        QCOMPARE(reading->TeamTotal, 0.0f);
        // A reading without a result is stored as NULL but reads as 0 in memory, so the two can be
        // told apart only in the file.
        QCOMPARE(OrganisationFile::rows("Readings",
                                        "ReadingID = ? AND ReadingMeasureID = ? AND "
                                        "ReadingComponentID = ? AND ReadingTeamTotal IS NULL",
                                        {reading->ID, measure->ID, f.power->ID}),
                 1);
        QVERIFY(!ann.GetMeasure(4242));

        // Adding with the IDs 500 and 600 builds objects for records taken as already stored. The
        // row counts must not move, and the keys come straight from the IDs: ME500 and RE600.
        const QList<int> before = RankingsFixture::rankingRowCounts();
        MeasureClass &loaded = ann.Measures().Add(*f.combine, 500);
        ReadingClass &loadedReading = loaded.Readings().Add(*f.power, 600);
        QCOMPARE(loaded.Key, QStringLiteral("ME500"));
        QCOMPARE(loadedReading.Key, QStringLiteral("RE600"));
        QCOMPARE(RankingsFixture::rankingRowCounts(), before);
        // The two lookups fail differently: an unknown key raises 5, while a position past the end
        // raises 9. The loaded measure holds one reading, so position 2 is the first bad one.
        QCOMPARE(errorNumberOf([&] { ann.Measures().Item(QStringLiteral("ME999")); }), 5);
        QCOMPARE(errorNumberOf([&] { loaded.Readings().Item(2); }), 9);
    }

    void readingEditsWriteOnlyTheGivenValues()
    {
        RankingsFixture f;
        ReadingClass &reading = *f.ann().GetReading(f.power->ID);
        // Sets the sport values first, so that the second edit, which names only team and position
        // values, can be seen to leave 7 and 9 alone in the file and in the object.
        reading.Edit({.SportTotal = 7.0f, .SportRank = 9});
        reading.Edit(
            {.TeamTotal = 315.5f, .TeamRank = 1, .PositionTotal = 315.5f, .PositionRank = 2});
        QCOMPARE(OrganisationFile::rows("Readings",
                                        "ReadingID = ? AND ReadingTeamTotal = 315.5 AND "
                                        "ReadingTeamRank = 1 AND ReadingPositionRank = 2 AND "
                                        "ReadingSportTotal = 7 AND ReadingSportRank = 9",
                                        {reading.ID}),
                 1);
        QCOMPARE(reading.PositionRank, 2);
        QCOMPARE(reading.SportRank, 9);

        // Removes the row while the object lives on, so the next edit finds nothing to update and
        // must raise 4003 with the reading's ID in the text.
        f.db.execute("DELETE FROM Readings WHERE ReadingID = ?", {reading.ID});
        try {
            reading.Edit({.TeamRank = 3});
            // QFAIL returns from the test, so reaching the checks after the catch means the error
            // was raised.
            QFAIL("no error");
        } catch (const NumberedError &e) {
            QCOMPARE(e.number(), 4003);
            QCOMPARE(e.description(),
                     QStringLiteral("ReadingID %1 could not be located.").arg(reading.ID));
        }
        // The failed edit asked for rank 3, but the object keeps 1: a value that could not be
        // stored must not show in memory.
        QCOMPARE(reading.TeamRank, 1);
    }

    // Find() takes a measure and returns the first one in the collection whose group has the same
    // name, with case respected. While Speed is called "combine" the measure finds itself; once
    // renamed "Combine" it matches the earlier Combine measure first.
    void measuresAreFoundAndRewrittenByGroup()
    {
        RankingsFixture f;
        MeasureClass &measure = *f.ann().Measures().Item(1);
        RankingClass &speed = f.sport->Rankings().Add(QStringLiteral("Speed"), 0);
        MeasureClass &speedMeasure = f.ann().Measures().Add(speed, 0);
        QCOMPARE(f.ann().Measures().Find(speedMeasure), &speedMeasure);
        speed.Edit({.Description = QStringLiteral("combine")});
        QVERIFY(f.ann().Measures().Find(speedMeasure) == &speedMeasure);
        speed.Edit({.Description = QStringLiteral("Combine")});
        QCOMPARE(f.ann().Measures().Find(speedMeasure), &measure);

        AthleteClass &bo = *f.varsity->Athletes().Item(2);
        // This form of Edit replaces both the group and the athlete, in the object as well as in
        // the stored row.
        speedMeasure.Edit(*f.combine, &bo);
        QCOMPARE(speedMeasure.Athlete, &bo);
        QCOMPARE(OrganisationFile::rows("Measures",
                                        "MeasureID = ? AND MeasureAthleteID = ? AND "
                                        "MeasureRankingID = ?",
                                        {speedMeasure.ID, bo.ID, f.combine->ID}),
                 1);
    }

    // The template goes to the Speed group first, then the reading follows into a measure of that
    // group. The reading stays the same object with the same key, so references to it remain valid
    // after the move.
    void aMovedReadingKeepsItsKey()
    {
        RankingsFixture f;
        RankingClass &speed = f.sport->Rankings().Add(QStringLiteral("Speed"), 0);
        f.power->Move(speed);
        MeasureClass &oldMeasure = *f.ann().GetMeasure(f.combine->ID);
        MeasureClass &newMeasure = f.ann().Measures().Add(speed, 0);
        ReadingClass &reading = *oldMeasure.Readings().Item(1);
        const QString key = reading.Key;
        reading.Move(newMeasure, *f.power);
        QCOMPARE(oldMeasure.Readings().Count(), 0);
        QCOMPARE(newMeasure.Readings().Item(key), &reading);
        QCOMPARE(reading.Measure, &newMeasure);
        QCOMPARE(OrganisationFile::rows("Readings", "ReadingID = ? AND ReadingMeasureID = ?",
                                        {reading.ID, newMeasure.ID}),
                 1);
    }

    void copiesBringTheirGroupAndTemplateAlong()
    {
        RankingsFixture f;
        AthleteClass &dee = otherSportsAthlete(f);
        SportClass &golf = *dee.Team->Sport;
        MeasureClass &source = *f.ann().GetMeasure(f.combine->ID);
        ReadingClass &reading = *source.Readings().Item(1);
        reading.Edit({.TeamTotal = 300,
                      .TeamRank = 1,
                      .PositionTotal = 300,
                      .PositionRank = 1,
                      .SportTotal = 12,
                      .SportRank = 4});

        // Golf has no ranking groups yet, so copying the measure creates a group there. It arrives
        // empty: templates come only with a reading's copy, and the readings of the source are not
        // copied along.
        MeasureClass &copy = source.Copy(dee);
        QCOMPARE(golf.Rankings().Count(), 1);
        QCOMPARE(copy.Ranking, golf.Rankings().Item(1));
        QCOMPARE(copy.Ranking->Components().Count(), 0);
        QCOMPARE(copy.Readings().Count(), 0);
        // A second copy adds another measure for Dee but finds the group made by the first one, so
        // the group count stays at 1.
        MeasureClass &second = source.Copy(dee);
        QCOMPARE(dee.Measures().Item(2), &second);
        QCOMPARE(golf.Rankings().Count(), 1);

        // Copying the reading brings the Power Index template into Golf's group. Its row 2 points
        // at Golf's own 40-Yard Dash, which had to be created there because the new sport had no
        // log templates.
        ReadingClass &readingCopy = reading.Copy(copy, true);
        QCOMPARE(copy.Ranking->Components().Count(), 1);
        const ComponentClass &powerCopy = *readingCopy.Component;
        QCOMPARE(powerCopy.Description, QStringLiteral("Power Index"));
        QCOMPARE(powerCopy.Row(2).SourceChildID,
                 golf.FindSkill(QStringLiteral("40-Yard Dash"))->ID);
        QCOMPARE(readingCopy.SportRank, 4);
        QCOMPARE(OrganisationFile::rows("Readings",
                                        "ReadingID = ? AND ReadingTeamTotal = 300 AND "
                                        "ReadingSportTotal = 12",
                                        {readingCopy.ID}),
                 1);
        // The template is already in the destination group, so this copy reuses it and the
        // template count stays at 1.
        reading.Copy(copy, true);
        QCOMPARE(copy.Ranking->Components().Count(), 1);
    }

    void readingsTraceWhileTheTraceIsOn()
    {
        RankingsFixture f;
        MeasureClass &measure = *f.ann().Measures().Item(1);
        // Together with the reading from the fixture these two make three, the number expected in
        // the trace line "count 3".
        measure.Readings().Add(f.combine->Components().Add(QStringLiteral("Speed"), 0), 0);
        measure.Readings().Add(f.combine->Components().Add(QStringLiteral("Agility"), 0), 0);
        // The same loop runs first with tracing off, to show that walking the readings writes
        // nothing by itself.
        for (const ReadingClass &reading : measure.Readings())
            QVERIFY(reading.Component);
        QCOMPARE(traceLines(), QStringList());

        Global().ReadingTraceOn = true;
        int seen = 0;
        // A range-based for evaluates measure.Readings() once and starts one iteration. The trace
        // therefore holds two blocks of three lines, however many readings are visited.
        for (const ReadingClass &reading : measure.Readings())
            seen += reading.Component ? 1 : 0;
        // The flag is global, and QCOMPARE returns from the test on failure. Clearing it before
        // the checks keeps tracing from staying on for later tests.
        Global().ReadingTraceOn = false;
        QCOMPARE(seen, 3);
        QCOMPARE(traceLines(),
                 QStringList({"==>MeasureClass.Get Readings", "   Readings=count 3",
                              "<==MeasureClass.Get Readings", "==>Readings.Get NewEnum",
                              "   NewEnum=is set", "<==Readings.Get NewEnum"}));
    }

    // The fixture starts with 1 group, 1 template, 3 measures and 3 readings. Removing the team
    // takes two athletes' results and leaves 1 and 1; removing one athlete or one measure leaves 2
    // and 2.
    void removalsTakeRankingsMeasuresAndReadingsAlong_data()
    {
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QList<int>>("after"); // Rankings, Components, Measures, Readings
        QTest::newRow("sport") << "sport" << QList<int>{0, 0, 0, 0};
        QTest::newRow("team") << "team" << QList<int>{1, 1, 1, 1};
        QTest::newRow("athlete") << "athlete" << QList<int>{1, 1, 2, 2};
        QTest::newRow("measure") << "measure" << QList<int>{1, 1, 2, 2};
        QTest::newRow("ranking group") << "ranking group" << QList<int>{0, 0, 0, 0};
    }
    void removalsTakeRankingsMeasuresAndReadingsAlong()
    {
        QFETCH(QString, removed);
        QFETCH(QList<int>, after);
        RankingsFixture f;
        AthleteClass &ann = f.ann();
        // Copied up front because removing the sport or the group destroys the object that
        // f.combine points to.
        const int combineID = f.combine->ID;
        if (removed == "sport")
            f.program->Sports().Remove(f.sport->Key);
        else if (removed == "team")
            f.sport->Teams().Remove(f.varsity->Key);
        else if (removed == "athlete")
            f.varsity->Athletes().Remove(ann.Key);
        else if (removed == "measure")
            ann.Measures().Remove(ann.Measures().Item(1)->Key);
        else
            f.sport->Rankings().Remove(f.combine->Key);
        // Ann survives this case, so her collection can be inspected: the measure must be gone
        // from memory too, not only from the file.
        if (removed == "ranking group") {
            // The group's measures go with it.
            QVERIFY(!ann.GetMeasure(combineID));
            QCOMPARE(ann.Measures().Count(), 0);
        }
        QCOMPARE(RankingsFixture::rankingRowCounts(), after);
        // A depth of 0 shows that the removal closed each transaction it opened.
        QCOMPARE(f.db.transactionDepth(), 0);
        if (removed == "measure")
            QCOMPARE(ann.Measures().Count(), 0);
    }

    // With the athlete's row already deleted, the removal raises 4002. The counts stay at 1, 1, 3
    // and 3 and Ann's reading is still in memory, so nothing that belongs to her may be lost when
    // the removal fails.
    void aFailedRemovalKeepsEveryMeasure()
    {
        RankingsFixture f;
        AthleteClass &ann = f.ann();
        f.db.execute("DELETE FROM Athletes WHERE AthleteID = ?", {ann.ID});
        QCOMPARE(errorNumberOf([&] { f.varsity->Athletes().Remove(ann.Key); }), 4002);
        QCOMPARE(RankingsFixture::rankingRowCounts(), QList<int>({1, 1, 3, 3}));
        QCOMPARE(ann.Measures().Item(1)->Readings().Count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestMeasures)
#include "tst_measures.moc"
