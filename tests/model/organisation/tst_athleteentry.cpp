/*
 * Checks how typed names and heights are read, and that adding athletes, giving assignments and
 * adding sports either store everything or leave nothing behind. The parsing tests are tables of
 * inputs and results, while the others build a fixture with its own database file. The rollback
 * tests take a snapshot of the model or tree and of the row counts, provoke a failure or leave the
 * transaction uncommitted, and compare again. A trigger that refuses rows in Readings serves as
 * the failure.
 */
#include "model/rankings/RankingsFixture.h"

#include "model/organisation/ModelState.h"

#include "common/NumberedError.h"
#include "model/organisation/AthleteEntry.h"
#include "model/organisation/NewSport.h"
#include "model/organisation/TeamAssignments.h"
#include "model/reports/Cards.h"
#include "model/reports/Workouts.h"
#include "support/RegionalSettings.h"

#include <QTest>

// What the athlete and sport dialogs store: names split into first and last
// names, new athletes with the team's assignments, new sports with their
// season dates, each in one transaction.
class TestAthleteEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namesAreSplitIntoWords_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("words");
        // Lists each possible last name, longest first, with at least one word left over for the
        // first name. Four words give three choices, and a single word gives none.
        QTest::addColumn<QStringList>("lastNames");
        QTest::newRow("two") << " Ann  Lee " << QStringList{"Ann", "Lee"} << QStringList{"Lee"};
        QTest::newRow("four") << "A B  C D" << QStringList{"A", "B", "C", "D"}
                              << QStringList{"B C D", "C D", "D"};
        QTest::newRow("one") << "Cher" << QStringList{"Cher"} << QStringList{};
    }
    void namesAreSplitIntoWords()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, words);
        QFETCH(QStringList, lastNames);
        QCOMPARE(AthleteEntry::nameWords(typed), words);
        QCOMPARE(AthleteEntry::lastNameChoices(words), lastNames);
    }

    // The dialog writes heights with a point; the user's decimal separator
    // reads as one too, and a fraction is never dropped.
    void aTypedHeightKeepsItsFraction_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("typed");
        // Feet count twelve inches each: 6' 3.5" is 6 * 12 + 3.5 = 75.5, and 5' 10.25" is 70.25.
        QTest::addColumn<float>("inches");
        QTest::newRow("German, comma") << "de_DE"
                                       << "6' 3,5\"" << 75.5f;
        QTest::newRow("German, point") << "de_DE"
                                       << "6' 3.5\"" << 75.5f;
        QTest::newRow("German, comma and blanks") << "de_DE"
                                                  << " 5 ' 10,25 \"" << 70.25f;
        QTest::newRow("British") << "en_GB"
                                 << "6' 3.5\"" << 75.5f;
        QTest::newRow("US") << "en_US"
                            << "5' 10.25\"" << 70.25f;
        // Without the foot and inch marks the text is not taken as a height, and the result is 0
        // and not 66.
        QTest::newRow("US, no marks") << "en_US"
                                      << "66" << 0.0f;
    }
    void aTypedHeightKeepsItsFraction()
    {
        QFETCH(QString, settings);
        QFETCH(QString, typed);
        QFETCH(float, inches);
        // The object needs a name to live until the end of the test; an unnamed temporary would be
        // gone before heightOf runs.
        const RegionalSettings regional(settings);
        QCOMPARE(AthleteEntry::heightOf(typed), inches);
    }

    void newAthletesGetTheAssignmentsOfTheTeamsFirstAthlete()
    {
        RankingsFixture f;
        // Item counts from 1, so this card goes to the first athlete, whose assignments the new
        // one is to receive.
        f.varsity->Athletes().Item(1)->Cards().Add(
            f.sport->Workouts().Add(QStringLiteral("Workout A"), 0), 0);
        // Gives the first athlete a stored value, so that the record count of 0 expected below
        // shows that sheets are handed on without their history.
        f.annSheet(*f.bench).AddTargetToHistory(200, false, false, QDate(2026, 1, 5), false);
        AthleteClass &added = AthleteEntry::addToTeam(
            *f.varsity, OrganisationFixture::athlete(QStringLiteral("Di"), QStringLiteral("Moe")),
            {.Email = QStringLiteral("di@example.org")});
        QCOMPARE(added.Books().Count(), 1);
        QCOMPARE(added.Books().Item(1)->Sheets().Count(), 2);
        QCOMPARE(added.Measures().Item(1)->Readings().Count(), 1);
        QCOMPARE(added.Cards().Count(), 1);
        QCOMPARE(added.GetSheet(f.bench->ID)->GetLogDataRecordCount(), 0); // no values
        // Asks the file and not the model, which shows that the contact details passed as the
        // third argument were stored as well.
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Athletes"),
                                        QStringLiteral("AthleteEmail = ?"),
                                        {QStringLiteral("di@example.org")}),
                 1);
    }

    void aFailingAddLeavesNoAthleteBehind()
    {
        RankingsFixture f;
        // In SQLite, ABORT undoes only the refused statement and keeps the transaction open. Rows
        // inserted before it, such as the athlete's own, go away only if the transaction is rolled
        // back.
        Global().CurrentDatabase->execute(
            QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Readings BEGIN SELECT "
                           "RAISE(ABORT, 'no'); END"));
        // Model, tree and file are recorded separately, because rolling back the database does not
        // by itself remove objects or nodes from memory.
        const int athletes = f.varsity->Athletes().Count();
        const auto nodes = f.tree.nodes.keys();
        const QList<int> rows = OrganisationFixture::rowCounts() + LogsFixture::logRowCounts();
        QVERIFY_THROWS_EXCEPTION(
            std::exception,
            AthleteEntry::addToTeam(
                *f.varsity,
                OrganisationFixture::athlete(QStringLiteral("Di"), QStringLiteral("Moe")), {}));
        QCOMPARE(f.varsity->Athletes().Count(), athletes);
        QCOMPARE(OrganisationFixture::rowCounts() + LogsFixture::logRowCounts(), rows);
        QCOMPARE(f.tree.nodes.keys(), nodes);
    }

    // The assignments given to an athlete that stays are taken back with the
    // transaction they were given in: given so often that the athlete's books
    // are found through a hash, or cut short by a row the file refuses.
    void assignmentsGivenInARolledBackTransactionAreTakenBack_data()
    {
        // How often the assignments are given to the same athlete; each round adds one more book
        // and one more card.
        QTest::addColumn<int>("times");
        QTest::addColumn<bool>("refused");
        QTest::newRow("rolled back") << 20 << false;
        QTest::newRow("refused readings") << 1 << true;
    }
    void assignmentsGivenInARolledBackTransactionAreTakenBack()
    {
        QFETCH(int, times);
        QFETCH(bool, refused);
        RankingsFixture f;
        f.varsity->Athletes().Item(1)->Cards().Add(
            f.sport->Workouts().Add(QStringLiteral("Workout A"), 0), 0);
        if (refused)
            Global().CurrentDatabase->execute(
                QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Readings BEGIN SELECT "
                               "RAISE(ABORT, 'no'); END"));
        AthleteClass &bo = *f.varsity->Athletes().Item(2);
        // Built once from the team, before the snapshots and outside the transaction, then reused
        // for each round.
        const TeamAssignments assignments(*f.varsity);
        // Taken after the card and the trigger are in place, so the later comparison covers only
        // what happens inside the transaction.
        const QStringList model = ModelState::model();
        const QList<int> rows = OrganisationFixture::rowCounts() + LogsFixture::logRowCounts();
        const int booksBefore = bo.Books().Count();
        const int cardsBefore = bo.Cards().Count();
        QStringList books;
        try {
            // Nothing commits this, so its changes are taken back when the try block ends. When
            // giveTo throws, that happens during unwinding, before the catch body runs.
            Transaction transaction(*Global().CurrentDatabase);
            for (int i = 0; i < times; ++i)
                assignments.giveTo(bo);
            // Reached only when no row was refused; otherwise giveTo has thrown in the first round
            // and the list of keys stays empty.
            QCOMPARE(bo.Books().Count(), booksBefore + times);
            QCOMPARE(bo.Cards().Count(), cardsBefore + times);
            for (const BookClass &book : bo.Books())
                books.append(book.Key);
            // A change after them is taken back first.
            bo.Cards().Add(*f.sport->Workouts().Item(1), 0);
        } catch (const NumberedError &) {
            // An error in the row that expects none fails the test here.
            QVERIFY(refused);
        }
        QCOMPARE(ModelState::model(), model);
        QCOMPARE(OrganisationFixture::rowCounts() + LogsFixture::logRowCounts(), rows);
        QCOMPARE(bo.Books().Count(), booksBefore);
        QCOMPARE(bo.Cards().Count(), cardsBefore);
        // Keys from index booksBefore on belong to the added books: with 1 book before and 20
        // given, indexes 1 to 20 are checked. A key left in the lookup would show here even if the
        // count were right again.
        for (qsizetype b = booksBefore; b < books.size(); ++b)
            QVERIFY(!bo.Books().contains(books.at(b)));
    }

    void aNewSportKeepsTheSeasonDatesItWasGiven()
    {
        OrganisationFixture f;
        f.addOrganisation();
        // The seasons get different years, so dates stored under the wrong season would fail the
        // comparisons.
        const SeasonDates thisSeason = SeasonDates::allOn(QDate(2026, 8, 1));
        const SeasonDates lastSeason = SeasonDates::allOn(QDate(2025, 8, 1));
        SportClass &sport =
            AddSportWithSeasons(*f.program, QStringLiteral("Track"), thisSeason, lastSeason);
        QCOMPARE(sport.ThisSeason, thisSeason);
        QCOMPARE(sport.LastSeason, lastSeason);
        // A count of exactly 1 also shows that the row of the existing sport, Football, did not
        // take on this date.
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Sports"),
                                        QStringLiteral("SportLastOffSeasonEndDate = ?"),
                                        {QDate(2025, 8, 1)}),
                 1);
    }
};

// No widgets are created and the tree is a FakeTreeSink, so an application object without a GUI is
// enough.
QTEST_GUILESS_MAIN(TestAthleteEntry)
#include "tst_athleteentry.moc"
