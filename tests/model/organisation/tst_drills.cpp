/*
 * Checks a drill from three sides: the row and tree node it is stored with, the texts that
 * describe its sets, rounding and bar, and the plates that make up a given weight. The tests each
 * build their own Fixture, which supplies a report template and a bar of weight 45, and take
 * drills from its drill() helper or straight from the Drills collection. They then edit or query
 * the drill and compare the answer with the text or number a user would see. Two of the tests run
 * over tables filled by the _data slot beside them.
 */
#include "model/logs/LogsFixture.h"

#include "model/organisation/BarConfiguration.h"
#include "model/organisation/Drills.h"
#include "model/reports/Workouts.h"
#include "support/ErrorNumberOf.h"

#include <QTest>

// Drills of report templates: their rows and nodes, the texts that describe
// them and the plate loading on their bar.
class TestDrills : public QObject
{
    Q_OBJECT

private:
    struct Fixture : LogsFixture
    {
        WorkoutClass *workout = nullptr;
        int benchBar = 0;
        Drills drills;

        Fixture()
        {
            workout = &sport->Workouts().Add(QStringLiteral("Workout A"), 0);
            BarConfiguration bar;
            bar.Description = QStringLiteral("Bench Bar");
            bar.BarWeight = QStringLiteral("45");
            // Plates count per side, so the lightest one, 2.5, lets the total grow in steps of 5
            // above the bar's 45.
            const char *plates[] = {"45", "35", "25", "10", "5", "2.5"};
            for (int i = 0; i < 6; ++i)
                bar.Plates[std::size_t(i)] = {true, QLatin1StringView(plates[i])};
            benchBar = bar.Insert(program->ID);
            Global().CurrentSport = sport;
        }

        DrillClass &drill(qint16 targetType, int barID = 0)
        {
            // Target type 0 is the one that points at a log template, so it alone gets the ID of
            // bench; the other types leave the ID at 0.
            return drills.Add({.Description = QStringLiteral("Bench"),
                               .Active = true,
                               .TargetType = targetType,
                               .TargetSkillID = targetType == 0 ? bench->ID : 0,
                               .BarID = barID},
                              workout, 0);
        }
    };

private Q_SLOTS:
    void drillsAreStoredWithTheirNodes()
    {
        Fixture f;
        DrillClass &blank = f.drills.Add({.Memo = QString()}, f.workout, 0);
        QCOMPARE(blank.Details.Description, QString());
        // An empty text is stored as a single space yet reads back as empty from the object, so
        // the query has to look for ' '.
        QCOMPARE(
            OrganisationFile::rows(QStringLiteral("Drills"),
                                   QStringLiteral("DrillDescription = ' ' AND DrillMemo = ' '")),
            1);
        QCOMPARE(f.tree.nodes.value(blank.Key).image, QStringLiteral("10"));
        DrillClass &target = f.drill(0);
        QCOMPARE(target.TargetSkill, f.bench);
        QCOMPARE(target.TargetText(), QStringLiteral("Strength - Bench Press"));
        QVERIFY(target.Edit({.Description = QStringLiteral("Coach's Bench"), .Active = false}));
        QCOMPARE(f.tree.nodes.value(target.Key).text, QStringLiteral("Coach's Bench"));
        // Switching the drill off gives its node image 10, the same one the blank drill has.
        QCOMPARE(f.tree.nodes.value(target.Key).image, QStringLiteral("10"));
        // A drill without a node is edited and removed without touching the tree.
        DrillClass &hidden =
            f.drills.Add({.Description = QStringLiteral("Hidden")}, nullptr, 0, false);
        QVERIFY(hidden.Edit({.Description = QStringLiteral("Still hidden")}));
        f.drills.Remove(hidden.Key);
        // The key is copied first because the check after the removal still needs it and target
        // must not be read by then.
        const QString targetKey = target.Key;
        f.drills.Remove(targetKey);
        QVERIFY(!f.tree.nodes.contains(targetKey));
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Drills")), 1);
        // A target log template needs a report template to be looked up in.
        QCOMPARE(errorNumberOf([&] {
                     f.drills.Add({.TargetType = 0, .TargetSkillID = f.bench->ID}, nullptr, 0);
                 }),
                 5);
        // The refused drill leaves no row behind: the one counted is still the blank drill.
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Drills")), 1);
    }

    void srpRowsAreDescribed_data()
    {
        QTest::addColumn<int>("targetType");
        QTest::addColumn<int>("repType");
        QTest::addColumn<int>("adjType");
        QTest::addColumn<float>("adjustment");
        QTest::addColumn<QString>("text");
        // The rep type decides the middle part: 0 leaves it out, 1 gives the number of reps and 2
        // gives "To Failure". The adjustment type decides the end: 0 adds nothing, 1 multiplies by
        // a percentage, 2 subtracts and 3 adds.
        QTest::newRow("max") << 2 << 1 << 0 << 0.0f << "3 x 10 @ Max";
        QTest::newRow("to failure") << 2 << 2 << 0 << 0.0f << "3 x To Failure  @ Max";
        QTest::newRow("sets alone") << 3 << 0 << 0 << 0.0f << "3 @ Best";
        QTest::newRow("manual percent") << 1 << 1 << 1 << 80.0f << "3 x 10 @ Manual x 80%";
        QTest::newRow("manual minus") << 1 << 1 << 2 << 20.0f << "3 x 10 @ Manual - 20";
        QTest::newRow("log template plus") << 0 << 1 << 3 << 2.5f << "3 x 10 @ Bench Press + 2.5";
        // Without a target there is nothing to adjust, so the 80% given here must not appear in
        // the text.
        QTest::newRow("no target") << -1 << 1 << 1 << 80.0f << "3 x 10";
    }
    void srpRowsAreDescribed()
    {
        QFETCH(int, targetType);
        QFETCH(int, repType);
        QFETCH(int, adjType);
        QFETCH(float, adjustment);
        QFETCH(QString, text);
        Fixture f;
        DrillClass &drill = f.drill(qint16(targetType));
        // The values are, in order: in use, 3 sets, the rep type, 10 reps, the adjustment type and
        // its amount.
        QVERIFY(drill.EditSRP(2, {true, 3, qint16(repType), 10, qint16(adjType), adjustment}));
        QCOMPARE(drill.SRPDescription(2), text);
        // Row 1 was not edited, which shows that EditSRP(2, ...) leaves its neighbour alone.
        QCOMPARE(drill.SRPDescription(1), QStringLiteral("Not in use"));
        // Index 6 lies outside the rows of a drill and raises error 9 instead of returning a text.
        QCOMPARE(errorNumberOf([&] { drill.SRPDescription(6); }), 9);
    }

    void roundingAndBarAreDescribed()
    {
        Fixture f;
        DrillClass &drill = f.drill(2, f.benchBar);
        QCOMPARE(drill.RoundingDescription(), QStringLiteral("None"));
        drill.Edit({.RoundingType = qint16(3), .RoundingMultiple = 5.0f});
        QCOMPARE(drill.RoundingDescription(), QStringLiteral("Down 5"));
        QCOMPARE(drill.BarDescription(), QStringLiteral("Bench Bar"));
        // An ID that matches no bar is accepted by the edit and shows up only when the bar is
        // described.
        drill.Edit({.BarID = 9999});
        QCOMPARE(drill.BarDescription(), QStringLiteral("Not found"));
    }

    void drillsLoadTheirBar_data()
    {
        QTest::addColumn<float>("target");
        QTest::addColumn<QString>("plates");
        QTest::addColumn<float>("rounded");
        // Half of what exceeds the bar goes on each side: (225 - 45) / 2 = 90, which is 45,45.
        QTest::newRow("225") << 225.0f << "45,45" << 225.0f;
        QTest::newRow("230") << 230.0f << "45,45,2.5" << 230.0f;
        // Each side needs (101 - 45) / 2 = 28, and 25 + 2.5 leaves 0.5 that no plate covers. The
        // loading drops that rest without a mark, while the rounded target goes up to the next
        // step of 5, which is 105.
        QTest::newRow("101, unmarked rest") << 101.0f << "25,2.5" << 105.0f;
        // A target lighter than the bar gets no plates and is returned unchanged.
        QTest::newRow("below the bar") << 40.0f << "" << 40.0f;
        QTest::newRow("227 rounds up") << 227.0f << "45,45" << 230.0f;
        QTest::newRow("225.3 passes the whole-number test") << 225.3f << "45,45" << 225.3f;
    }
    void drillsLoadTheirBar()
    {
        QFETCH(float, target);
        QFETCH(QString, plates);
        QFETCH(float, rounded);
        Fixture f;
        DrillClass &drill = f.drill(2, f.benchBar);
        QCOMPARE(drill.BarLoading(target), plates);
        QCOMPARE(drill.BarTarget(target), rounded);
    }

    void aTinyLightestPlateDoesNotDivideByZero()
    {
        Fixture f;
        BarConfiguration bar;
        bar.Description = QStringLiteral("Micro");
        bar.BarWeight = QStringLiteral("20");
        bar.Plates[0] = {true, QStringLiteral("0.25")};
        DrillClass &drill = f.drill(2, bar.Insert(f.program->ID));
        // The lightest plate, 0.25, makes a step of 0.5, which would become 0 if cut to a whole
        // number. With the step kept, 30.2 rises to 30.5 and 30.0 stays as it is.
        QCOMPARE(drill.BarTarget(30.2f), 30.5f);
        QCOMPARE(drill.BarTarget(30.0f), 30.0f);
        QCOMPARE(f.drill(2, 0).BarTarget(31.0f), 31.0f); // no bar
    }
};

// No widget is created here, so the test runs without a GUI application. The moc include after it
// is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestDrills)
#include "tst_drills.moc"
