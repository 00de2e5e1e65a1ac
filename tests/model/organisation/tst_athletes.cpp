/*
 * Exercises athletes and positions at two levels. Names and ages are computed on bare AthleteClass
 * objects without a database, while the remaining cases build an OrganisationFixture of their own
 * with a database, a model and a tree. Such a case changes the model through Edit, Add, Remove or
 * Copy and then compares the objects with the rows or the tree. Object and row normally have to
 * agree, and the cases also pin down where they are meant to differ.
 */
#include "OrganisationFile.h"

#include "common/NumberedError.h"
#include "common/Variant.h"

#include <QTest>

// Athletes: names, age, edits of personal and contact fields, positions.
class TestAthletes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fullNameOrdersTheNames()
    {
        AthleteClass athlete;
        athlete.FirstName = QStringLiteral("Ann");
        athlete.LastName = QStringLiteral("O'Neil");
        QCOMPARE(athlete.FullName(), QStringLiteral("Ann O'Neil"));
        QCOMPARE(athlete.FullName(true), QStringLiteral("O'Neil, Ann"));
    }

    // The age is the number of Sundays after the birth date up to and including today, divided by
    // 52. Born on a Saturday, an athlete is one week old the next day; born on that Sunday, it
    // takes seven days more. A birth eight days after the Saturday lies two Sundays ahead, so the
    // count runs backwards and gives -2.
    void ageCountsSundaysInWeeksOf52_data()
    {
        QTest::addColumn<QDate>("born");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("weeks");
        const QDate saturday(2024, 6, 1);
        // Qt numbers the days from Monday as 1, so 6 is Saturday. The rows below rest on this, and
        // a failed check returns before they are added.
        QVERIFY(saturday.dayOfWeek() == 6);
        QTest::newRow("born today") << saturday << saturday << 0;
        QTest::newRow("Saturday, next Sunday") << saturday << saturday.addDays(1) << 1;
        QTest::newRow("Sunday, same week") << saturday.addDays(1) << saturday.addDays(7) << 0;
        QTest::newRow("Sunday, next Sunday") << saturday.addDays(1) << saturday.addDays(8) << 1;
        QTest::newRow("52 weeks") << saturday << saturday.addDays(364) << 52;
        QTest::newRow("born in the future") << saturday.addDays(8) << saturday << -2;
    }
    void ageCountsSundaysInWeeksOf52()
    {
        QFETCH(QDate, born);
        QFETCH(QDate, today);
        QFETCH(int, weeks);
        AthleteClass athlete;
        athlete.DOB = born;
        // -1000 marks a missing age and matches no row, so an empty result fails here. 52 weeks
        // give exactly 1.0.
        QCOMPARE(athlete.Age(today).value_or(-1000), float(weeks / 52.0));
        // Without a date of birth there is no age.
        athlete.DOB = QDate();
        QVERIFY(!athlete.Age(today));
    }

    void editWritesTheGivenFieldsOnly()
    {
        OrganisationFixture f;
        f.addOrganisation();
        AthleteClass *ann = f.varsity->Athletes().Item(1);
        // Position is given as null, which clears it; FirstName, Grade and Height are left out and
        // keep their values. Leaving a field out and setting it to null are thus two different
        // requests.
        QVERIFY(ann->Edit({.LastName = QStringLiteral("O'Neil"),
                           .DOB = QDate(2008, 12, 1),
                           .Weight = 181.25f,
                           .Position = nullptr}));
        QCOMPARE(ann->LastName, QStringLiteral("O'Neil"));
        QCOMPARE(ann->FirstName, QStringLiteral("Ann"));
        QCOMPARE(ann->Grade, qint16(11));
        QVERIFY(!ann->Position);
        Recordset row = f.db.openRecordset(
            QStringLiteral("SELECT * FROM Athletes WHERE AthleteID = ?"), {ann->ID});
        QCOMPARE(row.value(QStringLiteral("AthleteLastName")).toString(), QStringLiteral("O'Neil"));
        QCOMPARE(row.value(QStringLiteral("AthleteFirstName")).toString(), QStringLiteral("Ann"));
        QCOMPARE(row.value(QStringLiteral("AthleteDOB")).toDate(), QDate(2008, 12, 1));
        QCOMPARE(row.value(QStringLiteral("AthleteWeight")).toFloat(), 181.25f);
        QCOMPARE(row.value(QStringLiteral("AthleteHeight")).toFloat(), 70.25f);
        QCOMPARE(row.value(QStringLiteral("AthletePositionID")).toInt(), 0);
        // The node text follows the edit: it joins the kept first name and the new last name.
        QCOMPARE(f.tree.nodes[ann->Key].text, QStringLiteral("Ann O'Neil"));
    }

    void contactInfoIsWrittenUnlessTheObjectAloneIsFilled()
    {
        OrganisationFixture f;
        f.addOrganisation();
        AthleteClass *bo = f.varsity->Athletes().Item(2);
        QVERIFY(bo->EditContactInfo(
            {.Guardian = QStringLiteral("Mo Park"), .Email = QStringLiteral("bo@example.org")}));
        // With false the object alone takes the city, so AthleteCity in the row is still null
        // below.
        QVERIFY(bo->EditContactInfo({.City = QStringLiteral("Elsewhere")}, false));
        QCOMPARE(bo->Guardian, QStringLiteral("Mo Park"));
        QCOMPARE(bo->City, QStringLiteral("Elsewhere"));
        Recordset row = f.db.openRecordset(
            QStringLiteral("SELECT * FROM Athletes WHERE AthleteID = ?"), {bo->ID});
        QCOMPARE(row.value(QStringLiteral("AthleteParent")).toString(), QStringLiteral("Mo Park"));
        QCOMPARE(row.value(QStringLiteral("AthleteEmail")).toString(),
                 QStringLiteral("bo@example.org"));
        QVERIFY(Variant::isNull(row.value(QStringLiteral("AthleteCity"))));
        // Neither call reports anything to the tree, whose athlete nodes show the name and no
        // contact field.
        QVERIFY(f.tree.log.isEmpty());
    }

    void anAthleteWithoutBirthDateStoresNull()
    {
        OrganisationFixture f;
        f.addOrganisation();
        AthleteDetails details = OrganisationFixture::athlete("No", "Date");
        // Overrides whatever birth date the helper filled in; an invalid QDate has to reach the
        // row as a database null.
        details.DOB = QDate();
        AthleteClass &athlete = f.jv->Athletes().Add(details, 0);
        Recordset row = f.db.openRecordset(
            QStringLiteral("SELECT AthleteDOB FROM Athletes WHERE AthleteID = ?"), {athlete.ID});
        QVERIFY(Variant::isNull(row.value(0)));
    }

    void removingAPositionLeavesNoAthletePointingAtIt()
    {
        OrganisationFixture f;
        f.addOrganisation();
        AthleteClass *cy = f.jv->Athletes().Item(1);
        // Read before the removal, so that the row query at the end needs nothing from the removed
        // position.
        const int receiverID = f.receiver->ID;
        // The removal clears the pointer of an athlete who held this position, here Cy, while Ann
        // keeps the quarterback position.
        f.sport->Positions().Remove(f.receiver->Key);
        QVERIFY(!cy->Position);
        QCOMPARE(f.varsity->Athletes().Item(1)->Position, f.quarterback);
        // The row keeps the position's ID, as it did.
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Athletes"),
                                        QStringLiteral("AthletePositionID = ?"), {receiverID}),
                 1);
    }

    void positionsCopyToAnotherSportByName()
    {
        OrganisationFixture f;
        f.addOrganisation();
        SportClass &flag = f.program->Sports().Add(QStringLiteral("Flag"), 0);
        // The copies are new members of the target sport: same descriptions and order, but rows
        // and IDs of their own and a Sport pointer to flag.
        f.sport->Positions().Copy(flag);
        QCOMPARE(flag.Positions().Count(), 2);
        QCOMPARE(flag.Positions().Item(1)->Description, QStringLiteral("Quarterback"));
        QCOMPARE(flag.Positions().Item(2)->Sport, &flag);
        QVERIFY(flag.Positions().Item(1)->ID != f.quarterback->ID);
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Positions"),
                                        QStringLiteral("PositionSportID = ?"), {flag.ID}),
                 2);
    }

    void aFailedPositionCopyAddsNothing()
    {
        OrganisationFixture f;
        f.addOrganisation();
        SportClass &flag = f.program->Sports().Add(QStringLiteral("Flag"), 0);
        // Quarterback comes first and is inserted normally, then the trigger aborts on Receiver.
        // The failure therefore strikes when one copy is already written, and that copy has to be
        // undone.
        f.db.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Positions WHEN "
                                    "new.PositionDescription = 'Receiver' BEGIN SELECT "
                                    "RAISE(ABORT, 'refused'); END"));
        QVERIFY_THROWS_EXCEPTION(NumberedError, f.sport->Positions().Copy(flag));
        QCOMPARE(flag.Positions().Count(), 0);
        // The 2 are the source sport's own rows. Depth 0 below means that the failed copy left no
        // transaction open.
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Positions")), 2);
        QCOMPARE(f.db.transactionDepth(), 0);
    }
};

// The test class is declared in a .cpp, so its moc output has to be included below, after the
// class. The guiless main needs no display.
QTEST_GUILESS_MAIN(TestAthletes)
#include "tst_athletes.moc"
