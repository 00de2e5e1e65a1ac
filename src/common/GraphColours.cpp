/*
 * Turns a palette number into one of the fixed line colours, or into nothing when the number is
 * out of range.
 */
#include "common/GraphColours.h"

#include "common/ColourNumber.h"

#include <array>

namespace GraphColours {

namespace {

using ColourNumber::fromRgb;

// An entry's place is its palette number. A list shorter than Count would still compile and end in
// zeros, which are black.
constexpr std::array<qint64, Count> Palette = {
    fromRgb(255, 0, 0),     fromRgb(0, 0, 255),     fromRgb(0, 255, 0),     fromRgb(255, 255, 0),
    fromRgb(255, 0, 255),   fromRgb(0, 255, 255),   fromRgb(255, 128, 0),   fromRgb(128, 0, 0),
    fromRgb(0, 0, 128),     fromRgb(0, 128, 0),     fromRgb(128, 128, 0),   fromRgb(128, 0, 128),
    fromRgb(0, 128, 128),   fromRgb(128, 64, 0),    fromRgb(255, 128, 128), fromRgb(128, 128, 255),
    fromRgb(128, 255, 128), fromRgb(255, 255, 128), fromRgb(255, 128, 255), fromRgb(128, 255, 255),
    fromRgb(255, 192, 128)};

} // namespace

std::optional<qint64> colour(int index)
{
    // 0, the start value of HistoryGraphState::GraphColorIndex, gives nothing; 1 gives the first
    // entry.
    if (index < 1 || index > Count)
        return std::nullopt;
    return Palette[std::size_t(index - 1)];
}

} // namespace GraphColours
