#include "commands/CommandFixture.h"

#include "exchange/AthleteMove.h"
#include "model/logs/BookClass.h"
#include "model/logs/LogClass.h"
#include "model/organisation/ModelState.h"
#include "model/rankings/MeasureClass.h"
#include "support/KillAfterWrites.h"

#include <QTest>

using Folder = TeamFolderNodes::Folder;

namespace {

// The fixture with the JV team's folders showing the ranking group and the
// report template its athlete holds, and a log group "Speed" of one template
// that only the JV athlete holds.
struct MoveFixture : CommandFixture
{
    LogClass *speed = nullptr;

    MoveFixture()
    {
        showAssignments();
        speed = &sport->Logs().Add(QStringLiteral("Speed"), 0);
        speed->Skills().Add(QStringLiteral("Flying 10"), 0);
        LogsFixture::assign(*speed, *jv);
        const int cy = jv->Athletes().Item(1)->ID;
        TeamFolderNodes::add(*jv, Folder::Logs, cy, speed->ID, speed->Description);
        TeamFolderNodes::add(*jv, Folder::Rankings, cy, combine->ID, combine->Description);
        const WorkoutClass &workout = *sport->Workouts().Item(1);
        TeamFolderNodes::add(*jv, Folder::Reports, cy, workout.ID, workout.Description);
        tree.log.clear();
    }

    static QStringList logGroupsOf(const AthleteClass &athlete)
    {
        QStringList groups;
        for (const BookClass &book : athlete.Books())
            groups.append(book.Log->Description + QLatin1Char('/') +
                          QString::number(book.Sheets().Count()));
        return groups;
    }
};

} // namespace

// Moving an athlete to another team.
class tst_AthleteMove : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { KillAfterWrites::install(0); }
    void cleanup() { Global().reset(); }
    void theCopyGetsTheNextFreeLastName();
    void theTeamEndsWithOneSetOfAssignments();
    void aFailedAssignmentLeavesEverythingAsItWas();
    void aFailingDiskLeavesEverythingAsItWas_data();
    void aFailingDiskLeavesEverythingAsItWas();
};

void tst_AthleteMove::theCopyGetsTheNextFreeLastName()
{
    MoveFixture f;
    AthleteClass &ann = f.ann();
    f.jv->Athletes().Add(OrganisationFixture::athlete(QStringLiteral("Ann"), QStringLiteral("Lee")),
                         0);
    f.jv->Athletes().Add(
        OrganisationFixture::athlete(QStringLiteral("Ann"), QStringLiteral("Lee (Copy 1)")), 0);
    f.jv->Athletes().Add(
        OrganisationFixture::athlete(QStringLiteral("ann"), QStringLiteral("Lee (Copy 2)")), 0);
    QCOMPARE(AthleteMove::FreeLastName(*f.jv, ann), QStringLiteral("Lee (Copy 2)"));

    AthleteClass *moved = AthleteMove::MoveAthlete(f.window, ann, *f.jv, false);

    QVERIFY(moved);
    QCOMPARE(moved->LastName, QStringLiteral("Lee (Copy 2)"));
    QCOMPARE(f.tree.nodes.value(moved->Node).text, QStringLiteral("Ann Lee (Copy 2)"));
    QCOMPARE(OrganisationFile::rows(QStringLiteral("Athletes"),
                                    QStringLiteral("AthleteID = ? AND AthleteLastName = ?"),
                                    {moved->ID, QStringLiteral("Lee (Copy 2)")}),
             1);
}

void tst_AthleteMove::theTeamEndsWithOneSetOfAssignments()
{
    MoveFixture f;
    AthleteClass &cy = *f.jv->Athletes().Item(1);
    QCOMPARE(MoveFixture::logGroupsOf(cy), QStringList{"Speed/1"});

    AthleteClass *moved = AthleteMove::MoveAthlete(f.window, f.ann(), *f.jv, false);

    QVERIFY(moved);
    // The copy brings Strength, the team shows Speed: both hold both.
    QCOMPARE(MoveFixture::logGroupsOf(cy), (QStringList{"Speed/1", "Strength/2"}));
    QCOMPARE(MoveFixture::logGroupsOf(*moved), (QStringList{"Strength/2", "Speed/1"}));
    QCOMPARE(moved->Measures().Count(), 1);
    QCOMPARE(moved->Cards().Count(), 1);
    QCOMPARE(cy.Cards().Count(), 1);
    QCOMPARE(f.tree.childKeys(f.jv->NodeLogs).size(), 2);
    // The source team's nodes follow its new first athlete.
    const QString bo = QString::number(f.varsity->Athletes().Item(1)->ID);
    for (const QString &key :
         f.tree.childKeys(f.varsity->NodeLogs) + f.tree.childKeys(f.varsity->NodeRankings))
        QVERIFY2(key.mid(2).startsWith(bo + QLatin1Char(':')), qPrintable(key));
    QCOMPARE(f.window.selected, QStringList{moved->Node});
}

void tst_AthleteMove::aFailedAssignmentLeavesEverythingAsItWas()
{
    // The copy is made; giving the JV athlete its Strength book fails.
    MoveFixture f;
    f.db.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Books WHEN "
                                "new.BookAthleteID = %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                     .arg(f.jv->Athletes().Item(1)->ID));
    const QList<int> rows = CommandFixture::allRowCounts();
    const auto nodes = f.tree.nodes;

    QVERIFY(!AthleteMove::MoveAthlete(f.window, f.ann(), *f.jv, true));

    QCOMPARE(f.prompter.shown().size(), 1);
    QCOMPARE(f.prompter.shown().first().kind, QStringLiteral("error"));
    QCOMPARE(CommandFixture::allRowCounts(), rows);
    QCOMPARE(f.tree.nodes.keys(), nodes.keys());
    QCOMPARE(f.jv->Athletes().Count(), 1);
    QCOMPARE(f.varsity->Athletes().Item(1), &f.ann());
    QCOMPARE(MoveFixture::logGroupsOf(*f.jv->Athletes().Item(1)), QStringList{"Speed/1"});
}

void tst_AthleteMove::aFailingDiskLeavesEverythingAsItWas_data()
{
    // The write that fails, counted from the start of the move, which copies,
    // assigns, removes and then ranks both teams anew: 162 writes undisturbed,
    // the last the removal of the journal.
    KillAfterWrites::addFailingWrites({1, 2, 3, 5, 8, 13, 40, 80, 120, 150, 162});
}

// The move passes over no error of its own: whatever fails, the copy, the
// removal and the rankings are taken back together, from the file, the model
// and the tree.
void tst_AthleteMove::aFailingDiskLeavesEverythingAsItWas()
{
    QFETCH(long, failing);
    MoveFixture f;
    const QStringList fileBefore = ModelState::fileAsStored();
    const QStringList modelBefore = ModelState::model();
    const QStringList treeBefore = ModelState::tree(f.tree);

    AthleteClass *moved = nullptr;
    const long writes = KillAfterWrites::failingAt(
        failing, [&] { moved = AthleteMove::MoveAthlete(f.window, f.ann(), *f.jv, true); });

    QVERIFY2(writes >= failing, qPrintable(QStringLiteral("%1 writes").arg(writes)));
    QVERIFY(!moved);
    QVERIFY(!f.db.inTransaction());
    QCOMPARE(ModelState::fileAsStored(), fileBefore);
    QCOMPARE(ModelState::model(), modelBefore);
    QCOMPARE(ModelState::tree(f.tree), treeBefore);
    QVERIFY(!f.prompter.shown().isEmpty());
    QCOMPARE(f.prompter.shown().last().kind, QStringLiteral("error"));
}

QTEST_GUILESS_MAIN(tst_AthleteMove)
#include "tst_athletemove.moc"
