/*
 * Builds the time suffix for trace lines, read afresh each call.
 */
#include "logentry/TraceStamp.h"

#include <QDateTime>
#include <QLocale>

QString TraceStamp()
{
    return QLatin1Char(' ') +
           QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
}
