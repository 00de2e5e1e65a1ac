/*
 * Follows ranking groups and templates through three places that have to agree: the objects, the
 * database rows and the nodes of the fixture's tree. Most of the weight is on copying, where a
 * row's log group and log template are looked up again by name in the destination sport. Failure
 * cases delete a row or install a trigger first, then check that objects, rows, nodes and
 * transaction depth are as they were before the call. Each test function has its own fixture, so
 * such damage stays local.
 */
#include "RankingsFixture.h"

#include "common/Variant.h"
#include "support/ErrorNumberOf.h"

#include <QTest>

// Ranking groups and ranking templates in memory, in the file and in the tree:
// adding, editing, storing rows, removing, moving and copying.
class TestRankingTemplates : public QObject
{
    Q_OBJECT

private:
    // A second sport with a log group "Strength" that holds "Bench Press" only.
    static SportClass &basketball(RankingsFixture &f)
    {
        // Leaves out the 40-Yard Dash that row 2 of the Power Index uses, so a copy into this
        // sport finds the group by name but not that template.
        SportClass &other = f.program->Sports().Add(QStringLiteral("Basketball"), 0);
        LogClass &strength = other.Logs().Add(QStringLiteral("Strength"), 0);
        strength.Skills().Add(QStringLiteral("Bench Press"), 0);
        return other;
    }

private Q_SLOTS:
    void addingAGroupWritesItsRowAndItsNode()
    {
        RankingsFixture f;
        // The third argument is stored as RankingExpanded = 1, although the returned object still
        // reports Expanded as false.
        RankingClass &group = f.sport->Rankings().Add(QStringLiteral("Speed"), 0, true);
        QCOMPARE(group.Key, RankingClass::Prefix + QString::number(group.ID));
        QVERIFY(!group.Expanded);
        QCOMPARE(group.Program, f.program);
        QCOMPARE(
            OrganisationFile::rows("Rankings", "RankingID = ? AND RankingExpanded = 1", {group.ID}),
            1);
        // The new node hangs under the sport's own rankings node, not directly under the sport.
        QCOMPARE(f.tree.nodes.value(group.Key).parentKey, f.sport->NodeRankings);
        QCOMPARE(f.tree.nodes.value(group.Key).image, QStringLiteral("18"));

        const int before = OrganisationFile::rows("Rankings");
        // With ID 77 the group is taken as already stored, so no row is written. The last
        // argument, false, also keeps it out of the tree, which leaves Node empty.
        RankingClass &loaded = f.sport->Rankings().Add(QStringLiteral("Stored"), 77, false, false);
        QCOMPARE(loaded.Key, QStringLiteral("RA77"));
        QCOMPARE(OrganisationFile::rows("Rankings"), before);
        QVERIFY(loaded.Node.isEmpty());
        QVERIFY(!f.tree.nodes.contains(QStringLiteral("RA77")));
        QCOMPARE(errorNumberOf([&] { f.sport->Rankings().Item(QStringLiteral("RA999")); }), 5);
    }

    void groupsAreRenamedAndFoundByExactName()
    {
        RankingsFixture f;
        // The apostrophe checks that a name with a quote character reaches the file intact; the
        // condition below binds it as a parameter for the same reason.
        f.combine->Edit({.Description = QStringLiteral("Coach's Combine")});
        QCOMPARE(f.tree.nodes.value(f.combine->Key).text, QStringLiteral("Coach's Combine"));
        QCOMPARE(OrganisationFile::rows("Rankings", "RankingDescription = ?", {"Coach's Combine"}),
                 1);
        f.combine->Edit({.Description = QStringLiteral("Spring Combine")});
        QVERIFY(!f.sport->Rankings().Find(QStringLiteral("spring combine")));
        // Two groups may share a name. Find() then returns the earlier one and FindLast() the
        // later one, so callers can get either.
        RankingClass &twin = f.sport->Rankings().Add(QStringLiteral("Spring Combine"), 0);
        QCOMPARE(f.sport->Rankings().Find(QStringLiteral("Spring Combine")), f.combine);
        QCOMPARE(f.sport->Rankings().FindLast(QStringLiteral("Spring Combine")), &twin);
        QCOMPARE(f.sport->FindComponent(QStringLiteral("Power Index")), f.power);
        QVERIFY(!f.sport->FindComponent(QStringLiteral("power index")));
        QCOMPARE(f.sport->GetComponent(f.power->ID), f.power);

        // Takes the row away from under the twin. The edit must then raise 4003 and name the ID;
        // if it did not, QFAIL would end the test.
        f.db.execute("DELETE FROM Rankings WHERE RankingID = ?", {twin.ID});
        try {
            twin.Edit({.Expanded = true});
            QFAIL("no error");
        } catch (const NumberedError &e) {
            QCOMPARE(e.number(), 4003);
            QCOMPARE(e.description(),
                     QStringLiteral("RankingID %1 could not be located.").arg(twin.ID));
        }
    }

    void templateSettingsAndRowsAreStored()
    {
        RankingsFixture f;
        // A new template has this column at 1 although the fixture's user never set it through the
        // edit below.
        QCOMPARE(RankingsFixture::componentColumn(*f.power, "ComponentResultTie").toInt(), 1);
        f.power->Edit({.RecalcNeeded = true,
                       .TheDate = QDate(2025, 8, 1),
                       .PreviousValue = 2.5f,
                       .Formula = QStringLiteral("row1+row2*2"),
                       .ResultRoundingMultiple = 0.5f,
                       .PositionActive = QStringLiteral("Receiver")});
        // Fills most fields with values other than their defaults, so that a column left out or
        // swapped would show. TheDate is left unset on purpose, to be checked as NULL further
        // down.
        const ComponentRow row{.RowActive = true,
                               .Source = 2,
                               .SourceParentID = f.strength->ID,
                               .SourceChildID = f.dash->ID,
                               .SourceType = 4,
                               .TimeFrame = 4,
                               .BeginDate = QDate(2025, 1, 1),
                               .EndDate = QDate(2025, 6, 30),
                               .PreviousType = 3,
                               .PreviousValue = 1.5f,
                               .RankIt = true,
                               .Reverse = true};
        // Row 10 is the last slot, which proves that the numbered columns are written right up to
        // the end of the range.
        f.power->EditRow(10, row);
        QCOMPARE(f.power->Row(10), row);
        // Reads one column of the template's row from the file, so these checks do not depend on
        // what the object holds in memory.
        const auto stored = [&](const char *column) {
            return RankingsFixture::componentColumn(*f.power, QLatin1StringView(column));
        };
        QCOMPARE(stored("ComponentRecalcNeeded").toInt(), 1);
        QCOMPARE(stored("ComponentDate").toDate(), QDate(2025, 8, 1));
        QCOMPARE(stored("ComponentFormula").toString(), QStringLiteral("row1+row2*2"));
        QCOMPARE(stored("ComponentResultRoundingMultiple").toFloat(), 0.5f);
        QCOMPARE(stored("ComponentPositionActive").toString(), QStringLiteral("Receiver"));
        // The edit above did not mention the description, so the stored name must be unchanged.
        QCOMPARE(stored("ComponentDescription").toString(), QStringLiteral("Power Index"));
        QCOMPARE(stored("ComponentSourceChildID10").toInt(), f.dash->ID);
        QCOMPARE(stored("ComponentEndDate10").toDate(), QDate(2025, 6, 30));
        QCOMPARE(stored("ComponentPreviousValue10").toFloat(), 1.5f);
        QCOMPARE(stored("ComponentReverse10").toInt(), 1);
        // An unset date has to be stored as NULL, not as an empty or made-up date.
        QVERIFY(Variant::isNull(stored("ComponentDate10")));

        // A new name shows on the node only when the group is given too.
        f.power->Edit({.Description = QStringLiteral("Power")});
        QCOMPARE(f.tree.nodes.value(f.power->Key).text, QStringLiteral("Power Index"));
        // The name is the same as in the edit before; giving the group is what makes the node text
        // change from "Power Index" to "Power".
        f.power->Edit({.Description = QStringLiteral("Power"), .Ranking = f.combine});
        QCOMPARE(f.tree.nodes.value(f.power->Key).text, QStringLiteral("Power"));

        // Row 11 is out of range and raises 9. The last line of the test confirms that the attempt
        // did not disturb row 10.
        QCOMPARE(errorNumberOf([&] { f.power->EditRow(11, row); }), 9);
        // An edit that changes nothing writes nothing and is no error.
        QCOMPARE(errorNumberOf([&] { f.power->Edit({}); }), 0);
        QCOMPARE(f.power->Row(10), row);
    }

    void samplesBelongToNoGroup()
    {
        RankingsFixture f;
        // The caller owns a sample through the unique_ptr, since no group's collection holds it.
        // It does have a stored row, with 0 as its group ID.
        std::unique_ptr<ComponentClass> sample =
            Components::AddSample(QStringLiteral("Vertical Jump"));
        QCOMPARE(OrganisationFile::rows("Components", "ComponentID = ? AND ComponentRankingID = 0",
                                        {sample->ID}),
                 1);
        // Without a place in a collection the sample has no key, so it can be reached only through
        // this pointer or its ID.
        QVERIFY(sample->Key.isEmpty());
        QCOMPARE(f.combine->Components().Count(), 1);
        // Editing works without a group, and a sample with no rows set gives an empty description.
        sample->Edit({.Description = QStringLiteral("Vertical Jump"), .Mode = 2});
        QCOMPARE(sample->RowDescription(1), QString());
    }

    // The three readings are spread over two teams, so the removal has to reach beyond the
    // athletes of one team. The measures stay at 3 because they belong to the group, which is
    // still there.
    void removingATemplateRemovesItsReadingsInEveryTeam()
    {
        RankingsFixture f;
        QCOMPARE(RankingsFixture::rankingRowCounts(), QList<int>({1, 1, 3, 3}));
        // The key is copied because the template is destroyed by the removal, while the tree is
        // still searched for it afterwards.
        const QString key = f.power->Key;
        QVERIFY(f.tree.nodes.contains(key));
        f.combine->Components().Remove(key);
        QCOMPARE(RankingsFixture::rankingRowCounts(), QList<int>({1, 0, 3, 0}));
        QCOMPARE(f.combine->Components().Count(), 0);
        QCOMPARE(f.jv->Athletes().Item(1)->Measures().Item(1)->Readings().Count(), 0);
        QCOMPARE(f.ann().Measures().Item(1)->Readings().Count(), 0);
        QVERIFY(!f.tree.nodes.contains(key));
    }

    void removingAGroupIsAllOrNothing()
    {
        RankingsFixture f;
        const QString key = f.combine->Key;
        // The group's row is gone, so the removal raises 4002 when it finds nothing to delete. The
        // leading 0 in the counts below comes from this statement; the template, measures and
        // readings must remain.
        f.db.execute("DELETE FROM Rankings WHERE RankingID = ?", {f.combine->ID});
        QCOMPARE(errorNumberOf([&] { f.sport->Rankings().Remove(key); }), 4002);
        QCOMPARE(RankingsFixture::rankingRowCounts(), QList<int>({0, 1, 3, 3}));
        QCOMPARE(f.combine->Components().Count(), 1);
        QVERIFY(f.tree.nodes.contains(f.power->Key));
        QCOMPARE(f.db.transactionDepth(), 0);

        // A removal that succeeds after the failed one shows that the collection is still usable.
        // The new group and its template go, and the counts return to 0, 1, 3 and 3.
        RankingClass &other = f.sport->Rankings().Add(QStringLiteral("Other"), 0);
        other.Components().Add(QStringLiteral("Shuttle"), 0);
        const QString otherKey = other.Key;
        f.sport->Rankings().Remove(otherKey);
        QCOMPARE(RankingsFixture::rankingRowCounts(), QList<int>({0, 1, 3, 3}));
        QVERIFY(!f.tree.nodes.contains(otherKey));
    }

    // The template is handed over, not recreated: the pointer and the key stay the same while its
    // group, node parent and stored group ID change.
    void movingATemplateReFilesItUnderTheOtherGroup()
    {
        RankingsFixture f;
        RankingClass &speed = f.sport->Rankings().Add(QStringLiteral("Speed"), 0);
        const QString key = f.power->Key;
        f.power->Move(speed);
        QCOMPARE(f.combine->Components().Count(), 0);
        QCOMPARE(speed.Components().Item(key), f.power);
        QCOMPARE(f.power->Ranking, &speed);
        QCOMPARE(f.tree.nodes.value(key).parentKey, speed.Key);
        QCOMPARE(RankingsFixture::componentColumn(*f.power, "ComponentRankingID").toInt(),
                 speed.ID);
        // Moving a template does not move its readings. Ann's reading is still under her first
        // measure and still points to the template.
        QCOMPARE(f.ann().Measures().Item(1)->Readings().Item(1)->Component, f.power);
    }

    // Covers a destination that has each log template and one that lacks the dash, the latter with
    // and without permission to copy it.
    void copiesPointRowsAtTheLogTemplatesOfTheSameName_data()
    {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<bool>("copyMissingLogs");
        QTest::newRow("same sport") << "same sport" << false;
        QTest::newRow("other sport") << "other sport" << false;
        QTest::newRow("other sport, missing logs copied") << "other sport" << true;
    }
    void copiesPointRowsAtTheLogTemplatesOfTheSameName()
    {
        QFETCH(QString, destination);
        QFETCH(bool, copyMissingLogs);
        RankingsFixture f;
        // The second sport is created only when the case needs it. Within the same sport, the
        // lookup by name leads back to the original log templates.
        SportClass &target = destination == "same sport" ? *f.sport : basketball(f);
        RankingClass &group = target.Rankings().Add(QStringLiteral("Tests"), 0);
        // Gives the template a set flag and a position list, so the checks below can tell copied
        // values from defaults.
        f.power->Edit({.RecalcNeeded = true, .PositionList = QStringLiteral("Receiver")});
        ComponentClass &copy = f.power->Copy(group, copyMissingLogs);

        QCOMPARE(copy.Description, f.power->Description);
        QCOMPARE(copy.Ranking, &group);
        QVERIFY(copy.RecalcNeeded);
        QCOMPARE(copy.PositionList(), QStringLiteral("Receiver"));
        QCOMPARE(copy.CalculationType, ComponentClass::SumOfRows);
        QCOMPARE(f.tree.nodes.value(copy.Key).parentKey, group.Key);
        // The expected IDs come from the destination sport, because the source's IDs would point
        // into the wrong sport.
        const LogClass *strength = target.FindLog(QStringLiteral("Strength"));
        const SkillClass *bench = target.FindSkill(QStringLiteral("Bench Press"));
        QCOMPARE(copy.Row(1).SourceParentID, strength->ID);
        QCOMPARE(copy.Row(1).SourceChildID, bench->ID);
        QVERIFY(copy.Row(1).RowActive);
        QCOMPARE(RankingsFixture::componentColumn(copy, "ComponentSourceChildID1").toInt(),
                 bench->ID);

        const SkillClass *dash = target.FindSkill(QStringLiteral("40-Yard Dash"));
        if (destination == "other sport" && !copyMissingLogs) {
            // The destination's Strength group lacks the template: the row is
            // kept, inactive, with log template 0.
            QVERIFY(!dash);
            QCOMPARE(copy.Row(2).SourceParentID, strength->ID);
            QCOMPARE(copy.Row(2).SourceChildID, 0);
            QVERIFY(!copy.Row(2).RowActive);
            QCOMPARE(copy.Row(2).SourceType, qint16(1));
            QCOMPARE(copy.RowDescription(2, 3), QString());
            // The inactive row drops out of the scoring expression: row1+row2 in the source
            // becomes just row1 in the copy.
            QCOMPARE(copy.GetCalculationExpression(), QStringLiteral("row1"));
        } else {
            // The dash is found either because the sport is the same or because the copy created
            // it. In both cases it sits in the destination's Strength group and has its positions.
            QVERIFY(dash);
            QCOMPARE(dash->Log, strength);
            QCOMPARE(copy.Row(2).SourceChildID, dash->ID);
            QVERIFY(copy.Row(2).RowActive);
            QCOMPARE(dash->PositionList(), QStringLiteral("Receiver"));
        }
        // Copying a template copies no results, so no reading refers to the new one.
        QCOMPARE(OrganisationFile::rows("Readings", "ReadingComponentID = ?", {copy.ID}), 0);
    }

    // Golf has no log groups, so the lookup fails one level higher than in the test above and both
    // IDs become 0. Row 3 fails for another reason: its group 999 does not exist in the source
    // either.
    void aRowOnAMissingLogGroupIsLeftInactive()
    {
        RankingsFixture f;
        SportClass &target = f.program->Sports().Add(QStringLiteral("Golf"), 0);
        RankingClass &group = target.Rankings().Add(QStringLiteral("Tests"), 0);
        f.power->Row(3) = {
            .RowActive = true, .Source = 2, .SourceParentID = 999, .SourceChildID = 5};
        ComponentClass &copy = f.power->Copy(group, false);
        for (int n : {1, 2, 3}) {
            QCOMPARE(copy.Row(n).SourceParentID, 0);
            QCOMPARE(copy.Row(n).SourceChildID, 0);
            QVERIFY(!copy.Row(n).RowActive);
        }
        // With false as the second argument, the copy must not create log groups to satisfy its
        // rows.
        QCOMPARE(target.Logs().Count(), 0);
    }

    // Copies each group with its templates in one call. No readings or measures come along, so the
    // counts go from two templates to four while measures and readings stay at 3.
    void copyingASportsGroupsCopiesTheirTemplates()
    {
        RankingsFixture f;
        f.combine->Components().Add(QStringLiteral("Speed Index"), 0);
        SportClass &target = basketball(f);
        f.sport->Rankings().Copy(target);
        QCOMPARE(target.Rankings().Count(), 1);
        const RankingClass &copy = *target.Rankings().Item(1);
        QCOMPARE(copy.Description, QStringLiteral("Combine"));
        QCOMPARE(copy.Components().Count(), 2);
        const ComponentClass &power = *copy.Components().Item(1);
        QCOMPARE(power.Row(1).SourceChildID, target.FindSkill(QStringLiteral("Bench Press"))->ID);
        QVERIFY(!power.Row(2).RowActive);
        // This way of copying does not add missing log templates: Basketball still has only Bench
        // Press, and row 2 of the copied Power Index is inactive.
        QCOMPARE(target.Logs().Item(1)->Skills().Count(), 1);
        QCOMPARE(RankingsFixture::rankingRowCounts(), QList<int>({2, 4, 3, 3}));

        // Copying a sport into itself doubles its groups once.
        f.sport->Rankings().Copy(*f.sport);
        // The count goes from 1 to 2, so the groups added during the copy are not themselves
        // picked up and copied again.
        QCOMPARE(f.sport->Rankings().Count(), 2);
    }

    // Lets a single copy and a whole-sport copy fail in the database, and checks after each that
    // rows, objects and tree nodes are back where they started.
    void aFailedCopyLeavesNothingBehind()
    {
        RankingsFixture f;
        SportClass &target = f.program->Sports().Add(QStringLiteral("Golf"), 0);
        RankingClass &group = target.Rankings().Add(QStringLiteral("Tests"), 0);
        // SQLite refuses any update that sets ComponentRowActive3, so storing the copied rows
        // raises an error. The fixture needs no real damage for this.
        f.db.execute("CREATE TRIGGER refuse BEFORE UPDATE OF ComponentRowActive3 ON Components "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        // Taken after the target sport and group were added, so these are the values to return to.
        // The node map is copied too, since the tree itself changes during the call.
        const QList<int> before = RankingsFixture::rankingRowCounts();
        const int logs = OrganisationFile::rows("Logs");
        const auto nodes = f.tree.nodes;
        // Passing true asks for missing logs to be copied as well, so the checks on log rows and
        // on the target's log groups show that those are undone along with the template.
        QVERIFY(errorNumberOf([&] { f.power->Copy(group, true); }) != 0);
        QCOMPARE(RankingsFixture::rankingRowCounts(), before);
        QCOMPARE(OrganisationFile::rows("Logs"), logs);
        QCOMPARE(group.Components().Count(), 0);
        QCOMPARE(target.Logs().Count(), 0);
        QCOMPARE(f.tree.nodes.keys(), nodes.keys());
        QCOMPARE(f.db.transactionDepth(), 0);

        QVERIFY(errorNumberOf([&] { f.sport->Rankings().Copy(target); }) != 0);
        // The one remaining group is "Tests", added by this test; the copy of Combine must not
        // stay behind without its templates.
        QCOMPARE(target.Rankings().Count(), 1);
        QCOMPARE(RankingsFixture::rankingRowCounts(), before);
        QCOMPARE(f.tree.nodes.keys(), nodes.keys());
    }
};

// The generated main() runs the private slots as tests in the order they are declared and passes
// their result on as the exit code.
QTEST_GUILESS_MAIN(TestRankingTemplates)
#include "tst_rankingtemplates.moc"
