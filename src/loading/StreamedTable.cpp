/*
 * Gathers a cursor's rows into runs of equal parent ID, holding back the first row of the next run
 * until the following call.
 */
#include "loading/StreamedTable.h"

StreamedTable::StreamedTable(Database &db, const QString &sql, const QVariantList &params,
                             const QString &parentColumn, const QStringList &order)
    : StreamedTable(std::make_unique<RowCursor>(db, sql, params), parentColumn, order)
{}

// The base is initialised first, so *cursor is used before the pointer moves into m_cursor.
StreamedTable::StreamedTable(std::unique_ptr<RowCursor> cursor, const QString &parentColumn,
                             const QStringList &order)
    : LoadedRows(*cursor, order), m_cursor(std::move(cursor)),
      m_parentColumn(columnIndex(parentColumn))
{}

bool StreamedTable::nextParent()
{
    m_rows.clear();
    clear();
    while (!m_done) {
        if (!m_pending && !(m_pending = m_cursor->next())) {
            m_done = true;
            break;
        }
        // A row without a parent belongs to none that the loader visits.
        if (m_cursor->stored(m_parentColumn) == RowCursor::Stored::Null) {
            m_pending = false;
            continue;
        }
        const int parentID = m_cursor->stored(m_parentColumn) == RowCursor::Stored::Integer
                                 ? int(m_cursor->integer(m_parentColumn))
                                 : wholeOf(m_cursor->value(m_parentColumn));
        // For parents 4, 4, 7 the first call takes two rows and breaks with m_pending still true,
        // so the next call starts at 7 without advancing the cursor.
        if (m_rows.isEmpty())
            m_parentID = parentID;
        else if (parentID != m_parentID)
            break;
        m_rows.append(LoadedRow(*this, take(*m_cursor)));
        m_pending = false;
    }
    order(m_rows);
    return !m_rows.isEmpty();
}
