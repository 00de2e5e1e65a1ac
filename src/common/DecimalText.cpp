#include "common/DecimalText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr int ShownDigits = 7;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

QString ShortestDecimalText(float value)
{
    // The longest fixed form of a float (3.4e38) has 39 digits and a sign.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

QString GeneralNumberText(float value, const QLocale &locale)
{
    // The shortest decimal that reads back as the float is what was typed
    // when it has no more than seven digits; it is then shown exactly, even
    // where the float's own value rounds to another seven-digit decimal.
    char buffer[32];
    const char *end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    const char *begin = buffer;
    const char *exponent = std::find(begin, end, 'e');
    double shown = value;
    if (std::count_if(begin, exponent, isDigit) <= ShownDigits)
        std::from_chars(begin, end, shown);
    QLocale numbers = locale;
    numbers.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    // Adding +0 turns a negative zero into 0.
    return numbers.toString(shown + 0.0, 'G', ShownDigits);
}

std::optional<double> ReadDecimal(const QString &text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(float(value)))
        return std::nullopt;
    return value;
}
