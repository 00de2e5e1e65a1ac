#include "model/rankings/RankingsFixture.h"

#include "model/organisation/SportSnapshot.h"
#include "model/reports/Cards.h"
#include "model/reports/Workouts.h"

#include <QTest>

// The deep copy of a sport's teams and the copy of one athlete into another
// team: what is copied, what is created in the destination sport, the team
// folder nodes, and that a failing copy leaves file, model and tree as they
// were.
class TestCopies : public QObject
{
    Q_OBJECT

private:
    // Every athlete with a report template "Workout A" and some History and
    // stored results, so that the copies have something to carry.
    static void fillData(RankingsFixture &f)
    {
        WorkoutClass &workout = f.sport->Workouts().Add(QStringLiteral("Workout A"), 0);
        int day = 1;
        for (TeamClass &team : f.sport->Teams())
            for (AthleteClass &athlete : team.Athletes()) {
                athlete.Cards().Add(workout, 0);
                athlete.EditContactInfo({.Guardian = QStringLiteral("Pat O'Neil"),
                                         .City = QStringLiteral("Springfield")});
                for (const BookClass &book : athlete.Books())
                    for (SheetClass &sheet : book.Sheets()) {
                        sheet.AddTargetToHistory(float(100 + day), day % 2 == 0, false,
                                                 QDate(2026, 1, day), false);
                        ++day;
                    }
                for (const MeasureClass &measure : athlete.Measures())
                    for (ReadingClass &reading : measure.Readings())
                        reading.Edit({.TeamTotal = float(day),
                                      .TeamRank = 2,
                                      .PositionTotal = 3.5f,
                                      .PositionRank = 1,
                                      .SportTotal = 7.25f,
                                      .SportRank = 4});
            }
        f.tree.log.clear();
    }

    static QStringList historyOf(const SheetClass &sheet)
    {
        Recordset rows = Global().CurrentDatabase->openRecordset(
            QStringLiteral("SELECT HistoryDate, HistoryValue, HistoryBadTest, HistoryNeedRetest "
                           "FROM History WHERE HistorySheetID = ? ORDER BY HistoryDate"),
            {sheet.ID});
        QStringList lines;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            lines << QStringLiteral("%1 %2 %3 %4")
                         .arg(rows.value(0).toString(), rows.value(1).toString(),
                              rows.value(2).toString(), rows.value(3).toString());
        return lines;
    }

    // The teams of a sport and everything below them, without any ID.
    static QStringList dump(const SportClass &sport)
    {
        QStringList lines;
        for (const TeamClass &team : sport.Teams()) {
            lines << QStringLiteral("team ") + team.Description;
            for (const AthleteClass &a : team.Athletes()) {
                lines << QStringLiteral(" athlete %1|%2|%3|%4|%5|%6|%7|%8|%9")
                             .arg(a.FirstName, a.LastName, a.IDNumber)
                             .arg(a.Grade)
                             .arg(a.DOB.toString(Qt::ISODate))
                             .arg(double(a.Weight))
                             .arg(double(a.Height))
                             .arg(a.Position ? a.Position->Description : QStringLiteral("-"))
                             .arg(a.Guardian + QLatin1Char('/') + a.City);
                for (const CardClass &card : a.Cards())
                    lines << QStringLiteral("  card ") + card.Workout->Description;
                for (const MeasureClass &measure : a.Measures()) {
                    lines << QStringLiteral("  measure ") + measure.Ranking->Description;
                    for (const ReadingClass &r : measure.Readings())
                        lines << QStringLiteral("   reading %1 %2 %3 %4 %5 %6 %7")
                                     .arg(r.Component->Description)
                                     .arg(double(r.TeamTotal))
                                     .arg(r.TeamRank)
                                     .arg(double(r.PositionTotal))
                                     .arg(r.PositionRank)
                                     .arg(double(r.SportTotal))
                                     .arg(r.SportRank);
                }
                for (const BookClass &book : a.Books()) {
                    lines << QStringLiteral("  book ") + book.Log->Description;
                    for (const SheetClass &sheet : book.Sheets())
                        lines << QStringLiteral("   sheet ") + sheet.Skill->Description +
                                     QStringLiteral(": ") +
                                     historyOf(sheet).join(QStringLiteral("; "));
                }
            }
        }
        return lines;
    }

    // A sport copy as the paste command makes it: groups and positions first,
    // then the teams.
    static SportClass &copySport(RankingsFixture &f)
    {
        SportClass &copy = f.program->Sports().Add(QStringLiteral("Football 2"), 0);
        f.sport->Workouts().Copy(copy);
        f.sport->Logs().Copy(copy);
        f.sport->Rankings().Copy(copy);
        f.sport->Positions().Copy(copy);
        return copy;
    }

    // Makes every insert into the table fail from now on.
    static void refuseInserts(const QString &table)
    {
        Global().CurrentDatabase->execute(
            QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON ") + table +
            QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'refused'); "
                           "END"));
    }

    static QList<int> groupCounts(const SportClass &sport)
    {
        return {sport.Logs().Count(), sport.Rankings().Count(), sport.Workouts().Count(),
                sport.Positions().Count(),
                sport.Logs().FindSkill(QStringLiteral("Bench Press")) ? 1 : 0};
    }

    static QList<int> allRowCounts()
    {
        return OrganisationFixture::rowCounts() + LogsFixture::logRowCounts() +
               RankingsFixture::rankingRowCounts() +
               QList<int>{OrganisationFile::rows(QStringLiteral("Cards")),
                          OrganisationFile::rows(QStringLiteral("Workouts"))};
    }

private Q_SLOTS:
    void teamsAreCopiedWithEverythingTheirAthletesHold()
    {
        RankingsFixture f;
        fillData(f);
        SportClass &copy = copySport(f);
        f.sport->Teams().Copy(copy);
        QCOMPARE(dump(copy), dump(*f.sport));
        QVERIFY(dump(copy).filter(QStringLiteral("sheet Bench Press: 2026")).size() == 2);
        // The team folders show what the first athlete of each new team holds.
        const TeamClass &varsity = *copy.Teams().Item(1);
        const QString first = QString::number(varsity.Athletes().Item(1)->ID);
        QCOMPARE(f.tree.childrenOf(varsity.NodeLogs),
                 QStringList{QStringLiteral("TL") + first + QLatin1Char(':') +
                             QString::number(copy.Logs().Item(1)->ID)});
        QCOMPARE(f.tree.childrenOf(varsity.NodeRankings).size(), 1);
        QCOMPARE(f.tree.childrenOf(varsity.NodeWorkouts).size(), 1);
        QCOMPARE(f.tree.childrenOf(copy.Teams().Item(2)->NodeLogs).size(), 0); // JV has no logs
    }

    void teamCopyPassesOverWhatTheDestinationLacks()
    {
        RankingsFixture f;
        fillData(f);
        SportClass &copy = f.program->Sports().Add(QStringLiteral("Bare"), 0);
        f.sport->Rankings().Copy(copy);
        f.sport->Teams().Copy(copy);
        const AthleteClass &ann = *copy.Teams().Item(1)->Athletes().Item(1);
        QCOMPARE(ann.Books().Count(), 0);
        QCOMPARE(ann.Cards().Count(), 0);
        QCOMPARE(ann.Measures().Count(), 1);
        QCOMPARE(ann.Measures().Item(1)->Readings().Count(), 1);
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
        RankingsFixture f;
        fillData(f);
        SportClass &golf =
            wholeTeams ? copySport(f) : f.program->Sports().Add(QStringLiteral("Golf"), 0);
        TeamClass &golfers = golf.Teams().Add(QStringLiteral("Golfers"), 0);
        f.tree.log.clear();
        const QList<int> groupsBefore = groupCounts(golf);
        const QList<int> rowsBefore = allRowCounts();
        const QStringList dumpBefore = dump(golf);
        const auto nodesBefore = f.tree.nodes.keys();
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
        QVERIFY(raised);
        QCOMPARE(allRowCounts(), rowsBefore);
        QCOMPARE(dump(golf), dumpBefore);
        QCOMPARE(groupCounts(golf), groupsBefore);
        QCOMPARE(f.tree.nodes.keys(), nodesBefore);
    }

    void athleteCopyWithoutDataCarriesPersonalDataAndPosition()
    {
        RankingsFixture f;
        fillData(f);
        SportClass &golf = f.program->Sports().Add(QStringLiteral("Golf"), 0);
        TeamClass &golfers = golf.Teams().Add(QStringLiteral("Golfers"), 0);
        AthleteClass &copy = f.ann().Copy(golfers, false);
        QCOMPARE(copy.FullName(), QStringLiteral("Ann Lee"));
        QCOMPARE(copy.Guardian, QStringLiteral("Pat O'Neil"));
        QVERIFY(copy.Position && copy.Position->Sport == &golf);
        QCOMPARE(copy.Position->Description, QStringLiteral("Quarterback"));
        QCOMPARE(golf.Positions().Count(), 1);
        QCOMPARE(copy.Books().Count() + copy.Measures().Count() + copy.Cards().Count(), 0);
        QCOMPARE(f.tree.childrenOf(golfers.NodeLogs).size(), 0);
        // An athlete without position stays without one.
        QVERIFY(!f.varsity->Athletes().Item(2)->Copy(golfers, false).Position);
    }

    void athleteCopyCreatesTheMissingGroupsAndShowsThemOnce()
    {
        RankingsFixture f;
        fillData(f);
        SportClass &golf = f.program->Sports().Add(QStringLiteral("Golf"), 0);
        TeamClass &golfers = golf.Teams().Add(QStringLiteral("Golfers"), 0);
        AthleteClass &copy = f.ann().Copy(golfers, true);
        QCOMPARE(golf.Logs().Count(), 1);
        QCOMPARE(golf.Logs().Item(1)->Skills().Count(), 2);
        QCOMPARE(golf.Rankings().Count(), 1);
        QCOMPARE(golf.Workouts().Count(), 1);
        QCOMPARE(historyOf(*copy.GetSheet(golf.Logs().Item(1)->Skills().Item(1)->ID)),
                 historyOf(f.annSheet(*f.bench)));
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
        RankingsFixture f;
        fillData(f);
        const QList<int> groupsBefore = groupCounts(*f.sport);
        AthleteClass &copy = f.ann().Copy(*f.jv, true);
        QCOMPARE(groupCounts(*f.sport), groupsBefore);
        QCOMPARE(copy.Position, f.quarterback);
        QCOMPARE(historyOf(*copy.GetSheet(f.bench->ID)), historyOf(f.annSheet(*f.bench)));
    }
};

QTEST_GUILESS_MAIN(TestCopies)
#include "tst_copies.moc"
