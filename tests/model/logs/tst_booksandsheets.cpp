/*
 * Exercises books and sheets through the model's own calls and checks each result twice where it
 * matters: in the objects and in the database rows behind them. Every test builds its own
 * LogsFixture, which starts with one log group of two templates assigned to the Varsity athletes,
 * so no test depends on what another left behind. Row counts are compared as one list in the fixed
 * order Logs, Skills, Books, Sheets, History.
 */
#include "LogsFixture.h"

#include "common/NumberedError.h"
#include "support/ErrorNumberOf.h"

#include <QTest>

// Books and sheets: the assignment of log groups to athletes, their look-ups,
// copies and moves, and what removing a sport or an athlete takes along.
class TestBooksAndSheets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void assignedAthletesHaveABookWithASheetPerTemplate()
    {
        LogsFixture f;
        // Two Varsity athletes with a book each, and a sheet for each of the two templates: 2
        // books, 2 * 2 = 4 sheets, and no history until a value is added.
        QCOMPARE(LogsFixture::logRowCounts(), QList<int>({1, 2, 2, 4, 0}));
        AthleteClass &ann = f.ann();
        BookClass *book = ann.GetBook(f.strength->ID);
        QVERIFY(book);
        QCOMPARE(book->Athlete, &ann);
        QCOMPARE(ann.GetSheet(f.dash->ID)->Book, book);
        const SheetClass *dash = ann.GetSheet(f.dash->ID);
        // FindSheet takes either the ID written as text or the template's name, and the name has
        // to match in case, as the lower-case "yard" below shows.
        QCOMPARE(ann.FindSheet(QString::number(dash->ID)), dash);
        QCOMPARE(ann.FindSheet(QStringLiteral("40-Yard Dash")), dash);
        QVERIFY(!ann.FindSheet(QStringLiteral("40-yard dash")));
        // The group was assigned to Varsity alone, so a JV athlete gets null rather than an error.
        QVERIFY(!f.jv->Athletes().Item(1)->GetBook(f.strength->ID));
        // Sheets and books have no tree nodes.
        QVERIFY(f.tree.log.isEmpty());
    }

    void itemsOfAbsentKeys()
    {
        LogsFixture f;
        BookClass &book = *f.ann().Books().Item(1);
        // Looking up a sheet that is absent gives null, by key as well as by position. Positions
        // start at 1 and the book holds two sheets, so 0 and 3 lie just outside the range.
        QVERIFY(!book.Sheets().Item(QStringLiteral("SH999")));
        QVERIFY(!book.Sheets().Item(0));
        QVERIFY(!book.Sheets().Item(3));
        // Books differ from sheets here: an absent key raises error 5 instead of giving null, and
        // so does removing an absent sheet.
        QCOMPARE(errorNumberOf([&] { f.ann().Books().Item(QStringLiteral("BO999")); }), 5);
        QCOMPARE(errorNumberOf([&] { book.Sheets().Remove(QStringLiteral("SH999")); }), 5);
    }

    void removingASheetWhoseRowIsGoneKeepsIt()
    {
        LogsFixture f;
        SheetClass &sheet = f.annSheet(*f.bench);
        sheet.AddTargetToHistory(200, false, false, QDate(2026, 1, 5));
        // Deletes the row behind the object's back, so that the sheet still exists in memory when
        // Remove looks for its row.
        f.db.execute(QStringLiteral("DELETE FROM Sheets WHERE SheetID = ?"), {sheet.ID});
        BookClass &book = *sheet.Book;
        try {
            book.Sheets().Remove(sheet.Key);
            QFAIL("removing a missing row succeeded");
        } catch (const NumberedError &e) {
            QCOMPARE(e.number(), 4002);
            QCOMPARE(e.source(), QStringLiteral("SheetsCol.Remove"));
            QVERIFY(e.description().contains(sheet.Key));
        }
        // The failed removal must leave both sheets in the collection and the history row in
        // place, so that memory does not run ahead of the database.
        QCOMPARE(book.Sheets().Count(), 2);
        QCOMPARE(OrganisationFile::rows("History"), 1);
    }

    void removingABookTakesItsSheetsAndHistory()
    {
        LogsFixture f;
        f.annSheet(*f.bench).AddTargetToHistory(200, false, false, QDate(2026, 1, 5));
        f.ann().Books().Remove(f.ann().Books().Item(1)->Key);
        // Before the removal the counts are 1, 2, 2, 4, 1. Ann's book takes its two sheets and the
        // single history value along, while the group, its templates and the other athlete's book
        // stay.
        QCOMPARE(LogsFixture::logRowCounts(), QList<int>({1, 2, 1, 2, 0}));
        QVERIFY(!f.ann().GetBook(f.strength->ID));
    }

    void editAndFindOfBooks()
    {
        LogsFixture f;
        LogClass &speed = f.sport->Logs().Add(QStringLiteral("Speed"), 0);
        BookClass &book = *f.ann().Books().Item(1);
        // Edit points the existing book at another log group, in the object and in its row, and
        // the book keeps its ID and athlete.
        QVERIFY(book.Edit(speed));
        QCOMPARE(book.Log, &speed);
        QCOMPARE(OrganisationFile::rows("Books",
                                        "BookID = ? AND BookLogID = ? AND BookAthleteID = ?",
                                        {book.ID, speed.ID, f.ann().ID}),
                 1);
        // Find is handed another athlete's book and returns Ann's own book for the same log group,
        // so the match is not by identity.
        BookClass &other = f.varsity->Athletes().Item(2)->Books().Add(speed, 0);
        QCOMPARE(f.ann().Books().Find(other), &book);
    }

    void copyingABookCreatesTheMissingGroupByExactName_data()
    {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<bool>("reused");
        QTest::newRow("same name") << "Strength" << true;
        QTest::newRow("other case") << "strength" << false;
    }
    void copyingABookCreatesTheMissingGroupByExactName()
    {
        QFETCH(QString, existing);
        QFETCH(bool, reused);
        LogsFixture f;
        SportClass &soccer = f.program->Sports().Add(QStringLiteral("Soccer"), 0);
        LogClass &there = soccer.Logs().Add(existing, 0);
        TeamClass &team = soccer.Teams().Add(QStringLiteral("Firsts"), 0);
        AthleteClass &kim = team.Athletes().Add(
            OrganisationFixture::athlete(QStringLiteral("Kim"), QStringLiteral("Ro")), 0);

        // Kim plays in another sport, so the copy needs a group there. An existing "Strength" is
        // reused and the count stays 1; "strength" does not match, so a second group is created.
        // The sheets are not part of a book's copy.
        BookClass &copy = f.ann().Books().Item(1)->Copy(kim);
        QCOMPARE(copy.Log == &there, reused);
        QCOMPARE(copy.Log->Description, QStringLiteral("Strength"));
        QCOMPARE(copy.Sheets().Count(), 0);
        QCOMPARE(soccer.Logs().Count(), reused ? 1 : 2);
    }

    void copyingASheetBringsItsTemplateAndHistory()
    {
        LogsFixture f;
        SheetClass &source = f.annSheet(*f.dash);
        source.AddTargetToHistory(4.6f, false, false, QDate(2026, 2, 1));
        source.AddTargetToHistory(4.5f, true, false, QDate(2026, 2, 8));
        SportClass &soccer = f.program->Sports().Add(QStringLiteral("Soccer"), 0);
        TeamClass &team = soccer.Teams().Add(QStringLiteral("Firsts"), 0);
        AthleteClass &kim = team.Athletes().Add(
            OrganisationFixture::athlete(QStringLiteral("Kim"), QStringLiteral("Ro")), 0);
        BookClass &book = f.ann().Books().Item(1)->Copy(kim);

        // The new sheet hangs on a template in the target book's own group, not on the source's.
        // For this template less is better, so the best of 4.6 and 4.5 is 4.5.
        SheetClass &copy = source.Copy(book, true);
        QCOMPARE(copy.Skill->Log, book.Log);
        QCOMPARE(copy.Skill->ImprovementDirection, SkillClass::LessIsBetter);
        QCOMPARE(copy.GetLogDataRecordCount(), 2);
        QCOMPARE(copy.GetLogValue(SheetClass::Best), 4.5f);
        // A second copy finds the template by name instead of copying it again.
        f.varsity->Athletes().Item(2)->GetSheet(f.dash->ID)->Copy(book, false);
        QCOMPARE(book.Log->Skills().Count(), 1);
    }

    void movingASheetCarriesItsHistory()
    {
        LogsFixture f;
        SheetClass &sheet = f.annSheet(*f.dash);
        sheet.AddTargetToHistory(4.6f, false, false, QDate(2026, 2, 1));
        LogClass &speed = f.sport->Logs().Add(QStringLiteral("Speed"), 0);
        // The template changes group first, so that the sheet then moves into a book whose group
        // owns its template.
        f.dash->Move(speed);
        BookClass &book = f.ann().Books().Add(speed, 0);
        QVERIFY(sheet.Move(book, *f.dash));
        QCOMPARE(sheet.Book, &book);
        QCOMPARE(book.Sheets().Item(sheet.Key), &sheet);
        // Only the bench press sheet is left in the old book. The moved sheet keeps its object,
        // key and ID, which is why its one history value is still found.
        QCOMPARE(f.ann().Books().Item(1)->Sheets().Count(), 1);
        QCOMPARE(OrganisationFile::rows("Sheets", "SheetID = ? AND SheetBookID = ?",
                                        {sheet.ID, book.ID}),
                 1);
        QCOMPARE(sheet.GetLogDataRecordCount(), 1);
    }

    void removingTheOwnersTakesTheLogSide_data()
    {
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QList<int>>("after"); // Logs, Skills, Books, Sheets, History
        QTest::newRow("sport") << "sport" << QList<int>{0, 0, 0, 0, 0};
        // Templates belong to the sport, so removing a team or an athlete leaves the group and its
        // two templates. Removing Ann alone takes one book, two sheets and one of the two history
        // values added below.
        QTest::newRow("team") << "team" << QList<int>{1, 2, 0, 0, 0};
        QTest::newRow("athlete") << "athlete" << QList<int>{1, 2, 1, 2, 1};
        QTest::newRow("program") << "program" << QList<int>{0, 0, 0, 0, 0};
    }
    void removingTheOwnersTakesTheLogSide()
    {
        QFETCH(QString, removed);
        QFETCH(QList<int>, after);
        LogsFixture f;
        f.annSheet(*f.bench).AddTargetToHistory(200, false, false, QDate(2026, 1, 5));
        f.varsity->Athletes()
            .Item(2)
            ->GetSheet(f.bench->ID)
            ->AddTargetToHistory(180, false, false, QDate(2026, 1, 5));
        if (removed == "sport")
            f.program->Sports().Remove(f.sport->Key);
        else if (removed == "team")
            f.sport->Teams().Remove(f.varsity->Key);
        else if (removed == "athlete")
            f.varsity->Athletes().Remove(f.ann().Key);
        else
            Global().AllPrograms().Remove(f.program->Key);
        QCOMPARE(LogsFixture::logRowCounts(), after);
        // Nested removals must have closed each transaction they opened, or later writes would
        // stay inside an unfinished one.
        QCOMPARE(f.db.transactionDepth(), 0);
    }

    void aFailedSportRemovalChangesNothing()
    {
        LogsFixture f;
        const QList<int> before = LogsFixture::logRowCounts();
        const int nodes = f.tree.nodes.size();
        // Makes the database refuse partway through the removal. In SQLite, ABORT undoes only the
        // failing statement, so rows deleted by earlier statements come back only if the removal
        // rolls its whole transaction back.
        f.db.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON Positions "
                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        QVERIFY(errorNumberOf([&] { f.program->Sports().Remove(f.sport->Key); }) != 0);
        QCOMPARE(LogsFixture::logRowCounts(), before);
        // The tree nodes and the objects must survive as well, since f.sport and Ann are still
        // used after the failure.
        QCOMPARE(f.tree.nodes.size(), nodes);
        QCOMPARE(f.sport->Logs().Count(), 1);
        QCOMPARE(f.ann().Books().Item(1)->Sheets().Count(), 2);
    }
};

// No widget is created, so an application without a GUI is enough; the tree is seen through the
// fixture's f.tree.
QTEST_GUILESS_MAIN(TestBooksAndSheets)
#include "tst_booksandsheets.moc"
