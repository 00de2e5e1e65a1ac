#include "common/Today.h"
#include "platform/PrintDocument.h"
#include "printing/TemplatePanePrints.h"
#include "support/DisplayItems.h"

#include <QTest>

using namespace TemplatePanePrints;

namespace {

using Kind = DisplayItem::Kind;

// Where the last text of the page that reads so stands.
QPoint textAt(const PrintPage &page, const QString &text)
{
    const QList<DisplayItem> texts = itemsOf(page, Kind::Text);
    for (auto it = texts.crbegin(); it != texts.crend(); ++it)
        if (it->text == text)
            return it->rect.topLeft();
    return QPoint(-1, -1);
}

// The top line of the frame whose caption is given, 80 below the caption.
int frameTop(const PrintPage &page, const QString &caption)
{
    return textAt(page, caption).y() + 80;
}

QList<DisplayItem> circles(const PrintPage &page, const QColor &fill)
{
    QList<DisplayItem> found;
    for (const DisplayItem &item : itemsOf(page, Kind::Ellipse))
        if (item.colour == fill)
            found << item;
    return found;
}

// The ranking template pane's grid with these rows holding a source.
ViewGrid sourceRows(const QList<int> &sourced)
{
    ViewGrid grid;
    grid.reset(11, 7, 1, 1);
    const QStringList captions{"Row",        "Active",    "Log",       "Type",
                               "Time Frame", "Use Place", "Rev. Place"};
    const int widths[] = {500, 550, 2460, 1050, 2200, 500, 510};
    for (int c = 0; c < 7; ++c) {
        grid.setText(0, c, captions.at(c));
        grid.setColumnWidth(c, widths[c]);
    }
    grid.setRowHeight(0, 500);
    for (int r = 1; r <= 10; ++r) {
        grid.setText(r, 0, QString::number(r));
        const bool hasSource = sourced.contains(r);
        grid.setRowHeight(r, hasSource ? 370 : 0);
        if (hasSource)
            grid.setText(r, 2, QStringLiteral("Strength - Bench Press %1").arg(r));
    }
    return grid;
}

RankingTemplatePane rankingPane(const QList<int> &sourced)
{
    RankingTemplatePane pane;
    pane.program = QStringLiteral("North High");
    pane.sport = QStringLiteral("Football");
    pane.name = QStringLiteral("Power Index");
    pane.rows = sourceRows(sourced);
    pane.calculation = 2;
    pane.rounding = 1;
    pane.order = 0;
    pane.ties = 1;
    pane.formula = QString();
    pane.decimalPlaces = QStringLiteral("2");
    pane.roundingMultiple = QStringLiteral("0.5");
    pane.positions = QStringLiteral("All Positions");
    return pane;
}

} // namespace

// The one-page prints of the template panes, read from the recorded page:
// the title block, then the pane's parts at the pane's layout plus 720 across
// and 1440 down.
class tst_TemplatePanePrints : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_today = std::make_unique<FixedToday>(QDate(2026, 5, 4)); }
    void cleanup() { m_today.reset(); }

    void logTemplatePaneAtItsPlaces()
    {
        LogTemplatePane pane;
        pane.program = QStringLiteral("North High");
        pane.sport = QStringLiteral("Football");
        pane.name = QStringLiteral("Bench | Press; max");
        pane.direction = 2;
        pane.lineColour = Qt::red;
        pane.teamAverageColour = Qt::green;
        pane.positionAverageColour = Qt::blue;
        pane.positions = QStringLiteral("QB, RB");
        PrintDocument document;
        logTemplate(pane, document);
        QCOMPARE(document.pageCount(), 1);
        const PrintPage &page = document.pages().first();
        QCOMPARE(page.orientation, 0);
        const QList<DisplayItem> texts = itemsOf(page, Kind::Text);
        QCOMPARE(texts.at(0).text, QStringLiteral("North High"));
        QCOMPARE(texts.at(2).text, QStringLiteral("Football Log Template - Bench | Press; max"));
        QCOMPARE(texts.at(2).font.name, QStringLiteral("Times New Roman"));

        QCOMPARE(textAt(page, QStringLiteral("Log Template Name")), QPoint(840, 1830));
        // The name on the label's line, after a space.
        QCOMPARE(textAt(page, QStringLiteral(" Bench | Press; max")), QPoint(2400, 1830));
        QCOMPARE(textAt(page, QStringLiteral("Improvement direction")), QPoint(1035, 2170));
        const QList<DisplayItem> lines = itemsOf(page, Kind::Line);
        // The outline: open in the top line from 960 to 2560.
        const QList<QLine> frame{QLine(960, 2250, 840, 2250), QLine(840, 2250, 840, 3195),
                                 QLine(840, 3195, 6165, 3195), QLine(6165, 3195, 6165, 2250),
                                 QLine(6165, 2250, 2560, 2250)};
        QList<QLine> drawn;
        for (const DisplayItem &line : lines)
            drawn << line.line;
        QCOMPARE(drawn.mid(drawn.size() - 10, 5), frame);
        // Two white circles, the dot in the second: "Less is better".
        const QList<DisplayItem> white = circles(page, Qt::white);
        QCOMPARE(white.size(), 2);
        QCOMPARE(white.at(0).rect.center() + QPoint(1, 1), QPoint(1020, 2620));
        QCOMPARE(white.at(1).rect, QRect(1020 - 80, 2920 - 80, 160, 160));
        const QList<DisplayItem> dots = circles(page, Qt::black);
        QCOMPARE(dots.size(), 1);
        QCOMPARE(dots.first().rect, QRect(1020 - 40, 2920 - 40, 80, 80));
        QCOMPARE(textAt(page, QStringLiteral("Less is better (40yd dash, turnovers, golf "
                                             "score, etc.)")),
                 QPoint(1230, 2850));
        // The colour boxes in the swatches' colours.
        QCOMPARE(textAt(page, QStringLiteral("Team Average Plot Line Color")), QPoint(840, 3720));
        const QList<DisplayItem> fills = itemsOf(page, Kind::Fill);
        QCOMPARE(fills.size(), 3);
        QCOMPARE(fills.at(0).rect, QRect(3330, 3360, 705, 255));
        QCOMPARE(fills.at(0).colour, QColor(Qt::red));
        QCOMPARE(fills.at(2).rect, QRect(3330, 4020, 705, 255));
        QCOMPARE(fills.at(2).colour, QColor(Qt::blue));
        // "Positions" 200 below the last colour line, open from 960 to 1760.
        QCOMPARE(textAt(page, QStringLiteral("Positions")), QPoint(1035, 4455));
        QCOMPARE(drawn.constLast(), QLine(6165, 4535, 1760, 4535));
        QCOMPARE(textAt(page, QStringLiteral("QB, RB")), QPoint(1080, 4835));
        // The footer in the pane print's font.
        QCOMPARE(texts.constLast().text, QStringLiteral("Page 1 of 1"));
        QCOMPARE(texts.constLast().font.name, QStringLiteral("Times New Roman"));

        // Neither option selected: no dot.
        pane.direction = 0;
        PrintDocument none;
        logTemplate(pane, none);
        QVERIFY(circles(none.pages().first(), Qt::black).isEmpty());
    }

    // The frames follow the grid: their top lines for no, three and ten rows
    // with a source.
    void rankingFramesFollowTheGrid_data()
    {
        QTest::addColumn<QList<int>>("sourced");
        QTest::addColumn<int>("scoring");
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("positions");
        QTest::newRow("none") << QList<int>{} << 2832 << 4408 << 5566;
        QTest::newRow("three") << QList<int>{1, 2, 3} << 3665 << 5240 << 6410;
        QTest::newRow("ten") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << 5608 << 7182 << 8378;
    }
    void rankingFramesFollowTheGrid()
    {
        QFETCH(QList<int>, sourced);
        QFETCH(int, scoring);
        QFETCH(int, order);
        QFETCH(int, positions);
        PrintDocument document;
        rankingTemplate(rankingPane(sourced), document);
        QCOMPARE(document.pageCount(), 1);
        const PrintPage &page = document.pages().first();
        QCOMPARE(frameTop(page, QStringLiteral("Scoring Calculation")), scoring);
        QCOMPARE(frameTop(page, QStringLiteral("Ranking Order")), order);
        QCOMPARE(frameTop(page, QStringLiteral("Ranking Ties")), order);
        QCOMPARE(frameTop(page, QStringLiteral("Positions")), positions);
        QCOMPARE(textAt(page, QStringLiteral("Ranking Ties")).x(), 720 + 3720 + 195);
        // Only the rows with a source are printed.
        for (int r = 1; r <= 10; ++r)
            QCOMPARE(textAt(page, QString::number(r)).x() > 0, sourced.contains(r));
    }

    void rankingPaneAtItsPlaces()
    {
        PrintDocument document;
        rankingTemplate(rankingPane({1, 3}), document);
        const PrintPage &page = document.pages().first();
        const QList<DisplayItem> texts = itemsOf(page, Kind::Text);
        QCOMPARE(texts.at(2).text, QStringLiteral("Football Ranking Template - Power Index"));
        QCOMPARE(textAt(page, QStringLiteral("Ranking Template Name")), QPoint(900, 1770));
        QCOMPARE(textAt(page, QStringLiteral(" Power Index")), QPoint(2760, 1770));
        QCOMPARE(texts.at(4).text, QStringLiteral("Ranking Template Name"));
        QCOMPARE(texts.at(4).font.name, QStringLiteral("Arial"));

        // The header's boxes: column c from 895 + its left + the shift.
        QCOMPARE(textAt(page, QStringLiteral("Row")), QPoint(895 + 50, 2240 + 50));
        QCOMPARE(textAt(page, QStringLiteral("Log")), QPoint(895 + 1050 + 400 + 50, 2290));
        QCOMPARE(textAt(page, QStringLiteral("Rev. Place")), QPoint(895 + 7260 + 1600 + 50, 2290));
        // Row 1 lifted by 200, row 3 (after a row without a source) by 400.
        const int row1 = textAt(page, QStringLiteral("1")).y() - 50;
        const int row3 = textAt(page, QStringLiteral("3")).y() - 50;
        QCOMPARE(row1, 500 + 2240 - 200);
        QCOMPARE(row3 - row1, 170);
        // Each box is white, reaching 50 past the next one's left edge.
        const QList<DisplayItem> fills = itemsOf(page, Kind::Fill);
        QCOMPARE(fills.size(), 3 * 7);
        QCOMPARE(fills.first().rect, QRect(895, 2240, 500 + 200 + 50, 500));
        QCOMPARE(fills.first().colour, QColor(Qt::white));

        // One dot per option group, in the selected option's circle.
        const QList<DisplayItem> dots = circles(page, Qt::black);
        QCOMPARE(dots.size(), 4);
        QCOMPARE(circles(page, Qt::white).size(), 3 + 4 + 2 + 2);
        const int scoring = frameTop(page, QStringLiteral("Scoring Calculation"));
        // Formula (120, 510) in the scoring frame at 900.
        QCOMPARE(dots.at(0).rect.center() + QPoint(1, 1), QPoint(900 + 120 + 60, scoring + 610));
        // Nearest (1680, 150) in the rounding group at (2100, 720).
        QCOMPARE(dots.at(1).rect.center() + QPoint(1, 1),
                 QPoint(900 + 2100 + 1680 + 60, scoring + 720 + 250));
        // The values after a space, 30 below their labels; an empty formula
        // prints a space alone.
        QCOMPARE(textAt(page, QStringLiteral(" 2")), QPoint(900 + 1320, scoring + 900));
        QCOMPARE(textAt(page, QStringLiteral(" 0.5")), QPoint(900 + 2100 + 4860, scoring + 900));
        QCOMPARE(textAt(page, QStringLiteral(" ")), QPoint(900 + 1050, scoring + 540));
        const int positions = frameTop(page, QStringLiteral("Positions"));
        QCOMPARE(textAt(page, QStringLiteral("All Positions")), QPoint(900 + 240, positions + 300));
    }

private:
    std::unique_ptr<FixedToday> m_today;
};

QTEST_MAIN(tst_TemplatePanePrints)
#include "tst_templatepaneprints.moc"
