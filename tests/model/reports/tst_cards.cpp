/*
 * Checks how templates are assigned to athletes as cards, comparing the objects in memory with the
 * rows in the database. Each test builds its own ReportsFixture, adds cards through an athlete's
 * Cards() collection and then compares counts, pointers and stored rows. An ID of 0 makes Add
 * write a new row, while an ID already given only files an object in the collection. The later
 * tests remove athletes, teams, sports, programs and templates, and expect the dependent rows to
 * go with them.
 */
#include "ReportsFixture.h"

#include "support/ErrorNumberOf.h"

#include <QTest>

// Report templates assigned to athletes as cards, and the sheets a card's
// template draws on.
class TestCards : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cardsAreStoredEditedAndRemoved()
    {
        ReportsFixture f;
        AthleteClass &bo = *f.varsity->Athletes().Item(2);
        CardClass &card = f.ann().Cards().Add(*f.weekly, 0);
        QCOMPARE(card.Key, QStringLiteral("CA%1").arg(card.ID));
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Cards"),
                                        QStringLiteral("CardAthleteID = ? AND CardWorkoutID = ?"),
                                        {f.ann().ID, f.weekly->ID}),
                 1);

        // A stored card is filed without writing, and only once.
        CardClass &loaded = bo.Cards().Add(*f.weekly, 77);
        QCOMPARE(loaded.Key, QStringLiteral("CA77"));
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Cards")), 1);
        // Adding the same template under the same ID again raises 457, and the count of 1 below
        // shows that the failed call files nothing.
        QCOMPARE(errorNumberOf([&] { bo.Cards().Add(*f.weekly, 77); }), 457);
        // Card 77 has no row behind it, since the only row belongs to Ann's card. Its removal
        // fails with 4002 and must leave the card in Bo's collection.
        QCOMPARE(errorNumberOf([&] { bo.Cards().Remove(loaded.Key); }), 4002);
        QCOMPARE(bo.Cards().Count(), 1);

        // Edit with the athlete only leaves the template.
        card.Edit({.Athlete = &bo});
        QCOMPARE(card.Athlete, &bo);
        QCOMPARE(card.Workout, f.weekly);
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Cards"),
                                        QStringLiteral("CardAthleteID = ? AND CardWorkoutID = ?"),
                                        {bo.ID, f.weekly->ID}),
                 1);

        // The edit moves the card's row to Bo, but the object is still filed under Ann. Find on
        // Bo's collection therefore answers with loaded, his own card of the same template, and
        // the edited card has to be removed through Ann by its key.
        QCOMPARE(bo.Cards().Find(card), &loaded);
        f.ann().Cards().Remove(card.Key);
        QCOMPARE(f.ann().Cards().Count(), 0);
        // No rows are left although Bo still holds loaded, because that card was never written.
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Cards")), 0);
        // Items count from 1, so asking an empty collection for the first one raises 9 instead of
        // returning a null pointer.
        QCOMPARE(errorNumberOf([&] { f.ann().Cards().Item(1); }), 9);
    }

    void getSheetsListsTheTaggedSheetsOnceInOrderOfFirstMention()
    {
        ReportsFixture f;
        const CardClass &card = f.ann().Cards().Add(*f.weekly, 0);
        // The result points at the athlete's own sheet objects, so the comparison below tests
        // identity and order together.
        const std::vector<SheetClass *> sheets = card.GetSheets();
        // "40-Yard Dash+0.5" names the dash; Bench Press is named on two pages;
        // the columnar page and the unknown "Squat" add nothing.
        QCOMPARE(sheets, (std::vector<SheetClass *>{&f.annSheet(*f.dash), &f.annSheet(*f.bench)}));

        // An athlete without sheets, and a template without rich-text or grid
        // pages, give none.
        AthleteClass &cy = *f.jv->Athletes().Item(1);
        QVERIFY(cy.Cards().Add(*f.weekly, 0).GetSheets().empty());
        // Ann does have a Bench Press sheet, so an empty result here can only come from the page
        // being columnar, not from a missing sheet.
        WorkoutClass &columnar = f.sport->Workouts().Add(QStringLiteral("Columnar"), 0);
        ReportsFixture::addPage(columnar, 1, PageClass::Columnar,
                                QStringLiteral("True```Bench; Tag=[[Bench Press]]"));
        QVERIFY(f.ann().Cards().Add(columnar, 0).GetSheets().empty());
    }

    void copyingACardReusesTheTemplateOrCopiesIt()
    {
        ReportsFixture f;
        const CardClass &card = f.ann().Cards().Add(*f.weekly, 0);

        // In the card's own sport the template itself is assigned, once.
        AthleteClass &cy = *f.jv->Athletes().Item(1);
        CardClass &copy = card.Copy(cy, true);
        QCOMPARE(copy.Workout, f.weekly);
        QCOMPARE(copy.Athlete, &cy);
        // Comparing addresses proves that a repeated Copy hands back the card Cy already has; an
        // equal but new card would fail here.
        QCOMPARE(&card.Copy(cy, true), &copy);
        QCOMPARE(cy.Cards().Count(), 1);
        // One row is Ann's original card and the other is Cy's, with none added by the repeated
        // Copy.
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Cards")), 2);

        // In another sport the template is copied there with what its tags name.
        TeamClass &squad = f.soccer->Teams().Add(QStringLiteral("Squad"), 0);
        AthleteClass &di = squad.Athletes().Add(
            OrganisationFixture::athlete(QStringLiteral("Di"), QStringLiteral("Fo")), 0);
        CardClass &away = card.Copy(di, true);
        QVERIFY(away.Workout != f.weekly);
        // The copy keeps the template's name, so it can be found by that name among Soccer's own
        // templates.
        QCOMPARE(away.Workout, f.soccer->Workouts().Find(QStringLiteral("Weekly Card")));
        QCOMPARE(away.Workout->Pages().Count(), 3);
        // Soccer had neither of these before. The copied tags would name nothing there if the
        // skill and the component were not brought along.
        QVERIFY(f.soccer->FindSkill(QStringLiteral("40-Yard Dash")));
        QVERIFY(f.soccer->FindComponent(QStringLiteral("Dash Score")));

        // A second athlete there gets the copied template, not another copy.
        AthleteClass &ed = squad.Athletes().Add(
            OrganisationFixture::athlete(QStringLiteral("Ed"), QStringLiteral("Gu")), 0);
        // Ed's card must point at the same template object as Di's, and the count below confirms
        // that Soccer still has a single template after two copies.
        QCOMPARE(card.Copy(ed, false).Workout, away.Workout);
        QCOMPARE(f.soccer->Workouts().Count(), 1);
    }

    // Every row starts from 2 templates, 4 pages and 4 cards. Removing Ann takes one card, leaving
    // 3; removing her team takes Bo's as well, leaving 2. Removing the sport takes the weekly
    // template, its 3 pages and the cards of Ann, Bo and Cy, which leaves Soccer's 1, 1 and 1.
    // Removing the program leaves nothing.
    void removingAnAthleteOrSportRemovesTemplatesPagesAndCards_data()
    {
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QList<int>>("after"); // Workouts, Pages, Cards
        QTest::newRow("athlete") << "athlete" << QList<int>{2, 4, 3};
        QTest::newRow("team") << "team" << QList<int>{2, 4, 2};
        QTest::newRow("sport") << "sport" << QList<int>{1, 1, 1};
        QTest::newRow("program") << "program" << QList<int>{0, 0, 0};
    }
    void removingAnAthleteOrSportRemovesTemplatesPagesAndCards()
    {
        QFETCH(QString, removed);
        QFETCH(QList<int>, after);
        ReportsFixture f;
        // Ann and Bo have the weekly card, Cy too; a Soccer athlete has a card
        // of Soccer's own template.
        for (AthleteClass &athlete : f.varsity->Athletes())
            athlete.Cards().Add(*f.weekly, 0);
        f.jv->Athletes().Item(1)->Cards().Add(*f.weekly, 0);
        WorkoutClass &drills = f.soccer->Workouts().Add(QStringLiteral("Drills"), 0);
        ReportsFixture::addPage(drills, 1, PageClass::RichText, QString());
        f.soccer->Teams()
            .Add(QStringLiteral("Squad"), 0)
            .Athletes()
            .Add(OrganisationFixture::athlete(QStringLiteral("Di"), QStringLiteral("Fo")), 0)
            .Cards()
            .Add(drills, 0);
        // This fixes the starting point, so that a wrong setup is not mistaken for a wrong
        // removal.
        QCOMPARE(ReportsFixture::reportRowCounts(), QList<int>({2, 4, 4}));
        // The node's key is copied now because f.sport must not be read once the sport has been
        // removed.
        const QString workoutsNode = f.sport->NodeWorkouts;

        if (removed == "athlete")
            f.varsity->Athletes().Remove(f.ann().Key);
        else if (removed == "team")
            f.sport->Teams().Remove(f.varsity->Key);
        else if (removed == "sport")
            f.program->Sports().Remove(f.sport->Key);
        else
            Global().AllPrograms().Remove(f.program->Key);

        QCOMPARE(ReportsFixture::reportRowCounts(), after);
        // A removal that cascades has to close each transaction it opened, or later writes would
        // stay pending.
        QCOMPARE(f.db.transactionDepth(), 0);
        // drills refers to an object owned by Soccer, which goes when the program does, so it may
        // be touched only in the other cases.
        if (removed != "program")
            QCOMPARE(drills.Pages().Count(), 1);
        if (removed == "sport")
            QVERIFY(!f.tree.nodes.contains(workoutsNode));
    }

    void removingATemplateDropsItsCardsFromEveryAthlete()
    {
        ReportsFixture f;
        for (AthleteClass &athlete : f.varsity->Athletes())
            athlete.Cards().Add(*f.weekly, 0);
        AthleteClass &cy = *f.jv->Athletes().Item(1);
        cy.Cards().Add(*f.weekly, 0);
        // The cards belong to athletes in two teams, so the removal has to reach beyond one
        // collection. It also ends the life of the template, and f.weekly is not used afterwards.
        f.sport->Workouts().Remove(f.weekly->Key);
        for (AthleteClass *athlete : {&f.ann(), f.varsity->Athletes().Item(2), &cy})
            QCOMPARE(athlete->Cards().Count(), 0);
        QCOMPARE(ReportsFixture::reportRowCounts(), QList<int>({0, 0, 0}));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included after it for
// the program to link.
QTEST_GUILESS_MAIN(TestCards)
#include "tst_cards.moc"
