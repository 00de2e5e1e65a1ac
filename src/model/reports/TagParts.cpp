/*
 * Reads a tag body into its parts, and turns the rounding part into a type and a multiple that can
 * be written back as text or applied to a value.
 */
#include "model/reports/TagParts.h"

#include "common/Rounding.h"
#include "model/reports/GridText.h"
#include "model/reports/StoredText.h"

namespace TagParts {

std::optional<QStringList> split(const QString &body, int maxParts)
{
    // Empty parts count towards the limit: "a,,b" is three parts, and an empty body is one empty
    // part.
    const QStringList parts = UnescapeGridText(body).split(u',');
    if (parts.size() > maxParts)
        return std::nullopt;
    return parts;
}

Rounding readRounding(const QString &afterTilde)
{
    Rounding rounding;
    QString multiple = afterTilde;
    if (afterTilde.startsWith(u'<')) {
        rounding.type = 3;
        // The sign has to go before the number is read: "<5" becomes type 3 with the multiple "5".
        multiple.remove(0, 1);
    } else if (afterTilde.startsWith(u'>')) {
        rounding.type = 2;
        multiple.remove(0, 1);
    } else {
        rounding.type = 1;
    }
    rounding.value = StoredText::readNumber(multiple).value_or(0.0f);
    return rounding;
}

QString writeRounding(const Rounding &rounding)
{
    switch (rounding.type) {
    case 1:
        return u'~' + StoredText::formatNumber(rounding.value);
    case 2:
        return u"~>" + StoredText::formatNumber(rounding.value);
    case 3:
        return u"~<" + StoredText::formatNumber(rounding.value);
    default:
        return {};
    }
}

float applyRounding(float value, const Rounding &rounding)
{
    switch (rounding.type) {
    case 1:
        return RoundToNearestMultiple(value, rounding.value);
    case 2:
        return RoundUpToMultiple(value, rounding.value);
    case 3:
        // The negated multiple turns rounding up into rounding down: 212 with "~<5" is rounded
        // with -5 and gives 210.
        return RoundUpToMultiple(value, -rounding.value);
    default:
        return value;
    }
}

} // namespace TagParts
