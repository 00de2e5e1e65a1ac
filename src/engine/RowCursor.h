#pragma once

#include "engine/ReadSource.h"
#include "engine/SqliteStatement.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>

// A query's rows read one at a time, for reads too large to hold as a
// snapshot. Values come as openRecordset() gives them; the statement is
// finalized when the cursor goes out of scope. On a Database inside a
// ReadTransaction it reads in the guard's read transaction, as openRecordset()
// does; on a ReaderConnection in the reader's.
class RowCursor
{
public:
    RowCursor(const ReadSource &source, const QString &sql, const QVariantList &params = {});
    ~RowCursor();
    RowCursor(const RowCursor &) = delete;
    RowCursor &operator=(const RowCursor &) = delete;

    // Moves to the next row (the first, at the first call); false at the end.
    bool next();
    // Runs the statement again from its start with other values.
    void rerun(const QVariantList &params);
    const QStringList &columns() const { return m_columns; }
    // The current row's value of a column, by position.
    QVariant value(int column) const;
    // The same without a QVariant: how it is stored, and the value as that
    // kind (text valid until the next row).
    using Stored = SqliteStatement::Stored;
    Stored stored(int column) const { return m_statement->stored(column); }
    qint64 integer(int column) const { return m_statement->integer(column); }
    double real(int column) const { return m_statement->real(column); }
    QByteArrayView utf8(int column) const { return m_statement->utf8(column); }
    QByteArrayView blob(int column) const { return m_statement->blob(column); }
    // How the column's declared type shapes value(); with typed(), a value
    // kept as stored becomes the QVariant value() would have given.
    using Declared = SqliteStatement::Declared;
    Declared declared(int column) const { return m_statement->declared(column); }

private:
    std::unique_ptr<SqliteStatement> m_statement;
    QStringList m_columns;
};
