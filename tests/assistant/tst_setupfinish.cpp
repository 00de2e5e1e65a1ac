/*
 * Runs SetupFinish::Run against a real database file and checks the rows it leaves, the model
 * built from them and the tree. A test makes its fixture first, which opens the file as the
 * program's current one, then fills a SetupChoices, usually from newProgram, scripts the answers
 * to the questions expected, and runs the finish. Results are read back with SQL through rowCounts
 * and names, or from the objects under Global(). Failures are brought about with database triggers
 * that refuse chosen inserts. The program's state is global, so each test works on a fixture of
 * its own.
 */
#include "assistant/AssistantFile.h"

#include "assistant/AssistantPresets.h"
#include "assistant/AssistantReports.h"
#include "assistant/MissingLogHost.h"
#include "assistant/PreviewSlots.h"
#include "assistant/SetupChoices.h"
#include "assistant/SetupFinish.h"
#include "common/LineShades.h"
#include "model/logs/BookClass.h"
#include "model/logs/Books.h"
#include "model/logs/LogClass.h"
#include "model/logs/SheetClass.h"
#include "model/logs/Sheets.h"
#include "model/logs/SkillClass.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/Athletes.h"
#include "model/organisation/OrganisationFile.h"
#include "model/organisation/TeamClass.h"
#include "model/organisation/Teams.h"
#include "model/rankings/ComponentClass.h"
#include "model/rankings/Components.h"
#include "model/rankings/MeasureClass.h"
#include "model/rankings/Measures.h"
#include "model/rankings/RankingClass.h"
#include "model/rankings/Rankings.h"
#include "model/rankings/ReadingClass.h"
#include "model/rankings/Readings.h"
#include "model/reports/LogTag.h"
#include "model/reports/PageClass.h"
#include "model/reports/Pages.h"
#include "model/reports/TagList.h"
#include "model/reports/WorkoutClass.h"
#include "support/NewFile.h"

#include <QTest>

#include <functional>

namespace {

// Answers "Log Not Found" as scripted and records every question.
struct ScriptedMissingLogs final : MissingLogHost
{
    // The 2 and the 255 come back as the improvement direction and line colour of Power Snatch in
    // the report row of the table below.
    MissingLogAnswer answer{1, 2, 255};
    QStringList asked;
    MissingLogAnswer askMissingLog(const QString &reportName, const QString &name) override
    {
        // Recorded as report/log, for example "Workout Card/Power Snatch", so a test can check
        // both who asked and how often.
        asked << reportName + QLatin1Char('/') + name;
        return answer;
    }
};

// Finds a box by its exact caption. There are two overloads because the log and ranking tables are
// arrays of different lengths, and so of different types.
int box(const std::array<AssistantPresets::PresetBox, 19> &boxes, const char *caption)
{
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (qstrcmp(boxes[i].caption, caption) == 0)
            return int(i);
    return -1;
}
int box(const std::array<AssistantPresets::PresetBox, 23> &boxes, const char *caption)
{
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (qstrcmp(boxes[i].caption, caption) == 0)
            return int(i);
    return -1;
}
void tickLog(SetupChoices &c, const char *caption)
{
    // The caption must be one of the table's: box gives -1 for others, which is no index. Ticking
    // only sets a flag, so the order of calls has no effect on the finish.
    c.LogBoxes[std::size_t(box(AssistantPresets::LogBoxes(), caption))] = true;
}
void tickRanking(SetupChoices &c, const char *caption)
{
    c.RankingBoxes[std::size_t(box(AssistantPresets::RankingBoxes(), caption))] = true;
}

SetupChoices newProgram()
{
    // The least a finish into a new program needs, used as the starting point of most tests. The
    // space before North is deliberate input: the first data row expects the name to be written
    // with it.
    SetupChoices c;
    c.IsNewProgram = true;
    c.ProgramName = QStringLiteral(" North High");
    c.IsNewSport = true;
    c.SportName = QStringLiteral("Football");
    return c;
}

using Choices = std::function<void(SetupChoices &, const AssistantFile &)>;

// The rows the finish leaves, table by table (template tables without their
// preconfigured rows).
QString rowCounts()
{
    using OrganisationFile::rows;
    // Parent number 0 marks the preconfigured rows of skills, components and workouts, so the
    // conditions leave those out. Pages carry no such mark of their own and are judged by the
    // sport of their workout. Each arg() fills the lowest number still open, so the calls must
    // stay in the order of the text.
    return QStringLiteral("programs %1 bars %2 sports %3 positions %4 logs %5 skills %6 "
                          "rankings %7 components %8 workouts %9 pages %10 teams %11 "
                          "athletes %12")
        .arg(rows(QStringLiteral("Programs")))
        .arg(rows(QStringLiteral("Bars")))
        .arg(rows(QStringLiteral("Sports")))
        .arg(rows(QStringLiteral("Positions")))
        .arg(rows(QStringLiteral("Logs")))
        .arg(rows(QStringLiteral("Skills"), QStringLiteral("SkillLogID <> 0")))
        .arg(rows(QStringLiteral("Rankings")))
        .arg(rows(QStringLiteral("Components"), QStringLiteral("ComponentRankingID <> 0")))
        .arg(rows(QStringLiteral("Workouts"), QStringLiteral("WorkoutSportID <> 0")))
        .arg(rows(QStringLiteral("Pages"), QStringLiteral("PageWorkoutID IN (SELECT WorkoutID "
                                                          "FROM Workouts WHERE WorkoutSportID "
                                                          "<> 0)")))
        .arg(rows(QStringLiteral("Teams")))
        .arg(rows(QStringLiteral("Athletes")));
}

QStringList names(const QString &sql)
{
    // Gives the first column of each row as text, in the query's order; a query without rows gives
    // an empty list, which several tests expect.
    Recordset rs = Global().CurrentDatabase->openRecordset(sql);
    QStringList found;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        found << rs.value(0).toString();
    return found;
}

} // namespace

// Lets the test table carry a std::function as a column value.
Q_DECLARE_METATYPE(Choices)

// The setup assistant's Finish as a model operation: what each kind of choice
// creates, a finish into an existing sport, and a failing finish.
class TestSetupFinish : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choicesCreateTheirRows_data()
    {
        // A row holds a function that changes the choices, not finished choices, because the
        // report rows need the workout number that AssistantFile gets only when its file is made.
        QTest::addColumn<Choices>("choices");
        QTest::addColumn<QStringList>("answers"); // "yes"/"no" to the questions, in order
        QTest::addColumn<QString>("counts");
        QTest::addColumn<QString>("query");     // names the finish should have written
        QTest::addColumn<QStringList>("found"); // what the query returns

        // Nothing is added to newProgram's choices, so this shows what a new program brings by
        // itself: one program, three bars and one sport. The rows below count on top of these.
        QTest::newRow("program, bars and sport")
            << Choices([](SetupChoices &, const AssistantFile &) {}) << QStringList()
            << "programs 1 bars 3 sports 1 positions 0 logs 0 skills 0 rankings 0 components 0 "
               "workouts 0 pages 0 teams 0 athletes 0"
            << "SELECT ProgramDescription || '|' || ProgramType || '|' || "
               "(SELECT group_concat(BarDescription || ':' || BarPlateWeight1 || ':' || "
               "BarPlateInUse7, ',') FROM Bars WHERE BarProgramID = ProgramID) FROM Programs"
            << QStringList{" North High|0|Bench Bar:45.0:0,Squat Bar:100.0:1,Olympic Bar:45.0:0"};
        // The second QB is dropped, while qb counts as another name, which leaves three positions
        // in the order given.
        QTest::newRow("positions once each, trimmed, case apart")
            << Choices([](SetupChoices &c, const AssistantFile &) {
                   c.PositionNames = {"QB", "RB", "QB", "qb"};
               })
            << QStringList()
            << "programs 1 bars 3 sports 1 positions 3 logs 0 skills 0 "
               "rankings 0 components 0 workouts 0 pages 0 teams 0 athletes 0"
            << "SELECT PositionDescription FROM Positions ORDER BY PositionID"
            << QStringList{"QB", "RB", "qb"};
        // Boxes 0 and 3 hold the same name and make one log template, with the colour of box 0.
        // Broad Jump takes direction and colour from its own box 4. Both go into the single group
        // My Logs.
        QTest::newRow("own logs into My Logs once")
            << Choices([](SetupChoices &c, const AssistantFile &) {
                   c.LogNames[0] = QStringLiteral("Sprint");
                   c.LogNames[3] = QStringLiteral("Sprint");
                   c.LogNames[4] = QStringLiteral("Broad Jump");
                   c.LogDirections[4] = 2;
                   c.LogLineColors = {8421631, 0, 0, 0, 4210752};
               })
            << QStringList()
            << "programs 1 bars 3 sports 1 positions 0 logs 1 skills 2 rankings 0 components 0 "
               "workouts 0 pages 0 teams 0 athletes 0"
            << "SELECT LogDescription || ':' || SkillDescription || ':' || "
               "SkillImprovementDirection || ':' || SkillLineColor FROM Skills JOIN Logs ON "
               "SkillLogID = LogID ORDER BY SkillID"
            << QStringList{"My Logs:Sprint:1:8421631", "My Logs:Broad Jump:2:4210752"};
        // Captions and template names differ: Vertical Jump makes Vertical, and Military Press
        // makes Military. The templates are made in the order of the boxes and not of the ticks,
        // so Military precedes Vertical although it was ticked after it.
        QTest::newRow("preset logs into their groups")
            << Choices([](SetupChoices &c, const AssistantFile &) {
                   tickLog(c, "Bench");
                   tickLog(c, "Vertical Jump");
                   tickLog(c, "Military Press");
               })
            << QStringList()
            << "programs 1 bars 3 sports 1 positions 0 logs 2 skills 3 rankings 0 components 0 "
               "workouts 0 pages 0 teams 0 athletes 0"
            << "SELECT LogDescription || ':' || SkillDescription || ':' || SkillLineColor FROM "
               "Skills JOIN Logs ON SkillLogID = LogID ORDER BY SkillID"
            << QStringList{"Weights:Bench:16776960", "Weights:Military:8454143",
                           "Speed/Agility:Vertical:33023"};
        // The unknown name Nope keeps its place: row 2 stays inactive and Squat remains in row 3,
        // giving 101 for rows 1 to 3. The second ranking called Power is dropped, hence one
        // component. The date is the fixture's fixed day.
        QTest::newRow("own ranking sums places of the logs found")
            << Choices([](SetupChoices &c, const AssistantFile &) {
                   tickLog(c, "Bench");
                   tickLog(c, "Squat");
                   c.Rankings = {{QStringLiteral("Power"), QStringLiteral("Bench,Nope,Squat"), 2},
                                 {QStringLiteral("Power"), QStringLiteral("Bench"), 1}};
               })
            << QStringList()
            << "programs 1 bars 3 sports 1 positions 0 logs 1 skills 2 rankings 1 components 1 "
               "workouts 0 pages 0 teams 0 athletes 0"
            << "SELECT RankingDescription || ':' || ComponentDescription || ':' || "
               "ComponentCalculationType || ComponentResultSort || ComponentResultTie || ':' || "
               "ComponentRowActive1 || ifnull(ComponentRowActive2, 0) || ComponentRowActive3 || "
               "':' || "
               "ComponentRankIt1 || ':' || ComponentDate1 || ':' || "
               "ifnull((SELECT SkillDescription FROM Skills WHERE SkillID = "
               "ComponentSourceChildID3), '') "
               "FROM Components JOIN Rankings ON ComponentRankingID = RankingID"
            << QStringList{"My Rankings:Power:121:101:1:2026-05-04:Squat"};
        // No log is ticked, yet four are made: Bench, Squat and Dead Lift for Strength, and
        // Vertical for its own ranking. Strength has rows 1 and 3 active and row 4 not, giving
        // 110; Vertical uses row 1 alone, so its second source is empty.
        QTest::newRow("preset rankings bring the logs their rows need")
            << Choices([](SetupChoices &c, const AssistantFile &) {
                   tickRanking(c, "Strength");
                   tickRanking(c, "Vertical Jump");
               })
            << QStringList()
            << "programs 1 bars 3 sports 1 positions 0 logs 2 skills 4 rankings 2 components 2 "
               "workouts 0 pages 0 teams 0 athletes 0"
            << "SELECT RankingDescription || ':' || ComponentDescription || ':' || "
               "ComponentRowActive1 || ComponentRowActive3 || ComponentRowActive4 || ':' || "
               "ifnull((SELECT SkillDescription FROM Skills WHERE SkillID = "
               "ComponentSourceChildID2), '') "
               "FROM Components JOIN Rankings ON ComponentRankingID = RankingID ORDER BY "
               "ComponentID"
            << QStringList{"Combined Rankings:Strength:110:Squat",
                           "Individual Rankings:Vertical:100:"};
        // The first yes makes the logs of section Front, Bench from its preconfigured row and
        // Power Snatch from the scripted answer; the second makes Strength, which brings Squat and
        // Dead Lift. Section Back needs no question, as Bench exists by then.
        QTest::newRow("report with missing logs and rankings, all created")
            << Choices([](SetupChoices &c, const AssistantFile &f) {
                   c.Reports = {{f.workoutCard, QStringLiteral("Workout Card")}};
               })
            << QStringList{"yes", "yes"}
            << "programs 1 bars 3 sports 1 positions 0 logs 2 skills 4 rankings 1 components 1 "
               "workouts 1 pages 2 teams 0 athletes 0"
            << "SELECT LogDescription || ':' || SkillDescription || ':' || "
               "SkillImprovementDirection || ':' || SkillLineColor FROM Skills JOIN Logs ON "
               "SkillLogID = LogID ORDER BY SkillID"
            << QStringList{"Weights:Bench:1:16776960", "My Logs:Power Snatch:2:255",
                           "Weights:Squat:1:65280", "Weights:Dead Lift:1:255"};
        // With Bench refused for Front it is still missing for Back, so there are three questions
        // instead of two: one for each section and one for the rankings. The report is copied all
        // the same, Front first although it was stored second.
        QTest::newRow("report with every question answered No")
            << Choices([](SetupChoices &c, const AssistantFile &f) {
                   c.Reports = {{f.workoutCard, QStringLiteral("Workout Card")}};
               })
            << QStringList{"no", "no", "no"}
            << "programs 1 bars 3 sports 1 positions 0 logs 0 skills 0 rankings 0 components 0 "
               "workouts 1 pages 2 teams 0 athletes 0"
            << "SELECT PageDescription || ':' || PageNumber FROM Pages JOIN Workouts ON "
               "PageWorkoutID = WorkoutID WHERE WorkoutSportID <> 0 ORDER BY PageID"
            << QStringList{"Front:1", "Back:2"};
        // The blank row is passed over and the second Ann Lee is not made again, so four rows give
        // two athletes. What the assistant does not ask for is filled in: the fixed day as date of
        // birth, and zeros or an empty text for the rest.
        QTest::newRow("new team with the athletes of whole rows")
            << Choices([](SetupChoices &c, const AssistantFile &) {
                   c.IsNewTeam = c.TeamChosen = true;
                   c.TeamName = QStringLiteral("Varsity");
                   c.AthleteFirstNames = {"Ann", "", "Ann", "Bo"};
                   c.AthleteLastNames = {"Lee", "", "Lee", "Park"};
               })
            << QStringList()
            << "programs 1 bars 3 sports 1 positions 0 logs 0 skills 0 rankings 0 components 0 "
               "workouts 0 pages 0 teams 1 athletes 2"
            << "SELECT AthleteFirstName || ' ' || AthleteLastName || ':' || AthleteGrade || ':' "
               "|| AthleteDOB || ':' || AthleteWeight || ':' || AthletePositionID || ':' || "
               "AthleteIDNumber FROM Athletes ORDER BY AthleteID"
            << QStringList{"Ann Lee:0:2026-05-04:0.0:0:", "Bo Park:0:2026-05-04:0.0:0:"};
        // The same names as a new team would have, but neither IsNewTeam nor TeamChosen is set
        // here, so the typed names must have no effect.
        QTest::newRow("no team changes writes no team or athletes")
            << Choices([](SetupChoices &c, const AssistantFile &) {
                   c.TeamName = QStringLiteral("Varsity");
                   c.AthleteFirstNames = {"Ann"};
                   c.AthleteLastNames = {"Lee"};
               })
            << QStringList()
            << "programs 1 bars 3 sports 1 positions 0 logs 0 skills 0 rankings 0 components 0 "
               "workouts 0 pages 0 teams 0 athletes 0"
            << "SELECT TeamDescription FROM Teams" << QStringList();
    }

    void choicesCreateTheirRows()
    {
        QFETCH(Choices, choices);
        QFETCH(QStringList, answers);
        AssistantFile f;
        SetupChoices c = newProgram();
        // Called after the fixture is made, since the function may read its workout numbers.
        choices(c, f);
        // The answers must be in place before the run, which asks its questions while it works.
        for (const QString &answer : answers)
            f.prompter.scriptAnswer(answer == QLatin1String("yes") ? Prompter::Yes : Prompter::No);
        ScriptedMissingLogs missing;
        QVERIFY(SetupFinish::Run(c, missing));
        QTEST(rowCounts(), "counts");
        QFETCH(QString, query);
        QTEST(names(query), "found");
        // The model and the tree show what the file holds.
        const QStringList file = ModelState::file();
        const QStringList model = ModelState::model();
        const QStringList tree = ModelState::tree(f.tree);
        // The three lists are taken before the reset, which clears the program's global state.
        // Reading the file again through a newly opened database shows that the rows were really
        // written to it and not just visible to the first connection.
        Global().reset();
        Global().CurrentDatabase = Database::open(f.home.file(QStringLiteral("assistant.mdb")));
        QCOMPARE(ModelState::file(), file);
        QVERIFY(!model.isEmpty());
        // The new sport must stand in the tree once: neither missing nor added a second time.
        QVERIFY(tree.filter(QStringLiteral("Football")).size() == 1);
    }

    // The questions of a copied report: one per section that misses logs, one
    // for its rankings; "Log Not Found" only for a log nothing can be copied
    // from; the copy's sections in PageNumber order.
    void reportQuestionsComeOncePerSection()
    {
        AssistantFile f;
        SetupChoices c = newProgram();
        // Three cases in one run: a report with sections, one without sections, and a number that
        // no template has.
        c.Reports = {{f.workoutCard, QStringLiteral("Workout Card")},
                     {f.emptyReport, QStringLiteral("Empty Report")},
                     {99999, QStringLiteral("Gone")}};
        // Two answers are enough for the four messages checked below, because the last two only
        // report an error.
        f.prompter.scriptAnswer(Prompter::Yes);
        f.prompter.scriptAnswer(Prompter::Yes);
        ScriptedMissingLogs missing;
        QVERIFY(SetupFinish::Run(c, missing));
        // Bench is missing too, but it can be copied from its preconfigured row, so the host is
        // asked for Power Snatch alone, and once.
        QCOMPARE(missing.asked, QStringList{"Workout Card/Power Snatch"});
        QStringList shown;
        for (const FakePrompter::Shown &box : f.prompter.shown())
            shown << box.title + QLatin1Char(':') + box.text;
        // Section Back adds no message, since the first yes has already made Bench. The reports
        // without pages or without a template are reported and do not stop the finish. The extra
        // parentheses keep the macro from splitting the list at its commas.
        QCOMPARE(shown,
                 (QStringList{"Missing Logs:One or more logs needed by report Workout Card do "
                              "not exist.\r\n\r\nDo you want the missing logs to be created for "
                              "you?",
                              "Missing Rankings:One or more rankings needed by report Workout "
                              "Card do not exist.\r\n\r\nDo you want the missing rankings to be "
                              "created for you?",
                              "Report Error:Could not find any pages for report Empty Report.",
                              "Report Error:Report Gone could not be found in the configuration "
                              "database."}));
        const SportClass &sport = *Global().AllPrograms().Item(1)->Sports().Item(1);
        const WorkoutClass &copy = *sport.Workouts().Find(QStringLiteral("Workout Card"));
        QCOMPARE(copy.Criteria.SortBy[0], QStringLiteral("A-LastName"));
        QCOMPARE(copy.Pages().Item(1)->Description, QStringLiteral("Front"));
        // A report without sections is still copied, although its missing pages were reported.
        QVERIFY(sport.Workouts().Find(QStringLiteral("Empty Report")));
        // Strength's single source and rows point into the new sport only.
        const ComponentClass &strength = *sport.FindComponent(QStringLiteral("Strength"));
        // A row's source must be 0 or a log template that the sport itself finds; the number of a
        // preconfigured template would fail here.
        for (int n = 1; n <= ComponentClass::RowLimit; ++n)
            QVERIFY(strength.Row(n).SourceChildID == 0 ||
                    sport.GetSkill(strength.Row(n).SourceChildID));
        QVERIFY(strength.SourceChildID == 0 || sport.GetSkill(strength.SourceChildID));
    }

    // Into an existing sport: presets and positions it has already are not
    // made a second time; only what it lacks is added.
    void finishIntoAnExistingSportSkipsWhatExists()
    {
        AssistantFile f;
        {
            // The first finish sets up the sport that the second one meets. Its own scope keeps
            // these choices from being mistaken for the later ones.
            SetupChoices first = newProgram();
            first.PositionNames = {"QB"};
            tickLog(first, "Bench");
            tickRanking(first, "Bench");
            QVERIFY(SetupFinish::Run(first, *std::make_unique<ScriptedMissingLogs>()));
        }
        ProgramClass &program = *Global().AllPrograms().Item(1);
        // Made afresh and not with newProgram, so neither IsNewProgram nor IsNewSport is set here;
        // the program and sport are given as selected objects instead.
        SetupChoices c;
        c.ProgramName = program.Description;
        c.SelectedProgram = &program;
        c.SelectedSport = program.Sports().Item(1);
        c.SportName = c.SelectedSport->Description;
        c.PositionNames = {"QB", "RB"};
        tickLog(c, "Bench");
        tickLog(c, "Squat");
        tickRanking(c, "Bench");
        tickRanking(c, "Strength");
        ScriptedMissingLogs missing;
        QVERIFY(SetupFinish::Run(c, missing));
        // QB, Bench and the Bench ranking stand once. Added are RB, Squat and Strength, and Dead
        // Lift because Strength needs it: two positions, three skills and two components. The bars
        // stay at three, as no program was made.
        QCOMPARE(rowCounts(), QStringLiteral("programs 1 bars 3 sports 1 positions 2 logs 1 "
                                             "skills 3 rankings 2 components 2 workouts 0 "
                                             "pages 0 teams 0 athletes 0"));
        QCOMPARE(names(QStringLiteral("SELECT SkillDescription FROM Skills WHERE SkillLogID <> "
                                      "0 ORDER BY SkillID")),
                 (QStringList{"Bench", "Squat", "Dead Lift"}));
    }

    // A preset box that fails is skipped alone: what it made is taken back,
    // in the file and the model, and the other boxes are made.
    void aFailingPresetBoxIsSkippedAlone()
    {
        AssistantFile f;
        Database &db = *Global().CurrentDatabase;
        // The condition on the parent number limits the refusal to rows made for a sport. Squat is
        // ticked itself and is also needed by Strength, so one trigger touches both boxes.
        db.execute(QStringLiteral("CREATE TRIGGER refuseSquat BEFORE INSERT ON Skills WHEN "
                                  "NEW.SkillLogID <> 0 AND NEW.SkillDescription = 'Squat' "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        // Refuses Strength's own row as well, so that the ranking cannot be made whichever of its
        // parts is written first.
        db.execute(QStringLiteral("CREATE TRIGGER refuseStrength BEFORE INSERT ON Components WHEN "
                                  "NEW.ComponentRankingID <> 0 AND NEW.ComponentDescription = "
                                  "'Strength' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        SetupChoices c = newProgram();
        tickLog(c, "Bench");
        tickLog(c, "Squat");
        tickRanking(c, "Bench");
        tickRanking(c, "Strength");
        ScriptedMissingLogs missing;
        // The run still counts as successful: a failing preset box does not fail the finish.
        QVERIFY(SetupFinish::Run(c, missing));
        // Bench alone is left. Dead Lift must be absent too, because only Strength would have
        // needed it.
        QCOMPARE(names(QStringLiteral("SELECT SkillDescription FROM Skills WHERE SkillLogID <> 0")),
                 QStringList{"Bench"});
        QCOMPARE(names(QStringLiteral("SELECT ComponentDescription FROM Components WHERE "
                                      "ComponentRankingID <> 0")),
                 QStringList{"Bench"});
        // Looks for ranking groups without a component: a group made just for the refused Strength
        // must not stay behind empty.
        QCOMPARE(names(QStringLiteral("SELECT RankingDescription FROM Rankings WHERE RankingID "
                                      "NOT IN (SELECT ComponentRankingID FROM Components)")),
                 QStringList());
        // The same check on the objects in memory, since undoing the rows in the file does not by
        // itself remove objects from the model.
        const SportClass &sport = *Global().AllPrograms().Item(1)->Sports().Item(1);
        QVERIFY(sport.FindSkill(QStringLiteral("Bench")));
        QVERIFY(!sport.FindSkill(QStringLiteral("Squat")));
        QVERIFY(sport.FindComponent(QStringLiteral("Bench")));
        QVERIFY(!sport.FindComponent(QStringLiteral("Strength")));
    }

    // A preconfigured ranking template whose single source names a
    // preconfigured log template is copied pointing at the sport's log
    // template of that name, never at the preconfigured row.
    void singleSourceIsMappedIntoTheSport()
    {
        AssistantFile f;
        Database &db = *Global().CurrentDatabase;
        // The number of the preconfigured Vertical, told from a sport's own by its parent number
        // 0. The copy must end up with a different one.
        const int vertical = names(QStringLiteral("SELECT SkillID FROM Skills WHERE SkillLogID = 0 "
                                                  "AND SkillDescription = 'Vertical'"))
                                 .first()
                                 .toInt();
        // Both templates are first pointed at the preconfigured Vertical. The next statement then
        // sends Bench to 999999, a number meant to match no log template, so the two cases differ
        // only in whether the source can be found.
        db.execute(QStringLiteral("UPDATE Components SET ComponentSource = 2, "
                                  "ComponentSourceParentID = 0, ComponentSourceChildID = ? WHERE "
                                  "ComponentRankingID = 0 AND ComponentDescription IN "
                                  "('Vertical', 'Bench')"),
                   {vertical});
        db.execute(QStringLiteral("UPDATE Components SET ComponentSourceChildID = 999999 WHERE "
                                  "ComponentRankingID = 0 AND ComponentDescription = 'Bench'"));
        SetupChoices c = newProgram();
        tickRanking(c, "Vertical Jump");
        tickRanking(c, "Bench");
        ScriptedMissingLogs missing;
        QVERIFY(SetupFinish::Run(c, missing));
        const SportClass &sport = *Global().AllPrograms().Item(1)->Sports().Item(1);
        // No log is ticked in this test, so this Vertical is there only because the ranking
        // brought it in.
        const SkillClass &skill = *sport.FindSkill(QStringLiteral("Vertical"));
        const ComponentClass &copy = *sport.FindComponent(QStringLiteral("Vertical"));
        QCOMPARE(copy.SourceChildID, skill.ID);
        // The parent is mapped along with the child: a child of the sport under the old parent
        // number 0 would still point at the preconfigured group.
        QCOMPARE(copy.SourceParentID, skill.Log->ID);
        QVERIFY(copy.SourceChildID != vertical);
        // A single source that names no log template is cleared.
        const ComponentClass &bench = *sport.FindComponent(QStringLiteral("Bench"));
        QCOMPARE(bench.SourceChildID, 0);
        QCOMPARE(bench.SourceParentID, 0);
    }

    // The Reports step's preview reads a template's sections by section
    // number, twenty at the most.
    void previewSlotsFollowSectionNumbersUpToTwenty()
    {
        AssistantFile f;
        PreviewSlots slots;
        QVERIFY(slots.load(f.workoutCard));
        QCOMPARE(slots.PreviewPageCount, 2);
        QCOMPARE(slots.Slots[0].Description, QStringLiteral("Front"));
        // A template without sections makes load return false and sets the count to 0, but the
        // slots keep their old contents. Readers must go by PreviewPageCount and not by what a
        // slot holds.
        QVERIFY(!slots.load(f.emptyReport));
        QCOMPARE(slots.PreviewPageCount, 0);
        QCOMPARE(slots.Slots[0].Description, QStringLiteral("Front")); // kept
        // Written from 25 down to 3, so that the order of storing is the reverse of the section
        // numbers and cannot pass for it. With Front and Back the template then has 25 sections.
        for (int n = 25; n >= 3; --n)
            Global().CurrentDatabase->execute(
                QStringLiteral("INSERT INTO Pages (PageWorkoutID, PageNumber, PageDescription) "
                               "VALUES (?, ?, ?)"),
                {f.workoutCard, n, QStringLiteral("Section %1").arg(n)});
        QVERIFY(slots.load(f.workoutCard));
        QCOMPARE(slots.PreviewPageCount, 20);
        // Slots count from 0 and sections from 1, so slot 2 holds section 3 and slot 19 holds
        // section 20. Sections 21 to 25 are left out.
        QCOMPARE(slots.Slots[2].Description, QStringLiteral("Section 3"));
        QCOMPARE(slots.Slots[19].Description, QStringLiteral("Section 20"));
    }

    // The report templates a new file carries copy into the sport with every
    // log and ranking template their tags name, made from the preconfigured
    // rows without "Log Not Found".
    void newFileReportsCopyWithWhatTheirTagsNeed()
    {
        NewFile f;
        SetupChoices c = newProgram();
        tickLog(c, "Bench");
        for (const auto &[id, name] : AssistantReports::Preconfigured())
            c.Reports.append({id, name});
        // Guards the loop above: were the list of preconfigured reports empty, the checks on the
        // copies would have nothing to look at.
        QCOMPARE(c.Reports.size(), 3);
        c.IsNewTeam = c.TeamChosen = true;
        c.TeamName = QStringLiteral("Varsity");
        c.AthleteFirstNames = {"Ann"};
        c.AthleteLastNames = {"Lee"};
        // One yes for each of the three questions whose titles are checked below.
        for (int i = 0; i < 3; ++i)
            f.prompter.scriptAnswer(Prompter::Yes);
        ScriptedMissingLogs missing;
        QVERIFY(SetupFinish::Run(c, missing));
        // Nothing was asked of the host, so each missing log was found among the preconfigured
        // rows.
        QCOMPARE(missing.asked, QStringList());
        QStringList titles;
        for (const FakePrompter::Shown &box : f.prompter.shown())
            titles << box.title;
        QCOMPARE(titles, (QStringList{"Missing Logs", "Missing Rankings", "Missing Logs"}));

        const SportClass &sport = *Global().AllPrograms().Item(1)->Sports().Item(1);
        QCOMPARE(sport.Workouts().Count(), 3);
        QVERIFY(sport.FindComponent(QStringLiteral("Strength")));
        // Hides the helper function of the same name for the rest of this test.
        QStringList names;
        // Gathers the log templates of the whole sport, whatever their group, because a tag names
        // a template without its group.
        for (const LogClass &log : sport.Logs())
            for (const SkillClass &skill : log.Skills())
                names << skill.Description;
        for (const WorkoutClass &workout : sport.Workouts()) {
            QCOMPARE(workout.Criteria.SortBy[0], QStringLiteral("A-AthleteLastName"));
            QCOMPARE(workout.Pages().Count(), 1);
            const PageClass &page = *workout.Pages().Item(1);
            QCOMPARE(page.SheetSize, qint16(1));
            // A columnar section takes the whole sheet in one row; other card styles stand two to
            // a sheet.
            QCOMPARE(page.RowsPerSheet, qint16(page.CardStyle == PageClass::Columnar ? 1 : 2));
            // Each tag in the copied text must be readable with the sport's own template names.
            // The message gives the report and the tag, as one failing tag among many would be
            // hard to find otherwise.
            for (const QString &body : ListLogTags(page.Contents()))
                QVERIFY2(ParseLogTag(body, names).status == LogTagReading::Read,
                         qPrintable(workout.Description + u": " + body));
        }
        QCOMPARE(sport.FindSkill(QStringLiteral("Military"))->Log->Description,
                 QStringLiteral("Weights"));
    }

    // The rankings the assistant makes compute once the team holds their
    // groups, and each ranks the way its test is better: the heaviest lift
    // first, the fastest time first, whether a preset or the coach's own sum.
    // The scores keep no decimal places, as the templates are made.
    void assistantRankingsRankTheWayTheirTestsAreBetter_data()
    {
        QTest::addColumn<QString>("ranking");
        QTest::addColumn<QString>("places");
        // The expected text lists the athletes by place, each with the total. Bench results of
        // 265, 200 and 150 rank downwards.
        QTest::newRow("Bench preset: the heaviest first") << "Bench"
                                                          << "Bo 265, Cy 200, Ann 150";
        // The times 4.5, 5.5 and 6.5 come out as 4, 5 and 6, cut and not rounded up, and rank
        // upwards.
        QTest::newRow("40yd preset: the fastest first") << "40yd"
                                                        << "Ann 4, Cy 5, Bo 6";
        QTest::newRow("own Sum Tests of Bench") << "Lift Sum"
                                                << "Bo 265, Cy 200, Ann 150";
        QTest::newRow("own Sum Tests of 40yd") << "Dash Sum"
                                               << "Ann 4, Cy 5, Bo 6";
    }

    void assistantRankingsRankTheWayTheirTestsAreBetter()
    {
        AssistantFile f;
        SetupChoices c = newProgram();
        tickLog(c, "Bench");
        tickLog(c, "40yd");
        tickRanking(c, "Bench");
        tickRanking(c, "40yd");
        // Both sums are given the same last value, 1, and yet must rank in opposite directions, so
        // the direction has to come from the test that is summed.
        c.Rankings = {{QStringLiteral("Lift Sum"), QStringLiteral("Bench"), 1},
                      {QStringLiteral("Dash Sum"), QStringLiteral("40yd"), 1}};
        c.IsNewTeam = c.TeamChosen = true;
        c.TeamName = QStringLiteral("Varsity");
        c.AthleteFirstNames = {"Ann", "Bo", "Cy"};
        c.AthleteLastNames = {"Lee", "Park", "Roe"};
        ScriptedMissingLogs missing;
        QVERIFY(SetupFinish::Run(c, missing));

        // What assigning the groups to the team gives each athlete, then the
        // results typed for one date.
        SportClass &sport = *Global().AllPrograms().Item(1)->Sports().Item(1);
        TeamClass &team = *sport.Teams().Item(1);
        const QHash<QString, std::pair<float, float>> results{
            {"Ann", {150, 4.5f}}, {"Bo", {265, 6.5f}}, {"Cy", {200, 5.5f}}};
        // The finish makes athletes without books or measures. GetSheet and GetReading below look
        // up a sheet or reading by its template's number, so one is added here for each log and
        // ranking template of the sport before results are entered.
        for (AthleteClass &athlete : team.Athletes()) {
            for (LogClass &log : sport.Logs()) {
                BookClass &book = athlete.Books().Add(log, 0);
                for (SkillClass &skill : log.Skills())
                    book.Sheets().Add(skill, 0);
            }
            for (RankingClass &ranking : sport.Rankings()) {
                MeasureClass &measure = athlete.Measures().Add(ranking, 0);
                for (ComponentClass &component : ranking.Components())
                    measure.Readings().Add(component, 0);
            }
            // Matched by first name, which must therefore differ among the three athletes.
            const auto [bench, dash] = results.value(athlete.FirstName);
            athlete.GetSheet(sport.FindSkill(QStringLiteral("Bench"))->ID)
                ->AddTargetToHistory(bench, false, false, Today(), false);
            athlete.GetSheet(sport.FindSkill(QStringLiteral("40yd"))->ID)
                ->AddTargetToHistory(dash, false, false, Today(), false);
        }

        QFETCH(QString, ranking);
        const ComponentClass &component = *sport.FindComponent(ranking);
        // Must run after the results are entered; the ranks and totals read below are those it
        // leaves in the readings.
        QVERIFY(component.CalculateRanking(team));
        QStringList byPlace;
        for (const AthleteClass &athlete : team.Athletes()) {
            const ReadingClass &reading = *athlete.GetReading(component.ID);
            // The place is put first so that sorting the texts sorts by place: "1 Bo 265" comes
            // before "2 Cy 200". This holds for places of one digit, and there are three athletes.
            byPlace << QStringLiteral("%1 %2 %3")
                           .arg(reading.TeamRank)
                           .arg(athlete.FirstName)
                           .arg(reading.TeamTotal);
        }
        byPlace.sort();
        for (QString &entry : byPlace)
            entry = entry.section(QLatin1Char(' '), 1);
        QTEST(byPlace.join(QStringLiteral(", ")), "places");
    }

    // A failing finish writes nothing: file, model and tree stay as they were,
    // and the error is shown.
    void failingFinishWritesNothing()
    {
        AssistantFile f;
        SetupChoices c = newProgram();
        // A choice of nearly each kind, so that there is much to take back when the athlete is
        // refused.
        c.PositionNames = {"QB"};
        tickLog(c, "Bench");
        tickRanking(c, "Strength");
        c.IsNewTeam = c.TeamChosen = true;
        c.TeamName = QStringLiteral("Varsity");
        c.AthleteFirstNames = {"Ann"};
        c.AthleteLastNames = {"Lee"};
        // Refuses athletes, which are not a preset box: here the error must end the whole finish,
        // where a refused preset is merely skipped.
        Global().CurrentDatabase->execute(
            QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Athletes BEGIN "
                           "SELECT RAISE(ABORT, 'refused'); END"));
        // Taken after the trigger is in place, so a difference found later can only come from the
        // finish. File, model and tree are joined into one list and compared together.
        const QStringList before =
            ModelState::file() + ModelState::model() + ModelState::tree(f.tree);
        ScriptedMissingLogs missing;
        QVERIFY(!SetupFinish::Run(c, missing));
        QCOMPARE(ModelState::file() + ModelState::model() + ModelState::tree(f.tree), before);
        // The program itself is gone from the model too, not just the athlete that was refused.
        QCOMPARE(Global().AllPrograms().Count(), 0);
        // One message and no more: the failure is reported once, as an error, and no question came
        // before it.
        QCOMPARE(f.prompter.shown().size(), 1);
        QCOMPARE(f.prompter.shown().first().kind, QStringLiteral("error"));
    }
};

QTEST_GUILESS_MAIN(TestSetupFinish)
#include "tst_setupfinish.moc"
