#pragma once

#include "engine/TableDef.h"
#include "repair/PageReader.h"

#include <QList>
#include <QStringList>

#include <map>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

// Inserts rows read from a damaged file's pages into one table of another
// connection, each under its own key: several rows in one statement, where a
// statement's own steps (its start and end, the table's next number kept)
// would cost as much as a short row's, or one row at a time.
class RowInsert
{
public:
    RowInsert(sqlite3 *to, const TableDef &table);

    int rowsPerStatement() const { return m_rowsPerStatement; }
    // Inserts the rows all together, or none of them where one is refused (a
    // check, a value or a key it breaks). Anything else (a full disk, say)
    // ends the copy with an error.
    bool together(const QList<const PageReader::KeyedRow *> &rows);
    // Inserts one row; false where it is refused, or left out as one whose
    // key is there already.
    bool one(const PageReader::KeyedRow &row);

private:
    enum class Conflict
    {
        Abort, // the statement is taken back whole
        Ignore // the row is left out
    };
    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)>;

    sqlite3_stmt *statement(int rows, Conflict conflict);
    void bindRow(sqlite3_stmt *st, int first, const PageReader::KeyedRow &row) const;
    bool step(sqlite3_stmt *st);

    sqlite3 *m_to;
    const TableDef &m_table;
    QStringList m_columns;
    int m_rowsPerStatement = 1;
    std::map<int, Statement> m_statements; // by rows inserted; 0 for one row ignored
};
