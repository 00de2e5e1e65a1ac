#include "model/logs/LogsFixture.h"

#include "common/NodeKey.h"
#include "model/organisation/PositionClass.h"
#include "views/QuickGraphStack.h"
#include "views/QuickViewSelection.h"
#include "views/ViewGrid.h"
#include "views/ViewGridCells.h"
#include "common/DecimalText.h"
#include "support/RegionalSettings.h"

#include <QTest>

using QuickViewAnalysis::Action;
using QuickViewAnalysis::Mode;

Q_DECLARE_METATYPE(Action)

namespace {

constexpr int AllLogs = NodeType::TeamLogsFolder;
constexpr int OneLog = NodeType::TeamLogGroup;
constexpr qint64 White = 0xFFFFFF;

// The log fixture's Varsity (Ann Lee at Quarterback, Bo Park without a
// position, both with Strength: Bench Press for all, 40-Yard Dash for the
// Receiver) plus a second Ann Lee without a position, and a log group Speed
// of two templates both named "Sprint", assigned to the two Anns only.
struct QuickViewFixture : LogsFixture
{
    AthleteClass *bo = nullptr;
    AthleteClass *ann2 = nullptr;
    LogClass *speed = nullptr;
    SkillClass *sprint = nullptr;
    SkillClass *sprint2 = nullptr;
    AthleteClass *gus = nullptr;
    SkillClass *shuttle = nullptr;

    QuickViewFixture()
    {
        bo = varsity->Athletes().Item(2);
        ann2 = &varsity->Athletes().Add(athlete(QStringLiteral("Ann"), QStringLiteral("Lee")), 0);
        BookClass &book = ann2->Books().Add(*strength, 0);
        for (SkillClass &skill : strength->Skills())
            book.Sheets().Add(skill, 0);
        speed = &sport->Logs().Add(QStringLiteral("Speed"), 0);
        sprint = &speed->Skills().Add(QStringLiteral("Sprint"), 0);
        sprint2 = &speed->Skills().Add(QStringLiteral("Sprint"), 0);
        for (AthleteClass *a : {&ann(), ann2}) {
            BookClass &b = a->Books().Add(*speed, 0);
            for (SkillClass &skill : speed->Skills())
                b.Sheets().Add(skill, 0);
        }
        // Gus Hill plays "Quarter"; the Agility group's Shuttle is for the
        // Quarterback only.
        gus =
            &varsity->Athletes().Add(athlete(QStringLiteral("Gus"), QStringLiteral("Hill"),
                                             &sport->Positions().Add(QStringLiteral("Quarter"), 0)),
                                     0);
        shuttle = &sport->Logs()
                       .Add(QStringLiteral("Agility"), 0)
                       .Skills()
                       .Add(QStringLiteral("Shuttle"), 0);
        shuttle->Edit({.PositionList = QStringLiteral("Quarterback")});
    }

    // A QuickView grid as the fill lays it out: heading rows (log group names
    // in the all-logs view, template names, "Mark"/"Date", template IDs), a
    // column pair per template and a row per athlete with its ID as row data.
    static ViewGrid grid(int nodeType, const QList<const SkillClass *> &templates,
                         const QList<const AthleteClass *> &athletes)
    {
        const int fixed = nodeType == AllLogs ? 4 : 3;
        ViewGrid g;
        g.reset(fixed, 1 + 2 * int(templates.size()), fixed, 1);
        g.setText(fixed - 2, 0, QStringLiteral("Name"));
        for (int t = 0; t < templates.size(); ++t) {
            for (int c : {1 + 2 * t, 2 + 2 * t}) {
                if (nodeType == AllLogs)
                    g.setText(0, c, templates[t]->Log->Description);
                g.setText(fixed - 3, c, templates[t]->Description);
                g.setText(fixed - 2, c, c % 2 ? QStringLiteral("Mark") : QStringLiteral("Date"));
                g.setText(fixed - 1, c, QString::number(templates[t]->ID));
            }
        }
        for (const AthleteClass *a : athletes) {
            const int r = g.addRow();
            g.setText(r, 0, a->FullName());
            g.setRowData(r, a->ID);
            for (int c = 1; c < g.columnCount(); ++c)
                g.cell(r, c).backColour = White;
        }
        return g;
    }
};

// Each graph call as text: graph, athlete, what is drawn and the arguments
// given.
QString describe(const AthleteClass &athlete, const QuickGraphCall &call)
{
    const HistoryGraphOptions &o = call.options;
    QStringList parts{QStringLiteral("g%1").arg(call.graph), athlete.FirstName};
    for (const BookClass &book : athlete.Books()) {
        if (o.PassedBookID == book.ID)
            parts << QStringLiteral("book:") + book.Log->Description;
        for (const SheetClass &sheet : book.Sheets())
            if (o.PassedSheetID == sheet.ID)
                parts << QStringLiteral("sheet:") + sheet.Skill->Description;
    }
    if (o.PassedTitle)
        parts << QLatin1Char('\'') + *o.PassedTitle + QLatin1Char('\'');
    if (o.AddGraph)
        parts << QStringLiteral("add");
    if (o.OverrideLegendText)
        parts << QStringLiteral("legend:") + *o.OverrideLegendText;
    if (o.OverrideColorIndex)
        parts << QStringLiteral("colour:%1").arg(*o.OverrideColorIndex);
    if (o.ResetDateSpan)
        parts << QStringLiteral("reset");
    if (o.OmitMissingData)
        parts << QStringLiteral("omit");
    if (o.PassedPosition && !o.PassedPosition->isEmpty())
        parts << QStringLiteral("pos:") + *o.PassedPosition;
    return parts.join(QLatin1Char(' '));
}

// Each athlete row's colours, and the heading rows': W white, g grey, t the
// data highlight, . the grid's own.
QStringList colours(const ViewGrid &grid)
{
    QStringList lines;
    for (int r = 0; r < grid.rowCount(); ++r) {
        if (r == grid.fixedRows() - 1)
            continue; // the ID row
        QString line;
        for (int c = 0; c < grid.columnCount(); ++c) {
            const qint64 colour = grid.cell(r, c).backColour;
            line += colour == White                       ? QLatin1Char('W')
                    : colour == QuickViewColours::Heading ? QLatin1Char('g')
                    : colour == QuickViewColours::Data    ? QLatin1Char('t')
                                                          : QLatin1Char('.');
        }
        lines << line;
    }
    return lines;
}

// A QuickView with its grid, graph stack, highlighter and recorded calls.
struct Scene
{
    ViewGrid grid;
    QuickGraphStack graphs;
    HighlightRegistry registry;
    ViewGridCells cells{grid, QStringLiteral("flxQuickView")};
    QStringList calls;
    QList<QuickGraphCall> raw;
    QuickGraphDrawer drawer = [this](const AthleteClass &a, LineGraph &g,
                                     const QuickGraphCall &call) {
        calls << describe(a, call);
        raw << call;
        g.title = call.options.PassedTitle.value_or(g.title);
    };
    QuickViewState state;
    QuickViewSelectionMemory memory;
    QuickViewScene scene;

    Scene(const QuickViewFixture &f, int nodeType, ViewGrid filled, bool showGraphs = true)
        : grid(std::move(filled)), scene(grid, graphs, registry, cells, drawer)
    {
        scene.nodeType = nodeType;
        scene.team = f.varsity;
        scene.sport = f.sport;
        scene.showGraphs = showGraphs;
    }

    QStringList click(int row, int column, int shift = 0)
    {
        calls.clear();
        raw.clear();
        UpdateQuickViewSelection(
            state, memory, scene,
            {QuickViewClick::Cell{row, column, grid.fixedRows()}, 1, shift, true});
        return calls;
    }

    QStringList tags() const
    {
        QStringList t;
        for (int k = 1; k <= graphs.count(); ++k)
            t << (graphs.member(k).visible ? QString() : QStringLiteral("hidden:")) +
                     graphs.member(k).tag;
        return t;
    }

    QStringList names() const
    {
        QStringList n;
        for (int r = grid.fixedRows(); r < grid.rowCount(); ++r)
            n << grid.text(r, 1).trimmed() + QLatin1Char('@') + grid.rowData(r).toString();
        return n;
    }
};

QString id(const AthleteClass *a)
{
    return QString::number(a->ID);
}

} // namespace

class TestQuickViewSelection : public QObject
{
    Q_OBJECT

    std::unique_ptr<QuickViewFixture> f;

    ViewGrid allLogs() const
    {
        return QuickViewFixture::grid(AllLogs, {f->bench, f->dash, f->sprint, f->sprint2},
                                      {f->bo, &f->ann(), f->ann2});
    }

private Q_SLOTS:
    // The selections change nothing stored, so the cases share one fixture.
    void initTestCase() { f = std::make_unique<QuickViewFixture>(); }
    void cleanupTestCase() { f.reset(); }

    void clickAnalysis_data()
    {
        QTest::addColumn<int>("nodeType");
        QTest::addColumn<int>("fixedRows");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<Action>("action");
        const auto mode = [](Mode m) { return Action{false, m}; };
        const Action sort{true, std::nullopt};
        QTest::newRow("all: log group name") << AllLogs << 4 << 0 << 3 << mode(Mode::LogGroup);
        QTest::newRow("all: template name") << AllLogs << 4 << 1 << 2 << mode(Mode::LogTemplate);
        QTest::newRow("all: Mark") << AllLogs << 4 << 2 << 1 << sort;
        QTest::newRow("all: Name caption") << AllLogs << 4 << 2 << 0 << sort;
        QTest::newRow("all: athlete name") << AllLogs << 4 << 4 << 0 << mode(Mode::AthleteAllLogs);
        QTest::newRow("all: cell") << AllLogs << 4 << 7 << 4 << mode(Mode::Cell);
        QTest::newRow("all: corner row 0") << AllLogs << 4 << 0 << 0 << mode(Mode::WholeTeam);
        QTest::newRow("all: corner row 1") << AllLogs << 4 << 1 << 0 << mode(Mode::WholeTeam);
        QTest::newRow("all: ID row as athlete row") << AllLogs << 4 << 3 << 1 << mode(Mode::Cell);
        QTest::newRow("all: row 2 when not the sort row")
            << AllLogs << 3 << 2 << 1 << mode(Mode::Nothing);
        QTest::newRow("one: template name") << OneLog << 3 << 0 << 1 << mode(Mode::LogTemplate);
        QTest::newRow("one: Date") << OneLog << 3 << 1 << 2 << sort;
        QTest::newRow("one: athlete name") << OneLog << 3 << 3 << 0 << mode(Mode::AthleteOneLog);
        QTest::newRow("one: cell") << OneLog << 3 << 5 << 2 << mode(Mode::Cell);
        QTest::newRow("one: corner") << OneLog << 3 << 0 << 0 << mode(Mode::WholeLogGroup);
        QTest::newRow("one: row 1 when not the sort row")
            << OneLog << 4 << 1 << 1 << mode(Mode::Nothing);
        QTest::newRow("refresh before any click: corner")
            << AllLogs << 0 << 0 << 0 << mode(Mode::WholeTeam);
        QTest::newRow("ranking view") << NodeType::TeamRankingGroup << 4 << 5 << 1 << Action{};
    }

    void clickAnalysis()
    {
        QFETCH(int, nodeType);
        QFETCH(int, fixedRows);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(Action, action);
        QCOMPARE(QuickViewAnalysis::analyse(nodeType, fixedRows, row, column), action);
    }

    // Numbers by value before texts, whole rows moving, ties keeping order.
    void sortRows_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("sorted");
        QTest::newRow("ascending")
            << 1
            << QStringList{"90@2", "185@1", "185@5", "1000@4", "@3", "abc@6", "R    175/    180@7"};
        QTest::newRow("descending")
            << 2
            << QStringList{"R    175/    180@7", "abc@6", "@3", "1000@4", "185@1", "185@5", "90@2"};
    }

    void sortRows()
    {
        QFETCH(int, order);
        QFETCH(QStringList, sorted);
        ViewGrid g;
        g.reset(3, 3, 3, 1);
        const QStringList marks{"    185", "    90",           "", "    1000", "    185",
                                "abc",     "R    175\n    180"};
        for (int i = 0; i < marks.size(); ++i) {
            const int r = g.addRow();
            g.setText(r, 1, marks[i]);
            g.setText(r, 2, QString::number(i + 1));
            g.setRowData(r, i + 1);
            g.setRowHeight(r, 100 * (i + 1));
        }
        QuickViewAnalysis::sortRows(g, 1, order);
        QStringList got;
        for (int r = 3; r < g.rowCount(); ++r) {
            got << g.text(r, 1).trimmed().replace(QLatin1Char('\n'), QLatin1Char('/')) +
                       QLatin1Char('@') + g.rowData(r).toString();
            QCOMPARE(g.text(r, 2), g.rowData(r).toString());
            QCOMPARE(g.rowHeight(r), 100 * g.rowData(r).toInt());
        }
        QCOMPARE(got, sorted);
    }

    // Marks shown in the user's settings sort by their value, names by the
    // user's language.
    void sortRowsUnderTheUsersSettings_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QStringList>("names");
        const QStringList byLanguage{"adams", "Ähnlich", "Łęcki", "Öztürk", "Weiß", "Zoë"};
        for (const char *settings : {"de_DE", "fr_FR", "de_CH", "en_GB", "en_US"})
            QTest::newRow(settings) << settings << byLanguage;
        // Without a language of their own, by character codes.
        QTest::newRow("C") << "C"
                           << QStringList{"adams", "Weiß", "Zoë", "Ähnlich", "Öztürk", "Łęcki"};
    }
    void sortRowsUnderTheUsersSettings()
    {
        QFETCH(QString, settings);
        QFETCH(QStringList, names);
        const RegionalSettings regional(settings);
        ViewGrid g;
        g.reset(3, 3, 3, 1);
        const QList<float> values{100, 4.84f, 1234.5f, 95.5f};
        const QStringList unsorted{"Weiß", "Öztürk", "adams", "Ähnlich", "Łęcki", "Zoë"};
        for (int i = 0; i < unsorted.size(); ++i) {
            const int r = g.addRow();
            g.setText(r, 0, unsorted.at(i));
            if (i < values.size())
                g.setText(r, 1, QStringLiteral("    ") + GeneralNumberText(values.at(i)));
            g.setRowData(r, i);
        }
        const auto order = [&g] {
            QList<int> rows;
            for (int r = 3; r < g.rowCount(); ++r)
                rows.append(g.rowData(r).toInt());
            return rows;
        };
        QuickViewAnalysis::sortRows(g, 1, 1);
        QCOMPARE(order().mid(0, 4), (QList<int>{1, 3, 0, 2}));
        QuickViewAnalysis::sortRows(g, 0, 1);
        QStringList sorted;
        for (const int i : order())
            sorted.append(unsorted.at(i));
        QCOMPARE(sorted, names);
    }

    // The same column sorts ascending, descending, ascending; another column
    // or a click on "Name" between starts ascending again. A sort takes the
    // highlights away first.
    void sortClicks()
    {
        ViewGrid g = allLogs();
        for (int r = 4; r < 7; ++r) {
            g.setText(r, 1, QStringLiteral("    %1").arg(100 * (r - 3)));
            g.setText(r, 3, QStringLiteral("    %1").arg(10 * (7 - r)));
        }
        Scene s(*f, AllLogs, g);
        s.click(4, 0); // highlights Bo's row
        QCOMPARE(s.grid.cell(4, 1).backColour, QuickViewColours::Data);

        const QString b = id(f->bo), a = id(&f->ann()), a2 = id(f->ann2);
        const QStringList ascending{"100@" + b, "200@" + a, "300@" + a2};
        const QStringList descending{"300@" + a2, "200@" + a, "100@" + b};
        QVERIFY(s.click(2, 1).isEmpty());
        QCOMPARE(s.names(), ascending);
        QCOMPARE(s.grid.cell(4, 1).backColour, White);
        s.click(2, 1);
        QCOMPARE(s.names(), descending);
        s.click(2, 1);
        QCOMPARE(s.names(), ascending);
        s.click(2, 1);
        s.click(2, 0); // "Name": no sort
        QCOMPARE(s.names(), descending);
        s.click(2, 1);
        QCOMPARE(s.names(), ascending);
        s.click(2, 3, 2); // another column, Ctrl held: ascending by it
        QCOMPARE(s.names(), descending);
        QCOMPARE(s.state.sortOrder, 1);
        QCOMPARE(s.state.sortColumn, 3);
    }

    // A log template's name: one graph per athlete it applies to, found by
    // the athlete's ID, so that two athletes of one name keep a graph each;
    // Ctrl adds another template's lines to the same graphs.
    void logTemplateGraphsKeyedByAthleteID()
    {
        Scene s(*f, AllLogs, allLogs());
        QCOMPARE(s.click(1, 2),
                 (QStringList{"g1 Bo sheet:Bench Press 'Bo Park - Bench Press' reset omit",
                              "g2 Ann sheet:Bench Press 'Ann Lee - Bench Press' reset omit",
                              "g3 Ann sheet:Bench Press 'Ann Lee - Bench Press' reset omit"}));
        QCOMPARE(s.tags(), (QStringList{id(f->bo), id(&f->ann()), id(f->ann2)}));
        QCOMPARE(s.graphs.scrollHeight, 3 * (QuickGraphStack::Height + QuickGraphStack::Gap));
        QCOMPARE(s.graphs.member(3).top, 30 + 2 * (QuickGraphStack::Height + QuickGraphStack::Gap));
        QCOMPARE(colours(s.grid), (QStringList{".........", ".gg......", ".........", ".ttWWWWWW",
                                               ".ttWWWWWW", ".ttWWWWWW"}));

        QCOMPARE(s.click(1, 5, 2), (QStringList{"g2 Ann sheet:Sprint 'Ann Lee' add omit",
                                                "g3 Ann sheet:Sprint 'Ann Lee' add omit"}));
        QCOMPARE(s.graphs.member(3).graph.title, QStringLiteral("Ann Lee"));
        QCOMPARE(s.tags(), (QStringList{id(f->bo), id(&f->ann()), id(f->ann2)}));
        QCOMPARE(colours(s.grid)[1], QStringLiteral(".gg..gg.."));
    }

    // A template's position list names whole positions: "Quarterback" does
    // not cover a "Quarter".
    void logTemplateForItsPositionsOnly()
    {
        Scene s(*f, AllLogs, QuickViewFixture::grid(AllLogs, {f->shuttle}, {f->gus, &f->ann()}));
        s.click(1, 1);
        QCOMPARE(s.tags(), QStringList{id(&f->ann())});
    }

    // The run of a template's columns is found by its ID: of two neighbouring
    // templates of one name only the clicked one is highlighted.
    void columnsFoundByID()
    {
        Scene s(*f, OneLog,
                QuickViewFixture::grid(OneLog, {f->sprint, f->sprint2}, {&f->ann(), f->ann2}));
        QCOMPARE(s.click(0, 4), (QStringList{"g1 Ann sheet:Sprint 'Ann Lee - Sprint' reset omit",
                                             "g2 Ann sheet:Sprint 'Ann Lee - Sprint' reset omit"}));
        QCOMPARE(colours(s.grid), (QStringList{"...gg", ".....", ".WWtt", ".WWtt"}));
        // The graphs draw the second template's sheets.
        QCOMPARE(s.raw[0].options.PassedSheetID, f->ann().GetSheet(f->sprint2->ID)->ID);
        QCOMPARE(s.raw[1].options.PassedSheetID, f->ann2->GetSheet(f->sprint2->ID)->ID);
    }

    // The top-left cell of all log groups: a graph per athlete and assigned
    // log group, and the area scrolls over as many graphs as were stacked,
    // though the athletes hold different numbers of log groups.
    void wholeTeamScrollsOverGraphsDrawn()
    {
        Scene s(*f, AllLogs, allLogs());
        QCOMPARE(s.click(0, 0), (QStringList{"g1 Bo book:Strength 'Bo Park - Strength' omit",
                                             "g2 Ann book:Strength 'Ann Lee - Strength' omit",
                                             "g3 Ann book:Speed 'Ann Lee - Speed' omit",
                                             "g4 Ann book:Strength 'Ann Lee - Strength' omit",
                                             "g5 Ann book:Speed 'Ann Lee - Speed' omit"}));
        QCOMPARE(s.tags(),
                 (QStringList{id(f->bo), id(&f->ann()), id(&f->ann()), id(f->ann2), id(f->ann2)}));
        QCOMPARE(s.graphs.scrollHeight, 5 * (QuickGraphStack::Height + QuickGraphStack::Gap));
        QCOMPARE(colours(s.grid), (QStringList{".gggggggg", ".........", ".........", "gtttttttt",
                                               "gtttttttt", "gtttttttt"}));

        // A plain click elsewhere drops graphs 2 and up and every highlight.
        s.click(4, 0);
        QCOMPARE(s.graphs.count(), 1);
        QCOMPARE(colours(s.grid)[0], QStringLiteral("........."));
    }

    // An athlete's name: a graph per log group; Ctrl-clicks on other athletes
    // compare them with it, a line each per log template in colours 1, 2, 3.
    void athleteComparison()
    {
        Scene s(*f, AllLogs, allLogs());
        QCOMPARE(s.click(5, 0), (QStringList{"g1 Ann book:Strength 'Ann Lee - Strength' reset omit",
                                             "g2 Ann book:Speed 'Ann Lee - Speed' omit"}));
        QCOMPARE(colours(s.grid).mid(3), (QStringList{".WWWWWWWW", "gtttttttt", ".WWWWWWWW"}));

        QCOMPARE(s.click(4, 0, 2),
                 (QStringList{
                     "g1 Ann sheet:Bench Press 'Bench Press' legend:Ann Lee colour:1 omit",
                     "g1 Bo sheet:Bench Press 'Bench Press' add legend:Bo Park colour:2 omit",
                     "g2 Ann sheet:40-Yard Dash '40-Yard Dash' legend:Ann Lee colour:1 omit",
                     "g2 Bo sheet:40-Yard Dash '40-Yard Dash' add legend:Bo Park colour:2 omit"}));
        // The graph prepared below the last one shows, empty.
        QCOMPARE(s.graphs.count(), 3);
        QVERIFY(s.graphs.member(3).visible);
        QVERIFY(!s.memory.compareBasePending);
        QCOMPARE(colours(s.grid).mid(3), (QStringList{"gtttttttt", "gtttttttt", ".WWWWWWWW"}));

        const QStringList third = s.click(6, 0, 2);
        QCOMPARE(third.first(),
                 QStringLiteral(
                     "g1 Ann sheet:Bench Press 'Bench Press' add legend:Ann Lee colour:3 omit"));
        QCOMPARE(third.size(), 4); // Strength's two templates, Speed's two
    }

    // A data cell: its template, then on a second plain click its whole log
    // group, then its template again; a refresh redraws without toggling.
    void cellTogglesWholeGroup()
    {
        Scene s(*f, AllLogs, allLogs());
        s.click(1, 1); // a template name: single templates next
        const QString single = QStringLiteral("g1 Ann sheet:Bench Press 'Ann Lee' omit");
        const QString whole = QStringLiteral("g1 Ann book:Strength 'Ann Lee - Strength' omit");
        QCOMPARE(s.click(5, 2), QStringList{single});
        QCOMPARE(colours(s.grid).mid(1),
                 (QStringList{".gg......", ".........", ".WWWWWWWW", "gttWWWWWW", ".WWWWWWWW"}));
        QCOMPARE(s.click(5, 2), QStringList{whole});
        QCOMPARE(colours(s.grid)[0], QStringLiteral(".gggg...."));
        QCOMPARE(colours(s.grid)[4], QStringLiteral("gttttWWWW"));

        s.calls.clear();
        QuickViewClick refresh;
        refresh.userClick = false;
        UpdateQuickViewSelection(s.state, s.memory, s.scene, refresh);
        QCOMPARE(s.calls, QStringList{whole});
        QCOMPARE(s.click(5, 1), QStringList{whole}); // another cell: no toggle
        QCOMPARE(s.click(5, 1), QStringList{single});
        QCOMPARE(s.click(5, 1, 2),
                 QStringList{"g1 Ann sheet:Bench Press 'Ann Lee - Bench Press' add omit"});
    }

    // A log group name: a graph per athlete row that passes the position
    // filter, drawn with the filter's position; the group's columns lit.
    void logGroupWithPositionFilter()
    {
        Scene s(*f, AllLogs, allLogs());
        s.scene.athleteFilter = f->quarterback->ID;
        s.scene.athleteFilterText = QStringLiteral("Quarterback");
        QCOMPARE(s.click(0, 6),
                 (QStringList{"g2 Ann book:Speed 'Ann Lee - Speed' pos:Quarterback",
                              "g3 Ann book:Speed 'Ann Lee - Speed' pos:Quarterback"}));
        QCOMPARE(s.tags(), (QStringList{id(f->bo), id(&f->ann()), id(f->ann2)}));
        QCOMPARE(colours(s.grid)[0], QStringLiteral(".....gggg"));
        QCOMPARE(colours(s.grid)[3], QStringLiteral(".WWWWtttt"));
    }

    // One log group: an athlete's templates one graph each (those of its
    // position unless all athletes are listed); the corner cell draws every
    // athlete with every template of the group.
    void oneLogGroup()
    {
        Scene s(*f, OneLog,
                QuickViewFixture::grid(OneLog, {f->bench, f->dash}, {&f->ann(), f->bo}));
        s.scene.logGroup = f->strength;
        QCOMPARE(s.click(3, 0),
                 (QStringList{"g1 Ann sheet:Bench Press 'Ann Lee - Bench Press' reset omit",
                              "g2 Ann sheet:40-Yard Dash 'Ann Lee - 40-Yard Dash' omit"}));
        s.scene.athleteFilter = -1;
        QCOMPARE(s.click(3, 0),
                 QStringList{"g1 Ann sheet:Bench Press 'Ann Lee - Bench Press' reset omit"});
        QCOMPARE(s.graphs.scrollHeight, QuickGraphStack::Height + QuickGraphStack::Gap);

        QCOMPARE(s.click(0, 0),
                 (QStringList{"g1 Ann sheet:Bench Press 'Ann Lee - Bench Press' omit",
                              "g2 Ann sheet:40-Yard Dash 'Ann Lee - 40-Yard Dash' omit",
                              "g3 Bo sheet:Bench Press 'Bo Park - Bench Press' omit",
                              "g4 Bo sheet:40-Yard Dash 'Bo Park - 40-Yard Dash' omit"}));
        QCOMPARE(s.tags(), (QStringList{id(&f->ann()), id(&f->ann()), id(f->bo), id(f->bo)}));
        QCOMPARE(colours(s.grid), (QStringList{".gggg", ".....", "gtttt", "gtttt"}));
    }

    // Without "Show Graphs" a click selects nothing; a grid without athletes
    // is left alone.
    void withoutGraphsOrAthletes()
    {
        Scene s(*f, AllLogs, allLogs(), false);
        QVERIFY(s.click(5, 2).isEmpty());
        QCOMPARE(colours(s.grid)[4], QStringLiteral(".WWWWWWWW"));
        QCOMPARE(s.state.lastRow, 0);

        Scene empty(*f, AllLogs, QuickViewFixture::grid(AllLogs, {f->bench}, {}));
        QVERIFY(!UpdateQuickViewSelection(empty.state, empty.memory, empty.scene,
                                          {QuickViewClick::Cell{0, 0, 4}, 1, 0, true}));
        QCOMPARE(empty.memory.savedFixedRows, 4);
        QVERIFY(!empty.graphs.member(1).visible);
    }
};

QTEST_GUILESS_MAIN(TestQuickViewSelection)
#include "tst_quickviewselection.moc"
