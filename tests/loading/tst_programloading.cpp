/*
 * Saves a small organisation through the model, drops the model and loads it again from the file,
 * then compares the new tree, model, progress counts and database rows with what was saved.
 * LoadedFile keeps the IDs, because a reload destroys the objects that the fixture's pointers
 * refer to; after it, objects are looked up again by key or position. LoadEveryTrainingProgram
 * reads the whole file and LoadProgramFromDatabase one program, and both have to give the same
 * order and the same parents. Several tests change rows by SQL first, to make states that the
 * model would not give by itself.
 */
#include "common/GlobalState.h"
#include "common/NumberedError.h"
#include "common/ProgressSink.h"
#include "engine/Recordset.h"
#include "loading/ProgramLoading.h"
#include "model/logs/BookClass.h"
#include "model/logs/Books.h"
#include "model/logs/LogClass.h"
#include "model/logs/LogsFixture.h"
#include "model/logs/SheetClass.h"
#include "model/logs/Sheets.h"
#include "model/logs/SkillClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/ProgramClass.h"
#include "model/organisation/Programs.h"
#include "model/organisation/Sports.h"
#include "model/organisation/Teams.h"
#include "model/rankings/Measures.h"
#include "model/rankings/RankingsFixture.h"
#include "support/FakeProgressSink.h"

#include <QTest>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>

namespace {

// The ranking fixture's file, with its model and tree dropped, loaded again.
struct LoadedFile : RankingsFixture
{
    // Taken while the fixture's model is alive. After reload() these numbers remain valid, whereas
    // sport, varsity and the other inherited pointers do not.
    int sportID = 0, varsityID = 0, jvID = 0, annID = 0, boID = 0, strengthID = 0, combineID = 0;

    LoadedFile()
    {
        sportID = sport->ID;
        varsityID = varsity->ID;
        jvID = jv->ID;
        annID = varsity->Athletes().Find(QStringLiteral("Ann Lee"))->ID;
        boID = varsity->Athletes().Find(QStringLiteral("Bo Park"))->ID;
        strengthID = strength->ID;
        combineID = combine->ID;
    }

    // Rebuilds model and tree from the file. A caller that wants to look at the counts passes its
    // own sink; otherwise a local one takes them.
    void reload(FakeProgressSink *seen = nullptr)
    {
        // The old model goes first, so that what is found afterwards can have come from the file
        // alone. The tree is then emptied and given its root back, since the programs are hung
        // beneath it.
        Global().releaseModel();
        tree.nodes.clear();
        tree.order.clear();
        tree.addNode(Programs::RootNodeKey, QString(), QStringLiteral("Vantrel"),
                     QStringLiteral("1"));
        FakeProgressSink sink;
        // Both possible sinks are created before the ProgressScope and so outlive it, which
        // matters because the scope works on a reference.
        FakeProgressSink &counted = seen ? *seen : sink;
        ProgressScope progress(counted, QString(), 3);
        LoadEveryTrainingProgram(db, progress);
    }

    // Builds a node key from prefix and number: id("TE", 7) gives "TE7".
    QString id(const char *prefix, int value) const
    {
        return QLatin1String(prefix) + QString::number(value);
    }
};

// Takes each count it is given as long as a window's repaint might take, so
// that every count offered at intervals is given, and notes whether one came
// while a statement of the file was still working on its next row.
class StatementProgressSink final : public ProgressSink
{
public:
    // Borrows the connection's handle without owning it, so the Database has to outlive the sink.
    explicit StatementProgressSink(const Database &db) : m_db(db.handle()) {}

    void begin(const QString &, int) override {}
    void setValue(int) override
    {
        // One sighting is enough. Returning here also spares the rest of the load the pause below.
        if (givenInsideStatement)
            return;
        // Walks the prepared statements of the connection. A statement is busy once it has been
        // stepped and is neither finished nor reset, and its data count is above zero while a row
        // lies ready. Busy with a count of zero therefore means that SQLite is still inside the
        // step, sorting for instance, and that this call came from within it.
        for (sqlite3_stmt *s = sqlite3_next_stmt(m_db, nullptr); s; s = sqlite3_next_stmt(m_db, s))
            if (sqlite3_stmt_busy(s) && sqlite3_data_count(s) == 0)
                givenInsideStatement = true;
        QThread::msleep(50);
    }
    void end() override {}

    bool givenInsideStatement = false;

private:
    sqlite3 *m_db;
};

} // namespace

class tst_ProgramLoading : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test, so that no model or access level of an earlier one is left when the
    // fixture is built.
    void init() { Global().reset(); }

    void loadedTreeShowsKeysTextsAndOrder()
    {
        LoadedFile f;
        // Level 0 shows the full tree; the ViewMe test below sees less of the same file.
        Global().AccessLevel = 0;
        f.reload();
        const FakeTreeSink &t = f.tree;
        QCOMPARE(t.childrenOf(QStringLiteral("RR1")).size(), 1);
        // Grouping nodes carry the ID of their owner, while a team or an athlete carries its own.
        // With sport 1 and team 1, "te1" is the sport's group of teams and "TE1" is the team, so
        // keys differ by case alone and must be compared with case.
        QCOMPARE(t.childrenOf(f.id("SP", f.sportID)),
                 QStringList({f.id("ta", f.sportID), f.id("te", f.sportID)}));
        QCOMPARE(
            t.childrenOf(f.id("ta", f.sportID)),
            QStringList({f.id("lo", f.sportID), f.id("ra", f.sportID), f.id("wo", f.sportID)}));
        // Teams by name, athletes by last name.
        QCOMPARE(t.childrenOf(f.id("te", f.sportID)),
                 QStringList({f.id("TE", f.jvID), f.id("TE", f.varsityID)}));
        QCOMPARE(t.childrenOf(f.id("TE", f.varsityID)),
                 QStringList({f.id("aa", f.varsityID), f.id("tl", f.varsityID),
                              f.id("tr", f.varsityID), f.id("tw", f.varsityID)}));
        QCOMPARE(t.childrenOf(f.id("aa", f.varsityID)),
                 QStringList({f.id("AT", f.annID), f.id("AT", f.boID)}));
        // The text is first name then last name, although the order among the athletes goes by
        // last name.
        QCOMPARE(t.text(f.id("AT", f.boID)), QStringLiteral("Bo Park"));
        // The team's assignments, keyed with its first athlete.
        const QString assigned =
            f.id("TL", f.annID) + QLatin1Char(':') + QString::number(f.strengthID);
        QCOMPARE(t.childrenOf(f.id("tl", f.varsityID)), QStringList{assigned});
        QCOMPARE(t.text(assigned), QStringLiteral("Strength"));
        QCOMPARE(t.nodes.value(assigned).image, QStringLiteral("24"));
        QCOMPARE(
            t.childrenOf(f.id("tr", f.varsityID)),
            QStringList{f.id("TR", f.annID) + QLatin1Char(':') + QString::number(f.combineID)});

        const TeamClass &varsity = *Global().AllPrograms().Item(1)->Sports().Item(1)->Teams().Item(
            f.id("TE", f.varsityID));
        const AthleteClass &ann = *varsity.Athletes().Item(1);
        // The tree could be right with an empty model behind it, so Ann's objects are counted too.
        QCOMPARE(ann.Books().Count(), 1);
        QCOMPARE(ann.Measures().Count(), 1);
    }

    void theProgressIsGivenAgainWhileTheAthletesResultsStreamIn()
    {
        LoadedFile f;
        FakeProgressSink sink;
        f.reload(&sink);
        // Counted by team: JV's athlete, then Varsity's two.
        const qsizetype counted = sink.values.indexOf(3);
        // The search gives -1 if 3 was not reached, and the slice below would then start at the
        // athletes' own counts and prove nothing.
        QVERIFY(counted >= 0);
        // After the athletes, each of the five tables their results come from
        // counts them once more, so that the bar moves while they load: up
        // to twice the athletes, never back.
        const QList<int> after = sink.values.mid(counted + 1);
        QVERIFY2(after.size() >= 5, qPrintable(QStringLiteral("given: %1").arg(after.size())));
        QVERIFY(std::is_sorted(after.cbegin(), after.cend()));
        // A sorted list may still stand still, as 3, 3, 3, 3, 3 would; the last count has to be
        // above the first.
        QVERIFY2(after.first() < after.last(),
                 qPrintable(QStringLiteral("stood at %1").arg(after.last())));
        QVERIFY(after.last() <= 6);
    }

    // One program's results come through its sports and teams, so SQLite
    // sorts all of a table's rows before it hands over the first: on a large
    // file that takes a second, and the count is given meanwhile.
    void theCountIsGivenWhileAProgramsResultsAreSorted()
    {
        LoadedFile f;
        // The recursive query yields 1 to 3000, because it adds a row as long as the last one is
        // below 3000. That puts 3000 more sheets into Ann's first book, enough for the sort to
        // take noticeable time.
        f.db.execute(QStringLiteral("INSERT INTO Sheets (SheetBookID, SheetSkillID) "
                                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                    "FROM n WHERE i < 3000) SELECT ?, 0 FROM n"),
                     {f.ann().Books().Item(1)->ID});
        // Read before the model is released, since f.program points into it.
        const int programID = f.program->ID;
        Global().releaseModel();
        // Declared after the fixture, so the borrowed handle is still open for as long as the sink
        // is used.
        StatementProgressSink sink(f.db);
        ProgressScope progress(sink, QString(), 6);
        LoadProgramFromDatabase(f.db, programID, &progress);
        QVERIFY(sink.givenInsideStatement);
        const TeamClass &varsity = *Global().AllPrograms().Item(1)->Sports().Item(1)->Teams().Item(
            f.id("TE", f.varsityID));
        // The 3000 added sheets and the two that Ann had. Counting from inside the running
        // statement must not cost a row.
        QCOMPARE(varsity.Athletes().Item(1)->Books().Item(1)->Sheets().Count(), 3002);
    }

    void loadingWritesNothingToTheFile()
    {
        LoadedFile f;
        // The loader has to do without these two values. If it stored its replacements, the counts
        // of NULL rows below would fall from 1 to 0.
        f.db.execute(QStringLiteral("UPDATE Sports SET SportThisSeasonBeginDate = NULL"));
        f.db.execute(QStringLiteral("UPDATE Components SET ComponentPositionList = NULL"));
        f.reload();
        const SportClass &sport = *Global().AllPrograms().Item(1)->Sports().Item(1);
        // The replacement lives in the loaded object alone: the model says ZeroDate while the
        // column stays NULL.
        QCOMPARE(sport.ThisSeason.SeasonBeginDate, SportClass::ZeroDate);
        QCOMPARE(OrganisationFile::rows("Sports", "SportThisSeasonBeginDate IS NULL"), 1);
        QCOMPARE(OrganisationFile::rows("Components", "ComponentPositionList IS NULL"), 1);
    }

    void viewMeLoadsEveryObjectButShowsOnlyOwnAthlete()
    {
        LoadedFile f;
        // Level and user name are set before the reload, because the nodes are chosen while
        // loading.
        Global().AccessLevel = AccessLevels::ViewMe;
        Global().UserName = QStringLiteral("Bo Park");
        f.reload();
        QVERIFY(!f.tree.findNode(f.id("ta", f.sportID)));
        QCOMPARE(f.tree.childrenOf(f.id("aa", f.varsityID)), QStringList{f.id("AT", f.boID)});
        // Bo is not the team's first athlete: no assignment nodes.
        QVERIFY(f.tree.childrenOf(f.id("tl", f.varsityID)).isEmpty());
        // The limit applies to the tree. The model still holds the log group and both athletes, so
        // code that works on the model must not take it for what the user may see.
        const SportClass &sport = *Global().AllPrograms().Item(1)->Sports().Item(1);
        QCOMPARE(sport.Logs().Count(), 1);
        QCOMPARE(sport.Teams().Item(f.id("TE", f.varsityID))->Athletes().Count(), 2);
    }

    void duplicateAssignmentIsShownOnceAndTheLoadGoesOn()
    {
        LoadedFile f;
        // Gives Ann a second book of a group she already has. Both books lead to the same node
        // key, "TL", Ann's ID, a colon and the group's ID, so the second can not become a node of
        // its own.
        f.db.execute(QStringLiteral("INSERT INTO Books (BookAthleteID, BookLogID) VALUES (?, ?)"),
                     {f.annID, f.strengthID});
        f.reload();
        QCOMPARE(f.tree.childrenOf(f.id("tl", f.varsityID)).size(), 1);
        const SportClass &sport = *Global().AllPrograms().Item(1)->Sports().Item(1);
        // Both books are kept in the model; just the second node is left out.
        QCOMPARE(sport.Teams().Item(f.id("TE", f.varsityID))->Athletes().Item(1)->Books().Count(),
                 2);
        // Bo comes after Ann in name order, so his node shows that the repeated key did not end
        // the load.
        QVERIFY(f.tree.findNode(f.id("AT", f.boID)));
    }

    void oneProgramLoadsAloneWithEverythingBeneathIt()
    {
        LoadedFile f;
        const int northID = f.program->ID;
        // A second program with a sport is saved to the file, so that a load which took too much
        // would show in the counts.
        ProgramClass &zeta = Global().AllPrograms().Add(QStringLiteral("Zeta"), 1, 0, false);
        zeta.Sports().Add(QStringLiteral("Soccer"), 0);
        Global().releaseModel();
        // The progress argument is left out here, so the loader has to work without a sink.
        LoadProgramFromDatabase(f.db, northID);
        QCOMPARE(Global().AllPrograms().Count(), 1);
        const ProgramClass &north = *Global().AllPrograms().Item(1);
        QCOMPARE(north.ID, northID);
        QCOMPARE(north.Sports().Count(), 1);
        const TeamClass &varsity = *north.Sports().Item(1)->Teams().Item(f.id("TE", f.varsityID));
        QCOMPARE(varsity.Athletes().Count(), 2);
        QCOMPARE(varsity.Athletes().Item(1)->Books().Count(), 1);
        QCOMPARE(varsity.Athletes().Item(1)->Measures().Count(), 1);
    }

    void rowsStandByNameWhateverTheirIDs()
    {
        LoadedFile f;
        // Renamed so that name order and ID order differ.
        f.db.execute(QStringLiteral("UPDATE Athletes SET AthleteLastName = 'Adams' WHERE "
                                    "AthleteID = ?"),
                     {f.boID});
        f.db.execute(QStringLiteral("UPDATE Teams SET TeamDescription = 'A Team' WHERE TeamID = ?"),
                     {f.varsityID});
        f.reload();
        QCOMPARE(f.tree.childrenOf(f.id("te", f.sportID)),
                 QStringList({f.id("TE", f.varsityID), f.id("TE", f.jvID)}));
        QCOMPARE(f.tree.childrenOf(f.id("aa", f.varsityID)),
                 QStringList({f.id("AT", f.boID), f.id("AT", f.annID)}));
    }

    // Athletes and what they hold are read in the order of their parents'
    // IDs; each must still land under its own parent, in name order there.
    void streamedRowsReachTheirOwnParentsInNameOrder()
    {
        LoadedFile f;
        // Books and sheets made after the Strength ones: their IDs interleave
        // across athletes, and "Agility" comes before "Strength" by name.
        LogClass &agility = f.sport->Logs().Add(QStringLiteral("Agility"), 0);
        // One skill gives one sheet for each book, against two for Strength, so a sheet that went
        // to the wrong book would show in the counts.
        agility.Skills().Add(QStringLiteral("Shuttle"), 0);
        LogsFixture::assign(agility, *f.varsity);
        // Read now, because the reload destroys the object that agility refers to.
        const int agilityID = agility.ID;
        // Rows whose parent is missing or Null belong to nothing loaded.
        f.db.execute(QStringLiteral("INSERT INTO Athletes (AthleteTeamID, AthleteFirstName, "
                                    "AthleteLastName) VALUES (9999, 'Orphan', 'Row')"));
        f.db.execute(QStringLiteral("INSERT INTO Athletes (AthleteTeamID, AthleteFirstName, "
                                    "AthleteLastName) VALUES (NULL, 'No', 'Team')"));
        f.db.execute(QStringLiteral("INSERT INTO Sheets (SheetBookID, SheetSkillID) VALUES (?, ?)"),
                     {9999, f.bench->ID});
        f.db.execute(QStringLiteral("INSERT INTO Readings (ReadingMeasureID) VALUES (9999)"));
        f.reload();

        const SportClass &sport = *Global().AllPrograms().Item(1)->Sports().Item(1);
        const TeamClass &varsity = *sport.Teams().Item(f.id("TE", f.varsityID));
        // Still two, so neither of the two stray athletes was hung under a team that happened to
        // be at hand.
        QCOMPARE(varsity.Athletes().Count(), 2);
        QCOMPARE(sport.Teams().Item(f.id("TE", f.jvID))->Athletes().Count(), 1);
        for (const AthleteClass &athlete : varsity.Athletes()) {
            QCOMPARE(athlete.Books().Count(), 2);
            const BookClass &first = *athlete.Books().Item(1);
            const BookClass &second = *athlete.Books().Item(2);
            // The Agility books were made last but stand first: books go by the name of their
            // group, not by ID.
            QCOMPARE(first.Log->Description, QStringLiteral("Agility"));
            QCOMPARE(second.Log->Description, QStringLiteral("Strength"));
            QCOMPARE(first.Sheets().Count(), 1);
            QCOMPARE(second.Sheets().Count(), 2);
            for (const BookClass *book : {&first, &second})
                for (const SheetClass &sheet : book->Sheets()) {
                    // Counts alone would miss sheets swapped between books, so each sheet is also
                    // checked for its own book and for a skill of that book's group.
                    QCOMPARE(sheet.Book, book);
                    QCOMPARE(sheet.Skill->Log, book->Log);
                }
            QCOMPARE(athlete.Measures().Count(), 1);
            QCOMPARE(athlete.Measures().Item(1)->Readings().Count(), 1);
        }
        // The team's assignments, keyed with its first athlete, by name.
        const QString annTL = f.id("TL", f.annID) + QLatin1Char(':');
        QCOMPARE(f.tree.childrenOf(f.id("tl", f.varsityID)),
                 QStringList(
                     {annTL + QString::number(agilityID), annTL + QString::number(f.strengthID)}));
    }

    // Sheets and readings of a whole file are read in the table's own order,
    // so one parent's rows may come in several runs: they must still land in
    // ID order, as a load of one program gives them.
    void oneParentsRowsInSeveralRunsKeepTheirIDOrder()
    {
        LoadedFile f;
        const int programID = f.program->ID;
        // Runs a query with one parameter, the parent's ID, and collects the first column in the
        // order the rows come. It gives an empty list if nothing matches, so at(0) below needs the
        // parent's row to exist.
        const auto ids = [&f](const char *sql, int parentID) {
            QList<int> found;
            for (Recordset rows = f.db.openRecordset(QLatin1String(sql), {parentID}); !rows.eof();
                 rows.moveNext())
                found.append(rows.value(0).toInt());
            return found;
        };
        const int annBook = ids("SELECT BookID FROM Books WHERE BookAthleteID = ?", f.annID).at(0);
        const int annMeasure =
            ids("SELECT MeasureID FROM Measures WHERE MeasureAthleteID = ?", f.annID).at(0);
        // Made after Bo's rows: Ann's rows now stand in two runs.
        f.db.execute(QStringLiteral("INSERT INTO Sheets (SheetBookID, SheetSkillID) VALUES (?, ?)"),
                     {annBook, f.bench->ID});
        // Copies Ann's one reading, so her measure now has two, with Bo's made in between. Her
        // sheets stand the same way: her two, Bo's two, then the new one.
        f.db.execute(QStringLiteral("INSERT INTO Readings (ReadingMeasureID, ReadingComponentID) "
                                    "SELECT ReadingMeasureID, ReadingComponentID FROM Readings "
                                    "WHERE ReadingMeasureID = ?"),
                     {annMeasure});
        // The expected order comes straight from the file, after the inserts, so the new rows are
        // part of it.
        const QList<int> sheets =
            ids("SELECT SheetID FROM Sheets WHERE SheetBookID = ? ORDER BY SheetID", annBook);
        const QList<int> readings =
            ids("SELECT ReadingID FROM Readings WHERE ReadingMeasureID = ? ORDER BY ReadingID",
                annMeasure);
        const auto loadedIDs = [](const auto &collection) {
            QList<int> found;
            for (const auto &member : collection)
                found.append(member.ID);
            return found;
        };
        // The whole file comes first, then the one program. The two ways of loading read in
        // different orders and must agree on the result.
        for (const bool wholeFile : {true, false}) {
            if (wholeFile) {
                f.reload();
            } else {
                Global().releaseModel();
                LoadProgramFromDatabase(f.db, programID);
            }
            // Looked up again in each round, because both branches replace the model, and by key,
            // so that Ann's position in the team does not matter.
            const AthleteClass &ann = *Global()
                                           .AllPrograms()
                                           .Item(1)
                                           ->Sports()
                                           .Item(1)
                                           ->Teams()
                                           .Item(f.id("TE", f.varsityID))
                                           ->Athletes()
                                           .Item(f.id("AT", f.annID));
            QCOMPARE(loadedIDs(ann.Books().Item(1)->Sheets()), sheets);
            QCOMPARE(loadedIDs(ann.Measures().Item(1)->Readings()), readings);
        }
    }

    // Names rank as texts do (by UTF-16 unit), whatever their letters.
    void namesOutsideAsciiRankAsTexts()
    {
        // As UTF-16 the first name begins with the unit D835, which is below FB00. As UTF-8 it
        // begins with the byte F0, which is above EF. SQLite's ordinary byte comparison would
        // therefore put Ann first, and the check at the end expects Bo.
        LoadedFile f;
        // U+1D538 comes before U+FB00 as UTF-16 texts, after it as UTF-8 bytes.
        f.db.execute(QStringLiteral("UPDATE Athletes SET AthleteLastName = ? WHERE AthleteID = ?"),
                     {QStringLiteral("\U0001D538"), f.boID});
        f.db.execute(QStringLiteral("UPDATE Athletes SET AthleteLastName = ? WHERE AthleteID = ?"),
                     {QStringLiteral("\uFB00"), f.annID});
        f.reload();
        QCOMPARE(f.tree.childrenOf(f.id("aa", f.varsityID)),
                 QStringList({f.id("AT", f.boID), f.id("AT", f.annID)}));
        QCOMPARE(f.tree.text(f.id("AT", f.boID)), QStringLiteral("Bo \U0001D538"));
    }

    void failingProgramStopsAloneWhileTheOthersLoadTheirAthletes()
    {
        LoadedFile f;
        ProgramClass &zeta = Global().AllPrograms().Add(QStringLiteral("Zeta"), 1, 0, false);
        // Zeta gets a full branch, from the team down to a sheet, so that the test can see how far
        // its load went.
        TeamClass &team =
            zeta.Sports().Add(QStringLiteral("Soccer"), 0).Teams().Add(QStringLiteral("Firsts"), 0);
        AthleteClass &dee = team.Athletes().Add(
            OrganisationFixture::athlete(QStringLiteral("Dee"), QStringLiteral("Fox")), 0);
        LogClass &log = team.Sport->Logs().Add(QStringLiteral("Speed"), 0);
        log.Skills().Add(QStringLiteral("Sprint"), 0);
        LogsFixture::assign(log, team);
        // Key and deeKey are copies, since zeta and dee are gone after the reload.
        const QString zetaKey = zeta.Key;
        const QString deeKey = dee.Key;
        // A missing last name makes the load of Ann's program fail.
        f.db.execute(QStringLiteral("UPDATE Athletes SET AthleteLastName = NULL WHERE "
                                    "AthleteID = ?"),
                     {f.annID});
        // The error still reaches the caller, but Zeta is complete by then, as the checks below
        // show. Throwing at the first failure could leave it without athletes or sheets.
        QVERIFY_THROWS_EXCEPTION(NumberedError, f.reload());
        QCOMPARE(Global().AllPrograms().Count(), 2);
        const ProgramClass &loaded = *Global().AllPrograms().Item(zetaKey);
        const AthleteClass &fox =
            *loaded.Sports().Item(1)->Teams().Item(1)->Athletes().Item(deeKey);
        // Books and sheets are read after the athletes, so these counts show that Zeta's load went
        // on through the later tables.
        QCOMPARE(fox.Books().Count(), 1);
        QCOMPARE(fox.Books().Item(1)->Sheets().Count(), 1);
    }

    void programThatFailsKeepsTheOthersLoading()
    {
        LoadedFile f;
        // This program is empty: it must appear in the model even with nothing beneath it to load.
        Global().AllPrograms().Add(QStringLiteral("Zeta"), 1, 0, false);
        f.db.execute(
            QStringLiteral("UPDATE Athletes SET AthleteLastName = NULL WHERE AthleteID = ?"),
            {f.annID});
        QVERIFY_THROWS_EXCEPTION(NumberedError, f.reload());
        // Two, so the failing program's own object stays in the model as well.
        QCOMPARE(Global().AllPrograms().Count(), 2);
    }
};

// Model and loader need no windows here, so the test runs with a QCoreApplication and without a
// display.
QTEST_GUILESS_MAIN(tst_ProgramLoading)
#include "tst_programloading.moc"
