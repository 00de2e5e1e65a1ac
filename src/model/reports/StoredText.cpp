/*
 * Converts numbers, flags and colours to and from stored report texts, independent of the locale.
 * Each reader answers with an empty optional for text it cannot take.
 */
#include "model/reports/StoredText.h"

#include "common/DecimalText.h"

#include <cmath>
#include <limits>

namespace StoredText {

QString formatNumber(float value)
{
    return GeneralNumberText(value, QLocale::c());
}

std::optional<float> readNumber(QStringView text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // Checked before narrowing: 1e39 is a valid double but beyond a float.
    if (!ok || !std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return float(value);
}

QString formatFlag(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

std::optional<bool> readFlag(QStringView text)
{
    // Blanks are not trimmed here, unlike in the number readers.
    if (text.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(u"False", Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

std::optional<qint64> readColour(QStringView text)
{
    bool ok = false;
    // Read as 64 bits so that both -2147483648 and 4294967295 fit.
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok || value < std::numeric_limits<qint32>::min() ||
        value > std::numeric_limits<quint32>::max())
        return std::nullopt;
    return value;
}

} // namespace StoredText
