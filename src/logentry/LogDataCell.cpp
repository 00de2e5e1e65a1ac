#include "logentry/LogDataCell.h"

#include <QLocale>

#include <cmath>

QString LogDataCell::text() const
{
    return value.isEmpty() ? QString() : LogDataPrefix(flag) + value;
}

QString LogDataPrefix(qint16 flag)
{
    if (flag & LogDataFlags::Ignored)
        return QStringLiteral("X ");
    if (flag & LogDataFlags::Retest)
        return QStringLiteral("R ");
    return {};
}

void SplitLogDataText(const QString &text, QString &value, qint16 &flag)
{
    const QString trimmed = text.trimmed();
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    flag = 0;
    if (blank < 0) {
        value = trimmed;
        return;
    }
    const QString prefix = trimmed.left(blank);
    if (prefix == QLatin1String("X"))
        flag = LogDataFlags::Ignored;
    else if (prefix == QLatin1String("R"))
        flag = LogDataFlags::Retest;
    value = trimmed.mid(blank + 1).trimmed();
}

bool LogDataNumber(const QString &value, float &number)
{
    // The cell's decimal point is a point whatever the settings. A comma is
    // the settings' group separator where it is theirs, taken only where it
    // groups; anything else is no number.
    QLocale c = QLocale::c();
    if (!value.contains(QLatin1Char(',')))
        c.setNumberOptions(QLocale::RejectGroupSeparator);
    else if (QLocale().groupSeparator() != QLatin1String(","))
        return false;
    bool ok = false;
    const double read = c.toDouble(value.trimmed(), &ok);
    if (!ok || !std::isfinite(read) || std::fabs(read) > 3.4e38)
        return false;
    number = float(read);
    return true;
}
