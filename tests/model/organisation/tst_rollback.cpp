/*
 * Runs one command at a time inside an outer transaction and checks that ending that transaction
 * without a commit undoes the command in the database, the object model and the tree alike. A
 * table of operation names drives the main test, and run() turns each name into the actual call.
 * Snapshots from ModelState are taken before the outer transaction opens and compared after it has
 * closed. A second test commits the outer transaction instead, to show that the changes then stay.
 */
#include "model/organisation/FilledFixture.h"
#include "model/organisation/ModelState.h"

#include "model/organisation/AthleteEntry.h"
#include "model/organisation/NewSport.h"
#include "model/rankings/calculation/PendingRankings.h"

#include <QTest>

// Commands done as parts of a larger command (a move, a paste, an import) that
// then rolls back: the parts committed their own transactions, yet the file,
// the model and the tree end as they were before the larger command, so that
// what follows finds in the model what the file holds.
class TestRollback : public QObject
{
    Q_OBJECT

private:
    // The fixture, a sport "Golf" with the ranking groups and a team
    // "Golfers", a second log group and ranking group to move templates to,
    // and a selection and an expanded node that the parts change.
    struct Fixture : FilledFixture
    {
        SportClass *golf = nullptr;
        TeamClass *golfers = nullptr;
        LogClass *speed = nullptr;
        RankingClass *other = nullptr;

        Fixture()
        {
            golf = &program->Sports().Add(QStringLiteral("Golf"), 0);
            // Golf gets the ranking groups before its team is added, so that an athlete or team
            // copied to it finds the same groups there.
            sport->Rankings().Copy(*golf);
            golfers = &golf->Teams().Add(QStringLiteral("Golfers"), 0);
            speed = &sport->Logs().Add(QStringLiteral("Speed"), 0);
            other = &sport->Rankings().Add(QStringLiteral("Other"), 0);
            // Gives "recalculate rankings" something to do; with nothing pending that command
            // would leave the model as it was and fail the check that it changed something.
            power->Edit({.RecalcNeeded = true});
            Global().CurrentProgram = program;
            Global().CurrentSport = sport;
            // The selection is chosen to be hit by the commands: removing jv, for example, clears
            // CurrentTeam, and a rollback has to set it again.
            Global().CurrentTeam = jv;
            Global().CurrentAthlete = &ann();
            // Expansion is state of the tree rather than of the file, so it has to be restored
            // separately when a removed node returns.
            tree.setExpanded(jv->Key, true);
            tree.setExpanded(varsity->NodeAthletes, true);
        }
    };

    // Each name here must match an entry in the _data slot. QFAIL returns from this function only,
    // so after an unknown name the calling test goes on, with the failure already recorded.
    static void run(const QString &operation, Fixture &f)
    {
        if (operation == "remove team")
            f.sport->Teams().Remove(f.jv->Key);
        else if (operation == "remove sport")
            f.program->Sports().Remove(f.sport->Key);
        else if (operation == "remove athlete")
            f.varsity->Athletes().Remove(f.ann().Key);
        else if (operation == "remove position")
            f.sport->Positions().Remove(f.quarterback->Key);
        else if (operation == "remove log group")
            f.sport->Logs().Remove(f.strength->Key);
        else if (operation == "remove log template")
            f.strength->Skills().Remove(f.bench->Key);
        else if (operation == "remove ranking group")
            f.sport->Rankings().Remove(f.combine->Key);
        else if (operation == "remove ranking template")
            f.combine->Components().Remove(f.power->Key);
        else if (operation == "remove report template")
            f.sport->Workouts().Remove(f.sport->Workouts().Item(1)->Key);
        else if (operation == "copy athlete")
            f.ann().Copy(*f.golfers, true);
        else if (operation == "copy teams")
            f.sport->Teams().Copy(*f.golf);
        else if (operation == "copy groups") {
            // Three copies in a row commit separately, so the outer rollback has to undo several
            // finished parts and not just the last one.
            f.sport->Workouts().Copy(*f.golf);
            f.sport->Logs().Copy(*f.golf);
            f.sport->Positions().Copy(*f.golf);
        } else if (operation == "add sport")
            AddSportWithSeasons(*f.program, QStringLiteral("Tennis"),
                                SeasonDates::allOn(QDate(2026, 1, 5)),
                                SeasonDates::allOn(QDate(2025, 1, 5)));
        else if (operation == "add athlete")
            AthleteEntry::addToTeam(*f.varsity, OrganisationFixture::athlete("Di", "Fo"),
                                    {.City = QStringLiteral("Shelbyville")});
        else if (operation == "edit athlete")
            AthleteEntry::edit(f.ann(), OrganisationFixture::athlete("Ann", "Smith", f.receiver),
                               {.City = QStringLiteral("Shelbyville")});
        else if (operation == "move log template")
            f.dash->Move(*f.speed);
        else if (operation == "move ranking template")
            f.power->Move(*f.other);
        else if (operation == "recalculate rankings")
            RecalculatePendingRankings(*f.sport);
        else
            QFAIL("unknown operation");
    }

private Q_SLOTS:
    void aRolledBackCommandTakesBackWhatItsPartsDid_data()
    {
        QTest::addColumn<QString>("operation");
        // A new operation needs both a name in this list and a branch in run().
        for (const char *operation :
             {"remove team", "remove sport", "remove athlete", "remove position",
              "remove log group", "remove log template", "remove ranking group",
              "remove ranking template", "remove report template", "copy athlete", "copy teams",
              "copy groups", "add sport", "add athlete", "edit athlete", "move log template",
              "move ranking template", "recalculate rankings"})
            QTest::newRow(operation) << QString::fromLatin1(operation);
    }
    void aRolledBackCommandTakesBackWhatItsPartsDid()
    {
        QFETCH(QString, operation);
        Fixture f;
        // The snapshots are taken once the fixture is complete and before the transaction opens,
        // so they describe exactly the state a rollback must return to.
        const QStringList fileBefore = ModelState::file();
        const QStringList modelBefore = ModelState::model();
        const QStringList treeBefore = ModelState::tree(f.tree);
        {
            // The transaction is not committed, so leaving this block rolls it back. The block is
            // what sets the moment of the rollback, and the comparisons have to come after it.
            Transaction command(f.db);
            run(operation, f);
            // Proves that the operation really changed the model; otherwise the comparisons below
            // would pass without testing anything.
            QVERIFY(ModelState::model() != modelBefore);
        }
        // Depth 0 shows that neither the outer transaction nor one of its parts is still open.
        QCOMPARE(f.db.transactionDepth(), 0);
        QCOMPARE(ModelState::file(), fileBefore);
        QCOMPARE(ModelState::model(), modelBefore);
        QCOMPARE(ModelState::tree(f.tree), treeBefore);

        // The model holds what the file holds: removing the sports leaves no
        // row of them behind.
        f.program->Sports().Remove(f.golf->Key);
        // The pointer dates from before the command. After "remove sport" this works only if the
        // rollback brought back the same object, not a new one with the same ID.
        f.program->Sports().Remove(f.sport->Key);
        for (const char *table : {"Sports", "Positions", "Teams", "Athletes", "Logs", "Skills",
                                  "Books", "Sheets", "History", "Rankings", "Components",
                                  "Measures", "Readings", "Workouts", "Pages", "Cards"})
            QCOMPARE(OrganisationFile::rows(QLatin1StringView(table)), 0);
        // The program's own node is the only one left, so no restored node was forgotten by the
        // removal.
        QCOMPARE(f.tree.nodes.keys(), QStringList{f.program->Key});
    }

    void aCommittedCommandKeepsWhatItsPartsDid()
    {
        Fixture f;
        // The key is kept in a local because f.jv is gone once the team has been removed.
        const QString jv = f.jv->Key;
        {
            Transaction command(f.db);
            f.sport->Teams().Remove(f.jv->Key);
            f.ann().Copy(*f.golfers, true);
            command.commit();
        }
        QCOMPARE(f.sport->Teams().Count(), 1);
        QCOMPARE(f.golfers->Athletes().Count(), 1);
        QVERIFY(!f.tree.findNode(jv));
        // jv was the selected team, and after the commit the selection stays cleared.
        QVERIFY(!Global().CurrentTeam);
        // Varsity and Golfers remain: three teams at the start, less jv.
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Teams")), 2);
    }
};

// The model and the fake tree need no windows, so a test without a GUI application is enough.
QTEST_GUILESS_MAIN(TestRollback)
#include "tst_rollback.moc"
