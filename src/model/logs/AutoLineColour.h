#pragma once

#include <QtGlobal>

// "Auto Color" for the average lines of a log template's graph: a darker shade
// of the athlete's own line colour. Channels that would come out too dark to
// tell apart are lifted to a fixed grey level instead.
namespace AutoLineColour {

struct Shade
{
    double factor;   // each channel is scaled by it
    int replacement; // the value of a channel that would end up below 32
};

inline constexpr Shade TeamAverage{0.75, 192};
inline constexpr Shade PositionAverage{0.5, 128};

// The average line's colour number derived from the historical line's colour
// number. Never black: all channels 0 become 1, so the line stays distinct
// from an unset colour.
qint32 derive(qint32 historical, Shade shade);

} // namespace AutoLineColour
