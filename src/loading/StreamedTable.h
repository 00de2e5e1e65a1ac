#pragma once

#include "engine/RowCursor.h"
#include "loading/LoadedTable.h"

// The rows of one large table, handed over one parent at a time, so that a
// load never holds more than one parent's rows. The query orders its rows by
// the parent column first (the table's index on it serves that without a
// sort), or, for rows a parent keeps in the order of their own ID, by that ID
// alone: a parent's rows then come in runs, each run in order, and a later
// run's rows follow the earlier ones'.
class StreamedTable : public LoadedRows
{
public:
    // Orders each parent's rows by the order columns; rows without a parent
    // are passed over.
    StreamedTable(Database &db, const QString &sql, const QVariantList &params,
                  const QString &parentColumn, const QStringList &order);

    // Reads the next run of one parent's rows; false when none are left.
    bool nextParent();
    int parentID() const { return m_parentID; }
    // The rows of the parent read last, in order.
    const QList<LoadedRow> &rows() const { return m_rows; }

private:
    StreamedTable(std::unique_ptr<RowCursor> cursor, const QString &parentColumn,
                  const QStringList &order);

    std::unique_ptr<RowCursor> m_cursor;
    int m_parentColumn;
    bool m_pending = false; // the cursor stands on a row not yet taken
    bool m_done = false;
    int m_parentID = 0;
    QList<LoadedRow> m_rows;
};
