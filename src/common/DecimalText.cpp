#include "common/DecimalText.h"

#include <charconv>

QString ShortestDecimalText(float value)
{
    // The longest fixed form of a float (3.4e38) has 39 digits and a sign.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}
