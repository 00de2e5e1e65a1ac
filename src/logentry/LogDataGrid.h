#pragma once

#include "logentry/LogDataCell.h"
#include "logentry/LogDataModifiers.h"

#include <QDate>
#include <QList>
#include <QString>

// The edit state of the log data grid: one row per athlete, one column per
// date, a cell per athlete and date, and the small keyboard editor of the
// current cell. Rows and columns count from 0 over the body cells; the
// athlete names and the dates are the headers. Each column keeps its date as
// a date; the "M/d/yy" header is only its label.
class LogDataGrid
{
public:
    struct Row
    {
        int athleteID = 0;
        QString name;
    };
    struct Position
    {
        int row = -1;
        int column = -1;
        bool valid() const { return row >= 0 && column >= 0; }
        bool operator==(const Position &) const = default;
    };

    // Empties the grid: no rows, no columns, no current cell.
    void clear();
    int addRow(int athleteID, const QString &name);
    // Appends a date column with empty cells.
    int addColumn(const QDate &date);
    // Stores a loaded History value; the cell is not changed by it.
    void load(int row, int column, const QString &value, qint16 flag);

    int rowCount() const { return int(m_rows.size()); }
    int columnCount() const { return int(m_dates.size()); }
    const Row &row(int row) const { return m_rows.at(row); }
    QDate date(int column) const { return m_dates.at(column); }
    int columnOf(const QDate &date) const { return int(m_dates.indexOf(date)); }
    QString header(int column) const;
    const LogDataCell &cell(int row, int column) const { return m_cells.at(row).at(column); }

    // Whether any cell differs from what was loaded.
    bool ChangesPending() const;
    // The cells that differ from what was loaded, row by row.
    QList<Position> changedCells() const;

    // A new date column in date order, with empty cells; the columns after it
    // move right with their cells. DateTaken when a column already has the
    // date, DateOutOfRange for a date outside HistoryDate's range.
    static constexpr int DateTaken = -1;
    static constexpr int DateOutOfRange = -2;
    int insertDate(const QDate &date);

    // The keyboard editor of the current cell.
    Position current() const { return m_current; }
    // Makes the cell current (entering it): its text is remembered for
    // Escape and the next typed character replaces the number.
    void enter(Position position);
    // The leave step of the current cell: a repetition entry becomes its
    // repetition maximum and, when the cell was edited, the number is rounded
    // by the modifiers. The cell stays current.
    LogDataConversion leave(const LogDataModifiers &modifiers);
    // A typed character ("0"-"9", "-", ".", "/", "*", "+", "!", and the user's
    // decimal separator, taken as "."): replaces the number when it is the
    // first key in the cell, else is appended. "!" is taken only after another
    // key. False when the key did nothing.
    bool type(QChar character);
    // Removes the last character of the number; an emptied cell loses its flag.
    void backspace();
    // Restores the text the cell had when it became current.
    void escape();
    // Empties the cells of the block between the two corners (any order).
    void clearBlock(Position corner, Position other);
    // Sets the current cell's flag (0, Ignored or Retest) and writes its
    // number plainly. Only a number takes a flag: an empty cell or a pending
    // repetition entry (convert it by leave() first) is refused with false.
    bool setFlag(qint16 flag);
    // The next flag of the cycle none, retest, ignored for the current cell,
    // refused as setFlag refuses.
    bool cycleFlag();
    bool edited() const { return m_edited; }

    // Changes one cell outright (bulk editing).
    void setCell(int row, int column, const QString &value, qint16 flag);

private:
    LogDataCell *currentCell();

    QList<Row> m_rows;
    QList<QDate> m_dates;
    QList<QList<LogDataCell>> m_cells;
    Position m_current;
    LogDataCell m_onEnter;
    bool m_edited = false;
    bool m_replaceOnType = true;
};
