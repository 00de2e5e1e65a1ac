/*
 * Copies a row's values out of one statement and binds them into another, so the row outlives the
 * step that read it.
 */
#include "repair/HeldRow.h"

#include "engine/SqliteStatement.h"

#include <sqlite3.h>

void HeldValueFree::operator()(sqlite3_value *value) const
{
    sqlite3_value_free(value);
}

HeldRow HeldRowOf(sqlite3_stmt *read)
{
    HeldRow row;
    for (int c = 0; c < sqlite3_column_count(read); ++c)
        row.emplace_back(sqlite3_value_dup(sqlite3_column_value(read, c)));
    return row;
}

void WriteHeldRow(sqlite3 *to, sqlite3_stmt *write, const HeldRow &row, const QString &source)
{
    for (size_t c = 0; c < row.size(); ++c)
        sqlite3_bind_value(write, int(c + 1), row.at(c).get());
    const int written = sqlite3_step(write);
    // Reset whatever the step gave, so that `write` can take the next row; `written` keeps the
    // step's result.
    sqlite3_reset(write);
    if (written != SQLITE_DONE)
        throwSqliteError(to, written, source);
}
