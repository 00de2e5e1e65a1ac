/*
 * Supplies the four columns that both ranking lists use to show how a template scores. columns()
 * and write() must keep the same order and number of columns, because write() addresses cells by
 * their offset from firstColumn. The formula also sets the row's height through its line count.
 */
#include "views/RankingTemplateSummary.h"

#include "model/rankings/ComponentClass.h"
#include "views/ViewTexts.h"

namespace RankingTemplateSummary {

namespace {

// A row description longer than this wraps onto a second line in the
// formula column.
constexpr int OneLineLength = 35;
constexpr double LineFactor = 210;

} // namespace

FormulaCell formula(const ComponentClass &component)
{
    // Starts at 2 for the blank line and the score line that close the text. Active rows of 20 and
    // 40 characters add 1 and 2, giving 5 lines.
    FormulaCell cell{QString(), 2};
    for (int i = 1; i <= ComponentClass::RowLimit; ++i) {
        if (!component.Row(i).RowActive)
            continue;
        const QString description = component.RowDescription(i, 3);
        // Uses the row's own number, so with rows 1 and 3 active the list reads 1 and 3.
        cell.text += QString::number(i) + QStringLiteral(". ") +
                     (description.isEmpty() ? QStringLiteral("Log does not exist") : description) +
                     QLatin1Char('\n');
        cell.lines += description.size() > OneLineLength ? 2 : 1;
    }
    cell.text +=
        QLatin1Char('\n') + QStringLiteral("Score = ") + component.GetCalculationExpression(true);
    return cell;
}

QString rounding(const ComponentClass &component)
{
    return component.RoundingDescription();
}

QString sorting(const ComponentClass &component)
{
    switch (component.ResultSort) {
    case 1:
        return QStringLiteral("High to Low");
    case 2:
        return QStringLiteral("Low to High");
    default:
        return {};
    }
}

QString positions(const ComponentClass &component)
{
    // The active positions win; the template's full position list is used only when there are
    // none.
    return ViewTexts::positions(component.PositionActive().isEmpty() ? component.PositionList()
                                                                     : component.PositionActive());
}

QList<ListGrid::Column> columns()
{
    constexpr Qt::Alignment Centre = Qt::AlignCenter;
    return {{QStringLiteral("Ranking Formula"), Qt::AlignLeft | Qt::AlignVCenter, 480, 0, 28000},
            {QStringLiteral("Rounding"), Centre, 130, 0, 11700},
            {QStringLiteral("Sorting"), Centre, 150, 0, 11700},
            {QStringLiteral("Positions"), Centre, 200, 0, 12300}};
}

void write(ViewGrid &grid, int row, int firstColumn, const ComponentClass &component,
           double fontSize)
{
    const FormulaCell cell = formula(component);
    // Five lines give 5 * 210 = 1050, which ListGrid::rowHeight then adapts to the font size.
    grid.setRowHeight(row, ListGrid::rowHeight(fontSize, cell.lines * LineFactor));
    grid.setText(row, firstColumn, cell.text);
    grid.setText(row, firstColumn + 1, rounding(component));
    grid.setText(row, firstColumn + 2, sorting(component));
    grid.setText(row, firstColumn + 3, positions(component));
}

} // namespace RankingTemplateSummary
