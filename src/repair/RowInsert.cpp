/*
 * Writes rows read from pages into a table through prepared statements kept for reuse. together()
 * inserts a batch whole or not at all and returns false where a row is refused; one() inserts a
 * single row and tells whether it went in. Failures that are not a row's own are thrown. The
 * column list built in the constructor sets the order in which bindRow() binds.
 */
#include "repair/RowInsert.h"

#include "engine/ColumnType.h"
#include "engine/RawConnection.h"
#include "engine/SqliteStatement.h"

#include <sqlite3.h>

#include <algorithm>

namespace {

const QString Source = QStringLiteral("DBEngine.RepairDatabase");
// Rows of one statement at most: past a few dozen, a statement's own steps
// cost next to nothing per row.
constexpr int MostRows = 64;

void bindValue(sqlite3_stmt *st, int column, const PageReader::Value &v)
{
    using Kind = PageReader::Value::Kind;
    switch (v.kind) {
    case Kind::Null:
        sqlite3_bind_null(st, column);
        break;
    case Kind::Integer:
        sqlite3_bind_int64(st, column, v.integer);
        break;
    case Kind::Real:
        sqlite3_bind_double(st, column, v.real);
        break;
    case Kind::Text:
        sqlite3_bind_text(st, column, v.bytes.constData(), int(v.bytes.size()), SQLITE_TRANSIENT);
        break;
    case Kind::Blob:
        sqlite3_bind_blob(st, column, v.bytes.constData(), int(v.bytes.size()), SQLITE_TRANSIENT);
        break;
    }
}

// Whether a row's failure to go in is the row's own: a check or a value it
// breaks.
bool refusedRow(int rc)
{
    // The low byte is the primary code: a unique violation, 2067 as an extended code, gives 19,
    // SQLITE_CONSTRAINT.
    switch (rc & 0xFF) {
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_TOOBIG:
    case SQLITE_RANGE:
        return true;
    default:
        return false;
    }
}

} // namespace

RowInsert::RowInsert(sqlite3 *to, const TableDef &table) : m_to(to), m_table(table)
{
    for (const FieldDef &f : table.fields)
        m_columns.append(ColumnType::quoted(f.name));
    // The row's own key, kept all the same; named last, it wins over the
    // stored null of a key column that stands for it.
    if (table.autonumberColumn() < 0)
        m_columns.append(QStringLiteral("rowid"));
    // A limit of -1 only reads the current one. With 999 variables and 20 columns a statement
    // takes 49 rows; with 10 columns, 99 are cut to 64.
    const int variables = sqlite3_limit(to, SQLITE_LIMIT_VARIABLE_NUMBER, -1);
    m_rowsPerStatement = std::clamp(variables / int(m_columns.size()), 1, MostRows);
}

bool RowInsert::together(const QList<const PageReader::KeyedRow *> &rows)
{
    if (rows.isEmpty())
        return true;
    sqlite3_stmt *st = statement(int(rows.size()), Conflict::Abort);
    for (qsizetype r = 0; r < rows.size(); ++r)
        bindRow(st, int(r * m_columns.size()), *rows.at(r));
    return step(st);
}

bool RowInsert::one(const PageReader::KeyedRow &row)
{
    sqlite3_stmt *st = statement(1, Conflict::Ignore);
    bindRow(st, 0, row);
    // OR IGNORE ends as done even when it skips the row, so the change count tells whether it was
    // written.
    return step(st) && sqlite3_changes(m_to) > 0;
}

sqlite3_stmt *RowInsert::statement(int rows, Conflict conflict)
{
    // Slot 0 is free for the single-row statement: together() returns early on no rows, so its
    // counts start at 1.
    const int index = conflict == Conflict::Ignore ? 0 : rows;
    auto it = m_statements.find(index);
    if (it == m_statements.end()) {
        const QString values = QLatin1Char('(') +
                               QStringList(m_columns.size(), QStringLiteral("?")).join(',') +
                               QLatin1Char(')');
        const QString sql =
            (conflict == Conflict::Ignore ? QStringLiteral("INSERT OR IGNORE INTO ")
                                          : QStringLiteral("INSERT OR ABORT INTO ")) +
            ColumnType::quoted(m_table.name) + QStringLiteral(" (") +
            m_columns.join(QLatin1Char(',')) + QStringLiteral(") VALUES ") +
            QStringList(rows, values).join(QLatin1Char(','));
        it = m_statements
                 .emplace(index,
                          Statement(RawConnection::prepare(m_to, sql, Source), sqlite3_finalize))
                 .first;
    }
    // A statement that ran to its end is not reset by step(), and SQLite refuses new bindings
    // until it is.
    sqlite3_reset(it->second.get());
    return it->second.get();
}

void RowInsert::bindRow(sqlite3_stmt *st, int first, const PageReader::KeyedRow &row) const
{
    const auto &[rowKey, values] = row;
    const qsizetype key = m_table.autonumberColumn();
    for (int c = 0; c < m_columns.size(); ++c) {
        // The position after the last field exists only without an autonumber column, and is the
        // rowid. With three fields, c = 3 binds the key as parameter first + 4.
        if (c == key || c == m_table.fields.size())
            sqlite3_bind_int64(st, first + c + 1, rowKey);
        else if (c < values.size())
            bindValue(st, first + c + 1, values.at(c));
        else
            sqlite3_bind_null(st, first + c + 1); // a column added after the row was written
    }
}

bool RowInsert::step(sqlite3_stmt *st)
{
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_DONE)
        return true;
    if (!refusedRow(rc))
        throwSqliteError(m_to, rc, Source);
    sqlite3_reset(st);
    return false;
}
