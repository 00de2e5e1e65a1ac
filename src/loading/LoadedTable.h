#pragma once

#include "engine/Recordset.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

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

    const QVariant &value(const QString &column) const;
    const QVariant &notNull(const QString &column) const;

    const LoadedRows *m_rows;
    qsizetype m_index;
};

// Rows of one query held in memory, row after row, whose columns the loader
// finds by name. Its rows point back at it, so it stays where it was made.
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
    void clear() { m_cells.resize(0); }
    const QVariant &cell(qsizetype row, int column) const
    {
        return m_cells.at(row * m_width + column);
    }
    int columnIndex(const QString &name) const { return m_names.columnIndex(name); }
    // Whole numbers, as SQLite hands them over, read without a conversion.
    static int wholeOf(const QVariant &value);
    // Puts rows of one parent in the order (stable: rows that rank equal keep
    // the order they were read in).
    void order(QList<LoadedRow> &rows) const;

private:
    friend class LoadedRow;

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
    QList<QVariant> m_cells;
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
