#pragma once

#include "engine/Recordset.h"

#include <QDate>
#include <QString>

class Database;

// The rows of one table for a whole load, read by one query and ordered so
// that each parent's children follow one another in the order the tree shows
// them. The loader walks it once, front to back, taking the rows of one
// parent at a time. Every query adds the column LoadProgramID, the training
// program a row belongs to.
class LoadedRows
{
public:
    LoadedRows(Database &db, const QString &sql, const QVariantList &params);

    // Whether the current row is a child of that parent.
    bool at(const QString &parentColumn, int parentID) const;
    void next() { m_rows.moveNext(); }
    // Passes over whatever rows of that program are left after its load ended.
    void skipProgram(int programID);
    // The number of rows from the current one on that share the parent.
    int countAt(const QString &parentColumn, int parentID) const;
    const Recordset &current() const { return m_rows; }

    // Values of the current row. The plain readers take a column that must
    // not be Null (a Null raises "Invalid use of Null"): record IDs and names.
    // The others put an empty text, 0, false or the given date in place of a
    // Null, so that a value left empty does not cost the rest of a program.
    QString text(const QString &column) const;
    QString textOrEmpty(const QString &column) const;
    int whole(const QString &column) const;
    int wholeOrZero(const QString &column) const;
    float number(const QString &column) const;
    float numberOrZero(const QString &column) const;
    bool flag(const QString &column) const;
    QDate dateOr(const QString &column, const QDate &instead) const;

private:
    QVariant notNull(const QString &column) const;

    Recordset m_rows;
};
