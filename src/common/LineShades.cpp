/*
 * Derives darker or lifted variants of a colour number: the two public functions differ only in
 * the factor and lift value they pass to shade(), which splits the channels, scales them and joins
 * them again.
 */
#include "common/LineShades.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

qint64 shade(qint64 colour, double factor, int lifted)
{
    // Channels by floor division, so that numbers outside 0..16777215 split
    // the same way the stored colours were built.
    const qint64 red = colour % 256;
    const qint64 blue = qint64(std::floor(double(colour) / 65536.0));
    const qint64 green = std::llround(double(colour - blue * 65536 - red) / 256.0);
    std::array<qint64, 3> channels{red, green, blue};
    std::array<qint64, 3> scaled{};
    bool lift = false;
    for (std::size_t i = 0; i < channels.size(); ++i) {
        scaled[i] = qint64(std::nearbyint(double(channels[i]) * factor)); // halves to even
        lift = lift || (channels[i] > 0 && scaled[i] < 32);
    }
    for (std::size_t i = 0; i < channels.size(); ++i) {
        // Once one channel is lifted, the others keep their unscaled value unless they too scale
        // below 32: at one half, 40, 200, 0 becomes 128, 200, 128.
        if (lift)
            channels[i] = scaled[i] < 32 ? lifted : channels[i];
        else
            channels[i] = scaled[i];
        channels[i] = std::max<qint64>(channels[i], 0);
    }
    // Black is never lifted, since its channels are not above 0, so it ends here.
    if (channels[0] + channels[1] + channels[2] == 0)
        channels = {1, 1, 1};
    for (qint64 &c : channels)
        c = std::min<qint64>(c, 255);
    return channels[0] + 256 * channels[1] + 65536 * channels[2];
}

} // namespace

qint64 MakeTeamAvgLineColor(qint64 colour)
{
    return shade(colour, 0.75, 192);
}

qint64 MakePositionAvgLineColor(qint64 colour)
{
    return shade(colour, 0.5, 128);
}
