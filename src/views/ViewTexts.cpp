/*
 * Turns dates, position lists, directions and numbers into display texts without keeping state.
 */
#include "views/ViewTexts.h"

#include "common/ShortDate.h"
#include "model/logs/SkillClass.h"

#include <QLocale>

#include <cmath>

namespace ViewTexts {

QString shortDate(const QDate &date)
{
    return ShortDateText(date, QStringLiteral("M/d/yy"));
}

QString positions(const QString &list)
{
    if (list.isEmpty())
        return QStringLiteral("All Positions");
    QString text = list;
    return text.replace(QLatin1Char(','), QStringLiteral(", "));
}

QString improvementDirection(int direction)
{
    switch (direction) {
    case SkillClass::MoreIsBetter:
        return QStringLiteral("More");
    case SkillClass::LessIsBetter:
        return QStringLiteral("Less");
    default:
        return {};
    }
}

QString optionalDigits(double value, int places)
{
    // The sign is put back at the end so that the zero trimming sees digits only: -0.5 with two
    // places goes from "0.50" through "0.5" and ".5" to "-.5".
    QString text = QString::number(std::abs(value), 'f', places);
    if (places > 0) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
    } else {
        text += QLatin1Char('.');
    }
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    // A value that rounds to zero is reduced to the bare separator and loses its minus sign, as
    // -0.001 does with two places.
    const bool zero = text == QLatin1String(".");
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return value < 0 && !zero ? QLatin1Char('-') + text : text;
}

} // namespace ViewTexts
