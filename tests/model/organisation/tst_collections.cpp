/*
 * Pins down the rules of the model's keyed collections. Add files a member and inserts its row
 * unless a stored ID is passed, Item looks up by key or by number, Find by name, and Edit and
 * Remove carry their changes through to the row. Cases build a fixture organisation, work through
 * the model and check it against direct queries. To provoke errors they reach past the model with
 * triggers, plain deletes or a second connection, and then compare the error raised with the
 * expected one.
 */
#include "OrganisationFile.h"

#include "common/NumberedError.h"
#include "model/logs/Books.h"
#include "model/logs/Logs.h"
#include "model/logs/Skills.h"
#include "model/rankings/Components.h"
#include "model/rankings/Rankings.h"
#include "model/reports/Pages.h"
#include "model/reports/Workouts.h"
#include "support/ErrorNumberOf.h"
#include "support/OtherProgram.h"

#include <QTest>

#include <functional>

namespace {

// The number, source and text of the error an operation raises.
struct Raised
{
    // Stays 0 when no error was raised, so a comparison with an expected number fails.
    int number = 0;
    QString source;
    QString text;
};

// Turns the exception into a value whose fields a case can compare one by one. Exceptions of other
// types are not caught here and pass on to the caller.
Raised raisedBy(const std::function<void()> &operation)
{
    try {
        operation();
    } catch (const NumberedError &e) {
        return {e.number(), e.source(), e.description()};
    }
    return {};
}

} // namespace

// The keyed collections: keys, positions, order, look-ups by name, and the
// numbered errors of Add, Edit and Remove.
class TestCollections : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addingWithStoredIdWritesNothing()
    {
        // The organisation is not filled, so the row counts below stay 0 unless one of the Add
        // calls writes.
        OrganisationFixture f;
        // A nonzero ID says that the row is stored already: the member is filed under that ID and
        // nothing is inserted. A program takes its ID as the third argument, here 12; the other
        // kinds take it as the second.
        ProgramClass &program = Global().AllPrograms().Add(QStringLiteral("Loaded"), 2, 12, true);
        SportClass &sport = program.Sports().Add(QStringLiteral("Track"), 9);
        TeamClass &team = sport.Teams().Add(QStringLiteral("Relay"), 25);
        team.Athletes().Add(OrganisationFixture::athlete(QStringLiteral("A"), QStringLiteral("B")),
                            31);
        sport.Positions().Add(QStringLiteral("Sprinter"), 4);
        QCOMPARE(OrganisationFixture::rowCounts(), QList<int>({0, 0, 0, 0, 0}));
        // A key is a two-letter prefix for the kind followed by the ID, so program 12 becomes
        // PR12.
        QCOMPARE(program.Key, QStringLiteral("PR12"));
        QCOMPARE(sport.Key, QStringLiteral("SP9"));
        QCOMPARE(team.Key, QStringLiteral("TE25"));
        QCOMPARE(team.Athletes().Item(1)->Key, QStringLiteral("AT31"));
        QCOMPARE(sport.Positions().Item(QStringLiteral("PO4"))->Description,
                 QStringLiteral("Sprinter"));
    }

    void newMembersGetTheEnginesIdsAndKeepTheirOrder()
    {
        OrganisationFixture f;
        f.addOrganisation();
        // One program, one sport, two positions, two teams and three athletes.
        QCOMPARE(OrganisationFixture::rowCounts(), QList<int>({1, 1, 2, 2, 3}));
        QCOMPARE(f.sport->Teams().Count(), 2);
        // Numbers start at 1 and follow the order of adding, as does the iteration further down.
        QCOMPARE(f.sport->Teams().Item(1), f.varsity);
        QCOMPARE(f.sport->Teams().Item(2), f.jv);
        // The key contains the ID that the engine gave out, so it is not known before the row has
        // been inserted.
        QCOMPARE(f.jv->Key, QStringLiteral("TE%1").arg(f.jv->ID));
        QStringList names;
        for (const TeamClass &team : f.sport->Teams())
            names.append(team.Description);
        QCOMPARE(names, QStringList({QStringLiteral("Varsity"), QStringLiteral("JV")}));
        Recordset row =
            f.db.openRecordset(QStringLiteral("SELECT * FROM Athletes WHERE AthleteID = ?"),
                               {f.varsity->Athletes().Item(1)->ID});
        // Links between objects are stored as IDs: the row has to name the team and the position
        // that were given to Add.
        QCOMPARE(row.value(QStringLiteral("AthleteTeamID")).toInt(), f.varsity->ID);
        QCOMPARE(row.value(QStringLiteral("AthletePositionID")).toInt(), f.quarterback->ID);
        QCOMPARE(row.value(QStringLiteral("AthleteDOB")).toDate(), QDate(2009, 3, 4));
        QCOMPARE(row.value(QStringLiteral("AthleteWeight")).toFloat(), 170.5f);
        Recordset second = f.db.openRecordset(
            QStringLiteral("SELECT AthletePositionID FROM Athletes WHERE AthleteID = ?"),
            {f.varsity->Athletes().Item(2)->ID});
        // The second athlete has no position, which reads back as 0.
        QCOMPARE(second.value(0).toInt(), 0);
    }

    void itemFindsKeysWithoutRegardToCase()
    {
        OrganisationFixture f;
        f.addOrganisation();
        // Keys are formed with capital prefixes, TE and AT here; the lowercase spelling has to
        // find the same member.
        const QString lower = QStringLiteral("te%1").arg(f.jv->ID);
        QCOMPARE(f.sport->Teams().Item(lower), f.jv);
        QCOMPARE(f.varsity->Athletes().Item(
                     QStringLiteral("at%1").arg(f.varsity->Athletes().Item(2)->ID)),
                 f.varsity->Athletes().Item(2));
    }

    void missingItemsRaiseExceptAthletes()
    {
        OrganisationFixture f;
        f.addOrganisation();
        // A missing key raises 5, from Item as well as from Remove, and a number past the end
        // raises 9. Athletes differ: their Item returns null in both situations, so a caller has
        // to test the pointer.
        QCOMPARE(errorNumberOf([&] { f.sport->Teams().Item(QStringLiteral("TE999")); }), 5);
        QCOMPARE(errorNumberOf([&] { Global().AllPrograms().Item(QStringLiteral("PR999")); }), 5);
        QCOMPARE(errorNumberOf([&] { f.sport->Positions().Item(3); }), 9);
        QCOMPARE(errorNumberOf([&] { f.sport->Teams().Remove(QStringLiteral("TE999")); }), 5);
        QVERIFY(!f.varsity->Athletes().Item(QStringLiteral("AT999")));
        // Varsity has two athletes, so 0 and 3 are the nearest numbers outside the range at either
        // end.
        QVERIFY(!f.varsity->Athletes().Item(0));
        QVERIFY(!f.varsity->Athletes().Item(3));
    }

    void aStoredIdAlreadyFiledIsRefused()
    {
        OrganisationFixture f;
        f.addOrganisation();
        // The ID would give the new member the key that JV already has, and a key may occur once
        // in a collection. The count below shows that the refused member was not left behind.
        QCOMPARE(errorNumberOf([&] { f.sport->Teams().Add(QStringLiteral("Again"), f.jv->ID); }),
                 457);
        QCOMPARE(f.sport->Teams().Count(), 2);
    }

    void findComparesNamesExactlyAndReturnsTheFirst()
    {
        OrganisationFixture f;
        f.addOrganisation();
        // Names need not be unique: a second Varsity is accepted and filed after the first.
        TeamClass &second = f.sport->Teams().Add(QStringLiteral("Varsity"), 0);
        QCOMPARE(f.sport->Teams().Find(QStringLiteral("Varsity")), f.varsity);
        QCOMPARE(f.sport->FindTeam(QStringLiteral("Varsity")), f.varsity);
        // Given a member, Find compares its name and not its identity, so the second Varsity leads
        // to the first.
        QCOMPARE(f.sport->Teams().Find(second), f.varsity);
        QVERIFY(!f.sport->Teams().Find(QStringLiteral("varsity")));
        // A trailing blank counts, and so does the case in the line above, unlike the case of keys
        // in Item.
        QVERIFY(!f.sport->Teams().Find(QStringLiteral("Varsity ")));
        QCOMPARE(Global().AllPrograms().Find(QStringLiteral("North High")), f.program);
        QCOMPARE(f.program->FindSport(QStringLiteral("Football")), f.sport);
        QVERIFY(!f.program->FindSport(QStringLiteral("football")));
        QCOMPARE(f.sport->Positions().Find(QStringLiteral("Receiver")), f.receiver);
        ::Positions empty(*f.sport);
        // A collection constructed separately on the same sport starts out empty, without the
        // sport's own two positions. Searching it gives null, not an error.
        QVERIFY(!empty.Find(QStringLiteral("Receiver")));
    }

    void athletesAreFoundByFullNameOrByBothNames()
    {
        OrganisationFixture f;
        f.addOrganisation();
        AthleteClass *bo = f.varsity->Athletes().Item(2);
        QCOMPARE(f.varsity->Athletes().Find(QStringLiteral("Bo Park")), bo);
        QVERIFY(!f.varsity->Athletes().Find(QStringLiteral("bo park")));
        // A loose object that was not filed anywhere serves as the pattern, because the two names
        // decide the match.
        AthleteClass other;
        other.FirstName = QStringLiteral("Bo");
        other.LastName = QStringLiteral("Park");
        QCOMPARE(f.varsity->Athletes().Find(other), bo);
        // First name is compared with first name and last with last, so the same words in swapped
        // places do not match.
        other.FirstName = QStringLiteral("Park");
        other.LastName = QStringLiteral("Bo");
        QVERIFY(!f.varsity->Athletes().Find(other));
    }

    void lookUpsByIdSearchEverySport()
    {
        OrganisationFixture f;
        f.addOrganisation();
        AthleteClass *cy = f.jv->Athletes().Item(1);
        // Cy is in JV, the second team, so the search has to go on past the first one.
        QCOMPARE(f.sport->GetAthlete(cy->ID), cy);
        QVERIFY(!f.sport->GetAthlete(999));
        // Track is the second sport, so the program's look-ups have to go on past Football to find
        // what is added to it.
        SportClass &track = f.program->Sports().Add(QStringLiteral("Track"), 0);
        TeamClass &relay = track.Teams().Add(QStringLiteral("Relay"), 0);
        LogClass &sprints = track.Logs().Add(QStringLiteral("Sprints"), 0);
        RankingClass &speed = track.Rankings().Add(QStringLiteral("Speed"), 0);
        WorkoutClass &card = track.Workouts().Add(QStringLiteral("Sprint Card"), 0);
        QCOMPARE(f.program->GetTeam(relay.ID), &relay);
        QCOMPARE(f.program->GetTeam(f.jv->ID), f.jv);
        QCOMPARE(f.program->GetLog(sprints.ID), &sprints);
        QCOMPARE(f.program->GetRanking(speed.ID), &speed);
        QCOMPARE(f.program->GetWorkout(card.ID), &card);
        // An unknown ID gives null and raises nothing, in contrast to Item.
        QVERIFY(!f.program->GetLog(999));
        QVERIFY(!f.program->GetRanking(999));
        QVERIFY(!f.program->GetWorkout(999));
        // South has a sport named Track as well, but a program searches its own sports alone, so
        // it finds none of the four members.
        ProgramClass &other = Global().AllPrograms().Add(QStringLiteral("South"), 1, 0, false);
        other.Sports().Add(QStringLiteral("Track"), 0);
        QVERIFY(!other.GetTeam(relay.ID));
        QVERIFY(!other.GetLog(sprints.ID));
        QVERIFY(!other.GetRanking(speed.ID));
        QVERIFY(!other.GetWorkout(card.ID));
    }

    void namesWithQuotesRoundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("apostrophe") << QStringLiteral("Girls' Soccer");
        // If the name became part of the statement text, its quote would end the literal there.
        // The row count of 2 below shows that Football is still stored and that one sport was
        // added.
        QTest::newRow("statement text") << QStringLiteral("x'); DELETE FROM Sports; --");
        QTest::newRow("empty") << QString();
    }
    void namesWithQuotesRoundTrip()
    {
        QFETCH(QString, name);
        OrganisationFixture f;
        f.addOrganisation();
        SportClass &sport = f.program->Sports().Add(name, 0);
        Recordset row = f.db.openRecordset(
            QStringLiteral("SELECT SportDescription FROM Sports WHERE SportID = ?"), {sport.ID});
        QCOMPARE(row.value(0).toString(), name);
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Sports")), 2);
        QCOMPARE(f.program->FindSport(name), &sport);
    }

    void editsWriteRowAndObject()
    {
        OrganisationFixture f;
        f.addOrganisation();
        // Fields left out of an edit keep their values, so ProgramType is still 1 in the object
        // and in the row.
        QVERIFY(f.program->Edit({.Description = QStringLiteral("North's High")}));
        QVERIFY(f.sport->Edit(
            {.Description = QStringLiteral("Flag Football"), .TemplatesExpanded = true}));
        QVERIFY(f.jv->Edit({.AthletesExpanded = true}));
        // The new SportID goes to the row alone. The object keeps its Sport pointer, which is
        // checked separately from the row below.
        QVERIFY(f.receiver->Edit({.Description = QStringLiteral("Wide Receiver"), .SportID = 77}));
        QCOMPARE(f.program->Description, QStringLiteral("North's High"));
        QCOMPARE(f.program->ProgramType, qint16(1));
        QCOMPARE(f.sport->Description, QStringLiteral("Flag Football"));
        QVERIFY(f.sport->Flags.TemplatesExpanded);
        QVERIFY(!f.sport->Flags.Expanded);
        QCOMPARE(f.jv->Description, QStringLiteral("JV"));
        QVERIFY(f.jv->Flags.AthletesExpanded);
        QCOMPARE(f.receiver->Description, QStringLiteral("Wide Receiver"));
        QCOMPARE(f.receiver->Sport, f.sport);

        QCOMPARE(
            OrganisationFile::rows(QStringLiteral("Programs"),
                                   QStringLiteral("ProgramDescription = ? AND ProgramType = 1"),
                                   {QStringLiteral("North's High")}),
            1);
        // Flags are stored as 1 and 0. SportExpanded is queried too, so that setting one flag
        // cannot pass while it also sets its neighbour.
        QCOMPARE(OrganisationFile::rows(
                     QStringLiteral("Sports"),
                     QStringLiteral("SportDescription = ? AND SportTemplatesExpanded = 1 AND "
                                    "SportExpanded = 0"),
                     {QStringLiteral("Flag Football")}),
                 1);
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Teams"),
                                        QStringLiteral("TeamDescription = 'JV' AND "
                                                       "TeamAthletesExpanded = 1")),
                 1);
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Positions"),
                                        QStringLiteral("PositionSportID = 77")),
                 1);
    }

    void failedWritesRaiseNumberedErrors_data()
    {
        // A row gives the kind of member, the failure to stage, and the number, source and text
        // expected of the error. 4001 belongs to inserts, 4002 to removals and 4003 to edits.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("text");

        // %1 stands for the record ID of the member.
        QTest::newRow("program insert") << "Programs"
                                        << "insert" << 4001 << "ProgramsCol.Add"
                                        << "Could not insert New into the database.";
        QTest::newRow("sport insert") << "Sports"
                                      << "insert" << 4001 << "SportsCol.Add"
                                      << "Could not insert New into the database.";
        QTest::newRow("position insert") << "Positions"
                                         << "insert" << 4001 << "PositionsCol.Add"
                                         << "Could not insert New into the database.";
        QTest::newRow("team insert") << "Teams"
                                     << "insert" << 4001 << "TeamsCol.Add"
                                     << "Could not insert New into the database.";
        // The message names an athlete by the full name, here put together from New and Person.
        QTest::newRow("athlete insert") << "Athletes"
                                        << "insert" << 4001 << "AthletesCol.Add"
                                        << "Could not insert New Person into the database.";
        QTest::newRow("program gone on remove") << "Programs"
                                                << "remove" << 4002 << "ProgramsCol.Remove"
                                                << "Could not delete PR%1 from the database.";
        QTest::newRow("sport gone on remove") << "Sports"
                                              << "remove" << 4002 << "SportsCol.Remove"
                                              << "Could not delete SP%1 from the database.";
        QTest::newRow("position gone on remove") << "Positions"
                                                 << "remove" << 4002 << "PositionsCol.Remove"
                                                 << "Could not delete PO%1 from the database.";
        QTest::newRow("team gone on remove") << "Teams"
                                             << "remove" << 4002 << "TeamsCol.Remove"
                                             << "Could not delete TE%1 from the database.";
        QTest::newRow("athlete gone on remove") << "Athletes"
                                                << "remove" << 4002 << "AthletesCol.Remove"
                                                << "Could not delete AT%1 from the database.";
        // 4003 comes with two texts: one for a row that could not be found, and one for a row that
        // is there but was not changed by the update.
        QTest::newRow("program gone on edit") << "Programs"
                                              << "edit gone" << 4003 << "Programs.Edit"
                                              << "ProgramID %1 could not be located.";
        QTest::newRow("sport gone on edit") << "Sports"
                                            << "edit gone" << 4003 << "Sports.Edit"
                                            << "SportID %1 could not be located.";
        QTest::newRow("sport gone on this season")
            << "Sports"
            << "this season gone" << 4003 << "Sports.EditThisSeason"
            << "SportID %1 could not be located.";
        QTest::newRow("sport unchanged on last season")
            << "Sports"
            << "last season unchanged" << 4003 << "Sports.EditLastSeason"
            << "Database could not be updated.";
        // The source is compared exactly, and for positions it is the singular Position.Edit,
        // unlike the plural of the other kinds.
        QTest::newRow("position gone on edit") << "Positions"
                                               << "edit gone" << 4003 << "Position.Edit"
                                               << "PositionID %1 could not be located.";
        QTest::newRow("team unchanged on edit") << "Teams"
                                                << "edit unchanged" << 4003 << "Teams.Edit"
                                                << "Database could not be updated.";
        QTest::newRow("athlete gone on edit") << "Athletes"
                                              << "edit gone" << 4003 << "Athletes.Edit"
                                              << "AthleteID %1 could not be located.";
        QTest::newRow("athlete unchanged on contact")
            << "Athletes"
            << "contact unchanged" << 4003 << "Athletes.EditContactInfo"
            << "Database could not be updated.";
    }
    // A case picks the operations of its kind, stages the failure in the database, takes
    // snapshots, runs the operation and then checks two things: that the error has the expected
    // number, source and text, and that the model and the tree are as they were.
    void failedWritesRaiseNumberedErrors()
    {
        QFETCH(QString, kind);
        QFETCH(QString, failure);
        QFETCH(int, number);
        QFETCH(QString, source);
        QFETCH(QString, text);

        OrganisationFixture f;
        f.addOrganisation();
        AthleteClass *bo = f.varsity->Athletes().Item(2);
        const QString newName = QStringLiteral("New");
        // Each kind: its table and key column, a member, and its operations.
        struct Kind
        {
            QString idColumn;
            int id;
            std::function<void()> insert, remove, edit;
        };
        // The lambdas capture by reference, so they may be called only while f, bo and newName
        // live, which is until the end of this function.
        const QMap<QString, Kind> kinds{
            {"Programs",
             {"ProgramID", f.program->ID, [&] { Global().AllPrograms().Add(newName, 1, 0, false); },
              [&] { Global().AllPrograms().Remove(f.program->Key); },
              [&] { f.program->Edit({.Description = newName}); }}},
            {"Sports",
             {"SportID", f.sport->ID, [&] { f.program->Sports().Add(newName, 0); },
              [&] { f.program->Sports().Remove(f.sport->Key); },
              [&] { f.sport->Edit({.Description = newName}); }}},
            {"Positions",
             {"PositionID", f.receiver->ID, [&] { f.sport->Positions().Add(newName, 0); },
              [&] { f.sport->Positions().Remove(f.receiver->Key); },
              [&] { f.receiver->Edit({.Description = newName}); }}},
            {"Teams",
             {"TeamID", f.jv->ID, [&] { f.sport->Teams().Add(newName, 0); },
              [&] { f.sport->Teams().Remove(f.jv->Key); },
              [&] { f.jv->Edit({.Description = newName}); }}},
            {"Athletes",
             {"AthleteID", bo->ID,
              [&] {
                  f.varsity->Athletes().Add(
                      OrganisationFixture::athlete(newName, QStringLiteral("Person")), 0);
              },
              [&] { f.varsity->Athletes().Remove(bo->Key); },
              [&] { bo->Edit({.LastName = newName}); }}},
        };
        // Reading a const QMap by index returns a copy of the entry; binding it to a const
        // reference keeps that copy alive to the end of the function.
        const Kind &k = kinds[kind];
        // Table and column names cannot be bound as parameters, so the statement is put together
        // as text from the fixed names above.
        const QString deleteRow =
            QStringLiteral("DELETE FROM %1 WHERE %2 = %3").arg(kind, k.idColumn).arg(k.id);
        // A trigger that silently skips the statement makes it affect no row.
        const auto skip = [&](const QString &event) {
            // The row stays in place while the write has no effect, which is a different failure
            // from a deleted row. The trigger may be created only after the fixture has filled the
            // tables, or the fixture's own inserts would be skipped as well.
            f.db.execute(QStringLiteral("CREATE TRIGGER skip BEFORE %1 ON %2 BEGIN SELECT "
                                        "RAISE(IGNORE); END")
                             .arg(event, kind));
        };
        // Remains empty for a failure name that has no branch below. Calling it then throws
        // std::bad_function_call, which raisedBy does not catch, so a misspelt row cannot pass.
        std::function<void()> operation;
        if (failure == "insert") {
            skip(QStringLiteral("INSERT"));
            operation = k.insert;
        } else if (failure == "remove") {
            // Deleted past the model: the object and its key are still filed, so the removal gets
            // as far as the database before it fails.
            f.db.execute(deleteRow);
            operation = k.remove;
        } else if (failure == "edit gone") {
            f.db.execute(deleteRow);
            operation = k.edit;
        } else if (failure == "this season gone") {
            f.db.execute(deleteRow);
            operation = [&] { f.sport->EditThisSeason(SeasonDates::allOn(QDate(2026, 1, 2))); };
        } else if (failure == "last season unchanged") {
            skip(QStringLiteral("UPDATE"));
            operation = [&] { f.sport->EditLastSeason(SeasonDates::allOn(QDate(2026, 1, 2))); };
        } else if (failure == "edit unchanged") {
            skip(QStringLiteral("UPDATE"));
            operation = k.edit;
        } else if (failure == "contact unchanged") {
            skip(QStringLiteral("UPDATE"));
            operation = [&] { bo->EditContactInfo({.City = newName}); };
        }
        // Taken with the failure already staged, so a row deleted above counts as gone beforehand.
        const QList<int> before = OrganisationFixture::rowCounts();
        const QMap<QString, FakeTreeSink::Node> nodesBefore = f.tree.nodes;

        const Raised raised = raisedBy(operation);
        QCOMPARE(raised.number, number);
        QCOMPARE(raised.source, source);
        // The ID is filled in only where the message names a record, because arg prints a warning
        // for a text without a place marker.
        QCOMPARE(raised.text, text.contains("%1") ? text.arg(k.id) : text);
        // Nothing else changed: no member added or dropped, no node, no name.
        QCOMPARE(f.tree.nodes.keys(), nodesBefore.keys());
        // Objects still hold their old values, which requires that an edit changes them only once
        // its write has succeeded, or puts them back.
        QCOMPARE(f.program->Description, QStringLiteral("North High"));
        QCOMPARE(f.sport->Description, QStringLiteral("Football"));
        QCOMPARE(f.jv->Description, QStringLiteral("JV"));
        QCOMPARE(bo->LastName, QStringLiteral("Park"));
        QCOMPARE(bo->City, QString());
        QCOMPARE(Global().AllPrograms().Count(), 1);
        QCOMPARE(f.program->Sports().Count(), 1);
        QCOMPARE(f.sport->Positions().Count(), 2);
        QCOMPARE(f.sport->Teams().Count(), 2);
        QCOMPARE(f.varsity->Athletes().Count(), 2);
        // Compared in the trigger cases, where no row was deleted up front.
        if (failure != "remove" && !failure.endsWith("gone"))
            QCOMPARE(OrganisationFixture::rowCounts(), before);
    }

    // Whatever a member's save gives the same as the model holds is left as
    // the file has it, so another program's change of that field stays.
    void anEditWritesOnlyWhatItChanges()
    {
        OrganisationFixture f;
        f.addOrganisation();
        AthleteClass &ann = *f.varsity->Athletes().Item(1);
        // A second connection to the same file acts as the other program. The model learns nothing
        // of its changes: ann.Weight stays 170.5 while the row says 230.
        OtherProgram other(f.db.path());
        other.execute(QStringLiteral("UPDATE Athletes SET AthleteWeight = 230, AthleteParent = ? "
                                     "WHERE AthleteID = ?"),
                      {QStringLiteral("Mo Lee"), ann.ID});
        other.execute(QStringLiteral("UPDATE Teams SET TeamAthletesExpanded = 1 WHERE TeamID = ?"),
                      {f.jv->ID});

        // What a dialog saves: every field, one of them changed.
        AthleteContact contact;
        // Equal to what the model holds, so the guardian written by the other connection has to
        // survive. The e-mail is the one contact field that changes.
        contact.Guardian = ann.Guardian;
        contact.Email = QStringLiteral("ann@north.edu");
        // Grade goes from 11 to 12 and is written. Weight is passed as 170.5, equal to the
        // object's value, so the row keeps 230; writing each field that was passed, without
        // comparing it first, would put 170.5 back.
        QVERIFY(ann.Edit({.FirstName = ann.FirstName,
                          .LastName = ann.LastName,
                          .Grade = qint16(12),
                          .Weight = ann.Weight,
                          .Height = ann.Height,
                          .Team = ann.Team,
                          .Position = ann.Position}));
        QVERIFY(ann.EditContactInfo(contact));
        // The flag passed is the model's false while the row already has 1. Since it equals the
        // model's value it is not written, and the new description is.
        QVERIFY(f.jv->Edit({.Description = QStringLiteral("Juniors"),
                            .AthletesExpanded = f.jv->Flags.AthletesExpanded}));

        // One condition covers both sides: weight and guardian from the other program, grade and
        // e-mail from the edit.
        QCOMPARE(OrganisationFile::rows(
                     QStringLiteral("Athletes"),
                     QStringLiteral("AthleteID = ? AND AthleteWeight = 230 AND AthleteGrade = 12 "
                                    "AND AthleteParent = 'Mo Lee' AND AthleteEmail = ?"),
                     {ann.ID, QStringLiteral("ann@north.edu")}),
                 1);
        QCOMPARE(OrganisationFile::rows(QStringLiteral("Teams"),
                                        QStringLiteral("TeamDescription = 'Juniors' AND "
                                                       "TeamAthletesExpanded = 1")),
                 1);
    }

    // An edit that changes nothing writes nothing, but a member another
    // program deleted is still named as gone.
    void anEditThatChangesNothingStillFindsItsRow()
    {
        OrganisationFixture f;
        f.addOrganisation();
        // Reports success although there was nothing to write.
        QVERIFY(f.jv->Edit({.Description = f.jv->Description}));
        f.db.execute(QStringLiteral("DELETE FROM Teams WHERE TeamID = ?"), {f.jv->ID});
        // The same edit again, now with the row gone. Its existence has to be tested even when
        // there is no field to write, otherwise a deleted member would seem to have been saved.
        const Raised raised = raisedBy([&] { f.jv->Edit({.Description = f.jv->Description}); });
        QCOMPARE(raised.number, 4003);
        QCOMPARE(raised.source, QStringLiteral("Teams.Edit"));
        QCOMPARE(raised.text, QStringLiteral("TeamID %1 could not be located.").arg(f.jv->ID));
    }

    void addingUnderAParentAnotherProgramDeletedWritesNothing_data()
    {
        // parent is the table that loses a row, child the table that the Add would write to.
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("child");
        QTest::newRow("athlete on a team") << "Teams"
                                           << "Athletes";
        QTest::newRow("team in a sport") << "Sports"
                                         << "Teams";
        QTest::newRow("position in a sport") << "Sports"
                                             << "Positions";
        QTest::newRow("log group in a sport") << "Sports"
                                              << "Logs";
        QTest::newRow("ranking group in a sport") << "Sports"
                                                  << "Rankings";
        QTest::newRow("report template in a sport") << "Sports"
                                                    << "Workouts";
        QTest::newRow("sport in a program") << "Programs"
                                            << "Sports";
        QTest::newRow("log template in a log group") << "Logs"
                                                     << "Skills";
        QTest::newRow("ranking template in a ranking group") << "Rankings"
                                                             << "Components";
        QTest::newRow("page of a report template") << "Workouts"
                                                   << "Pages";
        // A book belongs to an athlete and is added for a log. The athlete's row is the one
        // deleted here; the log stays.
        QTest::newRow("log group of an athlete") << "Athletes"
                                                 << "Books";
    }
    // The model still holds a parent whose row another connection has deleted. An Add that relied
    // on the model would store a child that refers to no row, so the parent has to be looked up in
    // the file.
    void addingUnderAParentAnotherProgramDeletedWritesNothing()
    {
        QFETCH(QString, parent);
        QFETCH(QString, child);
        OrganisationFixture f;
        f.addOrganisation();
        // These groups serve as parents themselves and have to be added while the row of their
        // sport still exists; the deletion comes later.
        LogClass &log = f.sport->Logs().Add(QStringLiteral("Strength"), 0);
        RankingClass &ranking = f.sport->Rankings().Add(QStringLiteral("Combine"), 0);
        WorkoutClass &workout = f.sport->Workouts().Add(QStringLiteral("Card"), 0);
        AthleteClass &ann = *f.varsity->Athletes().Item(1);
        // Leads from the parent table to the ID of the member that will be deleted and to the name
        // of its key column.
        const QMap<QString, std::pair<int, QString>> parents{
            {"Teams", {f.varsity->ID, "TeamID"}},       {"Sports", {f.sport->ID, "SportID"}},
            {"Programs", {f.program->ID, "ProgramID"}}, {"Logs", {log.ID, "LogID"}},
            {"Rankings", {ranking.ID, "RankingID"}},    {"Workouts", {workout.ID, "WorkoutID"}},
            {"Athletes", {ann.ID, "AthleteID"}}};
        // Leads from the child table to an Add under the matching parent. The ID passed is 0, so a
        // row would have to be inserted.
        const QMap<QString, std::function<void()>> adds{
            {"Athletes",
             [&] {
                 f.varsity->Athletes().Add(
                     OrganisationFixture::athlete(QStringLiteral("Di"), QStringLiteral("Ng")), 0);
             }},
            {"Teams", [&] { f.sport->Teams().Add(QStringLiteral("Freshmen"), 0); }},
            {"Positions", [&] { f.sport->Positions().Add(QStringLiteral("Center"), 0); }},
            {"Logs", [&] { f.sport->Logs().Add(QStringLiteral("Speed"), 0); }},
            {"Rankings", [&] { f.sport->Rankings().Add(QStringLiteral("Speed"), 0); }},
            {"Workouts", [&] { f.sport->Workouts().Add(QStringLiteral("Report"), 0); }},
            {"Sports", [&] { f.program->Sports().Add(QStringLiteral("Track"), 0); }},
            {"Skills", [&] { log.Skills().Add(QStringLiteral("Bench Press"), 0); }},
            {"Components", [&] { ranking.Components().Add(QStringLiteral("Power"), 0); }},
            {"Pages", [&] { workout.Pages().Add(QStringLiteral("Front"), 0); }},
            {"Books", [&] { ann.Books().Add(log, 0); }}};
        const auto [parentID, idColumn] = parents.value(parent);
        OtherProgram other(f.db.path());
        other.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(parent, idColumn),
                      {parentID});
        // Counted after the deletion, so that the comparison at the end measures the effect of the
        // Add alone.
        const int rows = OrganisationFile::rows(child);

        const Raised raised = raisedBy(adds.value(child));

        // The number is that of a failed insert, but the text names the parent: if team 3 is gone,
        // it reads "TeamID 3 could not be located."
        QCOMPARE(raised.number, 4001);
        QCOMPARE(raised.text,
                 QStringLiteral("%1 %2 could not be located.").arg(idColumn).arg(parentID));
        QCOMPARE(OrganisationFile::rows(child), rows);
    }

    void operationsNeedAnOpenFile()
    {
        // A TestHome without the organisation fixture: no file is created here, so the Add has no
        // database to write to.
        TestHome home;
        // Any nonzero number will do, as the rule is merely that a numbered error is raised.
        QVERIFY(errorNumberOf(
                    [] { Global().AllPrograms().Add(QStringLiteral("P"), 1, 0, false); }) != 0);
        // The program may not be filed when its insert fails, so the collection is still empty.
        QCOMPARE(Global().AllPrograms().Count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestCollections)
#include "tst_collections.moc"
