/*
 * Builds a form for one ranking template and fills it for reading. The constructor makes the
 * widgets once and keeps the option buttons in four lists whose order follows the stored codes.
 * fill() then sets the texts, replaces the grid's rows and picks a button in each list by its
 * index, so the order of the lists and the arithmetic in fill() must be changed together.
 */
#include "views/ui/RankingTemplateFrame.h"

#include "common/ui/FixedDialog.h"
#include "views/RankingTemplateView.h"
#include "views/ui/TemplateFrameParts.h"
#include "views/ui/ViewGridView.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace TemplateFrameParts;

namespace {

constexpr int FrameWidth = 7785; // twips: the grid and the frames below it

// The caption labels of the frame are one numbered set.
QLabel *caption(int index, const QString &text, QWidget *parent)
{
    // Index 4 gives the object name "lblRankingLabels4". The constructor uses 0 to 14 once each,
    // which keeps the names distinct.
    return label(QStringLiteral("lblRankingLabels") + QString::number(index), text, parent);
}

// An option button with its caption label, added to a layout row.
QRadioButton *addOption(QGridLayout &grid, int row, int column, const QString &name, int index,
                        const QString &text, QWidget *parent)
{
    // The button has no text of its own, so an option takes two columns, the button and then its
    // caption. That is why options in the same row start two columns apart, as at 1, 3, 5 and 7
    // for the rounding.
    QRadioButton *button = option(name, parent);
    // Greyed from the start, so the frame offers nothing to click before fill(); choose() later
    // enables the stored option alone.
    button->setEnabled(false);
    grid.addWidget(button, row, column);
    grid.addWidget(caption(index, text, parent), row, column + 1);
    return button;
}

} // namespace

RankingTemplateFrame::RankingTemplateFrame(QWidget *parent)
    : TemplateFrame(QStringLiteral("fraRankingTemplate"), QStringLiteral("Ranking Template"),
                    parent)
{

    m_lblComponentName = label(QStringLiteral("lblComponentName"), QString(), this, true);
    m_lblComponentName->setMinimumWidth(TwipsToPixels(2595));
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(caption(0, QStringLiteral("Ranking Template Name"), this));
    nameRow->addWidget(m_lblComponentName);
    nameRow->addStretch();

    m_flxRankings = new ViewGridView(this);
    m_flxRankings->setObjectName(QStringLiteral("flxRankings"));
    m_flxRankings->setMinimumWidth(TwipsToPixels(FrameWidth));

    // Scoring calculation, with the rounding in a borderless frame of its own
    // so that its choices form a group apart from the calculation's.
    QGroupBox *scoring =
        innerFrame(QStringLiteral("Frame2"), QStringLiteral("Scoring Calculation"), this);
    scoring->setMinimumWidth(TwipsToPixels(FrameWidth));
    auto *scoringGrid = new QGridLayout(scoring);
    // The position in the list plus one is the stored code: sum 1, average 2, formula 3. Another
    // order here would make fill() select the wrong option.
    m_calculation = {addOption(*scoringGrid, 0, 0, QStringLiteral("optCalculateSum"), 1,
                               QStringLiteral("Sum All Active Rows"), scoring),
                     addOption(*scoringGrid, 0, 2, QStringLiteral("optCalculateAverage"), 2,
                               QStringLiteral("Average All Active Rows"), scoring),
                     addOption(*scoringGrid, 1, 0, QStringLiteral("optCalculateFormula"), 3,
                               QStringLiteral("Formula"), scoring)};
    m_lblComponentFormula = label(QStringLiteral("lblComponentFormula"), QString(), scoring, true);
    // Starts in column 2, right after the "Formula" button and its caption, and spans columns 2 to
    // 4.
    scoringGrid->addWidget(m_lblComponentFormula, 1, 2, 1, 3);
    m_lblDecimalPlaces = label(QStringLiteral("lblDecimalPlaces"), QString(), scoring, true);
    m_lblDecimalPlaces->setFixedWidth(TwipsToPixels(615));
    auto *places = new QHBoxLayout;
    places->addWidget(caption(4, QStringLiteral("Decimal Places"), scoring));
    places->addWidget(m_lblDecimalPlaces);
    scoringGrid->addLayout(places, 2, 0, 1, 2);
    auto *roundingFrame = new QWidget(scoring);
    roundingFrame->setObjectName(QStringLiteral("Frame3"));
    auto *roundingGrid = new QGridLayout(roundingFrame);
    roundingGrid->setContentsMargins(0, 0, 0, 0);
    roundingGrid->addWidget(caption(5, QStringLiteral("Rounding"), roundingFrame), 0, 0);
    // Here the position is the stored code itself, "None" being 0, so fill() passes the rounding
    // type on without taking one off.
    m_rounding = {addOption(*roundingGrid, 0, 1, QStringLiteral("optRoundNone"), 6,
                            QStringLiteral("None"), roundingFrame),
                  addOption(*roundingGrid, 0, 3, QStringLiteral("optRoundNearest"), 7,
                            QStringLiteral("Nearest"), roundingFrame),
                  addOption(*roundingGrid, 0, 5, QStringLiteral("optRoundUp"), 8,
                            QStringLiteral("Up"), roundingFrame),
                  addOption(*roundingGrid, 0, 7, QStringLiteral("optRoundDown"), 9,
                            QStringLiteral("Down"), roundingFrame)};
    roundingGrid->addWidget(caption(10, QStringLiteral("Multiple"), roundingFrame), 0, 9);
    m_lblRoundingMultiple =
        label(QStringLiteral("lblRoundingMultiple"), QString(), roundingFrame, true);
    m_lblRoundingMultiple->setFixedWidth(TwipsToPixels(705));
    roundingGrid->addWidget(m_lblRoundingMultiple, 0, 10);
    // Column 11 is empty and takes the spare width, which keeps the controls in columns 0 to 10
    // together at the left.
    roundingGrid->setColumnStretch(11, 1);
    scoringGrid->addWidget(roundingFrame, 2, 2, 1, 3);
    // Column 4 is the last one that the formula label and the rounding frame span, so spare width
    // goes to those two and the option columns 0 to 3 stay narrow.
    scoringGrid->setColumnStretch(4, 1);

    QGroupBox *order = innerFrame(QStringLiteral("Frame4"), QStringLiteral("Ranking Order"), this);
    order->setMinimumWidth(TwipsToPixels(3435));
    auto *orderGrid = new QGridLayout(order);
    // High to low is code 1 and low to high code 2, again one more than the position in the list.
    m_order = {addOption(*orderGrid, 0, 0, QStringLiteral("optHighToLow"), 11,
                         QStringLiteral("Rank Scores High to Low (descending)"), order),
               addOption(*orderGrid, 1, 0, QStringLiteral("optLowToHigh"), 12,
                         QStringLiteral("Rank Scores Low to High (ascending)"), order)};
    orderGrid->setColumnStretch(1, 1);

    QGroupBox *ties = innerFrame(QStringLiteral("Frame5"), QStringLiteral("Ranking Ties"), this);
    ties->setMinimumWidth(TwipsToPixels(4245));
    auto *tiesGrid = new QGridLayout(ties);
    // Bumping is code 1, not bumping code 2. With three scores tied at place 3, the next place is
    // 3 + 3 = 6 when bumped and 4 when not.
    m_ties = {addOption(*tiesGrid, 0, 0, QStringLiteral("optBump"), 13,
                        QStringLiteral("Bump tied places (example: 1 2 3 3 3 6 7 8)"), ties),
              addOption(*tiesGrid, 1, 0, QStringLiteral("optNoBump"), 14,
                        QStringLiteral("Don't bump tied places (example: 1 2 3 3 3 4 5 6)"), ties)};
    tiesGrid->setColumnStretch(1, 1);

    QGroupBox *positions = innerFrame(QStringLiteral("Frame7"), QStringLiteral("Positions"), this);
    positions->setMinimumWidth(TwipsToPixels(FrameWidth));
    m_lblComponentPositions = label(QStringLiteral("lblComponentPositions"), QString(), positions);
    // Wrapping lets a long list of positions grow downwards instead of forcing the whole frame
    // wider; the minimum height below keeps the room when the text is short or empty.
    m_lblComponentPositions->setWordWrap(true);
    m_lblComponentPositions->setMinimumHeight(TwipsToPixels(435));
    (new QVBoxLayout(positions))->addWidget(m_lblComponentPositions);

    auto *orderAndTies = new QHBoxLayout;
    // The gap is 3720 - 180 - 3435 = 105 twips. With the minimum widths of the two frames that
    // makes 3435 + 105 + 4245 = 7785, which is FrameWidth, so the pair lines up with the grid
    // above and the frame below. A change to one of these widths needs the others adjusted.
    orderAndTies->setSpacing(TwipsToPixels(3720 - 180 - 3435));
    orderAndTies->addWidget(order);
    orderAndTies->addWidget(ties);

    // The template's fields keep their width at the left; the frame grows
    // to the right and down.
    auto *fields = new QWidget(this);
    // Adding the widgets to this layout makes "fields" their parent, although they were created as
    // children of the template frame. A search of the template frame for direct children would
    // therefore miss them.
    auto *column = new QVBoxLayout(fields);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(TwipsToPixels(25));
    column->addLayout(nameRow);
    column->addWidget(m_flxRankings);
    column->addWidget(scoring);
    column->addLayout(orderAndTies);
    column->addWidget(positions);
    auto *fieldsRow = new QHBoxLayout;
    fieldsRow->addWidget(fields);
    fieldsRow->addStretch();

    auto *box = new QVBoxLayout(this);
    box->addLayout(fieldsRow);
    box->addStretch();
    box->addLayout(templateButtons(
        {QStringLiteral("cmdNewRankingTemplate"), QStringLiteral("cmdDeleteComponent"),
         QStringLiteral("cmdEditComponent"), QStringLiteral("cmdPrintComponent")}));
}

// May be called again for another template, since it overwrites the texts, the rows and the four
// choices. A code outside its group's range leaves that group with nothing selected and all its
// options greyed.
void RankingTemplateFrame::fill(const RankingTemplateContents &contents)
{
    setTitle(contents.caption);
    m_lblComponentName->setText(contents.name);
    showRows(contents.rows, contents.rowsHeight);
    // Stored codes: calculation 1 to 3, rounding 0 to 3, order and ties 1 to 2.
    choose(m_calculation, contents.calculationType - 1);
    // Set whatever the calculation type is, so a formula in the contents also shows beside a
    // greyed "Formula" option.
    m_lblComponentFormula->setText(contents.formula);
    m_lblDecimalPlaces->setText(contents.decimalPlaces);
    // For example, rounding type 2 picks index 2, "Up", whereas calculation type 2 picks index 1,
    // the average.
    choose(m_rounding, contents.roundingType);
    m_lblRoundingMultiple->setText(contents.roundingMultiple);
    choose(m_order, contents.resultSort - 1);
    choose(m_ties, contents.resultTie - 1);
    m_lblComponentPositions->setText(contents.positions);
}

// The widget's height includes its border, so the frame width is added twice, for top and bottom;
// without it the lowest row would be cut off. The height is set anew with each set of rows, which
// lets the frames below move up or down with it.
void RankingTemplateFrame::showRows(const ViewGrid &rows, int heightTwips)
{
    m_flxRankings->setGrid(rows);
    // The frame below follows the grid, which is as high as its shown rows.
    m_flxRankings->setFixedHeight(TwipsToPixels(heightTwips) + 2 * m_flxRankings->frameWidth());
}
