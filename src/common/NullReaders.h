#pragma once

#include <QDateTime>
#include <QVariant>

// Readers of database values that may be Null (see Variant.h).

// The value itself, or "" when it is Null.
QVariant NullToDefault(const QVariant &value);
// The value itself, or the default (unchanged, of its own type) when it is Null.
QVariant NullToDefault(const QVariant &value, const QVariant &defaultValue);
// The value itself, or the integer 0 when it is Null.
QVariant NullToZero(const QVariant &value);
// The same as NullToZero, for numbers that stand for dates (0 is 1899-12-30).
QVariant NullToNumber(const QVariant &value);
// A date (with its time of day, if any) when the value is one or is a text that
// reads as one (ISO "yyyy-MM-dd[ HH:mm:ss]" or the regional short and long
// forms of QLocale()); today at midnight for Null and anything else.
QDateTime NullToDate(const QVariant &value);
