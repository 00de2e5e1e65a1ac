/*
 * Rounds to multiples and to decimal places, with float and double overloads sharing templates.
 * ExactDecimal reads a floating value back at the digits its type holds, so that whether a
 * quotient is whole or reaches a half is decided on integers. roundNearest and
 * FloorToDecimalPlaces also build a rounded result as a decimal, which toFloating parses into the
 * type. roundUp multiplies in floating point, and RoundSingleToIncrement works in double without
 * decimals.
 */
#include "common/Rounding.h"

#include "common/NumberedError.h"

#include <QByteArray>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace {

// A decimal number mantissa * 10^-scale, made from a floating value at a given
// count of significant digits; trailing zeros of the mantissa are dropped.
struct ExactDecimal
{
    qint64 mantissa = 0;
    int scale = 0;

    static ExactDecimal fromFloating(double x, int digits)
    {
        ExactDecimal d;
        // Zero and non-finite values give mantissa 0, which isWhole accepts, so a caller that must
        // tell infinity or NaN apart tests for it first.
        if (x == 0 || !std::isfinite(x))
            return d;
        char text[64];
        std::snprintf(text, sizeof text, "%.*e", digits - 1, x);
        const char *e = std::strchr(text, 'e');
        QByteArray mantissaDigits(text, int(e - text));
        mantissaDigits.replace('.', QByteArray());
        d.mantissa = mantissaDigits.toLongLong();
        // For 12.5f the text is 1.250000e+01: mantissa 1250000 and scale 6 - 1 = 5, which the loop
        // below cuts to 125 and 1.
        d.scale = digits - 1 - std::atoi(e + 1);
        while (d.scale > 0 && d.mantissa % 10 == 0) {
            d.mantissa /= 10;
            --d.scale;
        }
        return d;
    }

    bool isWhole() const { return scale <= 0 || mantissa == 0; }
};

template <typename T> constexpr int significantDigits = std::is_same_v<T, float> ? 7 : 15;

__int128 powerOfTen(int exponent)
{
    __int128 p = 1;
    for (int i = 0; i < exponent; ++i)
        p *= 10;
    return p;
}

// True when decimal - n >= 0.5.
bool fractionReachesHalf(const ExactDecimal &decimal, qint64 n)
{
    // Both sides are whole here: a quotient of 2.9999999999999996 prints as 3 while its floor n is
    // 2, so the difference can be a full 1.
    if (decimal.scale <= 0)
        return 2 * (__int128(decimal.mantissa) * powerOfTen(-decimal.scale) - n) >= 1;
    // Beyond 25 places the decimal is below 1e-10 and counts as 0 against the
    // whole number n.
    const __int128 mantissa = decimal.scale > 25 ? 0 : decimal.mantissa;
    const int scale = std::min(decimal.scale, 25);
    const __int128 unit = powerOfTen(scale);
    return 2 * (mantissa - __int128(n) * unit) >= unit;
}

// The exact decimal mantissa * 10^-scale, correctly rounded to T.
template <typename T> T toFloating(__int128 mantissa, int scale)
{
    QByteArray text;
    const bool negative = mantissa < 0;
    if (negative)
        mantissa = -mantissa;
    do {
        text.prepend(char('0' + int(mantissa % 10)));
        mantissa /= 10;
    } while (mantissa != 0);
    if (negative)
        text.prepend('-');
    text += 'e' + QByteArray::number(-scale);
    if constexpr (std::is_same_v<T, float>)
        return std::strtof(text.constData(), nullptr);
    else
        return std::strtod(text.constData(), nullptr);
}

template <typename T> T roundUp(T value, T multiple)
{
    if (multiple == 0)
        return value;
    const T quotient = value / multiple;
    if (std::isfinite(quotient) &&
        ExactDecimal::fromFloating(quotient, significantDigits<T>).isWhole())
        return value;
    // This is the quotient plus 1, then floored: 7 to 5 gives 2.4, so 2 steps and 10; 7 to -5
    // gives -0.4, so -1 step and 5.
    const T steps = (value + T(2) * multiple) / multiple - T(1);
    return std::floor(steps) * multiple;
}

template <typename T> T roundNearest(T value, T multiple)
{
    if (multiple == 0)
        return value;
    const T quotient = value / multiple;
    const T floor = std::floor(quotient);
    constexpr T Int32Min = T(std::numeric_limits<qint32>::min());
    constexpr T Int32Max = T(std::numeric_limits<qint32>::max());
    // Negated so that a NaN quotient, for which both comparisons are false, raises as well.
    if (!(floor >= Int32Min && floor + 1 <= Int32Max))
        throw RuntimeErrors::make(RuntimeErrors::Overflow,
                                  QStringLiteral("RoundToNearestMultiple"));
    const qint64 n = qint64(floor);
    const int digits = significantDigits<T>;
    // 2.5 has n = 2 and gives 3; -2.5 has n = -3 and gives -2.
    const qint64 k =
        fractionReachesHalf(ExactDecimal::fromFloating(quotient, digits), n) ? n + 1 : n;
    const ExactDecimal step = ExactDecimal::fromFloating(multiple, digits);
    return toFloating<T>(__int128(step.mantissa) * k, step.scale);
}

} // namespace

float RoundUpToMultiple(float value, float multiple)
{
    return roundUp(value, multiple);
}

double RoundUpToMultiple(double value, double multiple)
{
    return roundUp(value, multiple);
}

float RoundToNearestMultiple(float value, float multiple)
{
    return roundNearest(value, multiple);
}

double RoundToNearestMultiple(double value, double multiple)
{
    return roundNearest(value, multiple);
}

float FloorToDecimalPlaces(float value, int places)
{
    constexpr double DecimalLimit = 7.9228162514264337593543950335e28;
    if (places > 28 || !std::isfinite(value) ||
        std::fabs(double(value)) * std::pow(10.0, places) > DecimalLimit)
        throw RuntimeErrors::make(RuntimeErrors::Overflow, QStringLiteral("FloorToDecimalPlaces"));
    const ExactDecimal decimal = ExactDecimal::fromFloating(value, significantDigits<float>);
    if (decimal.scale <= places)
        return value;
    // 10^38 is the largest power of ten an __int128 holds; the mantissa has at most 7 digits, so a
    // larger unit would give the same quotient.
    const __int128 unit = powerOfTen(std::min(decimal.scale - places, 38));
    __int128 kept = __int128(decimal.mantissa) / unit;
    // Division truncates toward zero, so a negative value with a remainder lands above itself:
    // -12.345 at 2 places gives -1234, then -1235.
    if (kept * unit > decimal.mantissa)
        --kept;
    return toFloating<float>(kept, places);
}

float RoundSingleToIncrement(float value, float increment)
{
    if (increment == 0)
        return 0;
    const double step = std::fabs(double(increment));
    // The half is added before the floor: 7 to 5 gives 1.9 and so 5, while 7 to -5 gives 0.9 and
    // so 0.
    const double half = increment > 0 ? 0.5 : -0.5;
    return float(std::floor(double(value) / step + half) * step);
}
