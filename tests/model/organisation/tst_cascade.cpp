/*
 * Verifies that a removal acts as one unit on three states that have to stay in step: the database
 * rows, the model's collections with the current selection, and the tree nodes. Most cases build
 * the fixture organisation, remove a member by its key and compare these states afterwards. Where
 * the removal fails, or a surrounding transaction rolls it back, snapshots taken beforehand are
 * the expected result. Row counts are listed in the order Programs, Sports, Positions, Teams,
 * Athletes.
 */
#include "ModelState.h"
#include "OrganisationFile.h"

#include "common/NumberedError.h"

#include <QTest>

// Removing a program, sport, team or athlete removes everything under it, in
// one transaction: all of it, or on an error nothing at all.
class TestCascade : public QObject
{
    Q_OBJECT

private:
    // A second program with a sport, team and athlete that no removal of the
    // first program's members may touch.
    static void addBystander()
    {
        // An ID of 0 makes Add insert a new row. The branch built here puts one row into each of
        // the five tables.
        ProgramClass &south = Global().AllPrograms().Add(QStringLiteral("South"), 1, 0, false);
        SportClass &golf = south.Sports().Add(QStringLiteral("Golf"), 0);
        golf.Positions().Add(QStringLiteral("Caddie"), 0);
        TeamClass &team = golf.Teams().Add(QStringLiteral("Golfers"), 0);
        team.Athletes().Add(
            OrganisationFixture::athlete(QStringLiteral("Di"), QStringLiteral("Fo")), 0);
    }

private Q_SLOTS:
    void removalsDeleteTheirRowsAndNoOthers_data()
    {
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QList<int>>("after"); // Programs, Sports, Positions, Teams, Athletes
        // To be read against the starting counts {2, 2, 3, 3, 4}: the program takes along one
        // sport, two positions, two teams and three athletes, which leaves the bystander's single
        // rows.
        QTest::newRow("program") << "program" << QList<int>{1, 1, 1, 1, 1};
        QTest::newRow("sport") << "sport" << QList<int>{2, 1, 1, 1, 1};
        // Varsity goes with its two athletes; JV stays with its one.
        QTest::newRow("team") << "team" << QList<int>{2, 2, 3, 2, 2};
        QTest::newRow("athlete") << "athlete" << QList<int>{2, 2, 3, 3, 3};
        // Athletes refer to a position but do not belong to it, so the 4 athlete rows stay.
        QTest::newRow("position") << "position" << QList<int>{2, 2, 2, 3, 4};
    }
    void removalsDeleteTheirRowsAndNoOthers()
    {
        QFETCH(QString, removed);
        QFETCH(QList<int>, after);
        OrganisationFixture f;
        f.addOrganisation();
        addBystander();
        QCOMPARE(OrganisationFixture::rowCounts(), QList<int>({2, 2, 3, 3, 4}));

        if (removed == "program")
            Global().AllPrograms().Remove(f.program->Key);
        else if (removed == "sport")
            f.program->Sports().Remove(f.sport->Key);
        else if (removed == "team")
            f.sport->Teams().Remove(f.varsity->Key);
        else if (removed == "athlete")
            f.varsity->Athletes().Remove(f.varsity->Athletes().Item(1)->Key);
        else
            f.sport->Positions().Remove(f.receiver->Key);

        QCOMPARE(OrganisationFixture::rowCounts(), after);
        // Depth 0 shows that the transaction was closed; the counts alone could also be read from
        // within an open one.
        QCOMPARE(f.db.transactionDepth(), 0);
        SportClass *golf =
            Global().AllPrograms().Find(QStringLiteral("South"))->FindSport(QStringLiteral("Golf"));
        QCOMPARE(golf->Teams().Item(1)->Athletes().Count(), 1);
        // The bystander's athlete must keep its node as well, so a removal may not simply clear
        // the tree.
        QVERIFY(f.tree.nodes.contains(golf->Teams().Item(1)->Athletes().Item(1)->Key));
    }

    void removedMembersLeaveTheModelAndTheCurrentSelection()
    {
        OrganisationFixture f;
        f.addOrganisation();
        Global().CurrentProgram = f.program;
        Global().CurrentSport = f.sport;
        Global().CurrentTeam = f.jv;
        // JV and its athlete are current, so removing JV has to clear two levels of the selection
        // and leave the sport above them.
        Global().CurrentAthlete = f.jv->Athletes().Item(1);

        f.sport->Teams().Remove(f.jv->Key);
        QCOMPARE(f.sport->Teams().Count(), 1);
        QVERIFY(!Global().CurrentTeam);
        QVERIFY(!Global().CurrentAthlete);
        QCOMPARE(Global().CurrentSport, f.sport);

        // Only the program is named here, yet the current sport below it has to be cleared too,
        // and the tree ends up empty.
        Global().AllPrograms().Remove(f.program->Key);
        QCOMPARE(Global().AllPrograms().Count(), 0);
        QVERIFY(!Global().CurrentSport);
        QVERIFY(!Global().CurrentProgram);
        QVERIFY(f.tree.nodes.isEmpty());
    }

    void aFailureInsideTheCascadeChangesNothing_data()
    {
        QTest::addColumn<QString>("failure");
        // 0 means that the number is the engine's own; it is then checked to be positive and
        // different from 4002.
        QTest::addColumn<int>("number");
        // The second team's row is gone: its delete finds nothing, after the
        // first team and the athletes of both were deleted.
        QTest::newRow("team row gone") << "team row gone" << 4002;
        // The engine refuses to delete a position, after every team and athlete
        // was deleted.
        QTest::newRow("engine refuses a position") << "position refused" << 0;
    }
    void aFailureInsideTheCascadeChangesNothing()
    {
        QFETCH(QString, failure);
        QFETCH(int, number);
        OrganisationFixture f;
        f.addOrganisation();
        // Set so that the end of the case can tell whether the failed removal touched the
        // selection.
        Global().CurrentSport = f.sport;
        Global().CurrentAthlete = f.varsity->Athletes().Item(1);
        // Plain SQL deletes the row without the model noticing: f.jv is still filed in the sport,
        // so the cascade will come to it.
        if (failure == "team row gone")
            f.db.execute(QStringLiteral("DELETE FROM Teams WHERE TeamID = ?"), {f.jv->ID});
        else
            f.db.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON Positions BEGIN "
                                        "SELECT RAISE(ABORT, 'refused'); END"));
        // Taken after the failure was prepared, so the JV row deleted above is not expected to
        // come back.
        const QList<int> rowsBefore = OrganisationFixture::rowCounts();
        const QMap<QString, FakeTreeSink::Node> nodesBefore = f.tree.nodes;

        // -1 fails both checks after the catch, so a removal that raises nothing cannot pass.
        int raised = -1;
        try {
            f.program->Sports().Remove(f.sport->Key);
        } catch (const NumberedError &e) {
            // The sport's removal was called, but with the team row gone the error has to name the
            // team collection, where it arose.
            raised = e.number();
            if (number)
                QCOMPARE(e.source(), QStringLiteral("TeamsCol.Remove"));
        }
        if (number)
            QCOMPARE(raised, number);
        else
            QVERIFY(raised > 0 && raised != 4002);

        QCOMPARE(OrganisationFixture::rowCounts(), rowsBefore);
        QCOMPARE(f.db.transactionDepth(), 0);
        QCOMPARE(f.tree.nodes.keys(), nodesBefore.keys());
        QCOMPARE(f.program->Sports().Count(), 1);
        // The model may not run ahead of the database: members whose rows were deleted before the
        // error are still filed, because those deletions were rolled back.
        QCOMPARE(f.sport->Teams().Count(), 2);
        QCOMPARE(f.sport->Positions().Count(), 2);
        QCOMPARE(f.varsity->Athletes().Count(), 2);
        QCOMPARE(f.jv->Athletes().Count(), 1);
        QCOMPARE(f.varsity->Athletes().Item(1)->Position, f.quarterback);
        QCOMPARE(Global().CurrentSport, f.sport);
        QCOMPARE(Global().CurrentAthlete, f.varsity->Athletes().Item(1));
    }

    void aRemovalInsideALargerCommandRollsBackWithIt()
    {
        OrganisationFixture f;
        f.addOrganisation();
        const QStringList modelBefore = ModelState::model();
        const QStringList treeBefore = ModelState::tree(f.tree);
        {
            // Plays the part of the larger command. It leaves the block without a commit, so its
            // end rolls back the removal nested in it.
            Transaction command(f.db);
            f.sport->Teams().Remove(f.jv->Key);
            // Inside the block the removal is already in effect, in the rows and in the model.
            QCOMPARE(OrganisationFile::rows(QStringLiteral("Teams")), 1);
            QCOMPARE(f.sport->Teams().Count(), 1);
        }
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Teams")), 2);
        QCOMPARE(f.db.transactionDepth(), 0);
        // The rollback has to bring back the model and the tree too, not just the rows.
        QCOMPARE(ModelState::model(), modelBefore);
        QCOMPARE(ModelState::tree(f.tree), treeBefore);
        // The team is back for what follows: removing the sport leaves no row behind.
        f.program->Sports().Remove(f.sport->Key);
        QCOMPARE(OrganisationFixture::rowCounts(), QList<int>({1, 0, 0, 0, 0}));
    }

    void anAthleteMovedByEditStaysWithItsNewTeam()
    {
        OrganisationFixture f;
        f.addOrganisation();
        AthleteClass *bo = f.varsity->Athletes().Item(2);
        // Read before the removal, so that the checks after it need no object filed under the
        // removed team.
        const int boID = bo->ID;
        bo->Edit({.Team = f.jv});
        QCOMPARE(bo->Team, f.jv);
        QCOMPARE(f.varsity->Athletes().Count(), 2); // Edit moves no member
        // Bo is still filed in Varsity but has JV as Team, and the deletion respects the edited
        // team: Ann's row goes, Bo's and Cy's stay, hence the 2 at the end.
        f.sport->Teams().Remove(f.varsity->Key);
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Athletes"), QStringLiteral("AthleteID = ?"),
                                        {boID}),
                 1);
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Athletes")), 2);
    }
};

QTEST_GUILESS_MAIN(TestCascade)
#include "tst_cascade.moc"
