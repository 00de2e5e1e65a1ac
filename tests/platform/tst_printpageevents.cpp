/*
 * Runs the page events against a surface that records instead of printing, then compares what they
 * added and drew. A page start gets a heading and a node type and adds tables, switching the
 * surface's settings as it goes; an added cell leads to one filled rectangle or none. The recorder
 * keeps the tables and the settings in force as parallel lists, so a test can match them by index.
 */
#include "platform/PrintPageEvents.h"
#include "platform/PrintSurface.h"
#include "platform/TableText.h"

#include <QTest>

namespace {

// Records what the events add and draw, with the settings in force.
class RecordingSurface final : public PrintSurface
{
public:
    Settings current{QStringLiteral("Arial"), 9, false, Borders::None, 100};
    QStringList tables;
    QList<Settings> tableSettings;
    QList<QRect> swatches;

    Settings settings() const override { return current; }
    void setSettings(const Settings &s) override { current = s; }
    void addTable(const QString &table) override
    {
        // The settings are copied at the time of the call, because the events change them again
        // before the test looks.
        tables << table;
        tableSettings << current;
    }
    // Joins cells with bars and rows with semicolons and leaves out the column formats, so a
    // heading row is recorded as "Name|Grade".
    void addTable(const TableText &table) override
    {
        QStringList rows;
        for (const QStringList &row : table.rows)
            rows << row.join(QLatin1Char('|'));
        tables << rows.join(QLatin1Char(';'));
        tableSettings << current;
    }
    void fillRect(const QRect &twips, const QColor &) override { swatches << twips; }
    int leftMargin() const override { return 1440; }
    int currentY() const override { return 2000; }
};

PrintHeading heading(const QStringList &rows)
{
    PrintHeading h;
    h.PrintSubtitleTable = TableText::of(QStringLiteral("^10440;"), QStringList{"Track"});
    h.PrintTitleTable =
        TableText::of(QStringLiteral("^3480|^3480|^3480;"), QStringList{"", "Teams", "1/2/26"});
    // The result of parse is dereferenced directly, so a row passed in has to be a table string
    // that it accepts.
    for (const QString &row : rows)
        h.HeadingRows << *TableText::parse(row);
    return h;
}

} // namespace

class tst_PrintPageEvents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listPagesStartWithTheHeadingAndKeepTheirSettings();
    void templatePanesGetNoHeading();
    void swatchesOnlyInColourColumnsOfLogLists_data();
    void swatchesOnlyInColourColumnsOfLogLists();
    void swatchSwitchOffDrawsNothing();
};

void tst_PrintPageEvents::listPagesStartWithTheHeadingAndKeepTheirSettings()
{
    RecordingSurface surface;
    const PrintSurface::Settings own = surface.current;
    PrintPageEvents::pageStarted(surface, heading({"^2000|^2000;Name|Grade;"}), 7);
    // The title's first cell is empty, hence the leading bar.
    QCOMPARE(surface.tables, (QStringList{"Track", "|Teams|1/2/26", "Name|Grade"}));
    const auto &s = surface.tableSettings;
    QCOMPARE(s.at(0), (PrintSurface::Settings{"Times New Roman", 14, true,
                                              PrintSurface::Borders::AboveBelow, 100}));
    QCOMPARE(s.at(1), (PrintSurface::Settings{"Times New Roman", 12, true,
                                              PrintSurface::Borders::AboveBelow, 115}));
    QCOMPARE(s.at(2), (PrintSurface::Settings{"Times New Roman", 9, true,
                                              PrintSurface::Borders::AllCells, 100}));
    // The page's own text follows the heading, so the settings found at the start must be back in
    // force.
    QCOMPARE(surface.current, own);

    // Without heading rows the subtitle and title tables are still added.
    RecordingSurface plain;
    PrintPageEvents::pageStarted(plain, heading({}), 7);
    QCOMPARE(plain.tables.size(), 2);
}

void tst_PrintPageEvents::templatePanesGetNoHeading()
{
    for (const int type : {4, 6, 13, 19}) {
        RecordingSurface surface;
        PrintPageEvents::pageStarted(surface, heading({"^100;x;"}), type);
        QVERIFY(surface.tables.isEmpty());
    }
}

void tst_PrintPageEvents::swatchesOnlyInColourColumnsOfLogLists_data()
{
    QTest::addColumn<int>("nodeType");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("merged");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("log group first colour") << 11 << 3 << false << true;
    QTest::newRow("log group last colour") << 11 << 5 << false << true;
    QTest::newRow("log group name column") << 11 << 2 << false << false;
    // Column 4 lies between two columns that draw, so the merged flag alone keeps this swatch
    // away.
    QTest::newRow("log group hint row") << 11 << 4 << true << false;
    QTest::newRow("folder first colour") << 15 << 4 << false << true;
    QTest::newRow("folder past colours") << 15 << 7 << false << false;
    // Column 4 draws for types 11 and 15, so here the node type decides.
    QTest::newRow("team list") << 7 << 4 << false << false;
}

void tst_PrintPageEvents::swatchesOnlyInColourColumnsOfLogLists()
{
    QFETCH(int, nodeType);
    QFETCH(int, column);
    QFETCH(bool, merged);
    QFETCH(bool, drawn);
    PrintHeading h;
    h.CellSwatches = true;
    RecordingSurface surface;
    PrintPageEvents::GridCell cell{2, column, 1000, 300, merged, Qt::red};
    PrintPageEvents::cellAdded(surface, h, nodeType, cell);
    QCOMPARE(surface.swatches.size(), drawn ? 1 : 0);
    // The rectangle starts at the surface's left margin and current y. Across, 500 and 400 are 0.5
    // and 0.4 of the cell's 1000. Rounding halves up would give 53 instead of 52 and fail.
    if (drawn) // 0.175 * 300 = 52.5 rounds to 52, 0.65 * 300 = 195
        QCOMPARE(surface.swatches.first(), QRect(1440 + 500, 2000 + 52, 400, 195));
}

void tst_PrintPageEvents::swatchSwitchOffDrawsNothing()
{
    RecordingSurface surface;
    // The same type and column draw in the first row of the swatch table, so the heading's switch
    // is what differs.
    PrintPageEvents::cellAdded(surface, PrintHeading{}, 11, {2, 3, 1000, 300, false, Qt::red});
    QVERIFY(surface.swatches.isEmpty());
}

QTEST_GUILESS_MAIN(tst_PrintPageEvents)
#include "tst_printpageevents.moc"
