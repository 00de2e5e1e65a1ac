#pragma once

#include "engine/Recordset.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class Database;
class LoadedTable;

// One row of a loaded table. The plain readers take a column that must not be
// Null (a Null raises "Invalid use of Null"): record IDs and names. The others
// put an empty text, 0, false or the given date in place of a Null, so that a
// value left empty does not cost the rest of a program.
class LoadedRow
{
public:
    LoadedRow(const LoadedTable &table, qsizetype index) : m_table(&table), m_index(index) {}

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
    friend class LoadedTable;

    const QVariant &value(const QString &column) const;
    const QVariant &notNull(const QString &column) const;

    const LoadedTable *m_table;
    qsizetype m_index;
};

// The rows of one table for a whole load, read by one plain query and grouped
// by the parent each row belongs to, so that the loader finds a parent's
// children at once, in the order the tree shows them. Rows are sorted within
// their parent only: sorting the whole table by its ancestors' names would
// cost more than the read itself.
class LoadedTable
{
public:
    // Groups by parentColumn (empty: every row under the parent 0) and orders
    // each group by the order columns, a Null before any value.
    LoadedTable(Database &db, const QString &sql, const QVariantList &params,
                const QString &parentColumn, const QStringList &order);
    // Its rows point back at it, so it stays where it was made.
    LoadedTable(const LoadedTable &) = delete;
    LoadedTable &operator=(const LoadedTable &) = delete;

    // The rows of one parent, in order; none for a parent without rows.
    const QList<LoadedRow> &childrenOf(int parentID) const;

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

    Recordset m_rows;
    QHash<int, QList<LoadedRow>> m_children;
    mutable std::array<KnownColumn, KnownColumns> m_known;
};
