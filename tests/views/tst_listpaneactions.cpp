/*
 * Checks which action the list pane picks for its edit, delete and new buttons, given the kind of
 * tree node and the chosen cell. Table rows supply a node type, a grid and a cell. The action that
 * comes back is flattened to one line of text by summary(), which calls describe() for the object,
 * and that line is compared with the expected one. Grids come either from the real views over one
 * shared fixture or from a single handwritten row. Further tests cover the column a click counts
 * for and the tooltips.
 */
#include "model/rankings/RankingsFixture.h"

#include "common/GlobalState.h"
#include "common/NodeKey.h"
#include "model/reports/Workouts.h"
#include "views/ListPaneActions.h"
#include "views/ProgramView.h"
#include "views/RootView.h"
#include "views/SportView.h"
#include "views/TeamAccess.h"

#include <QTest>

namespace {

// The object of an action as "kind name".
QString describe(const ListObject &object)
{
    // One overload for each kind of object an action can carry. std::visit needs a match for every
    // alternative, so a new kind in ListObject needs a line here too.
    struct Describe
    {
        // An action without an object gives an empty string, which summary() uses to leave out the
        // gap after the command. The other overloads follow their pointer unchecked, so "no
        // object" has to be the monostate and not a null pointer.
        QString operator()(std::monostate) const { return QString(); }
        QString operator()(ProgramClass *p) const { return "program " + p->Description; }
        QString operator()(SportClass *s) const { return "sport " + s->Description; }
        QString operator()(LogClass *l) const { return "log group " + l->Description; }
        QString operator()(SkillClass *s) const { return "log template " + s->Description; }
        QString operator()(RankingClass *r) const { return "ranking group " + r->Description; }
        QString operator()(ComponentClass *c) const { return "ranking template " + c->Description; }
        QString operator()(WorkoutClass *w) const { return "report template " + w->Description; }
        QString operator()(TeamClass *t) const { return "team " + t->Description; }
        QString operator()(AthleteClass *a) const { return "athlete " + a->FullName(); }
    };
    return std::visit(Describe(), object);
}

// What the action does, in one line: "command object, reselect", or
// "box title: text", or "nothing".
QString summary(const ListPaneAction &action)
{
    // A title marks a message box and is looked at first, so a command, object or reselect value
    // set beside it would not show in the text.
    if (!action.title.isEmpty())
        return "box " + action.title + ": " + action.text;
    // "nothing" hides the reselect value as well: rows expecting it do not check that field.
    if (action.command.isEmpty())
        return QStringLiteral("nothing");
    // Indexed by the integer value of action.reselect, so the words must stay in the order of that
    // enumeration. Reordering it, or adding a value, without changing this list gives wrong words
    // or reads past the end.
    const char *reselect[] = {"stay", "reselect", "reselect keeping top"};
    QString text = action.command;
    if (const QString object = describe(action.object); !object.isEmpty())
        text += " " + object;
    return text + ", " + reselect[int(action.reselect)];
}

// A list grid of the given columns whose row 1 holds the cells; for the
// list views of groups, templates and teams, which write their IDs in the
// hidden columns the pane reads.
ViewGrid rowOf(const QStringList &cells)
{
    ViewGrid grid;
    // Two rows, so that the cells land on row 1. Row 0 stays without text, and the table rows use
    // it to mean that no cell has been chosen.
    grid.reset(2, int(cells.size()), 1, 0);
    for (int c = 0; c < cells.size(); ++c)
        grid.setText(1, c, cells.at(c));
    return grid;
}

} // namespace

// The object under test is a set of functions that take their input as arguments, so the only
// state kept between tests is the fixture and what initTestCase() adds to it.
class tst_ListPaneActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void buttonsActOnTheChosenCell_data();
    void buttonsActOnTheChosenCell();
    void newActsByNodeType_data();
    void newActsByNodeType();
    void clickMovesTheCurrentColumn();
    void tooltipsInviteADoubleClick_data();
    void tooltipsInviteADoubleClick();

private:
    // Built once and shared by all table rows. The row numbers in the tables rely on its groups,
    // templates, teams and athletes, so a change to it can shift them.
    std::unique_ptr<RankingsFixture> f;
    ProgramClass *academy = nullptr;
    WorkoutClass *card = nullptr;
};

void tst_ListPaneActions::initTestCase()
{
    f = std::make_unique<RankingsFixture>();
    // Gives the sport a report template, which fills row 3 of the program view and row 4 of the
    // sport view. Qt Test runs initTestCase() before the data functions and tests, so it is there
    // for each of them.
    card = &f->sport->Workouts().Add(QStringLiteral("Card A"), 0);
    // A second program that is given no sport, for the "No Sports" cell on row 2 of the root view.
    academy = &Global().AllPrograms().Add(QStringLiteral("Academy"), 1, 0, false);
}

void tst_ListPaneActions::cleanupTestCase()
{
    // Academy was added straight to Global(), so the global state is reset as well as the fixture.
    f.reset();
    Global().reset();
}

void tst_ListPaneActions::buttonsActOnTheChosenCell_data()
{
    QTest::addColumn<int>("nodeType");
    QTest::addColumn<QString>("view"); // "root", "program", "sport", "templates", or cells
    QTest::addColumn<bool>("edit");    // else delete
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("expected");

    using namespace NodeType;
    // Root view: North High/Football on row 1, Academy/No Sports on row 2.
    QTest::newRow("root: edit program")
        << Root << "root" << true << 1 << 0 << "EditProgram program North High, reselect";
    // Same row as the case before, one column further: the column decides between program and
    // sport.
    QTest::newRow("root: edit sport")
        << Root << "root" << true << 1 << 1 << "EditSport sport Football, reselect";
    // The context passed in always holds the fixture's own program, so the name Academy in this
    // message has to come from the chosen row.
    QTest::newRow("root: edit No Sports")
        << Root << "root" << true << 2 << 1
        << "box Edit Sport: There are no sports assigned to training program Academy.";
    QTest::newRow("root: delete No Sports")
        << Root << "root" << false << 2 << 1
        << "box Delete Sport: There are no sports assigned to training program Academy.";
    QTest::newRow("root: delete program")
        << Root << "root" << false << 2 << 0 << "DeleteProgram program Academy, reselect";
    // Row 0 gives no action here, while the teams folder and the team node below answer the same
    // state with a message box.
    QTest::newRow("root: before a cell is clicked")
        << Root << "root" << true << 0 << 0 << "nothing";
    // Program view: rows 1 log group, 2 ranking group, 3 report template,
    // 4 Varsity, 5 JV.
    QTest::newRow("program: edit sport") << Program << "program" << true << 4 << 0
                                         << "EditSport sport Football, reselect keeping top";
    // Column 2 holds the item itself, and its kind follows from the row: row 1 is a log group, row
    // 3 a report template, row 5 a team.
    QTest::newRow("program: edit log group") << Program << "program" << true << 1 << 2
                                             << "EditLog log group Strength, reselect keeping top";
    QTest::newRow("program: edit report template")
        << Program << "program" << true << 3 << 2
        << "EditReportTemplate report template Card A, reselect keeping top";
    QTest::newRow("program: edit team")
        << Program << "program" << true << 5 << 2 << "EditTeam team JV, reselect keeping top";
    // Column 1 only names the category, so even on a row with an item there is nothing to edit.
    QTest::newRow("program: category cell") << Program << "program" << true << 1 << 1 << "nothing";
    QTest::newRow("program: delete does nothing")
        << Program << "program" << false << 1 << 2 << "nothing";
    // Sport view: 1 Bench Press, 2 40-Yard Dash, 3 Power Index, 4 Card A,
    // 5 Ann Lee, 6 Bo Park (Varsity), 7 Cy Diaz (JV).
    QTest::newRow("sport: edit log group")
        << Sport << "sport" << true << 2 << 1 << "EditLog log group Strength, reselect keeping top";
    // Row 2 again, now in column 2: column 1 stands for the group and column 2 for the template
    // within it.
    QTest::newRow("sport: edit log template")
        << Sport << "sport" << true << 2 << 2
        << "EditSkill log template 40-Yard Dash, reselect keeping top";
    QTest::newRow("sport: edit ranking template")
        << Sport << "sport" << true << 3 << 2
        << "EditComponent ranking template Power Index, reselect keeping top";
    // A report template has no group above it, so column 1 of its row is blank and must not fall
    // through to the template beside it.
    QTest::newRow("sport: report template's blank cell")
        << Sport << "sport" << true << 4 << 1 << "nothing";
    QTest::newRow("sport: edit report template")
        << Sport << "sport" << true << 4 << 2
        << "EditReportTemplate report template Card A, reselect keeping top";
    QTest::newRow("sport: edit team")
        << Sport << "sport" << true << 7 << 1 << "EditTeam team JV, reselect keeping top";
    // The one edit expected to "stay"; the same command from the teams folder below expects a
    // reselect.
    QTest::newRow("sport: edit athlete, which reselects itself")
        << Sport << "sport" << true << 6 << 2 << "EditAthlete athlete Bo Park, stay";
    QTest::newRow("sport: category cell") << Sport << "sport" << true << 5 << 0 << "nothing";
    QTest::newRow("sport: delete does nothing") << Sport << "sport" << false << 5 << 2 << "nothing";
    QTest::newRow("templates: edit report template")
        << TemplatesFolder << "templates" << true << 4 << 2
        << "EditReportTemplate report template Card A, reselect keeping top";
    // The list views of groups, templates and teams, by their hidden columns.
    QTest::newRow("teams folder: edit athlete")
        << TeamsFolder << "Varsity|Ann Lee|||||||{T}|{A}" << true << 1 << 1
        << "EditAthlete athlete Ann Lee, reselect";
    // The last cell is the hidden athlete ID, and 0 there means none. The team's name in the
    // message is found through the ID in the cell before it.
    QTest::newRow("teams folder: team without athletes")
        << TeamsFolder << "Varsity|No Athletes|||||||{T}|0" << true << 1 << 2
        << "box Edit Athlete: There are no athletes assigned to team Varsity.";
    // Splitting this text gives ten cells, with the team ID at index 8 and the athlete ID at index
    // 9. Adding or dropping one bar would move both away from where the pane reads them.
    QTest::newRow("teams folder: edit team") << TeamsFolder << "Varsity||||||||{T}|0" << true << 1
                                             << 0 << "EditTeam team Varsity, reselect";
    QTest::newRow("teams folder: delete athlete of none")
        << TeamsFolder << "Varsity|No Athletes|||||||{T}|0" << false << 1 << 1
        << "box Delete Athlete: There are no athletes assigned to this team.";
    QTest::newRow("teams folder: no cell chosen")
        << TeamsFolder << "x||||||||0|0" << false << 0 << 0
        << "box Delete Selection: Select a Team or Athlete to delete by clicking on its cell in "
           "the above list.";
    // Column 3 is neither name cell: on a team node a row stands for one athlete, whichever cell
    // was clicked.
    QTest::newRow("team: delete athlete") << Team << "Lee|Ann||||||{A}" << false << 1 << 3
                                          << "DeleteAthlete athlete Ann Lee, reselect";
    QTest::newRow("team: no row chosen")
        << Team << "Lee|Ann||||||{A}" << true << 0 << 0
        << "box Edit Athlete: Select an Athlete to edit by clicking on a row in the above list.";
    // Same cells and same row 0 as the team case above, but this node expects no message box, so
    // the two must not be merged.
    QTest::newRow("athletes folder: no row chosen")
        << AthletesFolder << "Lee|Ann||||||{A}" << true << 0 << 0 << "nothing";
    QTest::newRow("log group: edit log template")
        << LogGroup << "Bench Press||||||{S}" << true << 1 << 4
        << "EditSkill log template Bench Press, reselect";
    QTest::newRow("log groups folder: group without templates")
        << LogGroupsFolder << "Strength|No Logs||||||{L}|0" << true << 1 << 1
        << "box Edit Log Template: There are no templates assigned to log group Strength.";
    // The cells are those of the case before; column 0 picks the group, so the missing template
    // does not matter.
    QTest::newRow("log groups folder: delete group")
        << LogGroupsFolder << "Strength|No Logs||||||{L}|0" << false << 1 << 0
        << "DeleteLog log group Strength, reselect";
    // The box title is plain "Selection" here, unlike "Delete Selection" in the teams folder. The
    // single cell is enough because nothing is chosen.
    QTest::newRow("log groups folder: no cell chosen, delete")
        << LogGroupsFolder << "x" << false << 0 << 0
        << "box Selection: Select a Log Group or Template to delete by clicking on its cell in "
           "the above list.";
    QTest::newRow("ranking groups folder: edit template")
        << RankingGroupsFolder << "Combine|Power Index|||||{R}|{C}" << true << 1 << 1
        << "EditComponent ranking template Power Index, reselect";
    QTest::newRow("ranking group: delete template")
        << RankingGroup << "Power Index|||||{C}" << false << 1 << 2
        << "DeleteComponent ranking template Power Index, reselect";
    // A row is chosen, but its hidden ID is 0 and matches no template. The answer must be the box,
    // not a delete command without an object.
    QTest::newRow("ranking group: unknown ID")
        << RankingGroup << "Gone|||||0" << false << 1 << 0
        << "box Delete Ranking Template: Select a Ranking Template to delete by clicking on a "
           "row in the above list.";
}

void tst_ListPaneActions::buttonsActOnTheChosenCell()
{
    QFETCH(int, nodeType);
    QFETCH(QString, view);
    QFETCH(bool, edit);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, expected);

    ViewGrid grid;
    if (view == QLatin1String("root"))
        grid = RootView(Global().AllPrograms(), TeamAccess::everyone(), 8).grid;
    else if (view == QLatin1String("program"))
        grid = ProgramView(*f->program, TeamAccess::everyone(), 8).grid;
    else if (view == QLatin1String("sport"))
        grid = SportView(*f->sport, TeamAccess::everyone(), 8).grid;
    else if (view == QLatin1String("templates"))
        grid = TemplatesFolderView(*f->sport, 8).grid;
    else {
        // Letters in braces stand for the IDs of the fixture's objects.
        QString cells = view;
        // IDs are known only once the fixture exists, so the table carries marks. Each replacement
        // is digits only and cannot create a mark for a later one.
        cells.replace("{T}", QString::number(f->varsity->ID))
            .replace("{A}", QString::number(f->ann().ID))
            .replace("{S}", QString::number(f->bench->ID))
            .replace("{L}", QString::number(f->strength->ID))
            .replace("{R}", QString::number(f->combine->ID))
            .replace("{C}", QString::number(f->power->ID));
        // split() keeps empty parts by default, and the runs of bars depend on that to place the
        // IDs in their columns.
        grid = rowOf(cells.split('|'));
    }
    // The same context serves all node types, so cases differ only in node type, grid, cell and
    // button.
    const ListPaneContext context{&Global().AllPrograms(), f->program, f->sport};
    const ListPaneAction action =
        edit ? ListPaneActions::editAction(nodeType, grid, row, column, context)
             : ListPaneActions::deleteAction(nodeType, grid, row, column, context);
    // One string covers command, object and reselect together. The action is only described and
    // not carried out, so rows that expect a delete command can share the fixture with the rest.
    QCOMPARE(summary(action), expected);
}

void tst_ListPaneActions::newActsByNodeType_data()
{
    QTest::addColumn<int>("nodeType");
    QTest::addColumn<QString>("expected");
    QTest::newRow("root") << int(NodeType::Root) << "NewProgram, reselect";
    QTest::newRow("program") << int(NodeType::Program) << "NewSport, reselect";
    QTest::newRow("log group") << int(NodeType::LogGroup) << "mnuLogsNewSkill, reselect";
    QTest::newRow("athletes folder")
        << int(NodeType::AthletesFolder) << "mnuTeamsNewAthlete, reselect";
    // An empty command is expected for nodes where the new button has no single meaning to test.
    QTest::newRow("sport") << int(NodeType::Sport) << "nothing";
    QTest::newRow("templates folder") << int(NodeType::TemplatesFolder) << "nothing";
}

void tst_ListPaneActions::newActsByNodeType()
{
    QFETCH(int, nodeType);
    QFETCH(QString, expected);
    QCOMPARE(summary(ListPaneActions::newAction(nodeType)), expected);
}

void tst_ListPaneActions::clickMovesTheCurrentColumn()
{
    // Column 4 counts as column 1, the template's cell, so a click further right still picks the
    // template and not the group.
    QCOMPARE(ListPaneActions::clickedColumn(NodeType::LogGroupsFolder, 4), 1);
    QCOMPARE(ListPaneActions::clickedColumn(NodeType::Team, 1), 1);
    // A ranking group lists one template per row, so a click in column 3 counts as column 0. The
    // sport view below keeps column 2 as clicked, since its columns stand for different objects.
    QCOMPARE(ListPaneActions::clickedColumn(NodeType::RankingGroup, 3), 0);
    QCOMPARE(ListPaneActions::clickedColumn(NodeType::Sport, 2), 2);
}

void tst_ListPaneActions::tooltipsInviteADoubleClick_data()
{
    QTest::addColumn<int>("nodeType");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("tip");
    using namespace NodeType;
    QTest::newRow("root program") << Root << 1 << 0 << "Double-click for Training Program details";
    QTest::newRow("sport: report template")
        << Sport << 4 << 2 << "Double-click for Report Template details";
    QTest::newRow("sport: team") << Sport << 5 << 1 << "Double-click for Team details";
    QTest::newRow("sport: athlete") << Sport << 5 << 2 << "Double-click for Athlete details";
    QTest::newRow("sport: report template's blank cell") << Sport << 4 << 1 << "";
    // The grid used for this case is the sport view, where row 5 is an athlete. The empty tip
    // therefore has to come from the node type and not from an empty row.
    QTest::newRow("templates: no teams") << TemplatesFolder << 5 << 2 << "";
    QTest::newRow("sport: category") << Sport << 1 << 0 << "";
}

void tst_ListPaneActions::tooltipsInviteADoubleClick()
{
    QFETCH(int, nodeType);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, tip);
    // Every node type other than Root gets the sport view, including the templates folder.
    const ViewGrid grid = nodeType == NodeType::Root
                              ? RootView(Global().AllPrograms(), TeamAccess::everyone(), 8).grid
                              : SportView(*f->sport, TeamAccess::everyone(), 8).grid;
    QCOMPARE(ListPaneActions::tooltip(nodeType, grid, row, column), tip);
}

QTEST_GUILESS_MAIN(tst_ListPaneActions)
#include "tst_listpaneactions.moc"
