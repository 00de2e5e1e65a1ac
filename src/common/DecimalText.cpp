#include "common/DecimalText.h"

#include <QLocale>

#include <charconv>
#include <cmath>

QString ShortestDecimalText(float value)
{
    // The longest fixed form of a float (3.4e38) has 39 digits and a sign.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

std::optional<double> ReadDecimal(const QString &text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(float(value)))
        return std::nullopt;
    return value;
}
