/*
 * Turns numbers and dates into the text that filled reports show, and reads month-first dates back
 * from tags.
 */
#include "model/reports/TagValueText.h"

#include "common/ShortDate.h"
#include "model/rankings/formula/FormulaText.h"

namespace {

// Reading relies on this pattern alone, month before day, so "5/1/2024" is May 1.
const QString ShortDate = QStringLiteral("M/d/yyyy");

} // namespace

namespace TagValueText {

QString number(float value)
{
    return FormulaNumberText(value);
}

QString date(const QDate &date)
{
    return ShortDateText(date, ShortDate);
}

QDate readDate(const QString &text)
{
    return QDate::fromString(text, ShortDate);
}

QString logDate(const QDate &date, qint16 dateType)
{
    // Tested before the code, so a missing date gives "" whatever the date type.
    if (!date.isValid())
        return {};
    switch (dateType) {
    case 1:
        return date.toString(QStringLiteral("MM/dd/yy"));
    case 2:
        return date.toString(QStringLiteral("MM/dd"));
    case 3:
        return date.toString(QStringLiteral("MM/yy"));
    default:
        return {};
    }
}

} // namespace TagValueText
