#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>

class Database;
class SqliteStatement;

// A query's rows read one at a time, for reads too large to hold as a
// snapshot. Values come as openRecordset() gives them; the statement is
// finalized when the cursor goes out of scope.
class RowCursor
{
public:
    RowCursor(Database &db, const QString &sql, const QVariantList &params = {});
    ~RowCursor();
    RowCursor(const RowCursor &) = delete;
    RowCursor &operator=(const RowCursor &) = delete;

    // Moves to the next row (the first, at the first call); false at the end.
    bool next();
    const QStringList &columns() const { return m_columns; }
    // The current row's value of a column, by position.
    QVariant value(int column) const;

private:
    std::unique_ptr<SqliteStatement> m_statement;
    QStringList m_columns;
};
