#pragma once

#include "engine/Recordset.h"
#include "engine/SqliteStatement.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

class Database;
class LoadedRows;
class RowCursor;

// One row of a loaded table. The plain readers take a column that must not be
// Null (a Null raises "Invalid use of Null"): record IDs and names. The others
// put an empty text, 0, false or the given date in place of a Null, so that a
// value left empty does not cost the rest of a program.
class LoadedRow
{
public:
    LoadedRow(const LoadedRows &rows, qsizetype index) : m_rows(&rows), m_index(index) {}

    QString text(const QString &column) const;
    QString textOrEmpty(const QString &column) const;
    int whole(const QString &column) const;
    int wholeOrZero(const QString &column) const;
    float number(const QString &column) const;
    float numberOrZero(const QString &column) const;
    bool flag(const QString &column) const;
    QDate dateOr(const QString &column, const QDate &instead) const;
    // The row alone, for readers that take a recordset.
    Recordset recordset() const;

private:
    friend class LoadedRows;

    // The column's position; a Null there raises "Invalid use of Null".
    int notNull(const QString &column) const;
    // Readers by position: a Null gives an empty text or 0.
    QString textAt(int column) const;
    float numberAt(int column) const;

    const LoadedRows *m_rows;
    qsizetype m_index;
};

// Rows of one query held in memory, row after row, whose columns the loader
// finds by name. Values are kept as SQLite stored them (texts as UTF-8 in one
// buffer) and become QVariants, QStrings or numbers only when a reader asks:
// a load reads hundreds of thousands of values, and building a QVariant for
// each was most of its cost. Its rows point back at it, so it stays where it
// was made.
class LoadedRows
{
public:
    LoadedRows(const LoadedRows &) = delete;
    LoadedRows &operator=(const LoadedRows &) = delete;

protected:
    // The order columns rank the rows of one parent, a Null before any value.
    LoadedRows(const RowCursor &cursor, const QStringList &order);
    ~LoadedRows() = default;

    // Keeps the cursor's current row; returns its place.
    qsizetype take(const RowCursor &cursor);
    // Lets go of the rows kept, keeping their room for the next ones.
    void clear()
    {
        m_cells.clear();
        m_bytes.resize(0);
    }
    int columnIndex(const QString &name) const { return m_names.columnIndex(name); }
    // A whole number as the row's value of a column gives it (0 for a Null):
    // record IDs and parent IDs.
    static int wholeOf(const QVariant &value);
    int wholeAt(qsizetype row, int column) const;
    bool isNullAt(qsizetype row, int column) const
    {
        return cell(row, column).kind == Stored::Null;
    }
    // Puts rows of one parent in the order (stable: rows that rank equal keep
    // the order they were read in).
    void order(QList<LoadedRow> &rows) const;

private:
    friend class LoadedRow;
    using Stored = SqliteStatement::Stored;
    using Declared = SqliteStatement::Declared;

    // A value as stored: a whole number, a real's bits, or where a text's (or
    // blob's) bytes stand in the buffer.
    struct Cell
    {
        qint64 bits = 0;
        qint32 size = 0;
        Stored kind = Stored::Null;
    };

    const Cell &cell(qsizetype row, int column) const
    {
        return m_cells[std::size_t(row * m_width + column)];
    }
    QByteArrayView bytesOf(const Cell &cell) const
    {
        return QByteArrayView(m_bytes.constData() + cell.bits, cell.size);
    }
    // A cell that holds a text read as text (not a date or a number).
    bool isPlainText(const Cell &cell, int column) const
    {
        return cell.kind == Stored::Text && m_declared[column] != Declared::DateTime;
    }
    // The value as the engine's readers give it (see SqliteStatement::value).
    QVariant variant(qsizetype row, int column) const;
    int compare(qsizetype a, qsizetype b, int column) const;

    // The position of a column. Readers name columns with the same string
    // constants row after row, so the last positions are kept by the text's
    // address. Each kept name holds on to its text, so the address cannot
    // come to stand for another name while it is kept.
    int column(const QString &name) const;

    struct KnownColumn
    {
        QString name;
        int index = 0;
    };
    static constexpr int KnownColumns = 64;

    Recordset m_names; // the columns alone, found by name
    qsizetype m_width;
    QList<Declared> m_declared;
    std::vector<Cell> m_cells;
    QByteArray m_bytes;
    QList<int> m_order;
    mutable std::array<KnownColumn, KnownColumns> m_known;
};

// The rows of one small table for a whole load, read by one plain query and
// grouped by the parent each row belongs to, so that the loader finds a
// parent's children at once, in the order the tree shows them. Rows are
// sorted within their parent only: sorting the whole table by its ancestors'
// names would cost more than the read itself.
class LoadedTable : public LoadedRows
{
public:
    // Groups by parentColumn (empty: every row under the parent 0) and orders
    // each group by the order columns.
    LoadedTable(Database &db, const QString &sql, const QVariantList &params,
                const QString &parentColumn, const QStringList &order);

    // The rows of one parent, in order; none for a parent without rows.
    const QList<LoadedRow> &childrenOf(int parentID) const;

private:
    LoadedTable(std::unique_ptr<RowCursor> cursor, const QString &parentColumn,
                const QStringList &order);

    QHash<int, QList<LoadedRow>> m_children;
};
