#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What log and ranking tag bodies share: the comma-separated parts and the
// rounding part ("~" m, "~>" m, "~<" m).
namespace TagParts {

// The body, un-escaped as grid contents store it, split at every ",", empty
// parts included; nothing when it has more than maxParts parts.
std::optional<QStringList> split(const QString &body, int maxParts);

// Rounding types: 0 none, 1 nearest, 2 up, 3 down.
struct Rounding
{
    qint16 type = 0;
    float value = 0;
};

// The text after "~": a leading "<" rounds down, ">" up, anything else to
// the nearest multiple; a multiple that is no number reads as 0.
Rounding readRounding(const QString &afterTilde);

// "~", "~>" or "~<" and the multiple; empty for type 0 or an unknown type.
QString writeRounding(const Rounding &rounding);

// The value rounded to the nearest multiple (halves upward), up or down to a
// multiple; unchanged for type 0, an unknown type or a multiple of 0.
float applyRounding(float value, const Rounding &rounding);

} // namespace TagParts
