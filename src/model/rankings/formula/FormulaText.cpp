/*
 * Converts between numbers and the text form used in formulas. The writing side refuses infinities
 * and NaN with an overflow error, while the reading side answers unusable text with nullopt and
 * does not throw.
 */
#include "model/rankings/formula/FormulaText.h"

#include "common/DecimalText.h"
#include "common/NumberedError.h"

#include <cmath>

namespace {

void checkFinite(double value)
{
    if (!std::isfinite(value))
        throw RuntimeErrors::make(RuntimeErrors::Overflow, QStringLiteral("FormulaNumberText"));
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

QString FormulaNumberText(float value)
{
    checkFinite(value);
    return GeneralNumberText(value, QLocale::c());
}

QString FormulaNumberText(double value)
{
    checkFinite(value);
    // Capitals give the exponent form "1.5E+20".
    return QString::number(value, 'g', 15).toUpper();
}

std::optional<double> NumericTextValue(QStringView text)
{
    const QStringView t = text.trimmed();
    qsizetype p = 0;
    if (p < t.size() && (t[p] == u'+' || t[p] == u'-'))
        ++p;
    qsizetype digits = 0;
    for (; p < t.size() && isDigit(t[p]); ++p)
        ++digits;
    if (p < t.size() && t[p] == u'.')
        for (++p; p < t.size() && isDigit(t[p]); ++p)
            ++digits;
    // Digits on both sides of the point count together: "5." and ".5" pass, "." and "+" do not.
    if (digits == 0)
        return std::nullopt;
    if (p < t.size() && (t[p] == u'e' || t[p] == u'E')) {
        ++p;
        if (p < t.size() && (t[p] == u'+' || t[p] == u'-'))
            ++p;
        if (p >= t.size() || !isDigit(t[p]))
            return std::nullopt;
        while (p < t.size() && isDigit(t[p]))
            ++p;
    }
    if (p != t.size())
        return std::nullopt;
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}
