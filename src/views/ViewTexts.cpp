#include "views/ViewTexts.h"

#include "model/logs/SkillClass.h"

namespace ViewTexts {

QString shortDate(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("M/d/yy")) : QString();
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

} // namespace ViewTexts
