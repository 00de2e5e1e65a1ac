/*
 * Drives copying, cutting and pasting in the organisation tree against a filled fixture. A test
 * puts an object on TreeClipboard and calls a paste command, or calls a copy function directly
 * with a CopyRequest whose move flag turns the copy into a move. Copies are compared through
 * sportContents, which lists a sport without IDs, and commands that may change nothing through a
 * snapshot of everything before and after. Data tables carry lambdas, because the model objects
 * exist only once the test function has built its fixture. Clipboard and globals outlive a fixture
 * and are cleared between rows.
 */
#include "commands/CommandsFixture.h"

#include "commands/GroupCopies.h"
#include "commands/OrganisationCopies.h"
#include "commands/PasteCommands.h"
#include "commands/ProgramCommands.h"
#include "commands/ReportTemplateCopies.h"
#include "commands/TeamRankings.h"
#include "commands/TreeClipboard.h"
#include "loading/ProgramLoading.h"
#include "model/reports/PageClass.h"

#include <functional>

// Copy, cut and paste of every kind of tree object: deep copies compared with
// their sources, copy-numbered names, moves, the access each paste asks, the
// clipboard's life, and that a failing copy leaves file, model and tree as
// they were.
class tst_TreeCopies : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        // The clipboard is static and is filled with a kind and an ID. Left filled, it could match
        // an object of the next fixture that happens to have the same ID.
        TreeClipboard::clear();
        Global().reset();
    }
    void sportCopyMatchesItsSourceRowByRow();
    void repeatedPastesNumberTheCopies_data();
    void repeatedPastesNumberTheCopies();
    void moveToTheObjectsOwnParentChangesNothing_data();
    void moveToTheObjectsOwnParentChangesNothing();
    void cutPastedOntoItsOwnParentLeavesTheClipboardEmpty_data();
    void cutPastedOntoItsOwnParentLeavesTheClipboardEmpty();
    void pasteRefusedByAccessLevelWritesNothing_data();
    void pasteRefusedByAccessLevelWritesNothing();
    void pasteOfAnotherKindDoesNothing();
    void clipboardIsEmptiedWhenTheModelGoesOrTheUserLogsOut();
    void failingCopiesLeaveFileModelAndTreeAsTheyWere_data();
    void failingCopiesLeaveFileModelAndTreeAsTheyWere();
    void movedTeamKeepsItsNameAndItsUsersAccess();
    void movedSportCarriesItsUsersAccess();
    void movingAGroupTeamsUseToAnotherSportOffersACopy();
    void programCopyCarriesItsBars();
    void logTemplateCopyFillsTheAthletesSheets();
    void logTemplateMoveCarriesSheetsOrIsRefused();
    void rankingTemplateMoveCarriesReadings();
    void templateMoveDropsEmptyDataOutsideTheGroupAndTheFileReopens_data();
    void templateMoveDropsEmptyDataOutsideTheGroupAndTheFileReopens();
    void teamCopyQuestionsChooseWhatComesAlong();
    void athleteCopyNumbersTheLastNameAndGivesTheTeamsGroups();
    void reportTemplateCopyOffersTheTemplatesItsTagsNeed();
    void assistantCopiesAReportTemplateWithWhatItNeeds();
};

namespace {

using Run = std::function<void(CommandsFixture &)>;

// A sport of another program, empty, for copies into another sport.
SportClass &otherSport(CommandsFixture &)
{
    // The sport belongs to the program and the program to the global model, so the returned
    // reference outlives this function. Soccer starts without groups or teams, so whatever a test
    // later finds in it was added by the test or brought by a copy.
    ProgramClass &south = Global().AllPrograms().Add(QStringLiteral("South High"), 1, 0, false);
    return south.Sports().Add(QStringLiteral("Soccer"), 0);
}

// A sport's contents without IDs: groups and templates with their settings,
// ranking rows by the names of the log group and template they draw on,
// report pages, positions, then teams, athletes and their data and History.
QStringList sportContents(const SportClass &sport)
{
    // Lines follow the order of the collections, so two sports give equal lists only if their
    // children also stand in the same order.
    QStringList lines;
    lines << QStringLiteral("seasons ") + sport.ThisSeason.SeasonBeginDate.toString(Qt::ISODate) +
                 sport.LastSeason.OffSeasonEndDate.toString(Qt::ISODate);
    for (const PositionClass &position : sport.Positions())
        lines << QStringLiteral("position ") + position.Description;
    for (const LogClass &log : sport.Logs()) {
        lines << QStringLiteral("log ") + log.Description;
        for (const SkillClass &skill : log.Skills())
            lines << QStringLiteral(" skill %1 %2 %3 %4")
                         .arg(skill.Description)
                         .arg(skill.ImprovementDirection)
                         .arg(skill.LineColor)
                         .arg(skill.PositionList());
    }
    for (const RankingClass &ranking : sport.Rankings()) {
        lines << QStringLiteral("ranking ") + ranking.Description;
        for (const ComponentClass &component : ranking.Components()) {
            lines << QStringLiteral(" component %1 %2 %3")
                         .arg(component.Description, component.Formula)
                         .arg(component.CalculationType);
            // Rows count from 1, and all ten are listed, inactive ones too, so a copy that skips
            // unused rows or shifts them shows up.
            for (int index = 1; index <= 10; ++index) {
                const ComponentRow &row = component.Row(index);
                // IDs differ between a sport and its copy, so the row's source is translated into
                // a name, looking only among this sport's own log groups. If a copied row still
                // pointed at the source's Strength group, log would stay null here and the copy
                // would print a number where the source prints "Strength".
                const LogClass *log = nullptr;
                for (const LogClass &candidate : sport.Logs())
                    if (candidate.ID == row.SourceParentID)
                        log = &candidate;
                // The template is searched for inside the group just found, so a row whose parent
                // and child IDs do not belong together is not resolved to a name either.
                const SkillClass *skill = nullptr;
                if (log)
                    for (const SkillClass &candidate : log->Skills())
                        if (candidate.ID == row.SourceChildID)
                            skill = &candidate;
                // An ID that matches nothing is printed as its bare number. Such rows compare
                // equal only where both sports store the same number.
                lines << QStringLiteral("  row %1 %2 %3 %4")
                             .arg(row.RowActive)
                             .arg(log ? log->Description : QString::number(row.SourceParentID))
                             .arg(skill ? skill->Description : QString::number(row.SourceChildID))
                             .arg(row.SourceType);
            }
        }
    }
    for (const WorkoutClass &workout : sport.Workouts()) {
        lines << QStringLiteral("workout ") + workout.Description;
        for (const PageClass &page : workout.Pages())
            lines << QStringLiteral(" page %1 %2 %3")
                         .arg(page.Description, page.SheetContents)
                         .arg(page.CardStyle);
    }
    lines << ModelState::teams(sport);
    // Each sheet's History follows in the order of team, athlete, book and sheet, so entries that
    // end up with the wrong athlete change the sequence of lines.
    for (const TeamClass &team : sport.Teams())
        for (const AthleteClass &athlete : team.Athletes())
            for (const BookClass &book : athlete.Books())
                for (const SheetClass &sheet : book.Sheets())
                    lines << ModelState::historyOf(sheet);
    return lines;
}

} // namespace

void tst_TreeCopies::sportCopyMatchesItsSourceRowByRow()
{
    CommandsFixture f;
    // Gives the ranking a row that draws on Bench Press in Strength by ID. This is the link the
    // copy has to point at its own templates.
    f.power->EditRow(1, {.RowActive = true,
                         .Source = 2,
                         .SourceParentID = f.strength->ID,
                         .SourceChildID = f.bench->ID,
                         .SourceType = 1});
    PageClass &page = f.sport->Workouts().Item(1)->Pages().Add(QStringLiteral("Front"), 0);
    // The page refers to the log template by name, not by ID, so its text can be carried over
    // unchanged and still fit the copy.
    page.EditPage({.SheetContents = QStringLiteral("[[Bench Press]]")});
    TreeClipboard::copy(TreeClipboard::Kind::Sport, f.sport->ID);
    // Listed before any paste, so both copies are measured against the sport as it was when it was
    // taken.
    const QStringList source = sportContents(*f.sport);

    PasteCommands::PasteSport(f.window, *f.program);
    SportClass &copy = *f.program->Sports().Item(2);
    QCOMPARE(copy.Description, QStringLiteral("Football (Copy 1)"));
    QCOMPARE(sportContents(copy), source);
    // Two lists that both lacked their dated lines would be equal as well. Finding a known date
    // shows that there was something to compare.
    QVERIFY(sportContents(copy).join(QLatin1Char('\n')).contains(QStringLiteral("2026-01-01")));
    // The copy's ranking row draws on the copy's own log template.
    QCOMPARE(copy.Rankings().Item(1)->Components().Item(1)->Row(1).SourceChildID,
             copy.FindSkill(QStringLiteral("Bench Press"))->ID);
    // Together with the check above: the row uses the copy's template, and that template is a new
    // one, not the source's found again.
    QVERIFY(copy.FindSkill(QStringLiteral("Bench Press"))->ID != f.bench->ID);
    QCOMPARE(f.tree.nodes.value(copy.Node).text, QStringLiteral("Football (Copy 1)"));
    // Into another program the name stays; the clipboard keeps the source.
    ProgramClass &south = Global().AllPrograms().Add(QStringLiteral("South High"), 1, 0, false);
    PasteCommands::PasteSport(f.window, south);
    // No sport in South High is called Football, so no copy number is needed. Names have to be
    // unique only among the children of one parent.
    QCOMPARE(south.Sports().Item(1)->Description, QStringLiteral("Football"));
    QCOMPARE(sportContents(*south.Sports().Item(1)), source);
    // After two pastes a copied object can still be pasted again; a cut one is gone from the
    // clipboard after its move.
    QCOMPARE(TreeClipboard::sport(), f.sport);
    QVERIFY(f.prompter.shown().isEmpty());
}

// For each kind, "take" fills the clipboard, "paste" runs the command, and "names" lists the
// siblings in order, so one test body can serve them all.
void tst_TreeCopies::repeatedPastesNumberTheCopies_data()
{
    QTest::addColumn<Run>("paste");
    QTest::addColumn<Run>("take");
    QTest::addColumn<std::function<QStringList(CommandsFixture &)>>("names");
    using Kind = TreeClipboard::Kind;
    // The lambdas are wrapped in their std::function types because Qt Test takes the type of a
    // value from what is streamed in. A bare lambda has a type of its own and would not match the
    // column.
    QTest::newRow("program") << Run([](CommandsFixture &f) {
        PasteCommands::PasteProgram(f.window);
    }) << Run([](CommandsFixture &f) {
        TreeClipboard::copy(Kind::Program, f.program->ID);
    }) << std::function<QStringList(CommandsFixture &)>([](CommandsFixture &) {
        QStringList names;
        for (const ProgramClass &p : Global().AllPrograms())
            names << p.Description;
        return names;
    });
    QTest::newRow("log group and its templates")
        << Run([](CommandsFixture &f) { PasteCommands::PasteLogGroup(f.window, *f.sport); })
        << Run([](CommandsFixture &f) { TreeClipboard::copy(Kind::LogGroup, f.strength->ID); })
        << std::function<QStringList(CommandsFixture &)>([](CommandsFixture &f) {
               // Group and first template are joined by a slash, since pasting a group within its
               // sport numbers its templates as well as the group itself.
               QStringList names;
               for (const LogClass &log : f.sport->Logs())
                   names << log.Description + QLatin1Char('/') + log.Skills().Item(1)->Description;
               return names;
           });
    QTest::newRow("ranking group and its templates")
        << Run([](CommandsFixture &f) { PasteCommands::PasteRankingGroup(f.window, *f.sport); })
        << Run([](CommandsFixture &f) { TreeClipboard::copy(Kind::RankingGroup, f.combine->ID); })
        << std::function<QStringList(CommandsFixture &)>([](CommandsFixture &f) {
               QStringList names;
               for (const RankingClass &ranking : f.sport->Rankings())
                   names << ranking.Description + QLatin1Char('/') +
                                ranking.Components().Item(1)->Description;
               return names;
           });
    QTest::newRow("report template") << Run([](CommandsFixture &f) {
        PasteCommands::PasteReportTemplate(f.window, *f.sport);
    }) << Run([](CommandsFixture &f) {
        TreeClipboard::copy(Kind::ReportTemplate, f.sport->Workouts().Item(1)->ID);
    }) << std::function<QStringList(CommandsFixture &)>([](CommandsFixture &f) {
        QStringList names;
        for (const WorkoutClass &w : f.sport->Workouts())
            names << w.Description;
        return names;
    });
}

void tst_TreeCopies::repeatedPastesNumberTheCopies()
{
    QFETCH(Run, paste);
    QFETCH(Run, take);
    QFETCH(std::function<QStringList(CommandsFixture &)>, names);
    CommandsFixture f;
    take(f);
    // Read before the first paste, while the source is the only entry; the numbered names expected
    // below are built from it.
    const QString first = names(f).constFirst();
    paste(f);
    // The second paste finds "(Copy 1)" taken and has to count on from the source's name: "(Copy
    // 2)", not a second suffix behind the first.
    paste(f);
    // Adds the suffix to each part of a joined name: with n = 2, "Strength/Bench Press" becomes
    // "Strength (Copy 2)/Bench Press (Copy 2)". A name without a slash is a single part.
    const auto numbered = [](const QString &name, int n) {
        QStringList parts = name.split(QLatin1Char('/'));
        for (QString &part : parts)
            part += QStringLiteral(" (Copy %1)").arg(n);
        return parts.join(QLatin1Char('/'));
    };
    QCOMPARE(names(f), (QStringList{first, numbered(first, 1), numbered(first, 2)}));
    QVERIFY(TreeClipboard::kind() != TreeClipboard::Kind::None);
}

void tst_TreeCopies::moveToTheObjectsOwnParentChangesNothing_data()
{
    QTest::addColumn<Run>("move");
    // The request is captured by value in the rows below, because the lambdas run after this
    // function has returned.
    const CopyRequest cut{.move = true};
    QTest::newRow("program") << Run(
        [cut](CommandsFixture &f) { OrganisationCopies::CopyProgram(f.window, *f.program, cut); });
    QTest::newRow("sport") << Run([cut](CommandsFixture &f) {
        OrganisationCopies::CopySport(f.window, *f.sport, *f.program, cut);
    });
    QTest::newRow("team") << Run([cut](CommandsFixture &f) {
        OrganisationCopies::CopyTeam(f.window, *f.varsity, *f.sport, cut);
    });
    QTest::newRow("athlete") << Run([cut](CommandsFixture &f) {
        OrganisationCopies::CopyAthlete(f.window, f.ann(), *f.varsity, cut);
    });
    QTest::newRow("log group") << Run([cut](CommandsFixture &f) {
        GroupCopies::CopyLogGroup(f.window, *f.strength, *f.sport, cut);
    });
    QTest::newRow("log template") << Run([cut](CommandsFixture &f) {
        GroupCopies::CopyLogTemplate(f.window, *f.bench, *f.strength, cut);
    });
    QTest::newRow("ranking group") << Run([cut](CommandsFixture &f) {
        GroupCopies::CopyRankingGroup(f.window, *f.combine, *f.sport, cut);
    });
    QTest::newRow("ranking template") << Run([cut](CommandsFixture &f) {
        GroupCopies::CopyRankingTemplate(f.window, *f.power, *f.combine, cut);
    });
    // This row builds its own request, with byDrop set beside move, so the case of an object
    // dropped where it already is gets covered too.
    QTest::newRow("report template") << Run([](CommandsFixture &f) {
        ReportTemplateCopies::CopyReportTemplate(f.window, *f.sport->Workouts().Item(1), *f.sport,
                                                 {.move = true, .byDrop = true});
    });
}

void tst_TreeCopies::moveToTheObjectsOwnParentChangesNothing()
{
    QFETCH(Run, move);
    CommandsFixture f;
    // Compared as a whole, this also catches a move that is carried out as copy and delete: the
    // names would look right, but new rows would replace the old ones.
    const QStringList before = CommandsFixture::everything(f.tree);
    move(f);
    QCOMPARE(CommandsFixture::everything(f.tree), before);
    // Moving an object to where it already is counts as nothing to do, not as an error, so the
    // user sees no message.
    QVERIFY(f.prompter.shown().isEmpty());
}

void tst_TreeCopies::cutPastedOntoItsOwnParentLeavesTheClipboardEmpty_data()
{
    using Kind = TreeClipboard::Kind;
    QTest::addColumn<Kind>("kind");
    // The ID is given as a function, because the objects and their IDs do not exist while the
    // table is being filled.
    QTest::addColumn<std::function<int(CommandsFixture &)>>("id");
    QTest::addColumn<Run>("paste");
    QTest::addColumn<bool>("emptied");
    using Id = std::function<int(CommandsFixture &)>;
    QTest::newRow("program") << Kind::Program << Id([](CommandsFixture &f) {
        return f.program->ID;
    }) << Run([](CommandsFixture &f) { PasteCommands::PasteProgram(f.window); })
                             << true;
    QTest::newRow("sport") << Kind::Sport << Id([](CommandsFixture &f) {
        return f.sport->ID;
    }) << Run([](CommandsFixture &f) { PasteCommands::PasteSport(f.window, *f.program); })
                           << true;
    QTest::newRow("team") << Kind::Team << Id([](CommandsFixture &f) {
        return f.varsity->ID;
    }) << Run([](CommandsFixture &f) { PasteCommands::PasteTeam(f.window, *f.sport); })
                          << true;
    QTest::newRow("athlete") << Kind::Athlete << Id([](CommandsFixture &f) {
        return f.ann().ID;
    }) << Run([](CommandsFixture &f) { PasteCommands::PasteAthlete(f.window, *f.varsity); })
                             << true;
    QTest::newRow("log group") << Kind::LogGroup << Id([](CommandsFixture &f) {
        return f.strength->ID;
    }) << Run([](CommandsFixture &f) { PasteCommands::PasteLogGroup(f.window, *f.sport); })
                               << true;
    QTest::newRow("ranking group")
        << Kind::RankingGroup << Id([](CommandsFixture &f) { return f.combine->ID; })
        << Run([](CommandsFixture &f) { PasteCommands::PasteRankingGroup(f.window, *f.sport); })
        << true;
    QTest::newRow("report template")
        << Kind::ReportTemplate
        << Id([](CommandsFixture &f) { return f.sport->Workouts().Item(1)->ID; })
        << Run([](CommandsFixture &f) { PasteCommands::PasteReportTemplate(f.window, *f.sport); })
        << true;
    // A template stays on the clipboard to be moved on from its group.
    QTest::newRow("log template, kept")
        << Kind::LogTemplate << Id([](CommandsFixture &f) { return f.bench->ID; })
        << Run([](CommandsFixture &f) { PasteCommands::PasteLogTemplate(f.window, *f.strength); })
        << false;
}

void tst_TreeCopies::cutPastedOntoItsOwnParentLeavesTheClipboardEmpty()
{
    QFETCH(TreeClipboard::Kind, kind);
    QFETCH(std::function<int(CommandsFixture &)>, id);
    QFETCH(Run, paste);
    QFETCH(bool, emptied);
    CommandsFixture f;
    TreeClipboard::cut(kind, id(f));
    // Taken after the cut, so the comparison covers the paste alone.
    const QStringList before = CommandsFixture::everything(f.tree);
    paste(f);
    QCOMPARE(CommandsFixture::everything(f.tree), before);
    QVERIFY(f.prompter.shown().isEmpty());
    // The two checks mirror each other. In an "emptied" row the kind is None and isCut is false;
    // in the kept row the kind is still set and isCut is still true, so the next paste moves the
    // template.
    QCOMPARE(TreeClipboard::kind() == TreeClipboard::Kind::None, emptied);
    QCOMPARE(TreeClipboard::isCut(), !emptied);
}

// Edit rights are refused for programs, sports, groups and templates, the objects that teams are
// built on. Teams and athletes are tried with view rights.
void tst_TreeCopies::pasteRefusedByAccessLevelWritesNothing_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<TreeClipboard::Kind>("kind");
    QTest::addColumn<Run>("paste");
    using Kind = TreeClipboard::Kind;
    // Held as int, because the level column is declared as int and the streamed type has to match
    // it.
    const int edit = AccessLevels::Edit;
    const int view = AccessLevels::ViewAll;
    QTest::newRow("program, edit rights")
        << edit << Kind::Program
        << Run([](CommandsFixture &f) { PasteCommands::PasteProgram(f.window); });
    QTest::newRow("sport, edit rights")
        << edit << Kind::Sport
        << Run([](CommandsFixture &f) { PasteCommands::PasteSport(f.window, *f.program); });
    QTest::newRow("log group, edit rights")
        << edit << Kind::LogGroup
        << Run([](CommandsFixture &f) { PasteCommands::PasteLogGroup(f.window, *f.sport); });
    QTest::newRow("log template, edit rights")
        << edit << Kind::LogTemplate
        << Run([](CommandsFixture &f) { PasteCommands::PasteLogTemplate(f.window, *f.strength); });
    QTest::newRow("ranking group, edit rights")
        << edit << Kind::RankingGroup
        << Run([](CommandsFixture &f) { PasteCommands::PasteRankingGroup(f.window, *f.sport); });
    QTest::newRow("report template, edit rights")
        << edit << Kind::ReportTemplate
        << Run([](CommandsFixture &f) { PasteCommands::PasteReportTemplate(f.window, *f.sport); });
    QTest::newRow("team, view rights")
        << view << Kind::Team
        << Run([](CommandsFixture &f) { PasteCommands::PasteTeam(f.window, *f.sport); });
    QTest::newRow("athlete, view rights")
        << view << Kind::Athlete
        << Run([](CommandsFixture &f) { PasteCommands::PasteAthlete(f.window, *f.jv); });
}

void tst_TreeCopies::pasteRefusedByAccessLevelWritesNothing()
{
    QFETCH(int, level);
    QFETCH(TreeClipboard::Kind, kind);
    QFETCH(Run, paste);
    CommandsFixture f;
    // Gives each kind in the table its object's ID in this fixture. QHash::value returns 0 for a
    // kind that is not listed, so a new row with another kind needs an entry here.
    const QHash<TreeClipboard::Kind, int> ids{
        {TreeClipboard::Kind::Program, f.program->ID},
        {TreeClipboard::Kind::Sport, f.sport->ID},
        {TreeClipboard::Kind::LogGroup, f.strength->ID},
        {TreeClipboard::Kind::LogTemplate, f.bench->ID},
        {TreeClipboard::Kind::RankingGroup, f.combine->ID},
        {TreeClipboard::Kind::ReportTemplate, f.sport->Workouts().Item(1)->ID},
        {TreeClipboard::Kind::Team, f.varsity->ID},
        {TreeClipboard::Kind::Athlete, f.ann().ID}};
    TreeClipboard::copy(kind, ids.value(kind));
    // The level is lowered after the fixture and the clipboard are ready, so it is the paste that
    // meets the restriction and not the preparation.
    Global().AccessLevel = level;
    const QStringList before = CommandsFixture::everything(f.tree);
    paste(f);
    QCOMPARE(CommandsFixture::everything(f.tree), before);
    // One refusal for one paste. The text is compared by its beginning only, which the rows for
    // all kinds share.
    QCOMPARE(f.prompter.shown().size(), 1);
    QCOMPARE(f.prompter.shown().first().title, QStringLiteral("Access Denied"));
    QVERIFY(f.prompter.shown().first().text.startsWith(
        QStringLiteral("Sorry, you are not allowed to copy or move ")));
}

void tst_TreeCopies::pasteOfAnotherKindDoesNothing()
{
    CommandsFixture f;
    TreeClipboard::copy(TreeClipboard::Kind::Sport, f.sport->ID);
    const QStringList before = CommandsFixture::everything(f.tree);
    // Each command looks for its own kind on the clipboard. A sport fits none of these four, and
    // they return in silence, without a message.
    PasteCommands::PasteLogGroup(f.window, *f.sport);
    PasteCommands::PasteTeam(f.window, *f.sport);
    PasteCommands::PasteAthlete(f.window, *f.jv);
    PasteCommands::PasteProgram(f.window);
    QCOMPARE(CommandsFixture::everything(f.tree), before);
    QVERIFY(f.prompter.shown().isEmpty());
}

void tst_TreeCopies::clipboardIsEmptiedWhenTheModelGoesOrTheUserLogsOut()
{
    {
        CommandsFixture f;
        TreeClipboard::cut(TreeClipboard::Kind::Team, f.varsity->ID);
        // The clipboard finds the object in the model again from kind and ID. This shows that the
        // cut had taken hold, so the empty results after the logout mean something.
        QCOMPARE(TreeClipboard::team(), f.varsity);
        Global().logOut();
        QCOMPARE(TreeClipboard::kind(), TreeClipboard::Kind::None);
        QVERIFY(!TreeClipboard::team());
        QVERIFY(!TreeClipboard::isCut());
    }
    CommandsFixture f;
    TreeClipboard::copy(TreeClipboard::Kind::Sport, f.sport->ID);
    const int sportID = f.sport->ID;
    Global().releaseModel();
    // The next file reuses the ID: the clipboard does not take its sport.
    ProgramClass &next = Global().AllPrograms().Add(QStringLiteral("Other"), 1, 0, false);
    // A sport exists again when the clipboard is asked, so the null result below comes from the
    // emptied clipboard and not from an empty model.
    QVERIFY(next.Sports().Add(QStringLiteral("Golf"), 0).ID != 0);
    QCOMPARE(TreeClipboard::kind(), TreeClipboard::Kind::None);
    QVERIFY(!TreeClipboard::sport());
    Q_UNUSED(sportID);
}

void tst_TreeCopies::failingCopiesLeaveFileModelAndTreeAsTheyWere_data()
{
    // Each row prepares what the command needs and gives the command.
    using Prepare = std::function<std::function<void()>(CommandsFixture &)>;
    // The statement and the table name where the file refuses to write, which sets how far a
    // command gets before it fails: the History of a copied program, for instance, comes after the
    // program's own row.
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("table");
    // Preparing and running are two steps because the snapshot and the refusal come between them.
    // What a row adds in preparation must neither be refused nor count as a change.
    QTest::addColumn<Prepare>("prepare");
    // With no flag set, a request means a plain copy.
    const CopyRequest copy;
    const CopyRequest move{.move = true};
    QTest::newRow("program, at the bars")
        << "INSERT"
        << "Bars" << Prepare([copy](CommandsFixture &f) {
               // The refusal fires when a bar is written, so the program needs bars for the copy
               // to fail at this point.
               ProgramCommands::InsertDefaultBars(f.program->ID);
               // The fixture is captured by reference, as it lives in the test function until the
               // command has run. The request is captured by value, since this function's locals
               // are gone by then.
               return [&f, copy] { OrganisationCopies::CopyProgram(f.window, *f.program, copy); };
           });
    QTest::newRow("program, at the History")
        << "INSERT"
        << "History" << Prepare([copy](CommandsFixture &f) {
               return [&f, copy] { OrganisationCopies::CopyProgram(f.window, *f.program, copy); };
           });
    QTest::newRow("sport, at the cards")
        << "INSERT"
        << "Cards" << Prepare([copy](CommandsFixture &f) {
               return [&f, copy] {
                   OrganisationCopies::CopySport(f.window, *f.sport, *f.program, copy);
               };
           });
    QTest::newRow("team moved, at the History")
        << "INSERT"
        << "History" << Prepare([move](CommandsFixture &f) {
               // The destination is made during preparation, so the new program and sport are part
               // of the snapshot and have to survive the failed move.
               SportClass &soccer = otherSport(f);
               return [&f, &soccer, move] {
                   OrganisationCopies::CopyTeam(f.window, *f.varsity, soccer, move);
               };
           });
    QTest::newRow("athlete moved, at the readings")
        << "INSERT"
        << "Readings" << Prepare([move](CommandsFixture &f) {
               return
                   [&f, move] { OrganisationCopies::CopyAthlete(f.window, f.ann(), *f.jv, move); };
           });
    QTest::newRow("log group, at its second template")
        << "INSERT"
        << "Skills" << Prepare([copy](CommandsFixture &f) {
               f.db.execute(QStringLiteral("CREATE TRIGGER second BEFORE INSERT ON Skills WHEN "
                                           "(SELECT COUNT(*) FROM Skills) > 2 BEGIN SELECT "
                                           "RAISE(ABORT, 'refused'); END"));
               return
                   [&f, copy] { GroupCopies::CopyLogGroup(f.window, *f.strength, *f.sport, copy); };
           });
    QTest::newRow("log template, at the History")
        << "INSERT"
        << "History" << Prepare([copy](CommandsFixture &f) {
               return [&f, copy] {
                   GroupCopies::CopyLogTemplate(f.window, *f.bench, *f.strength, copy);
               };
           });
    QTest::newRow("log template moved, at the sheets")
        << "UPDATE"
        << "Sheets" << Prepare([move](CommandsFixture &f) {
               // The Varsity athletes are given the destination group first. Without it the move
               // would be turned down over their sheets before it came to the update that is to
               // fail.
               LogClass &speed = f.sport->Logs().Add(QStringLiteral("Speed"), 0);
               for (AthleteClass &athlete : f.varsity->Athletes())
                   athlete.Books().Add(speed, 0);
               return [&f, &speed, move] {
                   GroupCopies::CopyLogTemplate(f.window, *f.bench, speed, move);
               };
           });
    QTest::newRow("ranking group, at the templates")
        << "INSERT"
        << "Components" << Prepare([copy](CommandsFixture &f) {
               return [&f, copy] {
                   GroupCopies::CopyRankingGroup(f.window, *f.combine, *f.sport, copy);
               };
           });
    QTest::newRow("ranking template, at the readings")
        << "INSERT"
        << "Readings" << Prepare([copy](CommandsFixture &f) {
               return [&f, copy] {
                   GroupCopies::CopyRankingTemplate(f.window, *f.power, *f.combine, copy);
               };
           });
    QTest::newRow("report template, at the pages")
        << "INSERT"
        << "Pages" << Prepare([copy](CommandsFixture &f) {
               // Gives the report template a page, because the refusal fires when a page is
               // inserted.
               f.sport->Workouts().Item(1)->Pages().Add(QStringLiteral("Front"), 0);
               return [&f, copy] {
                   ReportTemplateCopies::CopyReportTemplate(f.window, *f.sport->Workouts().Item(1),
                                                            *f.sport, copy);
               };
           });
}

void tst_TreeCopies::failingCopiesLeaveFileModelAndTreeAsTheyWere()
{
    using Prepare = std::function<std::function<void()>(CommandsFixture &)>;
    QFETCH(QString, statement);
    QFETCH(QString, table);
    QFETCH(Prepare, prepare);
    CommandsFixture f;
    const std::function<void()> command = prepare(f);
    // The tree's log is emptied and the snapshot taken after the preparation, so a difference can
    // come only from the command itself.
    f.tree.log.clear();
    const QStringList before = CommandsFixture::everything(f.tree);
    // From here the file refuses the given statement on the table. The qPrintable buffers last
    // until the end of this line, so refuse has to use them at once and not keep the pointers.
    CommandsFixture::refuse(qPrintable(statement), qPrintable(table));
    command();
    // The trigger is named after its table, for example refuse_Bars. Dropping one that does not
    // exist is an SQL error, so this name has to stay in step with the one refuse gives it.
    f.db.execute(QStringLiteral("DROP TRIGGER refuse_") + table);
    QCOMPARE(CommandsFixture::everything(f.tree), before);
    // The failure is reported once, as an error; a command that undid its work without telling the
    // user would fail here.
    QCOMPARE(f.prompter.shown().size(), 1);
    QCOMPARE(f.prompter.shown().first().kind, QStringLiteral("error"));
}

void tst_TreeCopies::movedTeamKeepsItsNameAndItsUsersAccess()
{
    CommandsFixture f;
    SportClass &soccer = otherSport(f);
    // This team takes the name JV at the destination before Football's JV is moved there, which
    // forces a copy number later on.
    soccer.Teams().Add(QStringLiteral("JV"), 0);
    // The coach may see both teams that are about to move. Each entry spells out program, sport
    // and team, so a move has to rewrite it or it would name a team that is no longer there.
    f.db.execute(QStringLiteral("INSERT INTO Users (UserID, AccessList) VALUES ('coach', ?)"),
                 {QStringLiteral("North High - Football - Varsity+North High - Football - JV")});
    TreeClipboard::cut(TreeClipboard::Kind::Team, f.varsity->ID);
    PasteCommands::PasteTeam(f.window, soccer);
    // A move leaves nothing at the source. The team is looked up by name from here on, in both
    // sports.
    QVERIFY(!f.sport->Teams().Find(QStringLiteral("Varsity")));
    TeamClass &moved = *soccer.Teams().Find(QStringLiteral("Varsity"));
    QCOMPARE(moved.Athletes().Count(), 2);
    // The sheet is found through Soccer's own Bench Press, so this shows two things: the log group
    // came along with the team, and Ann's one History entry hangs on the new template.
    QCOMPARE(ModelState::historyOf(*moved.Athletes().Item(1)->GetSheet(
                                       soccer.FindSkill(QStringLiteral("Bench Press"))->ID))
                 .size(),
             1);
    QCOMPARE(TreeClipboard::kind(), TreeClipboard::Kind::None);
    // A name taken at the destination is numbered.
    TreeClipboard::cut(TreeClipboard::Kind::Team, f.jv->ID);
    PasteCommands::PasteTeam(f.window, soccer);
    QVERIFY(soccer.Teams().Find(QStringLiteral("JV (Copy 1)")));
    // The entry has to follow the final name. "North High - Football - JV" becomes "South High -
    // Soccer - JV (Copy 1)"; with plain "JV" the coach would be given the team that was already in
    // Soccer.
    QCOMPARE(
        Global()
            .CurrentDatabase
            ->openRecordset(QStringLiteral("SELECT AccessList FROM Users WHERE UserID = 'coach'"))
            .value(0)
            .toString(),
        QStringLiteral("South High - Soccer - Varsity+South High - Soccer - JV (Copy 1)"));
    // Unlike copying a team, moving one asks nothing about athletes or data: they go with it.
    QVERIFY(f.prompter.shown().isEmpty());
}

void tst_TreeCopies::movedSportCarriesItsUsersAccess()
{
    CommandsFixture f;
    ProgramClass &south = Global().AllPrograms().Add(QStringLiteral("South High"), 1, 0, false);
    // "Football2" begins with the name of the moved sport. Its entry has to stay as it is, so the
    // sport must be matched up to its separator and not as the start of a text.
    f.db.execute(QStringLiteral("INSERT INTO Users (UserID, AccessList) VALUES ('coach', ?)"),
                 {QStringLiteral("North High - Football - Varsity+North High - Football2 - A")});
    const CopyRequest drop{.move = true, .byDrop = true};
    SportClass *moved = OrganisationCopies::CopySport(f.window, *f.sport, south, drop);
    QVERIFY(moved);
    QCOMPARE(f.program->Sports().Count(), 0);
    QCOMPARE(moved->Description, QStringLiteral("Football"));
    // The moved sport has a node of its own under the new program, and that node is the last one
    // selected.
    QCOMPARE(f.window.selected.constLast(), moved->Node);
    QCOMPARE(
        Global()
            .CurrentDatabase
            ->openRecordset(QStringLiteral("SELECT AccessList FROM Users WHERE UserID = 'coach'"))
            .value(0)
            .toString(),
        QStringLiteral("South High - Football - Varsity+North High - Football2 - A"));
}

void tst_TreeCopies::movingAGroupTeamsUseToAnotherSportOffersACopy()
{
    CommandsFixture f;
    SportClass &soccer = otherSport(f);
    const QStringList before = CommandsFixture::everything(f.tree);
    // The first answer declines the offered copy, so a refused move followed by No must leave
    // everything as it was.
    f.prompter.scriptAnswer(Prompter::No);
    GroupCopies::CopyLogGroup(f.window, *f.strength, soccer, {.move = true});
    QCOMPARE(CommandsFixture::everything(f.tree), before);
    QCOMPARE(f.prompter.shown().constLast().text,
             QStringLiteral("Log group Strength is being used by team Varsity and cannot be moved "
                            "to another sport.  Do you want to copy it there instead?"));
    // The answers are taken in the order they are queued: first Yes to copying instead of moving,
    // then the one for the logs.
    f.prompter.scriptAnswer(Prompter::Yes);
    f.prompter.scriptAnswer(Prompter::Yes); // the logs the rankings use
    QVERIFY(GroupCopies::CopyRankingGroup(f.window, *f.combine, soccer, {.move = true}));
    // Asked for as a move but carried out as a copy: the group is now found in both sports.
    QVERIFY(f.sport->Rankings().Find(QStringLiteral("Combine")));
    QVERIFY(soccer.Rankings().Find(QStringLiteral("Combine")));
    // A group no team uses moves: copy, then the source goes.
    LogClass &unused = f.sport->Logs().Add(QStringLiteral("Unused"), 0);
    // The template gives the move something to carry besides the group, so the check below shows
    // that the contents arrive before the source is removed.
    unused.Skills().Add(QStringLiteral("Sled Push"), 0);
    QVERIFY(GroupCopies::CopyLogGroup(f.window, unused, soccer, {.move = true}));
    QVERIFY(!f.sport->Logs().Find(QStringLiteral("Unused")));
    QCOMPARE(soccer.Logs().Find(QStringLiteral("Unused"))->Skills().Item(1)->Description,
             QStringLiteral("Sled Push"));
}

void tst_TreeCopies::programCopyCarriesItsBars()
{
    CommandsFixture f;
    // Bars are rows of the program and not part of a sport, so comparing the sports alone would
    // not notice if they were left behind.
    ProgramCommands::InsertDefaultBars(f.program->ID);
    ProgramClass *copy = OrganisationCopies::CopyProgram(f.window, *f.program, {});
    QVERIFY(copy);
    QCOMPARE(copy->Description, QStringLiteral("North High (Copy 1)"));
    // Reads the bars from the database by program. Ordering by BarID lists them as they were
    // inserted, so a copy written in another order differs. The ID itself is left out, as it
    // differs between the two programs.
    const auto bars = [](int programID) {
        Recordset rows = Global().CurrentDatabase->openRecordset(
            QStringLiteral("SELECT BarDescription, BarBarWeight, BarPlateWeight1, "
                           "BarPlateInUse7 FROM Bars WHERE BarProgramID = ? ORDER BY BarID"),
            {programID});
        QStringList lines;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            lines << rows.value(0).toString() + rows.value(1).toString() +
                         rows.value(2).toString() + rows.value(3).toString();
        return lines;
    };
    // Two empty lists would be equal as well, so the number of bars is checked first.
    QCOMPARE(bars(copy->ID).size(), 3);
    QCOMPARE(bars(copy->ID), bars(f.program->ID));
    QCOMPARE(sportContents(*copy->Sports().Item(1)), sportContents(*f.sport));
}

void tst_TreeCopies::logTemplateCopyFillsTheAthletesSheets()
{
    CommandsFixture f;
    QVERIFY(GroupCopies::CopyLogTemplate(f.window, *f.bench, *f.strength, {}));
    // The group had two templates, and the copy is appended behind them as the third.
    SkillClass &copy = *f.strength->Skills().Item(3);
    QCOMPARE(copy.Description, QStringLiteral("Bench Press (Copy 1)"));
    // Copying a template also copies the data entered for it: each athlete of the team gets a
    // sheet for the new template with the same History as the old one.
    for (const AthleteClass &athlete : f.varsity->Athletes())
        QCOMPARE(ModelState::historyOf(*athlete.GetSheet(copy.ID)),
                 ModelState::historyOf(*athlete.GetSheet(f.bench->ID)));
    // JV's athlete does not have the Strength group, so there is no book the new sheet could go
    // into and the lookup gives null.
    QVERIFY(!f.jv->Athletes().Item(1)->GetSheet(copy.ID));
}

void tst_TreeCopies::logTemplateMoveCarriesSheetsOrIsRefused()
{
    CommandsFixture f;
    // This row refers to Bench Press through its group, so it has to be changed when the template
    // moves to another group.
    f.power->EditRow(1, {.RowActive = true,
                         .Source = 2,
                         .SourceParentID = f.strength->ID,
                         .SourceChildID = f.bench->ID,
                         .SourceType = 1});
    LogClass &speed = f.sport->Logs().Add(QStringLiteral("Speed"), 0);
    const CopyRequest cut{.move = true};
    const QStringList before = CommandsFixture::everything(f.tree);
    // Ann has data for the template but no book for Speed, so her sheet would have nowhere to go.
    // The move is refused as a whole, with a message that names her, instead of dropping the data.
    QVERIFY(!GroupCopies::CopyLogTemplate(f.window, *f.bench, speed, cut));
    QCOMPARE(CommandsFixture::everything(f.tree), before);
    QCOMPARE(f.prompter.shown().constLast().title, QStringLiteral("Move Log Template"));
    QVERIFY(f.prompter.shown().constLast().text.contains(QStringLiteral("Ann Lee")));

    for (AthleteClass &athlete : f.varsity->Athletes())
        athlete.Books().Add(speed, 0);
    // Cy gets the destination group as well, though he has no sheet for Bench Press. The move must
    // not make one for him.
    f.jv->Athletes().Item(1)->Books().Add(speed, 0);
    // Read before the move, while the sheet is still in the Strength book.
    const QStringList history = ModelState::historyOf(f.annSheet(*f.bench));
    QVERIFY(GroupCopies::CopyLogTemplate(f.window, *f.bench, speed, cut));
    // The template is moved in place: f.bench is still the same object with the same ID and has a
    // new parent. Pointers and IDs held elsewhere therefore stay good.
    QCOMPARE(f.bench->Log, &speed);
    QCOMPARE(f.annSheet(*f.bench).Book->Log, &speed);
    QCOMPARE(ModelState::historyOf(f.annSheet(*f.bench)), history);
    // An athlete of the destination group without a sheet gets none.
    QVERIFY(!f.jv->Athletes().Item(1)->GetSheet(f.bench->ID));
    // Only the group's ID in the row has to change, as the template keeps its own.
    QCOMPARE(f.power->Row(1).SourceParentID, speed.ID);
    QCOMPARE(f.tree.nodes.value(f.bench->Node).parentKey, speed.Node);
}

void tst_TreeCopies::rankingTemplateMoveCarriesReadings()
{
    CommandsFixture f;
    RankingClass &other = f.sport->Rankings().Add(QStringLiteral("Other"), 0);
    // Gives each athlete of a team a measure for the new group, without readings. An athlete needs
    // this before a reading can be moved there.
    const auto giveOther = [&other](const TeamClass &team) {
        for (AthleteClass &athlete : team.Athletes())
            athlete.Measures().Add(other, 0);
    };
    giveOther(*f.varsity);
    // Cy of the JV holds a reading but not the destination group: refused.
    QVERIFY(!GroupCopies::CopyRankingTemplate(f.window, *f.power, other, {.move = true}));
    QCOMPARE(f.prompter.shown().constLast().title, QStringLiteral("Move Ranking Template"));
    // After the refusal the template is still in its old group, although the Varsity athletes
    // could have taken it.
    QCOMPARE(f.power->Ranking, f.combine);
    giveOther(*f.jv);
    // Copied out as a number before the move, so the check does not compare the reading with
    // itself.
    const float total = f.ann().GetReading(f.power->ID)->SportTotal;
    QVERIFY(GroupCopies::CopyRankingTemplate(f.window, *f.power, other, {.move = true}));
    QCOMPARE(f.power->Ranking, &other);
    const ReadingClass &reading = *f.ann().GetReading(f.power->ID);
    QCOMPARE(reading.SportTotal, total);
    // One reading in the new measure: the stored one was carried over, without an empty second one
    // beside it.
    QCOMPARE(f.ann().GetMeasure(other.ID)->Readings().Count(), 1);
}

void tst_TreeCopies::templateMoveDropsEmptyDataOutsideTheGroupAndTheFileReopens_data()
{
    // Each row readies a move into a new group that Ann and Bo hold and Cy
    // does not; Bo holds no data for the template, Cy only an empty one. It
    // gives the move and, for the reopened sport, who holds the template's
    // data and in which group.
    using Prepare = std::function<std::function<bool()>(CommandsFixture &)>;
    using Holders = std::function<QStringList(const SportClass &)>;
    // Here the prepared command returns whether the move was done, unlike the commands in the
    // table of failing copies, which return nothing.
    QTest::addColumn<Prepare>("prepare");
    QTest::addColumn<Holders>("holders");
    QTest::newRow("log template") << Prepare([](CommandsFixture &f) {
        LogClass &speed = f.sport->Logs().Add(QStringLiteral("Speed"), 0);
        AthleteClass &bo = *f.varsity->Athletes().Item(2);
        f.ann().Books().Add(speed, 0);
        bo.Books().Add(speed, 0);
        // Bo keeps the group but loses his sheet for this one template, so he holds the
        // destination and has nothing to move into it.
        bo.GetSheet(f.bench->ID)->Book->Sheets().Remove(bo.GetSheet(f.bench->ID)->Key);
        // Cy holds the group, with empty sheets, and not the destination.
        LogsFixture::assign(*f.strength, *f.jv);
        return [&f, &speed] {
            return GroupCopies::CopyLogTemplate(f.window, *f.bench, speed, {.move = true});
        };
    }) << Holders([](const SportClass &sport) {
        // Looked up by name in the sport that is passed in, because the function also runs on the
        // reloaded sport, whose objects are not those of the fixture.
        const SkillClass &bench = *sport.FindSkill(QStringLiteral("Bench Press"));
        QStringList found;
        // Sheets whose template is missing are counted too. One left behind by the move would then
        // appear as an extra holder after the file is loaded again.
        for (const TeamClass &team : sport.Teams())
            for (const AthleteClass &athlete : team.Athletes())
                for (const BookClass &book : athlete.Books())
                    for (const SheetClass &sheet : book.Sheets())
                        if (sheet.Skill == &bench || !sheet.Skill)
                            found << athlete.FullName() + QStringLiteral(" in ") +
                                         book.Log->Description;
        return found;
    });
    QTest::newRow("ranking template") << Prepare([](CommandsFixture &f) {
        RankingClass &other = f.sport->Rankings().Add(QStringLiteral("Other"), 0);
        AthleteClass &bo = *f.varsity->Athletes().Item(2);
        f.ann().Measures().Add(other, 0);
        bo.Measures().Add(other, 0);
        const ReadingClass &bos = *bo.GetReading(f.power->ID);
        bos.Measure->Readings().Remove(bos.Key);
        // Zeros in all six values are what makes Cy's reading an empty one. With real totals the
        // move would be refused, as he does not have the destination group.
        f.jv->Athletes()
            .Item(1)
            ->GetReading(f.power->ID)
            ->Edit({.TeamTotal = 0,
                    .TeamRank = 0,
                    .PositionTotal = 0,
                    .PositionRank = 0,
                    .SportTotal = 0,
                    .SportRank = 0});
        return [&f, &other] {
            return GroupCopies::CopyRankingTemplate(f.window, *f.power, other, {.move = true});
        };
    }) << Holders([](const SportClass &sport) {
        const ComponentClass &power = *sport.FindComponent(QStringLiteral("Power Index"));
        QStringList found;
        for (const TeamClass &team : sport.Teams())
            for (const AthleteClass &athlete : team.Athletes())
                for (const MeasureClass &measure : athlete.Measures())
                    for (const ReadingClass &reading : measure.Readings())
                        if (reading.Component == &power)
                            found << athlete.FullName() + QStringLiteral(" in ") +
                                         measure.Ranking->Description;
        return found;
    });
}

void tst_TreeCopies::templateMoveDropsEmptyDataOutsideTheGroupAndTheFileReopens()
{
    using Prepare = std::function<std::function<bool()>(CommandsFixture &)>;
    using Holders = std::function<QStringList(const SportClass &)>;
    QFETCH(Prepare, prepare);
    QFETCH(Holders, holders);
    CommandsFixture f;
    const std::function<bool()> move = prepare(f);
    QVERIFY(move());
    // Empty data outside the destination group is dropped without asking or telling the user,
    // since nothing that was entered gets lost.
    QVERIFY(f.prompter.shown().isEmpty());
    const QStringList held = holders(*f.sport);
    // One holder is left of three athletes: Ann's data moved, Bo had none and was given none, and
    // Cy's empty entry went. The group's name differs between the rows, so only the start is
    // compared here.
    QCOMPARE(held.size(), 1);
    QVERIFY(held.first().startsWith(QStringLiteral("Ann Lee in ")));

    // The file loads again as it was left, and what reads the athletes' data
    // goes through it: the calculation and a copy of the whole sport.
    const int programID = f.program->ID;
    Global().releaseModel();
    // Loading builds the nodes afresh, so those of the released model have to go first.
    f.tree.nodes.clear();
    f.tree.order.clear();
    LoadProgramFromDatabase(f.db, programID);
    SportClass &sport = *Global().AllPrograms().Item(1)->Sports().Item(1);
    // The full texts are compared, group names included: what the model showed after the move must
    // also be what was written to the file.
    QCOMPARE(holders(sport), held);
    for (TeamClass &team : sport.Teams())
        QVERIFY(TeamRankings::recalculate(team));
    QVERIFY(OrganisationCopies::CopySport(f.window, sport, *sport.Program, {}));
    QVERIFY(f.prompter.shown().isEmpty());
}

void tst_TreeCopies::teamCopyQuestionsChooseWhatComesAlong()
{
    CommandsFixture f;
    SportClass &soccer = otherSport(f);
    TreeClipboard::copy(TreeClipboard::Kind::Team, f.varsity->ID);
    // Cancel at the second question changes nothing.
    const QStringList before = CommandsFixture::everything(f.tree);
    // Two questions are asked, the athletes first and their data second. Yes and then Cancel shows
    // that the first answer has not been acted on before the second is given.
    f.prompter.scriptAnswer(Prompter::Yes);
    f.prompter.scriptAnswer(Prompter::Cancel);
    PasteCommands::PasteTeam(f.window, soccer);
    QCOMPARE(CommandsFixture::everything(f.tree), before);
    // No athletes, but the data: the groups come, the team is empty.
    f.prompter.scriptAnswer(Prompter::No);
    f.prompter.scriptAnswer(Prompter::Yes);
    PasteCommands::PasteTeam(f.window, soccer);
    // The answers are independent: with No to the athletes and Yes to the data, the groups and the
    // report template arrive although no athlete needs them yet.
    QCOMPARE(soccer.Teams().Item(1)->Athletes().Count(), 0);
    QVERIFY(soccer.FindSkill(QStringLiteral("Bench Press")));
    QVERIFY(soccer.FindComponent(QStringLiteral("Power Index")));
    QVERIFY(soccer.Workouts().Find(QStringLiteral("Workout A")));
    // Athletes without data, under the next copy number.
    f.prompter.scriptAnswer(Prompter::Yes);
    f.prompter.scriptAnswer(Prompter::No);
    PasteCommands::PasteTeam(f.window, soccer);
    const TeamClass &second = *soccer.Teams().Item(2);
    // The paste before this one already left a "Varsity" in Soccer, so this team gets the first
    // copy number.
    QCOMPARE(second.Description, QStringLiteral("Varsity (Copy 1)"));
    QCOMPARE(second.Athletes().Count(), 2);
    QCOMPARE(second.Athletes().Item(1)->Books().Count(), 0);
    // The Strength group came with the earlier paste, and this one did not bring it a second time.
    QCOMPARE(soccer.Logs().Count(), 1);
    QCOMPARE(TreeClipboard::team(), f.varsity);
}

void tst_TreeCopies::athleteCopyNumbersTheLastNameAndGivesTheTeamsGroups()
{
    CommandsFixture f;
    TreeClipboard::copy(TreeClipboard::Kind::Athlete, f.jv->Athletes().Item(1)->ID);
    // With No, Cy comes without his data and gets the groups of the team he joins instead.
    f.prompter.scriptAnswer(Prompter::No);
    PasteCommands::PasteAthlete(f.window, *f.varsity);
    AthleteClass &cy = *f.varsity->Athletes().Item(3);
    // Varsity has no other Cy Diaz, so his name stays without a number.
    QCOMPARE(cy.FullName(), QStringLiteral("Cy Diaz"));
    // The team's log group, ranking group and report template, empty.
    QCOMPARE(cy.Books().Count(), 1);
    // One sheet for each of the two templates in the team's log group.
    QCOMPARE(cy.Books().Item(1)->Sheets().Count(), 2);
    QCOMPARE(cy.Measures().Count(), 1);
    QCOMPARE(cy.Cards().Count(), 1);
    f.prompter.scriptAnswer(Prompter::Yes);
    TreeClipboard::copy(TreeClipboard::Kind::Athlete, f.ann().ID);
    PasteCommands::PasteAthlete(f.window, *f.varsity);
    AthleteClass &copy = *f.varsity->Athletes().Item(4);
    // Ann is already on this team, so the copy needs a number. It goes on the last name, which
    // leaves the first name as it was.
    QCOMPARE(copy.LastName, QStringLiteral("Lee (Copy 1)"));
    QCOMPARE(ModelState::historyOf(*copy.GetSheet(f.bench->ID)),
             ModelState::historyOf(f.annSheet(*f.bench)));
    // Cut and paste into another team: the athlete moves, the clipboard empties.
    TreeClipboard::cut(TreeClipboard::Kind::Athlete, copy.ID);
    PasteCommands::PasteAthlete(f.window, *f.jv);
    // Varsity went from two athletes to three with Cy, to four with Ann's copy, and back to three
    // now that the copy has moved on.
    QCOMPARE(f.varsity->Athletes().Count(), 3);
    QCOMPARE(f.jv->Athletes().Item(2)->LastName, QStringLiteral("Lee (Copy 1)"));
    QCOMPARE(TreeClipboard::kind(), TreeClipboard::Kind::None);
}

void tst_TreeCopies::reportTemplateCopyOffersTheTemplatesItsTagsNeed()
{
    CommandsFixture f;
    SportClass &soccer = otherSport(f);
    WorkoutClass &workout = *f.sport->Workouts().Item(1);
    // Square brackets name logs and round ones rankings. The page repeats Bench Press and names
    // "Nowhere", which the message must handle: the first is listed once and the second not at
    // all.
    workout.Pages()
        .Add(QStringLiteral("Front"), 0)
        .EditPage(
            {.SheetContents = QStringLiteral("[[Bench Press]] [[40-Yard Dash]] [[Bench Press]] "
                                             "((Power Index)) [[Nowhere]]")});
    // The Squat tag of this columnar page does not appear in the message either, though the page
    // itself is copied with the other one.
    workout.Pages()
        .Add(QStringLiteral("Columns"), 0)
        .EditPage({.CardStyle = PageClass::Columnar, .SheetContents = QStringLiteral("[[Squat]]")});
    // The answers go to the logs first and then to the rankings, in the order the questions come
    // up.
    f.prompter.scriptAnswer(Prompter::No);
    f.prompter.scriptAnswer(Prompter::Yes);
    WorkoutClass *copy = ReportTemplateCopies::CopyReportTemplate(f.window, workout, soccer, {});
    QVERIFY(copy);
    QCOMPARE(copy->Pages().Count(), 2);
    QCOMPARE(f.prompter.shown().size(), 2);
    QCOMPARE(f.prompter.shown().at(0).title, QStringLiteral("Missing Logs"));
    // Missing logs are listed as group - template, in the order of their tags on the page. Fixed
    // text and line breaks are compared exactly, so a change of wording has to be made here too.
    QCOMPARE(f.prompter.shown().at(0).text,
             QStringLiteral("The following logs are used by the report you are copying, but do "
                            "not exist in this sport.\r\n\r\nStrength - Bench Press\r\nStrength - "
                            "40-Yard Dash\r\n\r\nDo you want these logs to be copied to this "
                            "sport automatically?"));
    QCOMPARE(f.prompter.shown().at(1).title, QStringLiteral("Missing Rankings"));
    QVERIFY(soccer.FindComponent(QStringLiteral("Power Index")));
    // No to the logs, yet the ranking's rows bring the log templates they use.
    QVERIFY(soccer.FindSkill(QStringLiteral("40-Yard Dash")));
    // The paste shows the current node afresh.
    QCOMPARE(f.window.selected.size(), 1);
    // Within its own sport nothing is missing: no question.
    f.prompter.clear();
    QVERIFY(ReportTemplateCopies::CopyReportTemplate(f.window, workout, *f.sport, {}));
    // Within one sport the name is already taken, so the copy is numbered; in Soccer it could keep
    // "Workout A".
    QCOMPARE(f.sport->Workouts().Item(2)->Description, QStringLiteral("Workout A (Copy 1)"));
    QVERIFY(f.prompter.shown().isEmpty());
}

void tst_TreeCopies::assistantCopiesAReportTemplateWithWhatItNeeds()
{
    CommandsFixture f;
    SportClass &soccer = otherSport(f);
    WorkoutClass &workout = *f.sport->Workouts().Item(1);
    workout.Pages()
        .Add(QStringLiteral("Front"), 0)
        .EditPage({.SheetContents = QStringLiteral("[[Bench Press]] ((Power Index))")});
    // Takes the name beforehand, so this way of copying has to number its copy like the others.
    soccer.Workouts().Add(QStringLiteral("Workout A"), 0);
    // Takes no window and asks nothing: the logs and rankings named on the pages are brought along
    // as if both questions had been answered with Yes.
    WorkoutClass &copy = ReportTemplateCopies::CopyWithNeededLogsAndRankings(workout, soccer);
    QCOMPARE(copy.Description, QStringLiteral("Workout A (Copy 1)"));
    QVERIFY(soccer.FindSkill(QStringLiteral("Bench Press")));
    QVERIFY(soccer.FindComponent(QStringLiteral("Power Index")));
    QVERIFY(f.prompter.shown().isEmpty());
}

// No test here opens a real window, so Qt Test can run them on a core application without a
// display.
QTEST_GUILESS_MAIN(tst_TreeCopies)
#include "tst_treecopies.moc"
