/*
 * Holds the rows, dates and cells of the log data editor and runs the keyboard editing of its
 * current cell. Every row in m_cells must have exactly one cell per entry in m_dates, so whatever
 * adds a row or a date adjusts the cells too. An edit goes from enter() through type() and
 * backspace() to leave() or escape(), steered by m_edited and m_replaceOnType. Changes are found
 * by comparing each cell with its loaded pair, not by keeping a list.
 */
#include "logentry/LogDataGrid.h"

#include "common/DecimalText.h"
#include "model/logs/HistoryDate.h"

#include <QLocale>

#include <algorithm>

void LogDataGrid::clear()
{
    m_rows.clear();
    m_dates.clear();
    m_cells.clear();
    m_current = {};
    m_edited = false;
    m_replaceOnType = true;
}

int LogDataGrid::addRow(int athleteID, const QString &name)
{
    m_rows.append({athleteID, name});
    // The new row gets a cell for each existing date, so rows and columns can be added in either
    // order.
    m_cells.append(QList<LogDataCell>(m_dates.size()));
    return int(m_rows.size()) - 1;
}

// Neither the order nor a duplicate is checked here. insertDate() looks for its place in ascending
// dates, so columns have to be added in date order.
int LogDataGrid::addColumn(const QDate &date)
{
    m_dates.append(date);
    for (QList<LogDataCell> &cells : m_cells)
        cells.append(LogDataCell());
    return int(m_dates.size()) - 1;
}

// Sets the current and the loaded pair together, which also discards any edit in the cell. The row
// and the column must already exist.
void LogDataGrid::load(int row, int column, const QString &value, qint16 flag)
{
    LogDataCell &cell = m_cells[row][column];
    cell.value = cell.loadedValue = value;
    cell.flag = cell.loadedFlag = flag;
}

QString LogDataGrid::header(int column) const
{
    // The two-digit year makes 1924 and 2024 look alike, so a label cannot stand in for the date
    // itself.
    return m_dates.at(column).toString(QStringLiteral("M/d/yy"));
}

bool LogDataGrid::ChangesPending() const
{
    for (const QList<LogDataCell> &cells : m_cells)
        for (const LogDataCell &cell : cells)
            if (cell.changed())
                return true;
    return false;
}

QList<LogDataGrid::Position> LogDataGrid::changedCells() const
{
    QList<Position> changed;
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (m_cells[r][c].changed())
                changed.append({r, c});
    return changed;
}

int LogDataGrid::insertDate(const QDate &date)
{
    if (!HistoryDate::inRange(date))
        return DateOutOfRange;
    if (m_dates.contains(date))
        return DateTaken;
    // With columns for 3/1 and 3/8, a new 3/5 stops at index 1 and 3/8 moves to index 2.
    int at = 0;
    while (at < m_dates.size() && m_dates.at(at) < date)
        ++at;
    m_dates.insert(at, date);
    for (QList<LogDataCell> &cells : m_cells)
        cells.insert(at, LogDataCell());
    // Keeps the current position on the same cell after the shift, so m_onEnter still belongs to
    // it. With no current cell the column is -1 and stays so.
    if (m_current.column >= at)
        ++m_current.column;
    return at;
}

// The pointer leads into m_cells and must not be kept across a change of rows or columns.
LogDataCell *LogDataGrid::currentCell()
{
    if (!m_current.valid() || m_current.row >= rowCount() || m_current.column >= columnCount())
        return nullptr;
    return &m_cells[m_current.row][m_current.column];
}

// Does not settle the cell being left: leave() has to be called first if its entry is to be
// converted.
void LogDataGrid::enter(Position position)
{
    m_current = position;
    m_edited = false;
    m_replaceOnType = true;
    if (const LogDataCell *cell = currentCell())
        m_onEnter = *cell;
}

LogDataConversion LogDataGrid::leave(const LogDataModifiers &modifiers)
{
    LogDataCell *cell = currentCell();
    if (!cell)
        return {};
    // m_edited serves as the rounding switch, so merely passing through a cell does not round its
    // loaded number. With InvalidEntry or BadMultiple the typed text stays in the cell.
    const LogDataConversion result = ConvertLogDataValue(cell->value, modifiers, m_edited);
    if (result.outcome == LogDataConversion::Converted)
        cell->value = result.value;
    return result;
}

bool LogDataGrid::type(QChar character)
{
    LogDataCell *cell = currentCell();
    // The user's decimal separator (the numeric keypad's decimal key gives it)
    // is the decimal point; the cell keeps its number with a point.
    if (QString(character) == QLocale().decimalPoint())
        character = QLatin1Char('.');
    // A comma that is not the decimal separator stays in the cell, to be read
    // as a group separator or refused, never dropped.
    static const QString accepted = QStringLiteral("0123456789-./*+!,");
    if (!cell || !accepted.contains(character))
        return false;
    // Keeps "!" from wiping out the number as a first key; typing 1, 8, 0, !, 6 builds "180!6".
    if (character == QLatin1Char('!') && !m_edited)
        return false;
    // Only the number is replaced, so a retest cell overtyped from 180 to 185 is still a retest.
    if (m_replaceOnType) {
        cell->value.clear();
        m_replaceOnType = false;
    }
    cell->value.append(character);
    m_edited = true;
    return true;
}

void LogDataGrid::backspace()
{
    LogDataCell *cell = currentCell();
    if (!cell)
        return;
    cell->value.chop(1);
    if (cell->value.isEmpty())
        cell->flag = 0;
    // Backspace as the first key edits the existing number: "180" becomes "18", and a following 5
    // gives "185" instead of "5".
    m_replaceOnType = false;
    m_edited = true;
}

void LogDataGrid::escape()
{
    // Goes back to the state at enter(), not to the loaded one, so changes from an earlier visit
    // to the cell remain.
    if (LogDataCell *cell = currentCell()) {
        cell->value = m_onEnter.value;
        cell->flag = m_onEnter.flag;
    }
    m_replaceOnType = true;
    m_edited = false;
}

void LogDataGrid::clearBlock(Position corner, Position other)
{
    if (!corner.valid() || !other.valid())
        return;
    const int top = std::min(corner.row, other.row);
    const int bottom = std::min(std::max(corner.row, other.row), rowCount() - 1);
    const int left = std::min(corner.column, other.column);
    const int right = std::min(std::max(corner.column, other.column), columnCount() - 1);
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) {
            LogDataCell &cell = m_cells[r][c];
            cell.value.clear();
            cell.flag = 0;
        }
    // If the current cell was emptied too, the clearing counts as an edit of it, so leave() will
    // round what is typed next.
    if (currentCell() && m_current.row >= top && m_current.row <= bottom &&
        m_current.column >= left && m_current.column <= right) {
        m_replaceOnType = false;
        m_edited = true;
    }
}

bool LogDataGrid::setFlag(qint16 flag)
{
    LogDataCell *cell = currentCell();
    float number = 0;
    if (!cell || !LogDataNumber(cell->value, number))
        return false;
    // The text is rewritten from the parsed number. m_edited is left alone, so setting a flag does
    // not by itself cause rounding on leave().
    cell->value = GeneralNumberText(number, QLocale::c());
    cell->flag = flag;
    return true;
}

bool LogDataGrid::cycleFlag()
{
    const LogDataCell *cell = currentCell();
    if (!cell || cell->isEmpty())
        return false;
    if (cell->flag & LogDataFlags::Ignored)
        return setFlag(0);
    if (cell->flag & LogDataFlags::Retest)
        return setFlag(LogDataFlags::Ignored);
    return setFlag(LogDataFlags::Retest);
}

// An empty value forces the flag to 0, so that a cleared cell equals one loaded empty and does not
// count as changed.
void LogDataGrid::setCell(int row, int column, const QString &value, qint16 flag)
{
    LogDataCell &cell = m_cells[row][column];
    cell.value = value;
    cell.flag = value.isEmpty() ? qint16(0) : flag;
}
