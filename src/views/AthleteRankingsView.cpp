/*
 * Lists an athlete's stored ranking results and words the tips for their cells. build() adds a row
 * for each reading of each measure and passes the three results through writeResult(), which
 * either writes the text or colours the cell. toolTip() later recognises a missing result by that
 * colour alone, so the colour must not be used for anything else in these columns.
 */
#include "views/AthleteRankingsView.h"

#include "common/DecimalText.h"
#include "common/GlobalState.h"
#include "engine/ReadTransaction.h"
#include "model/organisation/AthleteClass.h"
#include "model/rankings/ComponentClass.h"
#include "model/rankings/MeasureClass.h"
#include "model/rankings/Measures.h"
#include "model/rankings/RankingClass.h"
#include "model/rankings/ReadingClass.h"
#include "model/rankings/Readings.h"
#include "views/ListView.h"
#include "views/ViewTexts.h"

#include <cmath>

namespace AthleteRankingsView {

namespace {

// Both signs of the marker count as missing, 99999 as well as -99999. The exact comparison works
// because a whole number of this size has no rounding error in a double.
bool missing(double value)
{
    return std::abs(value) == double(ReadingClass::NoResult);
}

void writeResult(ViewGrid &grid, int row, int column, double value, const QString &text)
{
    // The text is left unset here, so the marker number itself never reaches the grid.
    if (missing(value))
        grid.cell(row, column).backColour = Missing;
    else
        grid.setText(row, column, text);
}

} // namespace

ViewGrid build(const AthleteClass &athlete, double fontSize)
{
    // Held until the function returns, so that the measures and readings are read inside it. The
    // inner loop variable of the same name hides it but does not end it.
    const ReadTransaction reading(Global().CurrentDatabase.get());
    constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
    constexpr Qt::Alignment Centre = Qt::AlignCenter;
    ViewGrid grid;
    // The order must follow the Column enum; the two empty entries are the hidden ID columns.
    ListGrid::setColumns(grid,
                         {{QStringLiteral("Ranking Group"), Left, 280, 0, 0, true},
                          {QStringLiteral("Ranking"), Left, 350, 0, 0, true},
                          {QStringLiteral("Team Rank"), Centre, 140},
                          {QStringLiteral("Position Rank"), Centre, 140},
                          {QStringLiteral("Score"), Centre, 140},
                          {},
                          {}},
                         fontSize);
    for (int c = RankingGroup; c <= Score; ++c)
        grid.cell(0, c).alignment = Centre;

    for (const MeasureClass &measure : athlete.Measures()) {
        for (const ReadingClass &reading : measure.Readings()) {
            const int row = ListGrid::addRow(grid);
            // A missing ranking or component leaves its name empty, and the row is still listed
            // with its results.
            grid.setText(row, RankingGroup,
                         measure.Ranking ? measure.Ranking->Description : QString());
            grid.setText(row, Ranking,
                         reading.Component ? reading.Component->Description : QString());
            writeResult(grid, row, TeamRank, reading.TeamRank, QString::number(reading.TeamRank));
            writeResult(grid, row, PositionRank, reading.PositionRank,
                        QString::number(reading.PositionRank));
            writeResult(grid, row, Score, reading.TeamTotal, GeneralNumberText(reading.TeamTotal));
            // An ID of 0 stands for a ranking or component that is not there.
            grid.setText(row, RankingID,
                         QString::number(measure.Ranking ? measure.Ranking->ID : 0));
            grid.setText(row, ComponentID,
                         QString::number(reading.Component ? reading.Component->ID : 0));
        }
    }
    return grid;
}

QString toolTip(const ViewGrid &grid, int row, int column)
{
    if (row < 0 || row >= grid.rowCount() || column < 0)
        return {};
    if (column == RankingGroup)
        return QStringLiteral("Double-click for Ranking Group details.");
    if (column == Ranking)
        return QStringLiteral("Double-click for Ranking Template details.");
    // The hidden ID columns lie behind Score and have no tip.
    if (column > Score)
        return {};
    // Only the three result columns get this far, as both name columns were answered above.
    if (grid.cell(row, column).backColour == Missing)
        return QStringLiteral("Log data is flagged or missing.  Double-click for log data.");
    return QStringLiteral("Double-click for log data.");
}

} // namespace AthleteRankingsView
