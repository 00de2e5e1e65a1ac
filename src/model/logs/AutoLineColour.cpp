#include "model/logs/AutoLineColour.h"

#include <array>
#include <cmath>

namespace AutoLineColour {

qint32 derive(qint32 historical, Shade shade)
{
    // The channels are split arithmetically, so that any stored number (also a
    // system colour reference, which is negative) gives a defined result.
    const qint64 c = historical;
    const qint64 red = c % 256; // the remainder keeps the sign of c
    const qint64 blue = (c >= 0 || c % 65536 == 0) ? c / 65536 : c / 65536 - 1; // floor
    const qint64 green = (c - blue * 65536 - red) / 256;
    const std::array<qint64, 3> channels{red, green, blue};

    std::array<qint64, 3> scaled{};
    bool tooDark = false;
    for (std::size_t i = 0; i < channels.size(); ++i) {
        // nearbyint rounds halves to the even integer in the default rounding mode.
        scaled[i] = qint64(std::nearbyint(double(channels[i]) * shade.factor));
        if (channels[i] > 0 && scaled[i] < 32)
            tooDark = true;
    }

    std::array<qint64, 3> result{};
    for (std::size_t i = 0; i < channels.size(); ++i) {
        if (tooDark)
            result[i] = scaled[i] < 32 ? shade.replacement : channels[i];
        else
            result[i] = scaled[i];
        if (result[i] < 0)
            result[i] = 0;
    }
    if (result[0] == 0 && result[1] == 0 && result[2] == 0)
        result = {1, 1, 1};
    return qint32(result[0] + 256 * result[1] + 65536 * result[2]);
}

} // namespace AutoLineColour
