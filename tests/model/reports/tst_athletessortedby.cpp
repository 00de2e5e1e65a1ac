/*
 * Checks how stored sort keys and selection criteria are shown, turned back into fields, and
 * applied to a team. The conversion tests need no database; the others pass a WorkoutCriteria to
 * AthletesSortedBy and compare the athletes it gives, mostly by first name. They share one
 * SelectionFixture, so a test must not change the Varsity athletes, their entries or their
 * readings. A FakePrompter catches the message that an unreadable criterion brings.
 */
#include "model/reports/TagsFixture.h"

#include "common/ArraySorts.h"
#include "model/reports/AthleteSelection.h"
#include "model/reports/AthleteSortKey.h"
#include "model/reports/AthletesSortedBy.h"
#include "support/FakePrompter.h"

#include <QTest>

// The tags fixture's Varsity team of four: Ann Lee (Quarterback, grade 11,
// Bench Press 200 then 225, Dash Score rank 3), Bo Park (no position, grade
// 10, no History, no reading), Dee O'Neil (Receiver, grade 12, born
// 2008-01-15, Dash Score rank 1) and Eve Zed (Receiver, grade 12, born
// 2010-06-01, Bench Press 300 then 150, Dash Score without a rank).
struct SelectionFixture : TagsFixture
{
    // Dee and Eve are added after Ann and Bo and so become athletes 3 and 4. Tests without a sort
    // key rely on this order of entry.
    SelectionFixture()
    {
        AthleteClass &dee = add(QStringLiteral("Dee"), QStringLiteral("O'Neil"), receiver);
        AthleteClass &eve = add(QStringLiteral("Eve"), QStringLiteral("Zed"), receiver);
        // The address texts are chosen for the wildcard rows. "10 Main" would match a search for
        // "0%" if the percent sign were a wildcard, and Bo's "axb" would match "a_b" if the
        // underscore were one.
        setRow(ann(), {{"AthleteAddress1", "10 Main"},
                       {"AthleteAddress2", "a_b"},
                       {"AthleteCity", "Springfield"},
                       {"AthleteState", "OR"},
                       {"AthleteZip", "97401"},
                       {"AthleteHomePhone", "555-0101"},
                       {"AthleteEmail", "ann@north.edu"},
                       {"AthleteEmergencyContact", "Mo Lee"},
                       {"AthleteEmergencyPhone", "555-0199"}});
        setRow(bo(), {{"AthleteGrade", 10},
                      {"AthleteAddress2", "axb"},
                      {"AthleteCity", "Shelbyville"},
                      {"AthleteState", "WA"}});
        setRow(dee, {{"AthleteGrade", 12},
                     {"AthleteDOB", QDate(2008, 1, 15)},
                     {"AthleteHeight", 74},
                     {"AthleteWeight", 190},
                     {"AthleteAddress1", "100% Field"}});
        setRow(eve, {{"AthleteGrade", 12}, {"AthleteDOB", QDate(2010, 6, 1)}});
        // The newer value, 150, is entered before the older 300. The newest value can therefore be
        // told only by its date, and it is not the highest one either.
        enter(eve, *bench, QDate(2024, 5, 2), 150);
        enter(eve, *bench, QDate(2024, 4, 1), 300);
        reading(dee, 1);
        // Eve has a reading without a rank, while Bo has no reading at all. The ranking tests
        // expect different results for the two.
        reading(eve, MissingDataMarker);
        tree.log.clear();
    }

    // The book gets a sheet for every skill of the group because enter() looks up the athlete's
    // sheet for the skill and uses its ID.
    AthleteClass &add(const QString &first, const QString &last, PositionClass *position)
    {
        AthleteClass &added = varsity->Athletes().Add(athlete(first, last, position), 0);
        BookClass &book = added.Books().Add(*strength, 0);
        for (SkillClass &skill : strength->Skills())
            book.Sheets().Add(skill, 0);
        return added;
    }

    // A column name cannot be bound as a parameter, so it is put into the statement text; the
    // value and the athlete's ID are bound. Each column takes one UPDATE, and the AthleteClass
    // object is not touched.
    void setRow(const AthleteClass &athlete,
                std::initializer_list<std::pair<const char *, QVariant>> columns)
    {
        for (const auto &[column, value] : columns)
            db.execute(QStringLiteral("UPDATE Athletes SET %1 = ? WHERE AthleteID = ?")
                           .arg(QLatin1StringView(column)),
                       {value, athlete.ID});
    }

    // Sets the team rank alone; the other fields of the edit keep their defaults.
    void reading(AthleteClass &athlete, qint32 teamRank)
    {
        MeasureClass &measure = athlete.Measures().Add(*speed, 0);
        measure.Readings().Add(*dashScore, 0).Edit({.TeamRank = teamRank});
    }

    // The first names of the athletes the criteria give, in their order.
    QStringList firstNames(const WorkoutCriteria &criteria) const
    {
        QStringList names;
        for (const AthleteClass *athlete : AthletesSortedBy(*varsity, criteria))
            names.append(athlete->FirstName);
        return names;
    }
};

// Fills the slots from the first one on and leaves the rest as WorkoutCriteria makes them. The
// lists must not be longer than its arrays; the tests here use up to three sort keys and four
// selections.
static WorkoutCriteria criteria(const QStringList &sortBy, const QStringList &select)
{
    WorkoutCriteria c;
    for (int k = 0; k < sortBy.size(); ++k)
        c.SortBy[std::size_t(k)] = sortBy.at(k);
    for (int k = 0; k < select.size(); ++k)
        c.Select[std::size_t(k)] = select.at(k);
    return c;
}

class TestAthletesSortedBy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void storedTextsShowAsTheDialogsShowThem_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("longTexts");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("direction");

        // A stored key is a direction letter, a dash and a field. Without a key the direction
        // still reads as ascending.
        QTest::newRow("no key") << "" << true << "none selected"
                                << "A";
        QTest::newRow("long") << "D-AthleteHomePhone" << true << "Home Phone"
                              << "D";
        // Some columns have a shorter text for narrow places: the same key gives "Home Phone"
        // above and "Phone" here.
        QTest::newRow("short") << "D-AthleteHomePhone" << false << "Phone"
                               << "D";
        QTest::newRow("short equals long") << "A-AthleteCity" << false << "City"
                                           << "A";
        // Square brackets mark a log and round ones a ranking; the display drops them and keeps
        // the words "Log" or "Ranking".
        QTest::newRow("log") << "A-[Bench Log]" << true << "Bench Log"
                             << "A";
        // The direction letter is handed on as it stands, even one that is neither A nor D.
        QTest::newRow("ranking") << "x-(Strength Ranking)" << false << "Strength Ranking"
                                 << "x";
        QTest::newRow("unknown column") << "A-AthleteParent" << true << ""
                                        << "A";
    }
    void storedTextsShowAsTheDialogsShowThem()
    {
        QFETCH(QString, stored);
        QFETCH(bool, longTexts);
        const SortKeyDisplay display = SortKeyToDisplay(stored, longTexts);
        QTEST(display.text, "text");
        QTEST(display.direction, "direction");
    }

    void displayTextsGiveTheirStoredFields_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("field");

        QTest::newRow("long text") << "Home Phone"
                                   << "AthleteHomePhone";
        // Only the long texts lead back to a field, so a dialog that shows short texts cannot use
        // them for the way back.
        QTest::newRow("short text") << "Phone"
                                    << "";
        QTest::newRow("log") << "Bench Log"
                             << "[Bench Log]";
        QTest::newRow("ranking") << "Strength Ranking"
                                 << "(Strength Ranking)";
        // The ending "Log" is matched with letter case; other texts give an empty field.
        QTest::newRow("lower-case log") << "Bench log"
                                        << "";
    }
    void displayTextsGiveTheirStoredFields()
    {
        QFETCH(QString, display);
        // Sort keys and selections have a converter each, and both must give the same field for
        // the same text.
        QTEST(SortDisplayToKey(display), "field");
        QTEST(SelectionDisplayToField(display), "field");
    }

    void selectionsSplitIntoTheirParts_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("parts");

        QTest::newRow("full") << "AthleteGrade,Greater than,10,"
                              << QStringList{"Grade", "Greater than", "10", ""};
        // Parts missing at the end come back empty, so the result has four parts however short the
        // stored text is.
        QTest::newRow("two parts")
            << "AthleteCity,Equal to" << QStringList{"City", "Equal to", "", ""};
        QTest::newRow("none") << "" << QStringList{"All athletes", "", "", ""};
        QTest::newRow("log with link")
            << "[Bench Log],Less than,200,Or" << QStringList{"Bench Log", "Less than", "200", "Or"};
    }
    void selectionsSplitIntoTheirParts()
    {
        QFETCH(QString, stored);
        const SelectionDisplay d = SelectionToDisplay(stored);
        // The extra parentheses keep the macro from taking the commas inside the braces as
        // separators of its arguments.
        QTEST((QStringList{d.field, d.comparison, d.value, d.link}), "parts");
    }

    // Without a sort key the athletes stand in the order they were entered.
    void criteriaSelectTheAthletesThatPass_data()
    {
        QTest::addColumn<QStringList>("select");
        QTest::addColumn<QStringList>("expected");

        const QStringList all{"Ann", "Bo", "Dee", "Eve"};
        QTest::newRow("no criterion") << QStringList{} << all;
        // An empty first slot ends the criteria. The second one alone would have picked just Bo.
        QTest::newRow("second without first")
            << QStringList{"", "AthleteGrade,Equal to,10,"} << all;
        QTest::newRow("last name equal, letter case aside")
            << QStringList{"AthleteLastName,Equal to,park,"} << QStringList{"Bo"};
        // The quote in the name must reach the database as part of the value and not end a text in
        // the statement.
        QTest::newRow("last name with a quote")
            << QStringList{"AthleteLastName,Equal to,O'Neil,"} << QStringList{"Dee"};
        QTest::newRow("first name starts with")
            << QStringList{"AthleteFirstName,Starts with,E,"} << QStringList{"Eve"};
        // The column holds an ID, but the criterion gives the position's name.
        QTest::newRow("position") << QStringList{"AthletePositionID,Equal to,Receiver,"}
                                  << QStringList{"Dee", "Eve"};
        // Bo has no position, and a missing value passes neither "Equal to" nor "Not equal to".
        QTest::newRow("position not equal leaves out the athlete without one")
            << QStringList{"AthletePositionID,Not equal to,Receiver,"} << QStringList{"Ann"};
        QTest::newRow("ID ends with")
            << QStringList{"AthleteIDNumber,Ends with,Lee,"} << QStringList{"Ann"};
        // Ann's grade is exactly 11, so this row and the next three show on which side the limit
        // falls: "Greater than" leaves her out and "Greater than or equal to" takes her in.
        QTest::newRow("grade greater than")
            << QStringList{"AthleteGrade,Greater than,11,"} << QStringList{"Dee", "Eve"};
        QTest::newRow("grade greater than or equal to")
            << QStringList{"AthleteGrade,Greater than or equal to,11,"}
            << QStringList{"Ann", "Dee", "Eve"};
        QTest::newRow("grade less than")
            << QStringList{"AthleteGrade,Less than,11,"} << QStringList{"Bo"};
        QTest::newRow("grade less than or equal to")
            << QStringList{"AthleteGrade,Less than or equal to,11,"} << QStringList{"Ann", "Bo"};
        QTest::newRow("grade not equal to")
            << QStringList{"AthleteGrade,Not equal to,12,"} << QStringList{"Ann", "Bo"};
        QTest::newRow("unknown comparison means equal to")
            << QStringList{"AthleteGrade,Is,10,"} << QStringList{"Bo"};
        // The limit lies between Dee's birthdate in January 2008 and Eve's in June 2010, so only
        // Dee passes.
        QTest::newRow("birthdate month/day/year")
            << QStringList{"AthleteDOB,Less than,1/1/2009,"} << QStringList{"Dee"};
        QTest::newRow("birthdate ISO")
            << QStringList{"AthleteDOB,Equal to,2010-06-01,"} << QStringList{"Eve"};
        QTest::newRow("height") << QStringList{"AthleteHeight,Greater than,72,"}
                                << QStringList{"Dee"};
        // Dee's row was set to 190; the other three keep the weight 170.5 they were entered with.
        QTest::newRow("weight with decimals")
            << QStringList{"AthleteWeight,Equal to,170.5,"} << QStringList{"Ann", "Bo", "Eve"};
        QTest::newRow("percent sign matched as typed")
            << QStringList{"AthleteAddress1,Contains,0%,"} << QStringList{"Dee"};
        QTest::newRow("underscore matched as typed")
            << QStringList{"AthleteAddress2,Contains,a_b,"} << QStringList{"Ann"};
        // The star is the one wildcard: "S*ville" fits Shelbyville but not Springfield.
        QTest::newRow("star as any run")
            << QStringList{"AthleteCity,Starts with,S*ville,"} << QStringList{"Bo"};
        QTest::newRow("state") << QStringList{"AthleteState,Equal to,WA,"} << QStringList{"Bo"};
        QTest::newRow("zip") << QStringList{"AthleteZip,Equal to,97401,"} << QStringList{"Ann"};
        QTest::newRow("home phone")
            << QStringList{"AthleteHomePhone,Contains,0101,"} << QStringList{"Ann"};
        QTest::newRow("email") << QStringList{"AthleteEmail,Ends with,north.edu,"}
                               << QStringList{"Ann"};
        QTest::newRow("emergency contact")
            << QStringList{"AthleteEmergencyContact,Equal to,Mo Lee,"} << QStringList{"Ann"};
        QTest::newRow("emergency phone")
            << QStringList{"AthleteEmergencyPhone,Starts with,555,"} << QStringList{"Ann"};
        // Ann has 200 and 225, Eve 300 and 150. All four values pass, yet each athlete must appear
        // once and not once per entry.
        QTest::newRow("log: any value passes, listed once")
            << QStringList{"[Bench Press Log],Greater than,100,"} << QStringList{"Ann", "Eve"};
        // Ann passes through her older 200 although her newest value, 225, does not.
        QTest::newRow("log: the newest need not pass")
            << QStringList{"[Bench Press Log],Less than,210,"} << QStringList{"Ann", "Eve"};
        // Eve passes through her 300 of April although her newest value is 150.
        QTest::newRow("log: an older value passes too")
            << QStringList{"[Bench Press Log],Greater than,250,"} << QStringList{"Eve"};
        QTest::newRow("log template that is gone")
            << QStringList{"[Squat Log],Greater than,0,"} << QStringList{};
        QTest::newRow("ranking") << QStringList{"(Dash Score Ranking),Less than or equal to,3,"}
                                 << QStringList{"Ann", "Dee"};
        // Eve's reading without a rank counts as 99999 and passes. Bo has no reading, so there is
        // nothing to compare and he stays out.
        QTest::newRow("ranking: a missing rank counts as 99999")
            << QStringList{"(Dash Score Ranking),Greater than,100,"} << QStringList{"Eve"};
        QTest::newRow("two log criteria on two templates")
            << QStringList{"[Bench Press Log],Greater than,100,And",
                           "[40-Yard Dash Log],Greater than,0,"}
            << QStringList{};
        // Ann passes the second criterion and Bo the first, but they are listed in the order of
        // entry, not of the criteria.
        QTest::newRow("or") << QStringList{"AthleteGrade,Equal to,10,Or",
                                           "AthleteLastName,Equal to,Lee,"}
                            << QStringList{"Ann", "Bo"};
        // Read as grade 10, or grade 12 and Receiver and Eve, this gives Bo and Eve. Taken
        // strictly from left to right, the later conditions would also apply to Bo and leave Eve
        // alone.
        QTest::newRow("and binds before or")
            << QStringList{"AthleteGrade,Equal to,10,Or", "AthleteGrade,Equal to,12,And",
                           "AthletePositionID,Equal to,Receiver,And",
                           "AthleteFirstName,Equal to,Eve,"}
            << QStringList{"Bo", "Eve"};
        // The first criterion has no link word, so the second is ignored; with it, Dee would drop
        // out.
        QTest::newRow("no link word ends the criteria")
            << QStringList{"AthleteGrade,Equal to,12,", "AthleteFirstName,Equal to,Eve,"}
            << QStringList{"Dee", "Eve"};
    }
    void criteriaSelectTheAthletesThatPass()
    {
        QFETCH(QStringList, select);
        FakePrompter prompter;
        prompter.allowMessages = false;
        QTEST(fixtures.shared().firstNames(criteria({}, select)), "expected");
    }

    // Nothing unread reaches the database: the user hears why, nobody is listed.
    void unreadableCriteriaSelectNobodyAndSayWhy_data()
    {
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("reason");

        QTest::newRow("number") << "AthleteGrade,Greater than,ten,"
                                << "\"Grade Greater than ten\" needs a number.";
        // An empty value is refused and not read as 0.
        QTest::newRow("empty number") << "AthleteHeight,Equal to,,"
                                      << "\"Height Equal to \" needs a number.";
        // A blank inside the digits makes the value unreadable; it is not closed up to 200.
        QTest::newRow("log value") << "[Bench Press Log],Greater than,2 00,"
                                   << "needs a number.";
        QTest::newRow("ranking value") << "(Dash Score Ranking),Less than,first,"
                                       << "needs a number.";
        QTest::newRow("date") << "AthleteDOB,Less than,13/45/2008,"
                              << "needs a date such as 1/31/2008.";
        // Here the value is a fine number, but the comparison does not suit a column of numbers.
        QTest::newRow("text comparison on numbers") << "AthleteGrade,Starts with,1,"
                                                    << "looks for a text, but Grade holds numbers.";
        QTest::newRow("text comparison on dates") << "AthleteDOB,Contains,2008,"
                                                  << "but Birthdate holds dates.";
        QTest::newRow("field athletes do not have") << "AthleteParent,Equal to,x,"
                                                    << "names a field that athletes do not have";
        QTest::newRow("an attempt at a statement")
            << "AthleteWeight,Greater than,1'0 OR 1=1,"
            << "\"Weight Greater than 1'0 OR 1=1\" needs a number.";
    }
    void unreadableCriteriaSelectNobodyAndSayWhy()
    {
        QFETCH(QString, select);
        QFETCH(QString, reason);
        FakePrompter prompter;
        // The first criterion is readable and every athlete passes it. The empty list therefore
        // shows that one unreadable criterion voids the whole selection instead of being skipped.
        QCOMPARE(fixtures.shared().firstNames(
                     criteria({}, {QStringLiteral("AthleteGrade,Greater than,0,And"), select})),
                 QStringList{});
        QCOMPARE(prompter.shown().size(), 1);
        QCOMPARE(prompter.shown().first().title, QStringLiteral("Athlete Selection"));
        QVERIFY2(prompter.shown().first().text.contains(reason),
                 qPrintable(prompter.shown().first().text));
        QVERIFY(prompter.shown().first().text.endsWith(QLatin1String("No athlete is selected.")));
    }

    void sortKeysOrderTheAthletes_data()
    {
        QTest::addColumn<QStringList>("sortBy");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("last name")
            << QStringList{"A-AthleteLastName"} << QStringList{"Ann", "Dee", "Bo", "Eve"};
        // The expected order equals that of the row above: a direction other than D counts as
        // ascending.
        QTest::newRow("any letter but D ascends")
            << QStringList{"x-AthleteLastName"} << QStringList{"Ann", "Dee", "Bo", "Eve"};
        // Dee and Eve tie at grade 12, and the second key, which runs the other way, puts Dee
        // first.
        QTest::newRow("grade down, then first name")
            << QStringList{"D-AthleteGrade", "A-AthleteFirstName"}
            << QStringList{"Dee", "Eve", "Ann", "Bo"};
        // Ann and Bo tie on a birthdate between Dee's and Eve's, so their first names decide.
        QTest::newRow("birthdate, then first name")
            << QStringList{"A-AthleteDOB", "A-AthleteFirstName"}
            << QStringList{"Dee", "Ann", "Bo", "Eve"};
        QTest::newRow("position: no position sorts first")
            << QStringList{"A-AthletePositionID", "A-AthleteFirstName"}
            << QStringList{"Bo", "Ann", "Dee", "Eve"};
        QTest::newRow("position descending: no position sorts last")
            << QStringList{"D-AthletePositionID", "D-AthleteFirstName"}
            << QStringList{"Eve", "Dee", "Ann", "Bo"};
        // Ann counts with 225 and Eve with her newest value, 150, not her highest, 300. Bo and Dee
        // have no entry and tie at 0, so the first name orders them.
        QTest::newRow("log descending: newest value, none as 0")
            << QStringList{"D-[Bench Press Log]", "A-AthleteFirstName"}
            << QStringList{"Ann", "Eve", "Bo", "Dee"};
        // With the template gone all athletes are equal under the first key, and the second key
        // alone sets the order.
        QTest::newRow("log template that is gone sorts nothing")
            << QStringList{"A-[Squat Log]", "D-AthleteFirstName"}
            << QStringList{"Eve", "Dee", "Bo", "Ann"};
        // A missing reading sorts below rank 1 and a reading without a rank above all ranks: Bo,
        // Dee with 1, Ann with 3, Eve.
        QTest::newRow("ranking ascending: no reading, ranks, then no rank")
            << QStringList{"A-(Dash Score Ranking)"} << QStringList{"Bo", "Dee", "Ann", "Eve"};
        QTest::newRow("ranking descending")
            << QStringList{"D-(Dash Score Ranking)"} << QStringList{"Eve", "Ann", "Dee", "Bo"};
        QTest::newRow("first key empty sorts nothing")
            << QStringList{"", "D-AthleteGrade"} << QStringList{"Ann", "Bo", "Dee", "Eve"};
        // The third key would put Eve before Dee; they stay as they are because the empty second
        // key ends the list.
        QTest::newRow("keys after an empty one count for nothing")
            << QStringList{"D-AthleteGrade", "", "D-AthleteFirstName"}
            << QStringList{"Dee", "Eve", "Ann", "Bo"};
        QTest::newRow("a field athletes do not have")
            << QStringList{"A-NoSuchColumn"} << QStringList{"Ann", "Bo", "Dee", "Eve"};
    }
    void sortKeysOrderTheAthletes()
    {
        QFETCH(QStringList, sortBy);
        FakePrompter prompter;
        prompter.allowMessages = false;
        QTEST(fixtures.shared().firstNames(criteria(sortBy, {})), "expected");
    }

    void selectionAndSortTogether()
    {
        FakePrompter prompter;
        prompter.allowMessages = false;
        SelectionFixture &f = fixtures.shared();
        // Dee and Eve pass as receivers and Bo by his grade of 10. Eve leads with 150; Dee and Bo
        // have no entry and tie at 0.
        const QList<AthleteClass *> athletes = AthletesSortedBy(
            *f.varsity, criteria({"D-[Bench Press Log]"}, {"AthletePositionID,Equal to,Receiver,Or",
                                                           "AthleteGrade,Less than,11,"}));
        // Equal values need not keep their earlier order: Bo came before Dee.
        QCOMPARE(athletes, (QList<AthleteClass *>{f.varsity->Athletes().Item(4),
                                                  f.varsity->Athletes().Item(3), &f.bo()}));
    }

    void aTeamWithoutAthletesGivesNone()
    {
        SelectionFixture &f = fixtures.shared();
        // The new team stays in the shared fixture. The other tests read only Varsity, so it does
        // not change their results.
        TeamClass &empty = f.sport->Teams().Add(QStringLiteral("Frosh"), 0);
        QVERIFY(AthletesSortedBy(empty, criteria({"A-AthleteLastName"}, {})).isEmpty());
    }

private:
    // Builds the fixture at the first call, so tests that need no database do not pay for it, and
    // then keeps it as long as the test object lives.
    struct Fixtures
    {
        SelectionFixture &shared()
        {
            if (!current)
                current = std::make_unique<SelectionFixture>();
            return *current;
        }
        std::unique_ptr<SelectionFixture> current;
    } fixtures;
};

QTEST_GUILESS_MAIN(TestAthletesSortedBy)
#include "tst_athletessortedby.moc"
