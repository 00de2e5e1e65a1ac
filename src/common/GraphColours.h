#pragma once

#include <QtGlobal>

#include <optional>

// The 21 line colours of the history graphs, numbered 1 to 21, as colour
// numbers (red + 256 * green + 65536 * blue).
namespace GraphColours {

constexpr int Count = 21;

// The colour of a palette number; nothing outside 1 to 21.
std::optional<qint64> colour(int index);

} // namespace GraphColours
