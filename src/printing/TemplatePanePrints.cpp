/*
 * Redraws a template's pane on paper from fixed positions, part by part: name line, frames with
 * captions, option circles, labels and values. Both prints set up the page, then the font, start
 * the document, print the title block themselves and add the offset of the pane to each position.
 * No page events are attached and no new page is started here, so the layout has to fit on one
 * page. Where shapes overlap, the later one covers the earlier, so the order of drawing matters.
 */
#include "printing/TemplatePanePrints.h"

#include "common/Today.h"
#include "platform/PrintDocument.h"
#include "printing/ViewPrintRecipe.h"

#include <QPoint>
#include <QSize>

#include <algorithm>
#include <cmath>

namespace TemplatePanePrints {

using namespace ViewPrintRecipe;

namespace {

// A pane position becomes a page position by this offset.
constexpr int PaneLeft = 720;
// In twips, the offsets are half an inch across and one inch down: pane position (120, 390)
// becomes page position (840, 1830).
constexpr int PaneTop = 1440;

// Where a frame's caption stands and where its top line is left open for it.
constexpr int GapStart = 120;
constexpr int CaptionLeft = 195;
// About half of the 165 twips that 8.25 points make, so the caption is set level with the frame's
// top line and not below it.
constexpr int CaptionRise = 80;

// Option circles: the centre from the button's corner, the radius, the dot.
constexpr int CircleRight = 60;
constexpr int CircleDown = 100;
constexpr int CircleRadius = 80;
constexpr int DotRadius = 40;
// Brings a value level with its label: the formula's box at 510 puts its text at 540, where the
// label "Formula" stands.
constexpr int ValueDrop = 30;

// The places of the pane's parts are those of its design, whose labels are
// 8.25 points high; a larger label font would run the texts into each other.
constexpr double LargestFontSize = 8.25;

double fontSizeOf(double paneSize)
{
    // Limits the size upwards only: 10 points become 8.25, while 8 stay 8.
    return std::min(paneSize, LargestFontSize);
}

// In the default rounding mode halves go to the even neighbour: 2142.5 gives 2142 and 3717.5 gives
// 3718. std::lround would give 2143 for the first.
int roundHalfEven(double value)
{
    return int(std::nearbyint(value));
}

void setFont(PrintDocument &document, const QString &name, double size)
{
    // Starts from the current settings, so that all but name, size and bold stay as setUp left
    // them; it therefore has to follow setUp.
    PrintSurface::Settings s = document.settings();
    s.fontName = name;
    s.fontSize = size;
    s.bold = false;
    document.setSettings(s);
}

void textAt(PrintDocument &document, int x, int y, const QString &text)
{
    // Both coordinates are set anew, so a text's place does not depend on what was printed before
    // it.
    document.setCurrentX(x);
    document.setCurrentY(y);
    document.printText(text);
}

// A frame's outline as one path, open in the top line for its caption, and
// the caption.
void frame(PrintDocument &document, int left, int top, int width, int height, int gap,
           const QString &caption)
{
    const int right = left + width;
    const int bottom = top + height;
    // The path runs from the left end of the opening down, across and up to its right end. With
    // left 840 and gap 1600 the opening reaches from 960 to 2560, and the caption starts at 1035.
    // A longer caption needs a larger gap, as its text is not measured.
    document.drawLine(left + GapStart, top, left, top);
    document.drawLine(left, top, left, bottom);
    document.drawLine(left, bottom, right, bottom);
    document.drawLine(right, bottom, right, top);
    document.drawLine(right, top, left + GapStart + gap, top);
    textAt(document, left + CaptionLeft, top - CaptionRise, caption);
}

// An option button at (x, y): a white circle, with a black dot when selected.
void option(PrintDocument &document, int x, int y, bool selected)
{
    const int cx = x + CircleRight;
    const int cy = y + CircleDown;
    // The circle goes first; drawn after the dot, it would cover it.
    document.drawCircle(cx, cy, CircleRadius, Qt::white);
    if (selected)
        document.drawCircle(cx, cy, DotRadius, Qt::black);
}

PrintHeading headingOf(const QString &program, const QString &title)
{
    PrintHeading heading;
    heading.PrintSubtitleTable = PrintSubtitleTable(Portrait, program);
    heading.PrintTitleTable = PrintTitleTable(Portrait, title, Today());
    return heading;
}

// The ranking template pane's layout, twips within the pane or a frame.
constexpr QPoint NameLabel{180, 330};
constexpr QPoint NameBox{2040, 300};
constexpr QPoint GridCorner{180, 690};
constexpr int GridShiftRight = 175;
constexpr int GridShiftDown = 800;
constexpr int RowLift = 100;
constexpr int TextInset = 50;
constexpr int BoxOverhang = 50;
// Added to the grid's column widths, by column index; columns past the end of this list get
// nothing extra.
constexpr int ExtraWidth[] = {200, 200, 400, 200, 100, 500, 500};
constexpr int FrameLeft = 180;
constexpr int TiesLeft = 3720;
constexpr QSize ScoringSize{7785, 1275};
constexpr QSize OrderSize{3435, 885};
constexpr QSize TiesSize{4245, 885};
constexpr QSize PositionsSize{7785, 945};
constexpr QPoint RoundingCorner{2100, 720};

struct Placed
{
    QPoint at;
    QString text;
};

} // namespace

void logTemplate(const LogTemplatePane &pane, PrintDocument &document)
{
    const QString font = QStringLiteral("Times New Roman");
    setUp(document, Portrait, font);
    // The font name is given to setUp and again here, because setFont writes the name along with
    // the size.
    setFont(document, font, fontSizeOf(pane.fontSize));
    document.startDocument();
    printTitleBlock(
        document,
        headingOf(pane.program, pane.sport + QStringLiteral(" Log Template - ") + pane.name));

    // The name line, the name on the label's line.
    constexpr int LabelTop = 390;
    textAt(document, 120 + PaneLeft, LabelTop + PaneTop, QStringLiteral("Log Template Name"));
    textAt(document, 1680 + PaneLeft, LabelTop + PaneTop, QLatin1Char(' ') + pane.name);

    // "Improvement direction".
    const int left = 120 + PaneLeft;
    const int top = 810 + PaneTop;
    constexpr QSize FrameSize{5325, 945};
    frame(document, left, top, FrameSize.width(), FrameSize.height(), 1600,
          QStringLiteral("Improvement direction"));
    // The direction counts from 1; any value but 1 and 2 leaves both circles empty.
    option(document, left + 120, top + 270, pane.direction == 1);
    textAt(document, left + 390, top + 300,
           QStringLiteral("More is better (bench press, vertical jump, tackles, rebounds, etc.)"));
    option(document, left + 120, top + 570, pane.direction == 2);
    textAt(document, left + 390, top + 600,
           QStringLiteral("Less is better (40yd dash, turnovers, golf score, etc.)"));

    // The three line colours: label and box.
    const struct
    {
        // The tops are pane positions, to which the loop adds PaneTop. They are listed one by one
        // because the steps are uneven: 330 and then 360 between the labels.
        const char *caption;
        int labelTop;
        int boxTop;
        QColor colour;
    } colours[] = {{"Historical Plot Line Color", 1950, 1920, pane.lineColour},
                   {"Team Average Plot Line Color", 2280, 2250, pane.teamAverageColour},
                   {"Position Average Plot Line Color", 2640, 2580, pane.positionAverageColour}};
    constexpr int BoxLeft = 2610;
    constexpr QSize BoxSize{705, 255};
    for (const auto &line : colours) {
        textAt(document, 120 + PaneLeft, line.labelTop + PaneTop, QLatin1String(line.caption));
        document.drawRectangle(BoxLeft + PaneLeft, line.boxTop + PaneTop,
                               BoxLeft + PaneLeft + BoxSize.width(),
                               line.boxTop + PaneTop + BoxSize.height(), line.colour);
    }

    // "Positions", 200 below the last colour label.
    constexpr int LastLabelBottom = 2640 + 255;
    // 2895 + 200 + 1440 puts the frame at 4535 on the page.
    const int positionsTop = LastLabelBottom + 200 + PaneTop;
    frame(document, left, positionsTop, FrameSize.width(), FrameSize.height(), 800,
          QStringLiteral("Positions"));
    textAt(document, left + 240, positionsTop + 300, pane.positions);
    document.endDocument();
}

void rankingTemplate(const RankingTemplatePane &pane, PrintDocument &document)
{
    setUp(document, Portrait);
    setFont(document, QStringLiteral("Arial"), fontSizeOf(pane.fontSize));
    document.startDocument();
    printTitleBlock(
        document,
        headingOf(pane.program, pane.sport + QStringLiteral(" Ranking Template - ") + pane.name));

    textAt(document, PaneLeft + NameLabel.x(), PaneTop + NameLabel.y(),
           QStringLiteral("Ranking Template Name"));
    // The name takes x from its box but y from the label, so that both stand on one line.
    textAt(document, PaneLeft + NameBox.x(), PaneTop + NameLabel.y(), QLatin1Char(' ') + pane.name);

    // The source rows as boxed cells from the grid's cells (relative to the
    // grid), each box drawn white over the ones before, rows without a
    // source left out.
    const ViewGrid &grid = pane.rows;
    // The sum of all row heights, hidden rows adding 0; the frames below the grid are placed by
    // it.
    int gridHeight = 0;
    int cellTop = 0;
    for (int r = 0; r < grid.rowCount(); ++r) {
        const int height = grid.rowHeight(r);
        gridHeight += height;
        if (height > 0) {
            int cellLeft = 0;
            int shift = 0;
            for (int c = 0; c < grid.columnCount(); ++c) {
                const int extra = c < int(std::size(ExtraWidth)) ? ExtraWidth[c] : 0;
                // The shift carries the extra widths of the columns to the left. With two columns
                // 1000 wide, the first starts at 895 and ends at 2095, where the second starts;
                // its box reaches 50 further, and the second box covers that overhang.
                const int x = cellLeft + PaneLeft + GridShiftRight + shift;
                // Rows after the first are lifted by 100 more each time. With rows 300 high the
                // tops are 2240, 2340 and 2540, so the boxes overlap and each hides the lower part
                // of the one above.
                const int y = cellTop + PaneTop + GridShiftDown - (r > 0 ? RowLift * (r + 1) : 0);
                const int right = x + grid.columnWidth(c) + extra;
                // The box has to come before its text, which the white would otherwise cover.
                document.drawRectangle(x, y, right + BoxOverhang, y + height, Qt::white);
                textAt(document, x + TextInset, y + TextInset, grid.text(r, c));
                cellLeft += grid.columnWidth(c);
                shift += extra;
            }
        }
        cellTop += height;
    }

    // The frames below the grid, placed as the pane places them.
    const int gridBottom = GridCorner.y() + gridHeight;
    const int scoringPaneTop = gridBottom + 25;
    const int orderPaneTop = scoringPaneTop + ScoringSize.height() + 15;
    const int scoringTop = roundHalfEven(0.75 * gridBottom + 500) + PaneTop;
    const int orderTop =
        roundHalfEven(0.75 * (scoringPaneTop + ScoringSize.height()) + 1100) + PaneTop;
    const int positionsTop =
        roundHalfEven(0.76 * (orderPaneTop + OrderSize.height()) + 1550) + PaneTop;
    const int left = PaneLeft + FrameLeft;

    // Buttons count from 0 in the order listed, so reordering them changes what a stored value
    // selects. A value outside the list leaves all circles empty.
    const auto options = [&](QPoint corner, std::initializer_list<QPoint> buttons, int selected) {
        int i = 0;
        for (const QPoint &button : buttons)
            option(document, corner.x() + button.x(), corner.y() + button.y(), selected == i++);
    };
    const auto labels = [&](QPoint corner, std::initializer_list<Placed> placed) {
        for (const Placed &label : placed)
            textAt(document, corner.x() + label.at.x(), corner.y() + label.at.y(), label.text);
    };
    const auto value = [&](QPoint corner, QPoint at, const QString &text) {
        textAt(document, corner.x() + at.x(), corner.y() + at.y() + ValueDrop,
               QLatin1Char(' ') + text);
    };

    frame(document, left, scoringTop, ScoringSize.width(), ScoringSize.height(), 1550,
          QStringLiteral("Scoring Calculation"));
    const QPoint scoring(left, scoringTop);
    // 0 is the sum, 1 the average and 2 the formula. Labels stand 270 right of and 30 below their
    // button's corner, here and in the frames that follow; move both together.
    options(scoring, {{120, 210}, {2100, 210}, {120, 510}}, pane.calculation);
    labels(scoring, {{{390, 240}, QStringLiteral("Sum All Active Rows")},
                     {{2370, 240}, QStringLiteral("Average All Active Rows")},
                     {{390, 540}, QStringLiteral("Formula")}});
    value(scoring, {1050, 510}, pane.formula);
    labels(scoring, {{{150, 900}, QStringLiteral("Decimal Places")}});
    value(scoring, {1320, 870}, pane.decimalPlaces);
    // An origin of its own inside the scoring frame: 720 + 180 puts its labels at 900, level with
    // "Decimal Places".
    const QPoint rounding = scoring + RoundingCorner;
    labels(rounding, {{{30, 180}, QStringLiteral("Rounding")}});
    // Four buttons for None, Nearest, Up and Down; "Multiple" has none, being the label of the
    // value after it.
    options(rounding, {{840, 150}, {1680, 150}, {2700, 150}, {3390, 150}}, pane.rounding);
    labels(rounding, {{{1110, 180}, QStringLiteral("None")},
                      {{1950, 180}, QStringLiteral("Nearest")},
                      {{2970, 180}, QStringLiteral("Up")},
                      {{3660, 180}, QStringLiteral("Down")},
                      {{4260, 180}, QStringLiteral("Multiple")}});
    value(rounding, {4860, 150}, pane.roundingMultiple);

    frame(document, left, orderTop, OrderSize.width(), OrderSize.height(), 1200,
          QStringLiteral("Ranking Order"));
    const QPoint order(left, orderTop);
    options(order, {{120, 240}, {120, 510}}, pane.order);
    labels(order, {{{390, 270}, QStringLiteral("Rank Scores High to Low (descending)")},
                   {{390, 540}, QStringLiteral("Rank Scores Low to High (ascending)")}});

    // The ties frame shares orderTop with the order frame. It starts 105 right of that frame's
    // edge and ends at 3720 + 4245 = 7965, flush with the wide frames, 180 + 7785.
    const int tiesLeft = PaneLeft + TiesLeft;
    frame(document, tiesLeft, orderTop, TiesSize.width(), TiesSize.height(), 1200,
          QStringLiteral("Ranking Ties"));
    const QPoint ties(tiesLeft, orderTop);
    options(ties, {{120, 240}, {120, 510}}, pane.ties);
    labels(ties,
           {{{390, 270}, QStringLiteral("Bump tied places (example: 1 2 3 3 3 6 7 8)")},
            {{390, 540}, QStringLiteral("Don't bump tied places (example: 1 2 3 3 3 4 5 6)")}});

    frame(document, left, positionsTop, PositionsSize.width(), PositionsSize.height(), 800,
          QStringLiteral("Positions"));
    // The text has the same inset as in the log template's positions frame, 240 across and 300
    // down.
    labels({left, positionsTop}, {{{240, 300}, pane.positions}});
    document.endDocument();
}

} // namespace TemplatePanePrints
