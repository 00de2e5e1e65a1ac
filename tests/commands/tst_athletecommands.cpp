/*
 * Runs the commands that delete, edit and move an athlete or paste log data, and checks rows,
 * model, tree and selection afterwards. Two things recur. The nodes in a team's log, ranking and
 * report folders carry the first athlete's ID in their keys, so deleting that athlete has to rekey
 * them; and the clipboard lives in global state as a kind and an ID, from which the object is
 * looked up when asked for. History is read straight from the database, so a change made in the
 * model alone would not pass.
 */
#include "commands/CommandFixture.h"

#include "model/logs/Books.h"
#include "model/logs/SheetClass.h"
#include "model/logs/Skills.h"
#include "model/rankings/ReadingClass.h"

#include "support/OtherProgram.h"

#include <QTest>

namespace {

// The folders are read in the order logs, rankings, reports, which keysFor() has to follow, as the
// tests compare the two lists item by item.
QStringList assignmentKeys(const CommandFixture &f)
{
    return f.tree.childrenOf(f.varsity->NodeLogs) + f.tree.childrenOf(f.varsity->NodeRankings) +
           f.tree.childrenOf(f.varsity->NodeWorkouts);
}

QStringList keysFor(const CommandFixture &f, int athleteID)
{
    // Spelled out here without the program's own code, so a changed key format fails the tests:
    // athlete 7 and log group 3 give "TL7:3".
    const QString id = QString::number(athleteID);
    return {QStringLiteral("TL") + id + QLatin1Char(':') + QString::number(f.strength->ID),
            QStringLiteral("TR") + id + QLatin1Char(':') + QString::number(f.combine->ID),
            QStringLiteral("TW") + id + QLatin1Char(':') +
                QString::number(f.sport->Workouts().Item(1)->ID)};
}

// The History of a sheet as "date=value" texts, by date.
QStringList historyOf(const SheetClass &sheet)
{
    QStringList rows;
    Recordset rs = Global().CurrentDatabase->openRecordset(
        QStringLiteral("SELECT HistoryDate, HistoryValue FROM History WHERE HistorySheetID = ? "
                       "ORDER BY HistoryDate"),
        {sheet.ID});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        rows.append(rs.value(QStringLiteral("HistoryDate")).toString().left(10) + QLatin1Char('=') +
                    rs.value(QStringLiteral("HistoryValue")).toString());
    return rows;
}

} // namespace

// The athlete commands on the filled fixture.
class tst_AthleteCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Global().reset(); }
    void deletingTheFirstAthleteRekeysTheTeamsAssignments();
    void deletingAnotherAthleteLeavesTheKeys();
    void deletingTheOnlyAthleteClearsTheFoldersAndShowsThem();
    void answeredNoDeletesNothing();
    void namesThatLookLikeOneAthlete_data();
    void namesThatLookLikeOneAthlete();
    void copyAndCutFillTheClipboard();
    void pasteLogDataKeepsTheTargetsDates();
    void pasteLogDataMatchesTemplatesByNameEvenWhenTheNameIsANumber();
    void pasteLogDataAsksForDifferentNames();
    void pasteLogDataWithoutAnAthleteOnTheClipboardDoesNothing();
    void pasteLogDataOnAnAthleteAnotherProgramDeletedWritesNothing();
    void editAthleteRecalculatesItsTemplates();
    void moveAthleteTakesItsDataToTheOtherTeam();
    void aMoveThatFailsHalfWayLeavesNoCopy();
};

void tst_AthleteCommands::deletingTheFirstAthleteRekeysTheTeamsAssignments()
{
    CommandFixture f;
    f.showAssignments();
    AthleteClass &ann = f.ann();
    // Bo's ID and node are read before the delete, which moves him from item 2 to item 1.
    const int boID = f.varsity->Athletes().Item(2)->ID;
    const QString boNode = f.varsity->Athletes().Item(2)->Node;
    QCOMPARE(assignmentKeys(f), keysFor(f, ann.ID));
    f.prompter.scriptAnswer(Prompter::Yes);

    QVERIFY(AthleteCommands::DeleteAthlete(f.window, ann));

    QCOMPARE(f.prompter.shown().first().text,
             QStringLiteral("Are you sure you want to delete Ann Lee?"));
    // The same three nodes in the same order, now under Bo's ID, and the selection goes to him as
    // the athlete who takes Ann's place.
    QCOMPARE(assignmentKeys(f), keysFor(f, boID));
    QCOMPARE(f.tree.text(keysFor(f, boID).first()), QStringLiteral("Strength"));
    QCOMPARE(f.window.selected, QStringList{boNode});
    QCOMPARE(f.varsity->Athletes().Count(), 1);
}

void tst_AthleteCommands::deletingAnotherAthleteLeavesTheKeys()
{
    CommandFixture f;
    f.showAssignments();
    const QStringList keys = assignmentKeys(f);

    // With the question switched off no answer has to be scripted. Bo is not the first athlete, so
    // his ID is in none of the keys.
    QVERIFY(AthleteCommands::DeleteAthlete(f.window, *f.varsity->Athletes().Item(2),
                                           {.PromptBeforeDelete = false}));

    QCOMPARE(assignmentKeys(f), keys);
    // The last of several: the one now last.
    QCOMPARE(f.window.selected, QStringList{f.ann().Node});
}

void tst_AthleteCommands::deletingTheOnlyAthleteClearsTheFoldersAndShowsThem()
{
    CommandFixture f;
    f.showAssignments();
    AthleteCommands::DeleteAthlete(f.window, *f.varsity->Athletes().Item(2),
                                   {.PromptBeforeDelete = false});
    // The window's list grows with each selection; without this the one made for deleting Bo would
    // stand in front.
    f.window.selected.clear();

    QVERIFY(AthleteCommands::DeleteAthlete(f.window, f.ann(), {.PromptBeforeDelete = false}));

    // No athlete is left whose ID a key could carry, so the nodes have to go, and the athletes
    // folder is selected in place of a neighbour.
    QCOMPARE(assignmentKeys(f), QStringList());
    QCOMPARE(f.window.selected, QStringList{f.varsity->NodeAthletes});
    QCOMPARE(OrganisationFile::rows(QStringLiteral("Books")), 0);
}

void tst_AthleteCommands::answeredNoDeletesNothing()
{
    CommandFixture f;
    const QList<int> rows = CommandFixture::allRowCounts();
    f.prompter.scriptAnswer(Prompter::No);
    QVERIFY(!AthleteCommands::DeleteAthlete(f.window, f.ann()));
    QCOMPARE(CommandFixture::allRowCounts(), rows);
    QVERIFY(f.window.selected.isEmpty());
}

void tst_AthleteCommands::namesThatLookLikeOneAthlete_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<bool>("same");

    // First names agree when one is the beginning of the other, whatever the case of the letters;
    // last names must be equal to the letter. An empty first name begins every name and so agrees.
    QTest::newRow("the same") << "John"
                              << "Smith" << true;
    QTest::newRow("a longer first name") << "Johnny"
                                         << "Smith" << true;
    QTest::newRow("first name in capitals") << "JOHN"
                                            << "Smith" << true;
    QTest::newRow("empty first name") << ""
                                      << "Smith" << true;
    QTest::newRow("another last name") << "John"
                                       << "Smithe" << false;
    // The first name agrees here, so the last name alone decides.
    QTest::newRow("last name in another case") << "john"
                                               << "smith" << false;
    QTest::newRow("another first name") << "Jane"
                                        << "Smith" << false;
}

void tst_AthleteCommands::namesThatLookLikeOneAthlete()
{
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(bool, same);
    AthleteClass john;
    john.FirstName = QStringLiteral("John");
    john.LastName = QStringLiteral("Smith");
    AthleteClass other;
    other.FirstName = first;
    other.LastName = last;
    // Asked both ways round, because either of the two may hold the longer first name.
    QCOMPARE(AthleteCommands::SameAthleteNames(john, other), same);
    QCOMPARE(AthleteCommands::SameAthleteNames(other, john), same);
}

void tst_AthleteCommands::copyAndCutFillTheClipboard()
{
    CommandFixture f;
    const QList<int> rows = CommandFixture::allRowCounts();
    Global().AccessLevel = AccessLevels::ViewAll; // Copy and Cut ask for no access

    AthleteCommands::CopyLogData(f.ann());
    // Copying log data is a copy with an extra flag; the cut that follows has to clear that flag
    // again, or it would be taken for log data only.
    QVERIFY(Global().ClipboardCopy && !Global().ClipboardCut && Global().ClipboardLogDataOnly);
    QCOMPARE(TreeClipboard::athlete(), &f.ann());

    AthleteClass &cy = *f.jv->Athletes().Item(1);
    TreeClipboard::cut(TreeClipboard::Kind::Athlete, cy.ID);
    QVERIFY(!Global().ClipboardCopy && Global().ClipboardCut && !Global().ClipboardLogDataOnly);
    QCOMPARE(TreeClipboard::athlete(), &cy);
    QVERIFY(!TreeClipboard::team());

    TreeClipboard::copy(TreeClipboard::Kind::Team, f.jv->ID);
    QCOMPARE(TreeClipboard::team(), f.jv);
    QVERIFY(!TreeClipboard::athlete());
    // An object deleted meanwhile is no longer found.
    f.sport->Teams().Remove(f.jv->Key);
    QVERIFY(!TreeClipboard::team());

    QVERIFY(f.prompter.shown().isEmpty());
    // Removing JV has changed other tables, so only Programs is compared, which has to be the
    // first of the counts.
    QCOMPARE(OrganisationFile::rows(QStringLiteral("Programs")), rows.first());
}

void tst_AthleteCommands::pasteLogDataKeepsTheTargetsDates()
{
    CommandFixture f;
    AthleteClass &ann = f.ann();
    // A second Ann Lee in the team, with one date of her own and one that
    // Ann also holds.
    AthleteClass &twin = f.varsity->Athletes().Add(
        OrganisationFixture::athlete(QStringLiteral("Ann"), QStringLiteral("Lee")), 0);
    // The twin gets a sheet for each template of Strength, since pasted rows need a sheet to go
    // to.
    BookClass &book = twin.Books().Add(*f.strength, 0);
    for (SkillClass &skill : f.strength->Skills())
        book.Sheets().Add(skill, 0);
    SheetClass &target = *twin.GetSheet(f.bench->ID);
    const SheetClass &source = f.annSheet(*f.bench);
    const QStringList sourceRows = historyOf(source);
    // Guards the first() calls below, which need at least one row.
    QVERIFY(!sourceRows.isEmpty());
    const QDate shared = QDate::fromString(sourceRows.first().left(10), Qt::ISODate);
    target.AddTargetToHistory(1.0f, false, false, shared, false);
    target.AddTargetToHistory(2.0f, false, false, QDate(2025, 12, 31), false);
    TreeClipboard::copy(TreeClipboard::Kind::Athlete, ann.ID);
    Global().CurrentNodeKey = twin.Node;

    AthleteCommands::PasteLogData(f.window, twin);

    // Ann's rows d1=a, d2=b and the twin's d1=1 give 2025-12-31=2, d1=1, d2=b: the twin's own
    // values stay and only d2 is filled in. The 2025 date goes in front because it is earlier than
    // Ann's first.
    QStringList expected = sourceRows;
    expected.first() = shared.toString(Qt::ISODate) + QStringLiteral("=1");
    expected.prepend(QStringLiteral("2025-12-31=2"));
    QCOMPARE(historyOf(target), expected);
    QCOMPARE(historyOf(source), sourceRows);
    QCOMPARE(TreeClipboard::athlete(), &ann);
    QCOMPARE(f.window.selected, QStringList{twin.Node});
    QVERIFY(f.prompter.shown().isEmpty());
}

// Another program deleted the target athlete with its sheets: the paste is
// refused with no History row written under a sheet that is gone.
void tst_AthleteCommands::pasteLogDataOnAnAthleteAnotherProgramDeletedWritesNothing()
{
    CommandFixture f;
    AthleteClass &bo = *f.varsity->Athletes().Item(2);
    // Opens the same database file beside the fixture and deletes Bo there, so the loaded model
    // still holds him and his sheets.
    OtherProgram other(f.db.path());
    other.deleteAthlete(bo.ID);
    // Counted after that delete, so that only rows written by the paste could make a difference.
    const int rows = OrganisationFile::rows(QStringLiteral("History"));
    TreeClipboard::copy(TreeClipboard::Kind::Athlete, f.ann().ID);
    f.prompter.scriptAnswer(Prompter::Yes); // the names differ

    AthleteCommands::PasteLogData(f.window, bo);

    QCOMPARE(OrganisationFile::rows(QStringLiteral("History")), rows);
    QCOMPARE(f.prompter.shown().size(), 2);
    QCOMPARE(f.prompter.shown().last().text,
             QStringLiteral("The athlete's log template %1 no longer exists: another computer "
                            "deleted it.")
                 .arg(f.bench->Description));
}

void tst_AthleteCommands::pasteLogDataMatchesTemplatesByNameEvenWhenTheNameIsANumber()
{
    CommandFixture f;
    // A template named like a sheet ID of the target: the name decides.
    AthleteClass &bo = *f.varsity->Athletes().Item(2);
    SheetClass &boDash = *bo.GetSheet(f.dash->ID);
    // If Bo's dash sheet had ID 5, Bench Press would now be called "5". Taking that name for an ID
    // would put Ann's bench rows on his dash sheet.
    f.bench->Edit({.Description = QString::number(boDash.ID)});
    const QStringList boDashRows = historyOf(boDash);
    const SheetClass &boBench = *bo.GetSheet(f.bench->ID);
    const QStringList expected = historyOf(f.annSheet(*f.bench)) + historyOf(boBench);
    TreeClipboard::copy(TreeClipboard::Kind::Athlete, f.ann().ID);
    f.prompter.scriptAnswer(Prompter::Yes); // Ann Lee and Bo Park differ

    AthleteCommands::PasteLogData(f.window, bo);

    QCOMPARE(f.prompter.shown().size(), 1);
    QCOMPARE(f.prompter.shown().first().title, QStringLiteral("Copy Log Data"));
    // The expected list is Ann's rows followed by Bo's and need not be in date order, so both
    // sides are sorted.
    QStringList got = historyOf(boBench);
    QStringList want = expected;
    got.sort();
    want.sort();
    QCOMPARE(got, want);
    // The dash sheet grows by Ann's dash rows alone; bench rows gone astray would raise the count.
    QCOMPARE(historyOf(boDash).size(), boDashRows.size() + historyOf(f.annSheet(*f.dash)).size());
}

void tst_AthleteCommands::pasteLogDataAsksForDifferentNames()
{
    CommandFixture f;
    AthleteClass &bo = *f.varsity->Athletes().Item(2);
    const QList<int> rows = CommandFixture::allRowCounts();
    TreeClipboard::copy(TreeClipboard::Kind::Athlete, f.ann().ID);
    f.prompter.scriptAnswer(Prompter::No);

    AthleteCommands::PasteLogData(f.window, bo);

    QCOMPARE(f.prompter.shown().first().text,
             QStringLiteral("You may be attempting to copy log data between two different "
                            "athletes.  Is this what you want to do?"));
    QCOMPARE(CommandFixture::allRowCounts(), rows);
    QVERIFY(f.window.selected.isEmpty());
}

void tst_AthleteCommands::pasteLogDataWithoutAnAthleteOnTheClipboardDoesNothing()
{
    CommandFixture f;
    const QList<int> rows = CommandFixture::allRowCounts();
    // First the clipboard is empty, then it holds a team, which is no source of log data here.
    AthleteCommands::PasteLogData(f.window, f.ann());
    TreeClipboard::copy(TreeClipboard::Kind::Team, f.varsity->ID);
    AthleteCommands::PasteLogData(f.window, f.ann());
    QCOMPARE(CommandFixture::allRowCounts(), rows);
    QVERIFY(f.prompter.shown().isEmpty());
    QVERIFY(f.window.selected.isEmpty());
}

void tst_AthleteCommands::editAthleteRecalculatesItsTemplates()
{
    CommandFixture f;
    f.power->Edit({.RecalcNeeded = true});
    const ReadingClass &reading = *f.ann().GetReading(f.power->ID);
    const float stored = reading.TeamTotal;
    f.dialogs.athlete = {true, true};
    Global().CurrentNodeKey = f.ann().Node;

    AthleteCommands::EditAthlete(f.window, f.dialogs, f.ann());

    QCOMPARE(f.dialogs.athleteShown, QList<AthleteClass *>{&f.ann()});
    // The figure stored by the fixture differs from the calculated one, so a change proves that
    // the calculation ran.
    QVERIFY(reading.TeamTotal != stored);
    QVERIFY(!f.power->RecalcNeeded);
    QCOMPARE(f.window.selected, QStringList{f.ann().Node});
}

void tst_AthleteCommands::moveAthleteTakesItsDataToTheOtherTeam()
{
    CommandFixture f;
    AthleteClass &bo = *f.varsity->Athletes().Item(2);
    // Read before the move, which makes a new athlete in the other team and deletes the old one
    // with its sheets.
    const QStringList history = historyOf(*bo.GetSheet(f.bench->ID));
    const int athletes = OrganisationFile::rows(QStringLiteral("Athletes"));

    AthleteClass *moved = AthleteCommands::MoveAthlete(f.window, bo, *f.jv, false);

    QVERIFY(moved);
    QCOMPARE(moved->Team, f.jv);
    QCOMPARE(f.varsity->Athletes().Count(), 1);
    QCOMPARE(f.jv->Athletes().Count(), 2);
    // One row was added and one deleted, so the count is the same; a leftover copy would make it
    // one more.
    QCOMPARE(OrganisationFile::rows(QStringLiteral("Athletes")), athletes);
    QCOMPARE(historyOf(*moved->FindSheet(QStringLiteral("Bench Press"))), history);
    QCOMPARE(f.window.selected, QStringList{moved->Node});
}

void tst_AthleteCommands::aMoveThatFailsHalfWayLeavesNoCopy()
{
    // The copy is made; the old athlete's row cannot be deleted.
    CommandFixture f;
    f.showAssignments();
    AthleteClass &ann = f.ann();
    // The WHEN clause limits the refusal to Ann's row; the row of her copy in JV could still be
    // deleted.
    f.db.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON Athletes WHEN "
                                "old.AthleteID = %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                     .arg(ann.ID));
    const QList<int> rows = CommandFixture::allRowCounts();
    const auto nodes = f.tree.nodes;

    QVERIFY(!AthleteCommands::MoveAthlete(f.window, ann, *f.jv, true));

    QCOMPARE(f.prompter.shown().size(), 1);
    QCOMPARE(f.prompter.shown().first().kind, QStringLiteral("error"));
    QCOMPARE(CommandFixture::allRowCounts(), rows);
    QCOMPARE(f.tree.nodes.keys(), nodes.keys());
    QCOMPARE(f.jv->Athletes().Count(), 1);
    // The address is compared: it must be the very object from before, still first in the team.
    QCOMPARE(f.varsity->Athletes().Item(1), &ann);
    QVERIFY(f.window.selected.isEmpty());
}

QTEST_GUILESS_MAIN(tst_AthleteCommands)
#include "tst_athletecommands.moc"
