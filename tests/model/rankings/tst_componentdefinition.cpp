/*
 * StoreComponentDefinition and LoadPreconfiguredRanking run against a RankingsFixture, and their
 * effect is checked in the places a change has to reach: the database rows, the objects in memory
 * and the tree. Storing takes a ranking group, the ID of the template to edit or 0 for a new one,
 * and a ComponentDefinition, which ComponentDefinition::of reads back for comparison. Loading
 * looks up a preconfigured template's rows by log template name in the sport and asks a callback
 * before it makes missing ones. Each test builds its own fixture before it uses the shared
 * Global().CurrentDatabase.
 */
#include "model/organisation/ModelState.h"
#include "model/rankings/ComponentDefinition.h"
#include "model/rankings/PreconfiguredRanking.h"
#include "model/rankings/RankingsFixture.h"
#include "support/OtherProgram.h"

#include <QTest>

// Storing what the ranking template dialog hands back, and starting from a
// preconfigured ranking template whose log templates the sport may lack.
class TestComponentDefinition : public QObject
{
    Q_OBJECT

private:
    // A definition with two filled rows. Row 2 gets its own time frame and Previous settings, so a
    // store that loses these columns or puts them into another row shows when the definition is
    // read back and compared.
    static ComponentDefinition twoRows(const RankingsFixture &f)
    {
        ComponentDefinition d;
        d.Description = QStringLiteral("Strength Score");
        d.CalculationType = ComponentClass::FormulaCalculation;
        d.Formula = QStringLiteral("Row1 + Row2 / 2");
        d.ResultDecimalPlaces = 1;
        d.PositionList = QStringLiteral("Receiver");
        d.PositionActive = QStringLiteral("Receiver");
        // Rows counts from 0 while formulas and column names count from 1: Rows[0] is Row1 and is
        // stored in columns such as ComponentTimeFrame1.
        d.Rows[0] = RankingsFixture::logRow(*f.bench);
        d.Rows[1] = RankingsFixture::logRow(*f.dash);
        d.Rows[1].TimeFrame = 5;
        d.Rows[1].PreviousType = 3;
        d.Rows[1].PreviousValue = 6;
        return d;
    }

    // A preconfigured ranking template: its rows name log templates.
    static int addSample(const QStringList &names, const QList<bool> &active)
    {
        // Returns the ID of the stored template. An active list shorter than the names counts as
        // true for the rest, so an empty list makes each named row active.
        Database &db = *Global().CurrentDatabase;
        // ComponentRankingID 0 puts the template under no ranking group. A template that belongs
        // to a group, such as the fixture's power, is not accepted as preconfigured.
        db.execute(QStringLiteral(
            "INSERT INTO Components (ComponentDescription, ComponentRankingID, "
            "ComponentGroupNumber, ComponentCalculationType, ComponentFormula, "
            "ComponentResultSort, ComponentResultTie, ComponentResultDecimalPlaces, "
            "ComponentResultRoundingType, ComponentResultRoundingMultiple, "
            "ComponentPositionActive) VALUES ('Combine Score', 0, 1, 3, 'Row1 + Row2', 2, 2, 1, "
            "1, 0.5, 'Receiver')"));
        // The highest ID is that of the row just inserted, which holds as long as nothing else
        // inserts between the two statements.
        const int id = db.openRecordset(QStringLiteral("SELECT max(ComponentID) AS id FROM "
                                                       "Components"))
                           .value(QStringLiteral("id"))
                           .toInt();
        // Column names cannot be bound as parameters, so the row number is put into the text,
        // where arg() replaces each %1. The values are bound. The names must not outnumber the row
        // columns of the Components table.
        for (int n = 1; n <= names.size(); ++n)
            db.execute(QStringLiteral("UPDATE Components SET ComponentSourceName%1 = ?, "
                                      "ComponentRowActive%1 = ?, ComponentSourceType%1 = 5, "
                                      "ComponentTimeFrame%1 = 5, ComponentPreviousType%1 = 2, "
                                      "ComponentPreviousValue%1 = 4 WHERE ComponentID = ?")
                           .arg(n),
                       {names[n - 1], active.value(n - 1, true), id});
        return id;
    }
    // A sample log template: SkillLogID 0 ties it to no log group, and the group it should go into
    // is given only by name. Improvement direction 2 and line colour 255 are what a log template
    // made from it has to take over.
    static void addSampleSkill(const QString &name, const QString &groupName)
    {
        Global().CurrentDatabase->execute(
            QStringLiteral("INSERT INTO Skills (SkillDescription, SkillLogID, SkillGroupName, "
                           "SkillImprovementDirection, SkillLineColor) VALUES (?, 0, ?, 2, 255)"),
            {name, groupName});
    }

private Q_SLOTS:
    void aNewTemplateIsStoredFlaggedWithReadingsForItsGroup()
    {
        RankingsFixture f;
        // Counted after the fixture is built, so the difference below comes from the store alone.
        const int readingsBefore = OrganisationFile::rows(QStringLiteral("Readings"));
        const ComponentDefinition d = twoRows(f);
        // ID 0 asks for a new template; the returned reference is the object now held in the
        // group.
        ComponentClass &stored = StoreComponentDefinition(*f.combine, 0, d);
        QCOMPARE(ComponentDefinition::of(stored), d);
        QVERIFY(stored.RecalcNeeded);
        // The flag is checked in the file as well as in memory, since a flag set only on the
        // object would be lost when the file is opened again.
        QCOMPARE(RankingsFixture::componentColumn(stored, QStringLiteral("ComponentRecalcNeeded"))
                     .toInt(),
                 1);
        QCOMPARE(
            RankingsFixture::componentColumn(stored, QStringLiteral("ComponentFormula")).toString(),
            d.Formula);
        // The fixture's power template and the new one.
        QCOMPARE(f.combine->Components().Count(), 2);
        QVERIFY(f.tree.log.join(u'\n').contains(stored.Key));
        // Every athlete holding the group (Varsity and JV: three) gets a reading.
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Readings")), readingsBefore + 3);
    }

    // A stored edit writes what the dialog changed, and leaves a setting and
    // a row's cell another program stored meanwhile as they are.
    void anEditKeepsWhatAnotherProgramChangedMeanwhile()
    {
        RankingsFixture f;
        f.power->AddedHere = false; // as a file opened afresh holds it
        // Read before the other program writes, so d still holds the old decimal places and the
        // old time frame of row 2. Writing the whole definition back would undo the other
        // program's values 3 and 7.
        ComponentDefinition d = ComponentDefinition::of(*f.power);
        // Opens the same database file by its path, so its update bypasses the objects in memory.
        OtherProgram other(f.db.path());
        other.execute(QStringLiteral("UPDATE Components SET ComponentResultDecimalPlaces = 3, "
                                     "ComponentTimeFrame2 = 7 WHERE ComponentID = ?"),
                      {f.power->ID});

        d.Description = QStringLiteral("Power Score");
        d.Rows[0].RankIt = true;
        StoreComponentDefinition(*f.combine, f.power->ID, d);

        // One query holds both sides: the name and RankIt of row 1 from the edit, and the decimal
        // places and time frame of row 2 from the other program. It counts 1 only if they stand
        // together in the same record.
        QCOMPARE(OrganisationFile::rows(
                     QStringLiteral("Components"),
                     QStringLiteral("ComponentID = %1 AND ComponentDescription = 'Power Score' AND "
                                    "ComponentResultDecimalPlaces = 3 AND ComponentTimeFrame2 = 7 "
                                    "AND ComponentRankIt1 = 1 AND ComponentRecalcNeeded = 1")
                         .arg(f.power->ID)),
                 1);
    }

    void anEditedTemplateIsStoredUnderItsNewName()
    {
        RankingsFixture f;
        ComponentDefinition d = ComponentDefinition::of(*f.power);
        d.Description = QStringLiteral("Power Score");
        d.Rows[2] = RankingsFixture::logRow(*f.bench);
        const int readingsBefore = OrganisationFile::rows(QStringLiteral("Readings"));
        StoreComponentDefinition(*f.combine, f.power->ID, d);
        // The edit changes the existing object, so pointers such as f.power stay valid and show
        // the new values.
        QCOMPARE(ComponentDefinition::of(*f.power), d);
        QVERIFY(f.power->RecalcNeeded);
        QCOMPARE(f.tree.text(f.power->Key), QStringLiteral("Power Score"));
        // Only a new template brings readings with it; an edit leaves their number as it was.
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Readings")), readingsBefore);
    }

    void failingStoresLeaveFileModelAndTreeAsTheyWere_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::newRow("new, at the readings") << false;
        QTest::newRow("edit, at row 5") << true;
    }
    // A trigger makes the store fail partway, and the file, the model and the tree are then
    // compared with snapshots. Whatever was done before the failing statement has to be taken back
    // in all three.
    void failingStoresLeaveFileModelAndTreeAsTheyWere()
    {
        QFETCH(bool, editing);
        RankingsFixture f;
        ComponentDefinition d = editing ? ComponentDefinition::of(*f.power) : twoRows(f);
        d.Description = QStringLiteral("Renamed");
        // Rows[4] is row 5, whose ComponentRowActive5 the edit trigger watches. The trigger fires
        // only when this row is stored as active.
        d.Rows[4] = RankingsFixture::logRow(*f.dash);
        // RAISE(ABORT) makes SQLite fail the statement, which must reach the test as an exception.
        // The insert into Readings is hit for a new template, the update of Components for an
        // edit.
        Global().CurrentDatabase->execute(
            editing ? QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Components WHEN "
                                     "NEW.ComponentRowActive5 <> 0 BEGIN SELECT RAISE(ABORT, "
                                     "'refused'); END")
                    : QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Readings BEGIN "
                                     "SELECT RAISE(ABORT, 'refused'); END"));
        const ComponentDefinition powerBefore = ComponentDefinition::of(*f.power);
        // The snapshots are taken after the trigger is created and directly before the store, so a
        // difference can only come from the store.
        const QStringList fileBefore = ModelState::file();
        const QStringList modelBefore = ModelState::model();
        const QStringList treeBefore = ModelState::tree(f.tree);
        QVERIFY_THROWS_EXCEPTION(
            std::exception, StoreComponentDefinition(*f.combine, editing ? f.power->ID : 0, d));
        QCOMPARE(ModelState::file(), fileBefore);
        QCOMPARE(ModelState::model(), modelBefore);
        QCOMPARE(ModelState::tree(f.tree), treeBefore);
        QVERIFY(ComponentDefinition::of(*f.power) == powerBefore);
    }

    void preconfiguredTemplateMakesMissingLogTemplatesOnRequest()
    {
        RankingsFixture f;
        addSampleSkill(QStringLiteral("Vertical Jump"), QStringLiteral("Power"));
        // The rows cover the cases in order: a log template the sport has, one that exists only as
        // a sample, the same one again, a name found nowhere, an existing one in an inactive row,
        // and an active row without a name.
        const int id = addSample(
            {"Bench Press", "Vertical Jump", "Vertical Jump", "Broad Jump", "40-Yard Dash", ""},
            {true, true, true, true, false, true});
        int asked = 0;
        // The callback is asked before missing log templates are made. Rows 2 and 3 lack the same
        // one, so a single question has to do for both.
        const std::optional<PreconfiguredRanking> loaded =
            LoadPreconfiguredRanking(*Global().CurrentDatabase, *f.sport, id, [&asked] {
                ++asked;
                return true;
            });
        QVERIFY(loaded);
        QCOMPARE(asked, 1);
        QVERIFY(loaded->complete());
        // The sport had no log group of this name; it is made from the sample's group name
        // together with the log template.
        const LogClass *power = f.sport->FindLog(QStringLiteral("Power"));
        QVERIFY(power);
        const SkillClass *jump = power->Skills().Find(QStringLiteral("Vertical Jump"));
        QVERIFY(jump);
        QCOMPARE(jump->ImprovementDirection, qint16(2));
        QCOMPARE(jump->LineColor, 255);
        QVERIFY(f.tree.log.join(u'\n').contains(jump->Key));
        // An entry of SkillIDs has three meanings: an ID selects that log template, 0 clears the
        // row, and an empty optional leaves the row as the dialog shows it.
        QCOMPARE(loaded->SkillIDs[0], std::optional<int>(f.bench->ID));
        QCOMPARE(loaded->SkillIDs[1], std::optional<int>(jump->ID));
        QCOMPARE(loaded->SkillIDs[2], std::optional<int>(jump->ID));
        // No sample of that name: the row keeps what the dialog shows.
        QCOMPARE(loaded->SkillIDs[3], std::nullopt);
        // An inactive row is cleared although its log template exists.
        QCOMPARE(loaded->SkillIDs[4], std::optional<int>(0));
        QCOMPARE(loaded->SkillIDs[5], std::nullopt);
        const ComponentDefinition &d = loaded->Values;
        QCOMPARE(d.Description, QStringLiteral("Combine Score"));
        QCOMPARE(d.Formula, QStringLiteral("Row1 + Row2"));
        QCOMPARE(d.ResultRoundingMultiple, 0.5f);
        QCOMPARE(d.PositionActive, QStringLiteral("Receiver"));
        // Time frame 5 and count 4 are what addSample wrote for each named row.
        QCOMPARE(d.Rows[1].TimeFrame, qint16(5));
        QCOMPARE(d.Rows[1].PreviousValue, 4.f);
    }

    void preconfiguredTemplateStopsWhenTheUserDeclines()
    {
        RankingsFixture f;
        addSampleSkill(QStringLiteral("Vertical Jump"), QStringLiteral("Strength"));
        // Row 2 is the missing one, with existing log templates before and after it. This shows
        // that loading stops at the refusal and does not skip the row.
        const int id = addSample({"Bench Press", "Vertical Jump", "40-Yard Dash"}, {});
        const QList<int> logRowsBefore = LogsFixture::logRowCounts();
        const auto declined =
            LoadPreconfiguredRanking(*Global().CurrentDatabase, *f.sport, id, [] { return false; });
        QVERIFY(declined);
        // Only row 1 was finished; row 3 is not loaded although its log template exists.
        QCOMPARE(declined->RowsLoaded, 1);
        // The scoring values count as loaded even though the rows were broken off.
        QVERIFY(declined->scoringLoaded() && !declined->complete());
        // Declining writes nothing: the log rows in the file are as many as before.
        QCOMPARE(LogsFixture::logRowCounts(), logRowsBefore);

        // Agreeing puts the new log template into the existing group "Strength".
        const auto agreed =
            LoadPreconfiguredRanking(*Global().CurrentDatabase, *f.sport, id, [] { return true; });
        QVERIFY(agreed && agreed->complete());
        // Still a single log group, so no second "Strength" was made beside the existing one.
        QCOMPARE(f.sport->Logs().Count(), 1);
        QCOMPARE(f.strength->Skills().Item(3)->Description, QStringLiteral("Vertical Jump"));
        // Everything is there now: no question.
        const auto again = LoadPreconfiguredRanking(*Global().CurrentDatabase, *f.sport, id, [] {
            // qFail is called directly because the QFAIL macro contains a return without a value,
            // which does not compile in a lambda that returns bool.
            QTest::qFail("asked again", __FILE__, __LINE__);
            return false;
        });
        QVERIFY(again && again->complete());
        // The fixture's own template belongs to a ranking group, so it is no preconfigured one and
        // the result is empty.
        QVERIFY(!LoadPreconfiguredRanking(*Global().CurrentDatabase, *f.sport, f.power->ID,
                                          [] { return true; }));
    }

    // A preconfigured template that sums or averages its tests' results ranks
    // the way those tests are better; one that adds places or computes a
    // formula, or whose tests disagree, keeps the order it was stored with.
    void preconfiguredRawValuesRankTheWayTheirTestsAreBetter_data()
    {
        // Calculation 1 is the sum, 2 the average and 3 the formula; sort 1 is high to low and 2
        // is low to high.
        QTest::addColumn<QStringList>("tests");
        QTest::addColumn<int>("calculation");
        QTest::addColumn<bool>("places");
        QTest::addColumn<int>("storedSort");
        QTest::addColumn<int>("sort");
        // The stored order is the opposite of the expected one, so the row passes only if the
        // order is really derived from the test: a bigger bench press is better, hence 2 becomes
        // 1.
        QTest::newRow("more is better: high to low")
            << QStringList{"Bench Press"} << 1 << false << 2 << 1;
        QTest::newRow("less is better: low to high")
            << QStringList{"40-Yard Dash"} << 1 << false << 1 << 2;
        QTest::newRow("an average of one direction")
            << QStringList{"40-Yard Dash", "40-Yard Dash"} << 2 << false << 1 << 2;
        QTest::newRow("tests that disagree keep the stored order")
            << QStringList{"Bench Press", "40-Yard Dash"} << 1 << false << 2 << 2;
        // Bench Press alone would turn the order to 1. Since ranking by places keeps 2, the row
        // shows that the test's direction is ignored here and, below, for a formula.
        QTest::newRow("places keep the stored order")
            << QStringList{"Bench Press"} << 1 << true << 2 << 2;
        QTest::newRow("a formula keeps the stored order")
            << QStringList{"Bench Press"} << 3 << false << 2 << 2;
    }

    void preconfiguredRawValuesRankTheWayTheirTestsAreBetter()
    {
        QFETCH(QStringList, tests);
        QFETCH(int, calculation);
        QFETCH(bool, places);
        QFETCH(int, storedSort);
        RankingsFixture f;
        const int id = addSample(tests, {});
        // Replaces the formula calculation and the sort that addSample stored. The places flag
        // goes to rows 1 and 2, the most rows a case uses.
        Global().CurrentDatabase->execute(
            QStringLiteral(
                "UPDATE Components SET ComponentCalculationType = ?, ComponentResultSort "
                "= ?, ComponentRankIt1 = ?, ComponentRankIt2 = ? WHERE ComponentID = ?"),
            {calculation, storedSort, places, places, id});
        const auto loaded =
            LoadPreconfiguredRanking(*Global().CurrentDatabase, *f.sport, id, [] { return true; });
        QVERIFY(loaded && loaded->complete());
        // QTEST fetches the expected value from the "sort" column itself. The cast is needed
        // because the compared type must be the column's, which is int.
        QTEST(int(loaded->Values.ResultSort), "sort");
    }
};

QTEST_GUILESS_MAIN(TestComponentDefinition)
#include "tst_componentdefinition.moc"
