/*
 * Walks one query's result forward for a loader that fills a tree. The constructor runs the query
 * and moves to the first row; at() then tells whether the current row still belongs to a given
 * parent, and the caller reads its values and calls next(). The value readers and at() leave the
 * position alone, so what is read depends on the moves made before.
 */
#include "files/LoadedRows.h"

#include "common/NumberedError.h"
#include "common/Variant.h"
#include "engine/Database.h"

#include <QDateTime>

namespace {

const QString ProgramColumn = QStringLiteral("LoadProgramID");

} // namespace

LoadedRows::LoadedRows(Database &db, const QString &sql, const QVariantList &params)
    : m_rows(db.openRecordset(sql, params))
{
    m_rows.moveFirst();
}

bool LoadedRows::at(const QString &parentColumn, int parentID) const
{
    // The end test comes first, so past the last row the answer is false and no value is read.
    return !m_rows.eof() && m_rows.value(parentColumn).toInt() == parentID;
}

void LoadedRows::skipProgram(int programID)
{
    while (at(ProgramColumn, programID))
        next();
}

int LoadedRows::countAt(const QString &parentColumn, int parentID) const
{
    // The count moves a copy, because the caller still has to read the rows being counted.
    Recordset ahead = m_rows;
    int count = 0;
    for (; !ahead.eof() && ahead.value(parentColumn).toInt() == parentID; ahead.moveNext())
        ++count;
    return count;
}

QVariant LoadedRows::notNull(const QString &column) const
{
    QVariant value = m_rows.value(column);
    if (Variant::isNull(value))
        throw RuntimeErrors::make(RuntimeErrors::InvalidUseOfNull,
                                  QStringLiteral("LoadProgramFromDatabase"));
    return value;
}

QString LoadedRows::text(const QString &column) const
{
    return notNull(column).toString();
}

QString LoadedRows::textOrEmpty(const QString &column) const
{
    const QVariant value = m_rows.value(column);
    return Variant::isNull(value) ? QString() : value.toString();
}

int LoadedRows::whole(const QString &column) const
{
    return notNull(column).toInt();
}

int LoadedRows::wholeOrZero(const QString &column) const
{
    const QVariant value = m_rows.value(column);
    return Variant::isNull(value) ? 0 : value.toInt();
}

float LoadedRows::number(const QString &column) const
{
    return notNull(column).toFloat();
}

float LoadedRows::numberOrZero(const QString &column) const
{
    const QVariant value = m_rows.value(column);
    return Variant::isNull(value) ? 0.0f : value.toFloat();
}

bool LoadedRows::flag(const QString &column) const
{
    // Any number but 0 counts as set, so 1 and -1 both read as true.
    return m_rows.value(column).toInt() != 0;
}

QDate LoadedRows::dateOr(const QString &column, const QDate &instead) const
{
    const QVariant value = m_rows.value(column);
    if (Variant::isNull(value))
        return instead;
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    // A value that does not convert to a date gives an invalid one, which is replaced just as a
    // Null is.
    const QDate date = value.toDate();
    return date.isValid() ? date : instead;
}
