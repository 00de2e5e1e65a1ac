/*
 * Replaces Null database values by defaults and turns values into dates. The value readers all end
 * in the two-argument NullToDefault, while NullToDate chooses by the stored type and hands texts
 * to dateFromText, whose invalid result means that no form matched.
 */
#include "common/NullReaders.h"

#include "common/Today.h"
#include "common/Variant.h"

#include <QLocale>

namespace {

QDateTime dateFromText(const QString &text)
{
    // The fixed stored forms are tried before the regional ones, so that the user's settings
    // cannot change how a stored date reads.
    const QString t = text.trimmed();
    // Stored dates: "yyyy-MM-dd", with " HH:mm:ss" where a time is kept.
    if (const QDateTime dt = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        dt.isValid())
        return dt;
    if (const QDate d = QDate::fromString(t, Qt::ISODate); d.isValid())
        return d.startOfDay();
    if (const QDateTime dt = QDateTime::fromString(t, Qt::ISODate); dt.isValid())
        return dt;

    const QLocale locale;
    for (const auto format : {QLocale::ShortFormat, QLocale::LongFormat}) {
        // Regional short formats often spell the year with two digits; a text
        // with four digits reads as well.
        const QString dateFormat = locale.dateFormat(format);
        // A short format "dd/MM/yy" is tried as "dd/MM/yyyy" first and then as it stands; each is
        // tried as a date alone, then with the time appended.
        QString fourDigitYear = dateFormat;
        if (!fourDigitYear.contains(QLatin1String("yyyy")))
            fourDigitYear.replace(QLatin1String("yy"), QLatin1String("yyyy"));
        for (const QString &f : {fourDigitYear, dateFormat}) {
            if (const QDate d = locale.toDate(t, f); d.isValid())
                return d.startOfDay();
            const QString withTime = f + QLatin1Char(' ') + locale.timeFormat(format);
            if (const QDateTime dt = locale.toDateTime(t, withTime); dt.isValid())
                return dt;
        }
    }
    return {};
}

} // namespace

QVariant NullToDefault(const QVariant &value)
{
    return NullToDefault(value, QStringLiteral(""));
}

QVariant NullToDefault(const QVariant &value, const QVariant &defaultValue)
{
    return Variant::isNull(value) ? defaultValue : value;
}

QVariant NullToZero(const QVariant &value)
{
    return NullToDefault(value, 0);
}

QVariant NullToNumber(const QVariant &value)
{
    return NullToZero(value);
}

QDateTime NullToDate(const QVariant &value)
{
    // Numbers are not read as serial days here: they take the default branch and give today.
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QString:
        // An unreadable text falls through to today as well, so callers cannot tell it from a real
        // date of today.
        if (const QDateTime dt = dateFromText(value.toString()); dt.isValid())
            return dt;
        break;
    default:
        break;
    }
    return Today().startOfDay();
}
