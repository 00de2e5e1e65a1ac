/*
 * Defines the athlete columns of the team lists and fills them for one row. Columns and texts
 * match by their order alone, so a column that is added, removed or moved has to change in
 * columns() and write() alike, and Count with them.
 */
#include "views/AthleteCells.h"

#include "common/DecimalText.h"
#include "common/Height.h"
#include "model/organisation/AthleteClass.h"
#include "model/organisation/PositionClass.h"
#include "model/rankings/formula/GradeTable.h"
#include "views/ViewTexts.h"

namespace AthleteCells {

QList<ListGrid::Column> columns()
{
    constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
    constexpr Qt::Alignment Centre = Qt::AlignCenter;
    return {{QStringLiteral("Athlete"), Left, 250, 0, 23000},
            {QStringLiteral("Position"), Left, 200, 0, 22500},
            {QStringLiteral("DOB"), Centre, 100, 0, 11500},
            {QStringLiteral("Height"), Centre, 100, 0, 11500},
            {QStringLiteral("Weight"), Centre, 100, 0, 11500},
            {QStringLiteral("Grade/Class"), Centre, 150, 0, 11500},
            {QStringLiteral("ID Number"), Centre, 120, 0, 11500}};
}

void write(ViewGrid &grid, int row, int firstColumn, const AthleteClass &athlete)
{
    // An athlete without a position gets an empty cell.
    const QString texts[Count] = {athlete.FullName(),
                                  athlete.Position ? athlete.Position->Description : QString(),
                                  ViewTexts::shortDate(athlete.DOB),
                                  FormatHeight(athlete.Height),
                                  GeneralNumberText(athlete.Weight),
                                  GradeName(athlete.Grade),
                                  athlete.IDNumber};
    // The block can start at any column: with firstColumn 2, the grade at index 5 lands in column
    // 7.
    for (int i = 0; i < Count; ++i)
        grid.setText(row, firstColumn + i, texts[i]);
}

} // namespace AthleteCells
