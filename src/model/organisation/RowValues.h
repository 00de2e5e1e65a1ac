#pragma once

#include "common/NullReaders.h"
#include "engine/Recordset.h"

#include <QDate>
#include <QString>

// Typed readers of a row's columns that may be Null: "" for a text, 0 for a
// number or flag, today for a date.
namespace RowValues {

inline QString text(const Recordset &rs, const QString &column)
{
    return NullToDefault(rs.value(column), QString()).toString();
}
inline qint16 whole(const Recordset &rs, const QString &column)
{
    return qint16(NullToDefault(rs.value(column), 0).toInt());
}
inline float number(const Recordset &rs, const QString &column)
{
    return NullToDefault(rs.value(column), 0).toFloat();
}
inline bool flag(const Recordset &rs, const QString &column)
{
    return NullToDefault(rs.value(column), 0).toInt() != 0;
}
inline QDate date(const Recordset &rs, const QString &column)
{
    return NullToDate(rs.value(column)).date();
}

} // namespace RowValues
