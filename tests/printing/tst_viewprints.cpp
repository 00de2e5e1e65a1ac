/*
 * Checks the prints of list panes, of an athlete's logs and of the QuickView by reading the pages
 * recorded in a PrintDocument; the last test also writes one to a PDF. Helper functions build a
 * small ViewGrid, a test hands it to PaneGridPrints or QuickViewPrint, and the texts, frames,
 * fills and pictures are then looked up among the page's items. Places and sizes are in twips,
 * counted from a side margin of 900. A FixedToday, set before a test and dropped after it, keeps
 * the printed dates the same on whatever day the tests run.
 */
#include "common/Today.h"
#include "platform/PrintDocument.h"
#include "platform/PrintDocumentOutput.h"
#include "printing/PaneGridPrints.h"
#include "printing/QuickViewPrint.h"
#include "printing/ViewPrintRecipe.h"
#include "support/DisplayItems.h"
#include "support/PdfPages.h"
#include "views/ViewGrid.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Kind = DisplayItem::Kind;

// Shared by init() and the expected date in the list test, so that both speak of the same day.
const QDate PrintDay(2026, 5, 4);

// Keeps the order in which the page recorded its texts; tests rely on it when they compare the
// first few by index.
QStringList textsOf(const PrintPage &page)
{
    QStringList texts;
    for (const DisplayItem &item : itemsOf(page, Kind::Text))
        texts << item.text;
    return texts;
}

// Finds the first text that matches as a whole, or gives nullptr. It walks page.items itself, so
// the pointer stays good as long as the page lives and its items do not change.
const DisplayItem *textItem(const PrintPage &page, const QString &text)
{
    for (const DisplayItem &item : page.items)
        if (item.kind == Kind::Text && item.text == text)
            return &item;
    return nullptr;
}

// The bottom of the last ruled cell of the page: where the next output goes.
int lastCellBottom(const PrintPage &page)
{
    // QRect::bottom() is the last row inside the rectangle, top + height - 1, so 1 is added to get
    // the edge: a cell at 2000 that is 300 high gives 2299 + 1 = 2300. The page must hold at least
    // one frame.
    return itemsOf(page, Kind::Frame).constLast().rect.bottom() + 1;
}

// The names all differ, so a title built from the wrong one cannot pass by chance.
PaneGridPrints::Names names()
{
    PaneGridPrints::Names n;
    n.program = QStringLiteral("North High");
    n.sport = QStringLiteral("Football");
    n.team = QStringLiteral("Varsity");
    n.logGroup = QStringLiteral("Strength");
    n.rankingGroup = QStringLiteral("Combine");
    n.athlete = QStringLiteral("Ann Lee");
    return n;
}

// A log group's list: six visible columns with print codes, a hidden key
// column, the colour cells in red.
ViewGrid logGroupList(const QList<QStringList> &rows)
{
    ViewGrid grid;
    grid.reset(1, 7);
    grid.setMergeRow(0, true);
    const QStringList captions{"Log Template",
                               "Improvement Direction",
                               "History Line Color",
                               "Team Avg Line Color",
                               "Position Avg Line Color",
                               "Positions",
                               "Key"};
    for (int c = 0; c < 7; ++c) {
        grid.setText(0, c, captions.at(c));
        // The key column gets 0 here and a width of 0 below; the list test checks that its value
        // does not reach the page.
        grid.setColumnData(c, c == 6 ? 0 : 21500);
    }
    grid.setColumnWidth(6, 0);
    for (const QStringList &cells : rows) {
        // addRow() gives the index of the new row, which the cells are then written to. A row may
        // have fewer cells than the grid has columns; the rest stay unset.
        const int r = grid.addRow();
        for (int c = 0; c < cells.size(); ++c)
            grid.setText(r, c, cells.at(c));
        // Columns 2 to 4 are the three line colours. 255 is red here, with the red part in the
        // lowest byte, and the list test expects QColor(Qt::red) for it.
        for (int c = 2; c <= 4; ++c)
            grid.cell(r, c).backColour = 255;
    }
    return grid;
}

// The athlete's Logs grid: "All", "Log Group", "Log", "Mark", "Date".
ViewGrid athleteLogs()
{
    ViewGrid grid;
    grid.reset(1, 5);
    const QStringList captions{"All", "Log Group", "Log", "Mark", "Date"};
    for (int c = 0; c < 5; ++c) {
        grid.setText(0, c, captions.at(c));
        grid.setColumnWidth(c, 1400);
    }
    // The first column is the same in all three rows, the second splits them into rows 1 and 2
    // against row 3, and the third differs in each. rowsAround() is tested on these three cases.
    const QList<QStringList> rows{{"Logs", "Strength", "Bench Press", "220", "1/1/26"},
                                  {"Logs", "Strength", "Squat", "300", "1/1/26"},
                                  {"Logs", "Speed", "Dash", "4.8", "1/1/26"}};
    for (const QStringList &cells : rows) {
        const int r = grid.addRow();
        for (int c = 0; c < 5; ++c)
            grid.setText(r, c, cells.at(c));
    }
    return grid;
}

// A log QuickView of one log group: two header rows, the hidden row of log
// template IDs, a row per athlete; `templates` pairs of mark and date columns.
ViewGrid logQuickView(const QStringList &athletes, int templates = 1)
{
    ViewGrid grid;
    // One name column and two per template: 1 template gives 3 columns, 40 give 81.
    const int columns = 1 + 2 * templates;
    grid.reset(3, columns, 3, 1);
    grid.setMergeRow(0, true);
    for (int c = 0; c < columns; ++c) {
        // Numbers the templates from 1, two columns to each: columns 1 and 2 give 1, columns 3 and
        // 4 give 2. The two neighbours so get the same caption in row 0, which is set to merge,
        // and odd columns hold marks, even ones dates.
        const int t = (c + 1) / 2;
        grid.setText(0, c, c == 0 ? QStringLiteral("Name") : QStringLiteral("Bench %1").arg(t));
        grid.setText(1, c, c == 0 ? QStringLiteral("Name") : c % 2 ? "Mark" : "Date");
        grid.setText(2, c, c == 0 ? QString() : QStringLiteral("70%1").arg(t));
        grid.setColumnWidth(c, c == 0 ? 2000 : 1000);
    }
    // A height of 0 is what hides the row of IDs; its texts stay in the grid, so a print that
    // ignored the height would show "701".
    grid.setRowHeight(2, 0);
    for (const QString &athlete : athletes) {
        const int r = grid.addRow();
        grid.setText(r, 0, athlete);
        for (int c = 1; c < columns; ++c)
            grid.setText(r, c, c % 2 ? QStringLiteral("205") : QStringLiteral("2/7/26"));
    }
    return grid;
}

// At the default width two graphs take 10000 of the 14040 twips of a landscape page, and a third
// would not fit beside them. The tag decides which graphs belong together when graphPlaces() is
// asked to group them.
PrintedGraph graph(const QString &tag, int width = 5000, int height = 2500)
{
    PrintedGraph g;
    g.graph.title = QStringLiteral("Bench Press");
    g.tag = tag;
    g.width = width;
    g.height = height;
    return g;
}

} // namespace

// The prints of the panes' grids and of the QuickView, read from the
// recorded pages: titles, header rows on every page, the rows printed, the
// colour cells, the graphs' places and the footer.
class tst_ViewPrints : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() and cleanup() around each row of a data-driven test as well, so no row
    // sees a date left by the one before.
    void init() { m_today = std::make_unique<FixedToday>(PrintDay); }
    void cleanup() { m_today.reset(); }

    void listTitlesFollowTheNodeKind_data();
    void listTitlesFollowTheNodeKind();
    void listPrintsEveryRowWithItsColourCells();
    void theTitleDateFitsItsCell_data();
    void theTitleDateFitsItsCell();
    void athleteLogsPrintTheRowsAroundTheCurrentCellAndTheGraph();
    void aGraphThatDoesNotFitGoesToTheNextPage();
    void quickViewTablesLeaveOutTheHiddenRows();
    void graphPagesRepeatTheTitlesButNotTheHeaderRows();
    void graphsGoTwoToARowAndByAthlete();
    void aGridWiderThanThePageStillPrintsEveryColumn();

private:
    // Lives from init() to cleanup(); theTitleDateFitsItsCell() replaces it in between with a day
    // of its own.
    std::unique_ptr<FixedToday> m_today;
};

void tst_ViewPrints::listTitlesFollowTheNodeKind_data()
{
    QTest::addColumn<int>("nodeType");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("orientation");
    // The two lines are joined by a carriage return here, but the recorded page shows a line feed
    // between them, as the list test expects.
    const QString both = QStringLiteral("North High\rFootball");
    QTest::newRow("root") << 1 << "Vantrel"
                          << "Training Programs" << 0;
    QTest::newRow("program") << 2 << "North High"
                             << "Sports" << 0;
    QTest::newRow("sport") << 3 << "North High"
                           << "Football" << 0;
    QTest::newRow("templates") << 39 << "North High"
                               << "Templates" << 0;
    QTest::newRow("log groups") << 15 << both << "Log Groups" << 0;
    QTest::newRow("log group") << 11 << both << "Strength Log Templates" << 0;
    // The two ranking lists are the landscape ones, orientation 1; the other rows expect 0.
    QTest::newRow("ranking groups") << 17 << both << "Ranking Groups" << 1;
    QTest::newRow("ranking group") << 18 << both << "Combine Ranking Templates" << 1;
    QTest::newRow("teams") << 5 << both << "Teams" << 0;
    QTest::newRow("team") << 7 << both << "Varsity" << 0;
    QTest::newRow("athletes") << 40 << both << "Varsity Athletes" << 0;
}

void tst_ViewPrints::listTitlesFollowTheNodeKind()
{
    QFETCH(int, nodeType);
    QFETCH(QString, subtitle);
    QFETCH(QString, title);
    QFETCH(int, orientation);
    const auto titles = PaneGridPrints::listTitles(nodeType, names());
    QVERIFY(titles);
    QCOMPARE(titles->subtitle, subtitle);
    QCOMPARE(titles->title, title);
    QCOMPARE(titles->orientation, orientation);
    // Node type 8 has no list titles, and the result is then empty; callers have to test it before
    // they use it.
    QVERIFY(!PaneGridPrints::listTitles(8, names()));
}

void tst_ViewPrints::listPrintsEveryRowWithItsColourCells()
{
    QList<QStringList> rows;
    rows << QStringList{"Bench|Press;1", "More is better", "", "", "", "All Positions", "7"};
    // Together with the row above this makes 70 rows, enough to run on to a second page. These
    // rows leave the key cell unset, so the "7" of the first row is the one key to look for.
    for (int i = 2; i <= 70; ++i)
        rows << QStringList{QStringLiteral("Test %1").arg(i), "Less is better", "", "", "", "QB"};
    PrintDocument document;
    PaneGridPrints::list(logGroupList(rows), 11, names(), document);
    // list() ends the document itself, so the caller has nothing left to close.
    QVERIFY(document.isEnded());
    QCOMPARE(document.pageCount(), 2);
    // Taken from the same function as the print, so this test holds under any locale; the
    // written-out forms are checked in theTitleDateFitsItsCell().
    const QString date = ViewPrintRecipe::printedDate(PrintDay);
    for (int p = 0; p < 2; ++p) {
        const PrintPage &page = document.pages().at(p);
        QCOMPARE(page.orientation, 0);
        const QStringList texts = textsOf(page);
        // The subtitle, the title row and the header row open every page.
        QCOMPARE(texts.mid(0, 5), (QStringList{"North High\nFootball", " ",
                                               "Strength Log Templates", date, "Log Template"}));
        QCOMPARE(itemsOf(page, Kind::Text).first().font.size, 14.0);
        // Text 4 is "Log Template", the first caption of the header row; the captions are bold and
        // the body cells below are not.
        QVERIFY(itemsOf(page, Kind::Text).at(4).font.bold);
        // The tables are 10410 or 10440 twips wide from the side margin.
        const DisplayItem *title = textItem(page, QStringLiteral("Strength Log Templates"));
        // The title row is made of cells of 1260, 7920 and 1260 twips, 10440 together, with 60 of
        // padding on either side of a text. The title so begins at 900 + 1260 + 60 = 2220 and is
        // 7920 - 120 = 7800 wide.
        QCOMPARE(title->rect.left(), 900 + 1260 + 60);
        QCOMPARE(title->rect.width(), 7920 - 120);
        // The footer: the program, the date and the page.
        QVERIFY(texts.contains(QStringLiteral("Page %1 of 2").arg(p + 1)));
        QVERIFY(texts.contains(QStringLiteral("Vantrel")));
    }
    const PrintPage &first = document.pages().first();
    // A "|" or ";" in a cell prints as typed, in its own cell.
    const DisplayItem *typed = textItem(first, QStringLiteral("Bench|Press;1"));
    QVERIFY(typed);
    QCOMPARE(typed->font.name, QStringLiteral("Times New Roman"));
    QVERIFY(!typed->font.bold);
    QVERIFY(textItem(first, QStringLiteral("More is better")));
    // The key column is not printed; each body row has three red swatches.
    QVERIFY(!textItem(first, QStringLiteral("7")));
    const QList<DisplayItem> fills = itemsOf(first, Kind::Fill);
    // A multiple of three shows that the swatches of a row stay together on a page and that
    // nothing else on it is filled.
    QVERIFY(fills.size() >= 3 && fills.size() % 3 == 0);
    QCOMPARE(fills.first().colour, QColor(Qt::red));
    // Allows the swatch to begin a little above the text of its row, but not as high as the
    // header.
    QVERIFY(fills.first().rect.top() > typed->rect.top() - 200);
    // The last row given must be printed too, not dropped at the end of the second page.
    QVERIFY(textsOf(document.pages().last()).contains(QStringLiteral("Test 70")));
}

void tst_ViewPrints::theTitleDateFitsItsCell_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("date");
    // The C locale's short form spells the month out: digits stand in.
    QTest::newRow("C") << "C"
                       << "12/15/2026";
    QTest::newRow("United States") << "en_US"
                                   << "12/15/26";
    QTest::newRow("Britain") << "en_GB"
                             << "15/12/2026";
    QTest::newRow("Germany") << "de_DE"
                             << "15.12.26";
    QTest::newRow("Japan") << "ja_JP"
                           << "2026/12/15";
}

// The date of printing stands on one line in the title's date cell, and the
// footer gives the same date.
void tst_ViewPrints::theTitleDateFitsItsCell()
{
    QFETCH(QString, locale);
    QFETCH(QString, date);
    // A default-constructed QLocale is the current default, so it has to be taken before the next
    // line changes that.
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    // The default locale holds for the whole process, and a failed check returns from the test at
    // once. The guard puts the old locale back on that way out too.
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    // Ends the first FixedToday before the second is made. An assignment alone would construct the
    // new one while the old one still stood.
    m_today.reset();
    // A day above 12 shows whether day or month comes first, and two digits for both make the text
    // as long as it gets.
    m_today = std::make_unique<FixedToday>(QDate(2026, 12, 15));

    PrintDocument document;
    PaneGridPrints::list(logGroupList({{"Bench Press", "More is better"}}), 11, names(), document);
    const PrintPage &page = document.pages().first();
    const DisplayItem *item = textItem(page, date);
    QVERIFY(item);
    const DisplayItem *title = textItem(page, QStringLiteral("Strength Log Templates"));
    QCOMPARE(item->rect.top(), title->rect.top());
    // 1260 is the width of the date cell.
    QVERIFY(item->rect.width() <= 1260);
    // The font is scaled to twips, so the measured width can be compared with the rectangle; a
    // text wider than that would break into two lines.
    const double width = QFontMetricsF(item->font.toTwipsFont()).horizontalAdvance(item->text);
    QVERIFY2(width <= item->rect.width(), qPrintable(QString::number(width)));
    // Once in the title and once in the footer.
    QVERIFY(textsOf(page).count(date) == 2);
}

void tst_ViewPrints::athleteLogsPrintTheRowsAroundTheCurrentCellAndTheGraph()
{
    const ViewGrid grid = athleteLogs();
    // The log group cell: the rows of that group.
    QCOMPARE(PaneGridPrints::rowsAround(grid, 1, 1).first, 1);
    // Row 0 is the header. Rows 1 and 2 both hold "Strength" in column 1 and row 3 holds "Speed",
    // so the range ends at 2.
    QCOMPARE(PaneGridPrints::rowsAround(grid, 1, 1).last, 2);
    // A column the same in every row: all rows; a template's cell: its row.
    QCOMPARE(PaneGridPrints::rowsAround(grid, 3, 0).first, 1);
    QCOMPARE(PaneGridPrints::rowsAround(grid, 3, 0).last, 3);
    QCOMPARE(PaneGridPrints::rowsAround(grid, 2, 2).first, 2);
    QCOMPARE(PaneGridPrints::rowsAround(grid, 2, 2).last, 2);

    PrintDocument document;
    // The current cell is row 1, column 1, so the print takes rows 1 and 2 and leaves out "Dash"
    // in row 3.
    PaneGridPrints::athleteLogs(grid, 1, 1, names(), graph(QStringLiteral("3")), document);
    QCOMPARE(document.pageCount(), 1);
    const PrintPage &page = document.pages().first();
    const QStringList texts = textsOf(page);
    QCOMPARE(texts.first(), QStringLiteral("North High\nVarsity Football"));
    QVERIFY(texts.contains(QStringLiteral("Ann Lee Logs")));
    QVERIFY(texts.contains(QStringLiteral("Bench Press")));
    QVERIFY(texts.contains(QStringLiteral("Squat")));
    QVERIFY(!texts.contains(QStringLiteral("Dash")));
    // The first column is never printed.
    QVERIFY(!texts.contains(QStringLiteral("All")));
    // The list is searched for whole texts, so the title that ends in "Logs" does not count as a
    // match.
    QVERIFY(!texts.contains(QStringLiteral("Logs")));
    // The graph 360 twips below the last row, at its screen size.
    const QList<DisplayItem> pictures = itemsOf(page, Kind::Picture);
    QCOMPARE(pictures.size(), 1);
    QCOMPARE(pictures.first().rect, QRect(900, lastCellBottom(page) + 360, 5000, 2500));
}

void tst_ViewPrints::aGraphThatDoesNotFitGoesToTheNextPage()
{
    PrintDocument document;
    // At 13000 twips the graph is too tall for what the title block and the table leave free on
    // the first page.
    PaneGridPrints::athleteLogs(athleteLogs(), 1, 1, names(), graph(QString(), 5000, 13000),
                                document);
    QCOMPARE(document.pageCount(), 2);
    const PrintPage &second = document.pages().at(1);
    QVERIFY(itemsOf(document.pages().first(), Kind::Picture).isEmpty());
    // Below the next page's title block and header row.
    QVERIFY(textsOf(second).contains(QStringLiteral("Log Group")));
    // The second page repeats the titles and the header row, so the graph is placed below that
    // row, with the same gap of 360 as on a first page.
    QCOMPARE(itemsOf(second, Kind::Picture).first().rect.top(), lastCellBottom(second) + 360);
}

void tst_ViewPrints::quickViewTablesLeaveOutTheHiddenRows()
{
    PrintDocument document;
    // With the options left at their defaults the table is printed and the title speaks of data
    // alone.
    QuickViewPrint::print(logQuickView({"Ann Lee", "Bo Park"}), 24, names(), {}, {}, document);
    QCOMPARE(document.pageCount(), 1);
    const PrintPage &page = document.pages().first();
    QCOMPARE(page.orientation, 1);
    const QStringList texts = textsOf(page);
    QCOMPARE(texts.at(0), QStringLiteral("North High"));
    QCOMPARE(texts.at(2), QStringLiteral("Strength Log Data"));
    // "Name" stands in both header rows: printed once, in the bottom row.
    QCOMPARE(texts.count(QStringLiteral("Name")), 1);
    QVERIFY(texts.contains(QStringLiteral("Bench 1")));
    QVERIFY(texts.contains(QStringLiteral("Bo Park")));
    QVERIFY(!texts.contains(QStringLiteral("701"))); // the hidden row of IDs
    // Landscape titles are 14040 twips wide.
    QCOMPARE(textItem(page, QStringLiteral("North High"))->rect.width(), 14040 - 120);

    // The first option asks for the data and the second for the graphs, and the title names what
    // is asked for. Node types 24 and 25 put the log or ranking group in front, 27 the sport, and
    // 28 nothing.
    QCOMPARE(QuickViewPrint::title(27, names(), {true, false, false}),
             QStringLiteral("Football Log Data"));
    QCOMPARE(QuickViewPrint::title(24, names(), {true, true, false}),
             QStringLiteral("Strength Log Data and Graphs"));
    QCOMPARE(QuickViewPrint::title(24, names(), {false, true, false}),
             QStringLiteral("Strength Log Graphs"));
    QCOMPARE(QuickViewPrint::title(28, names(), {}), QStringLiteral("Ranking Data"));
    QCOMPARE(QuickViewPrint::title(25, names(), {}), QStringLiteral("Combine Ranking Data"));

    PrintDocument empty;
    // A grid without rows or columns does not even begin a page.
    QuickViewPrint::print(ViewGrid(), 24, names(), {}, {}, empty);
    QCOMPARE(empty.pageCount(), 0);
}

void tst_ViewPrints::graphPagesRepeatTheTitlesButNotTheHeaderRows()
{
    PrintDocument document;
    const QList<PrintedGraph> graphs{graph("1"), graph("2"), graph("3")};
    QuickViewPrint::print(logQuickView({"Ann Lee"}), 24, names(), {true, true, false}, graphs,
                          document);
    // The table has the first page to itself and the graphs start on a new one. Two rows of them
    // need 2 x (360 + 2500) = 5720 twips, so the three fit on that page.
    QCOMPARE(document.pageCount(), 2);
    const QStringList table = textsOf(document.pages().at(0));
    const QStringList graphPage = textsOf(document.pages().at(1));
    QVERIFY(table.contains(QStringLiteral("Ann Lee")));
    QVERIFY(itemsOf(document.pages().at(0), Kind::Picture).isEmpty());
    QCOMPARE(graphPage.mid(0, 3), (QStringList{"North High", " ", "Strength Log Data and Graphs"}));
    // "Mark" stands in the header rows alone, so its absence shows that they were not repeated.
    QVERIFY(!graphPage.contains(QStringLiteral("Mark")));
    QCOMPARE(itemsOf(document.pages().at(1), Kind::Picture).size(), 3);

    // Graphs alone: no table, the graphs from the first page on.
    PrintDocument alone;
    QuickViewPrint::print(logQuickView({"Ann Lee"}), 24, names(), {false, true, false}, graphs,
                          alone);
    QCOMPARE(alone.pageCount(), 1);
    QVERIFY(!textsOf(alone.pages().first()).contains(QStringLiteral("Ann Lee")));
    QVERIFY(textsOf(alone.pages().first()).contains(QStringLiteral("Strength Log Graphs")));
    // A ranking QuickView prints its table whatever is asked.
    PrintDocument ranking;
    // For node type 25 the options are passed over: the graphs handed in are left out, and the
    // title is the one for data.
    QuickViewPrint::print(logQuickView({"Ann Lee"}), 25, names(), {false, true, false}, graphs,
                          ranking);
    QVERIFY(itemsOf(ranking.pages().first(), Kind::Picture).isEmpty());
    QVERIFY(textsOf(ranking.pages().first()).contains(QStringLiteral("Combine Ranking Data")));
}

void tst_ViewPrints::graphsGoTwoToARowAndByAthlete()
{
    const int left = 900;
    const int top = 1700;
    // The page is 12240 high in landscape, less 1080 at the foot, so graphs may reach down to
    // 11160.
    const int bottom = 12240 - 1080;
    const QList<PrintedGraph> four{graph("12"), graph("12"), graph("15"), graph("15")};
    // Ungrouped, the tags play no part: the first row stands at 1700 + 360 = 2060 and the second
    // at 2060 + 2500 + 360 = 4920, ending at 7420, well above the bottom.
    const QList<QuickViewPrint::GraphPlace> rows =
        QuickViewPrint::graphPlaces(four, false, left, top, bottom);
    QCOMPARE(rows.at(0).corner, QPoint(left, top + 360));
    QCOMPARE(rows.at(1).corner, QPoint(left + 5000, top + 360));
    QCOMPARE(rows.at(2).corner, QPoint(left, top + 360 + 2500 + 360));
    QCOMPARE(rows.at(3).corner, QPoint(left + 5000, top + 360 + 2500 + 360));
    for (const auto &place : rows)
        QCOMPARE(place.page, 0);

    const QList<QuickViewPrint::GraphPlace> grouped =
        QuickViewPrint::graphPlaces(four.mid(0, 3), true, left, top, bottom);
    QCOMPARE(grouped.at(1).page, 0);
    QCOMPARE(grouped.at(1).corner, QPoint(left + 5000, top + 360));
    // The third graph has another tag and so begins a page, although there was room below the
    // first two.
    QCOMPARE(grouped.at(2).page, 1);
    QCOMPARE(grouped.at(2).corner, QPoint(left, top + 360));

    // A third row that would not fit begins a page; graphs wider than half
    // the page are made smaller to go two to a row.
    const QList<QuickViewPrint::GraphPlace> tall = QuickViewPrint::graphPlaces(
        {graph("1", 5000, 4500), graph("1", 5000, 4500), graph("1", 5000, 4500)}, false, left, top,
        bottom);
    // The first row ends at 2060 + 4500 = 6560. A second would run from 6920 to 11420, past 11160,
    // so the third graph moves to the next page.
    QCOMPARE(tall.at(2).page, 1);
    const auto wide =
        QuickViewPrint::graphPlaces({graph("1", 7605, 3465)}, false, left, top, bottom);
    // Half of 14040 is 7020, and the height shrinks in the same proportion: 3465 x 7020 / 7605 =
    // 3198.46, cut to 3198.
    QCOMPARE(wide.first().size, QSize(7020, 3198));
}

void tst_ViewPrints::aGridWiderThanThePageStillPrintsEveryColumn()
{
    PrintDocument document;
    // 40 templates make 81 columns, far more than fit at their screen widths.
    const ViewGrid grid = logQuickView({"Ann Lee", "Bo Park"}, 40);
    QuickViewPrint::print(grid, 24, names(), {}, {}, document);
    // How many pages this takes is left open; the texts of all of them are gathered before the
    // captions are looked for.
    QVERIFY(document.pageCount() >= 1);
    QStringList texts;
    for (const PrintPage &page : document.pages()) {
        texts << textsOf(page);
        // Nothing runs off the paper.
        for (const DisplayItem &item : itemsOf(page, Kind::Frame))
            QVERIFY2(item.rect.right() <= page.size().width(), qPrintable(item.text));
    }
    // The captions are matched as whole texts, so "Bench 10" cannot stand in for a missing "Bench
    // 1".
    for (int t = 1; t <= 40; ++t)
        QVERIFY2(texts.contains(QStringLiteral("Bench %1").arg(t)), qPrintable(QString::number(t)));

    // The folder and the PDF in it are deleted when the test returns, whether it passes or not.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("wide.pdf"));
    QCOMPARE(PrintDocumentOutput::writePdf(document, path), QString());
    // Read back, the PDF has as many pages as were recorded, so writing it neither splits a wide
    // page nor loses one.
    QCOMPARE(readPdf(path).count, document.pageCount());
}

QTEST_MAIN(tst_ViewPrints)
#include "tst_viewprints.moc"
