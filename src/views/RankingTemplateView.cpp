/*
 * Turns one ranking template into the texts, codes and grid that a read-only frame shows. The
 * heading set-up comes first, because it sizes the grid the row loop then writes into. The loop
 * goes through the source rows by number, turns their stored codes into text with the small
 * helpers and adds up the row heights. The choices of scoring, rounding and ties are handed on as
 * stored codes for the frame to interpret.
 */
#include "views/RankingTemplateView.h"

#include "common/DecimalText.h"
#include "model/logs/LogClass.h"
#include "model/logs/SkillClass.h"
#include "model/organisation/SportClass.h"
#include "model/rankings/ComponentClass.h"
#include "views/ViewTexts.h"

namespace {

constexpr int HeadingHeight = 500;
// Given to rows that have a source; the others get height 0.
constexpr int SourceRowHeight = 370;

// The order must match the headings table in setColumns, which is read by these indexes.
// ColumnCount has to stay last, because it sizes both that table and the grid.
enum Column
{
    RowNumber,
    Active,
    Log,
    Type,
    TimeFrame,
    UsePlace,
    ReversePlace,
    ColumnCount
};

QString mark(bool on)
{
    return on ? QStringLiteral("X") : QString();
}

// The code is the index into the table, so 3 gives "Improvement". The range check keeps other
// codes from reading past the array; they give empty text, as 0 does.
QString statisticText(int sourceType)
{
    static const char *const texts[] = {"",           "Most Recent", "Average", "Improvement",
                                        "Improve. %", "Best",        "Worst"};
    return sourceType >= 0 && sourceType <= 6 ? QString::fromLatin1(texts[sourceType]) : QString();
}

QString timeFrameText(const ComponentRow &row)
{
    using ViewTexts::shortDate;
    // Frames 2 and 3 use TheDate, 4 uses the two range dates and 5 the value with its unit. The
    // season frames need no data from the row and are handled after the switch.
    switch (row.TimeFrame) {
    case 1:
        return QStringLiteral("All Dates");
    case 2:
        return QStringLiteral("As Of ") + shortDate(row.TheDate);
    case 3:
        return QStringLiteral("Since ") + shortDate(row.TheDate);
    case 4:
        return QStringLiteral("Between ") + shortDate(row.BeginDate) + QStringLiteral(" - ") +
               shortDate(row.EndDate);
    case 5: {
        static const char *const units[] = {"Days", "Weeks", "Months", "Years"};
        // Any other unit reads as days.
        const int unit = row.PreviousType >= 1 && row.PreviousType <= 4 ? row.PreviousType : 1;
        // Units are coded from 1, so code 2 reads units[1], "Weeks".
        return QStringLiteral("Previous ") + GeneralNumberText(row.PreviousValue) +
               QLatin1Char(' ') + QLatin1StringView(units[unit - 1]);
    }
    default:
        break;
    }
    static const char *const seasons[] = {
        "This Season", "This Pre Season", "This Regular Season", "This Off Season",
        "Last Season", "Last Pre Season", "Last Regular Season", "Last Off Season"};
    // Codes 6 to 13 index the eight names after subtracting 6: 6 is "This Season", 10 is "Last
    // Season" and 13 is "Last Off Season".
    if (row.TimeFrame >= 6 && row.TimeFrame <= 13)
        return QString::fromLatin1(seasons[row.TimeFrame - 6]);
    return {};
}

// The row's log group and log template, found by the template's ID alone.
QString logText(const SportClass &sport, int skillID)
{
    const SkillClass *skill = sport.GetSkill(skillID);
    // A template without a log group gets the same text as an unknown ID, and the test also
    // protects the use of skill->Log below.
    if (!skill || !skill->Log)
        return QStringLiteral("Log does not exist");
    return skill->Log->Description + QStringLiteral(" - ") + skill->Description;
}

void setColumns(ViewGrid &grid)
{
    struct Heading
    {
        const char *text;
        int width;
        Qt::Alignment alignment;
    };
    constexpr Qt::Alignment Centre = Qt::AlignCenter;
    constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
    static const Heading headings[ColumnCount] = {
        {"Row", 500, Centre},       {"Active", 550, Centre},    {"Log", 2460, Left},
        {"Type", 1050, Left},       {"Time Frame", 2200, Left}, {"Use Place", 500, Centre},
        {"Rev. Place", 510, Centre}};
    // One row more than the limit makes room for the headings, so source row i sits at grid row i.
    grid.reset(1 + ComponentClass::RowLimit, ColumnCount, 1, 1);
    grid.setRowHeight(0, HeadingHeight);
    for (int c = 0; c < ColumnCount; ++c) {
        grid.setText(0, c, QString::fromLatin1(headings[c].text));
        grid.setColumnWidth(c, headings[c].width);
        grid.setColumnAlignment(c, headings[c].alignment);
    }
}

} // namespace

RankingTemplateContents RankingTemplateView(const SportClass &sport,
                                            const ComponentClass &component)
{
    RankingTemplateContents view;
    view.caption =
        sport.Description + QStringLiteral(" Ranking Template - ") + component.Description;
    view.name = component.Description;

    ViewGrid &grid = view.rows;
    setColumns(grid);
    view.rowsHeight = grid.rowHeight(0);
    for (int i = 1; i <= ComponentClass::RowLimit; ++i) {
        const ComponentRow &row = component.Row(i);
        grid.setText(i, RowNumber, QString::number(i));
        grid.setText(i, Active, mark(row.RowActive));
        const bool hasSource = row.SourceChildID >= 1;
        // A row without a source is hidden and not left out, which keeps the grid's row numbers
        // equal to the source row numbers.
        grid.setRowHeight(i, hasSource ? SourceRowHeight : 0);
        grid.setText(i, Log, hasSource ? logText(sport, row.SourceChildID) : QString());
        // Read back after the height is set, so hidden rows add nothing to the total.
        view.rowsHeight += grid.rowHeight(i);
        grid.setText(i, Type, statisticText(row.SourceType));
        grid.setText(i, TimeFrame, timeFrameText(row));
        grid.setText(i, UsePlace, mark(row.RankIt));
        grid.setText(i, ReversePlace, mark(row.Reverse));
    }

    view.calculationType = component.CalculationType;
    view.formula = component.Formula;
    view.decimalPlaces = QString::number(component.ResultDecimalPlaces);
    view.roundingType = component.ResultRoundingType;
    view.roundingMultiple = GeneralNumberText(component.ResultRoundingMultiple);
    view.resultSort = component.ResultSort;
    view.resultTie = component.ResultTie;
    view.positions = ViewTexts::positions(component.PositionActive());
    return view;
}
