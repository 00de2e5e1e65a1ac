/*
 * Each test builds its own FilledFixture, runs one or more Copy calls on it, and compares the
 * outcome with what the source holds or with a snapshot taken beforehand. ModelState turns file,
 * model and tree into lists that can be compared whole, while counts and node keys pin down single
 * details. A destination sport is either prefilled by copySport or left bare, and that choice
 * decides what a copy can find, must create or leaves out. refuseInserts works on the database
 * that Global() currently holds, so it has to run after the fixture and the destination are set
 * up.
 */
#include "model/organisation/FilledFixture.h"
#include "model/organisation/ModelState.h"

#include <QTest>

// The deep copy of a sport's teams and the copy of one athlete into another
// team: what is copied, what is created in the destination sport, the team
// folder nodes, and that a failing copy leaves file, model and tree as they
// were.
class TestCopies : public QObject
{
    Q_OBJECT

private:
    // A sport copy as the paste command makes it: groups and positions first,
    // then the teams.
    static SportClass &copySport(FilledFixture &f)
    {
        SportClass &copy = f.program->Sports().Add(QStringLiteral("Football 2"), 0);
        // Groups and positions must be in the destination before any team is copied, because a
        // team copy drops books and cards whose groups it cannot find there.
        f.sport->Workouts().Copy(copy);
        f.sport->Logs().Copy(copy);
        f.sport->Rankings().Copy(copy);
        f.sport->Positions().Copy(copy);
        return copy;
    }

    // Makes every insert into the table fail from now on.
    static void refuseInserts(const QString &table)
    {
        // RAISE(ABORT) undoes the inserting statement and reports an error to the caller. The
        // trigger name is fixed, so one database takes only one such call, and the table name is
        // joined in unquoted, so it must be a plain identifier.
        Global().CurrentDatabase->execute(
            QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON ") + table +
            QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'refused'); "
                           "END"));
    }

    // The first four entries are counts; the last is a flag, 1 if the skill Bench Press is found
    // and 0 if not.
    static QList<int> groupCounts(const SportClass &sport)
    {
        return {sport.Logs().Count(), sport.Rankings().Count(), sport.Workouts().Count(),
                sport.Positions().Count(),
                sport.Logs().FindSkill(QStringLiteral("Bench Press")) ? 1 : 0};
    }

private Q_SLOTS:
    void teamsAreCopiedWithEverythingTheirAthletesHold()
    {
        FilledFixture f;
        SportClass &copy = copySport(f);
        f.sport->Teams().Copy(copy);
        QCOMPARE(ModelState::teams(copy), ModelState::teams(*f.sport));
        // Two empty lists would also compare equal, so this checks that the copied teams really
        // list sheets.
        QVERIFY(ModelState::teams(copy).filter(QStringLiteral("sheet Bench Press: 2026")).size() ==
                2);
        // The team folders show what the first athlete of each new team holds.
        const TeamClass &varsity = *copy.Teams().Item(1);
        // Folder node keys join the athlete's ID and the log group's ID: athlete 7 with group 3
        // gives TL7:3. Both IDs are taken from the copy, so a node still naming the source's
        // athlete or group fails here.
        const QString first = QString::number(varsity.Athletes().Item(1)->ID);
        QCOMPARE(f.tree.childrenOf(varsity.NodeLogs),
                 QStringList{QStringLiteral("TL") + first + QLatin1Char(':') +
                             QString::number(copy.Logs().Item(1)->ID)});
        QCOMPARE(f.tree.childrenOf(varsity.NodeRankings).size(), 1);
        QCOMPARE(f.tree.childrenOf(varsity.NodeWorkouts).size(), 1);
        QCOMPARE(f.tree.childrenOf(copy.Teams().Item(2)->NodeLogs).size(), 0); // JV has no logs
    }

    void teamsCopiedIntoTheirOwnSportAreCopiedOnce()
    {
        FilledFixture f;
        const QStringList before = ModelState::teams(*f.sport);
        f.sport->Teams().Copy(*f.sport);
        // With teams A and B the result must read A, B, A, B. A loop that also visited the teams
        // it had just added would yield more.
        QCOMPARE(ModelState::teams(*f.sport), before + before);
    }

    void teamCopyPassesOverWhatTheDestinationLacks()
    {
        FilledFixture f;
        SportClass &copy = f.program->Sports().Add(QStringLiteral("Bare"), 0);
        // Only rankings are copied, so Ann's measure keeps its reading while her books and cards
        // have no group to attach to.
        f.sport->Rankings().Copy(copy);
        f.sport->Teams().Copy(copy);
        const AthleteClass &ann = *copy.Teams().Item(1)->Athletes().Item(1);
        QCOMPARE(ann.Books().Count(), 0);
        QCOMPARE(ann.Cards().Count(), 0);
        QCOMPARE(ann.Measures().Count(), 1);
        QCOMPARE(ann.Measures().Item(1)->Readings().Count(), 1);
        // Unlike an athlete copy with data, a team copy does not create the missing log groups.
        QCOMPARE(copy.Logs().Count(), 0);
    }

    void failingCopiesLeaveFileModelAndTreeAsTheyWere_data()
    {
        QTest::addColumn<bool>("wholeTeams");
        QTest::addColumn<QString>("refusedTable");
        QTest::newRow("teams, at the History") << true << "History";
        QTest::newRow("teams, at the cards") << true << "Cards";
        QTest::newRow("athlete, at the History") << false << "History";
        QTest::newRow("athlete, at the cards") << false << "Cards";
    }
    void failingCopiesLeaveFileModelAndTreeAsTheyWere()
    {
        QFETCH(bool, wholeTeams);
        QFETCH(QString, refusedTable);
        FilledFixture f;
        // A team copy needs the groups in place, or it would pass over the data and never reach
        // the refused table. The athlete copy starts from a bare sport, so the groups it creates
        // itself must vanish again too.
        SportClass &golf =
            wholeTeams ? copySport(f) : f.program->Sports().Add(QStringLiteral("Golf"), 0);
        TeamClass &golfers = golf.Teams().Add(QStringLiteral("Golfers"), 0);
        f.tree.log.clear();
        // The snapshots come after the destination team is added, so that team belongs to the
        // state that must survive.
        const QStringList fileBefore = ModelState::file();
        const QStringList modelBefore = ModelState::model();
        const QStringList treeBefore = ModelState::tree(f.tree);
        refuseInserts(refusedTable);
        bool raised = false;
        try {
            if (wholeTeams)
                f.sport->Teams().Copy(golf);
            else
                f.ann().Copy(golfers, true);
        } catch (const std::exception &) {
            raised = true;
        }
        // Without this check, a copy that stopped early without raising an error could still pass
        // the comparisons below.
        QVERIFY(raised);
        QCOMPARE(ModelState::file(), fileBefore);
        QCOMPARE(ModelState::model(), modelBefore);
        QCOMPARE(ModelState::tree(f.tree), treeBefore);
    }

    void athleteCopyWithoutDataCarriesPersonalDataAndPosition()
    {
        FilledFixture f;
        SportClass &golf = f.program->Sports().Add(QStringLiteral("Golf"), 0);
        TeamClass &golfers = golf.Teams().Add(QStringLiteral("Golfers"), 0);
        AthleteClass &copy = f.ann().Copy(golfers, false);
        QCOMPARE(copy.FullName(), QStringLiteral("Ann Lee"));
        QCOMPARE(copy.Guardian, QStringLiteral("Pat O'Neil"));
        // The position must belong to the new sport; a pointer to the source's position would tie
        // the two sports together.
        QVERIFY(copy.Position && copy.Position->Sport == &golf);
        QCOMPARE(copy.Position->Description, QStringLiteral("Quarterback"));
        QCOMPARE(golf.Positions().Count(), 1);
        // Counts cannot be negative, so a sum of 0 means that all three are empty.
        QCOMPARE(copy.Books().Count() + copy.Measures().Count() + copy.Cards().Count(), 0);
        QCOMPARE(f.tree.childrenOf(golfers.NodeLogs).size(), 0);
        // An athlete without position stays without one.
        QVERIFY(!f.varsity->Athletes().Item(2)->Copy(golfers, false).Position);
    }

    void athleteCopyCreatesTheMissingGroupsAndShowsThemOnce()
    {
        FilledFixture f;
        SportClass &golf = f.program->Sports().Add(QStringLiteral("Golf"), 0);
        TeamClass &golfers = golf.Teams().Add(QStringLiteral("Golfers"), 0);
        AthleteClass &copy = f.ann().Copy(golfers, true);
        QCOMPARE(golf.Logs().Count(), 1);
        QCOMPARE(golf.Logs().Item(1)->Skills().Count(), 2);
        QCOMPARE(golf.Rankings().Count(), 1);
        QCOMPARE(golf.Workouts().Count(), 1);
        // The copied skill has its own ID in the new sport, so the copy's sheet is looked up by
        // that ID and the original's through the source skill.
        QCOMPARE(ModelState::historyOf(*copy.GetSheet(golf.Logs().Item(1)->Skills().Item(1)->ID)),
                 ModelState::historyOf(f.annSheet(*f.bench)));
        QCOMPARE(copy.Measures().Item(1)->Readings().Item(1)->SportTotal, 7.25f);
        const QString athlete = QString::number(copy.ID);
        QCOMPARE(f.tree.childrenOf(golfers.NodeLogs),
                 QStringList{QStringLiteral("TL%1:%2").arg(athlete).arg(golf.Logs().Item(1)->ID)});
        QCOMPARE(f.tree.childrenOf(golfers.NodeRankings).size(), 1);
        QCOMPARE(f.tree.childrenOf(golfers.NodeWorkouts).size(), 1);
        // A second athlete with the same groups finds them and adds no node.
        f.varsity->Athletes().Item(2)->Copy(golfers, true);
        QCOMPARE(golf.Logs().Count(), 1);
        QCOMPARE(f.tree.childrenOf(golfers.NodeLogs).size(), 1);
        QCOMPARE(f.tree.childrenOf(golfers.NodeWorkouts).size(), 1);
    }

    void athleteCopyWithinItsSportAddsNothingToTheSport()
    {
        FilledFixture f;
        const QList<int> groupsBefore = groupCounts(*f.sport);
        AthleteClass &copy = f.ann().Copy(*f.jv, true);
        QCOMPARE(groupCounts(*f.sport), groupsBefore);
        // This compares pointers: within one sport the copy shares the very same position object
        // instead of getting an equal one.
        QCOMPARE(copy.Position, f.quarterback);
        QCOMPARE(ModelState::historyOf(*copy.GetSheet(f.bench->ID)),
                 ModelState::historyOf(f.annSheet(*f.bench)));
    }
};

// The guiless main creates a QCoreApplication, so the tests need no display. The moc include has
// to follow the class, because Q_OBJECT is used in a source file here.
QTEST_GUILESS_MAIN(TestCopies)
#include "tst_copies.moc"
