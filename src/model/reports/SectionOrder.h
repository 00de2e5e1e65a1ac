#pragma once

#include <QtGlobal>

#include <array>
#include <utility>

// A report template's section places, as the designer and the reorder dialog
// count them: places 1 to 20, each holding a section in use or not.
namespace SectionOrder {

inline constexpr int Places = 20;
using PlaceNumbers = std::array<qint16, Places>;

// Applies the order the reorder dialog returned: fromPlaces holds, by list
// position, the place of the section that now stands there, up to the first
// entry below 1. Those sections take places 1, 2, ... in that order; the
// places the list did not show follow in their old order, so no place's
// settings are lost. Every place is then numbered after its position (1 to
// 20), so that a section's page number is again the number of its place.
// Place needs an assignable PageNumber.
template <typename Place>
void apply(std::array<Place, Places> &places, const PlaceNumbers &fromPlaces)
{
    std::array<bool, Places> taken{};
    std::array<int, Places> order{}; // new position -> old place index
    int n = 0;
    for (const qint16 from : fromPlaces) {
        if (from < 1)
            break;
        if (from > Places || taken[std::size_t(from - 1)])
            continue;
        taken[std::size_t(from - 1)] = true;
        order[std::size_t(n++)] = from - 1;
    }
    for (int place = 0; place < Places; ++place)
        if (!taken[std::size_t(place)])
            order[std::size_t(n++)] = place;
    const std::array<Place, Places> before = places;
    for (int position = 0; position < Places; ++position) {
        places[std::size_t(position)] = before[std::size_t(order[std::size_t(position)])];
        places[std::size_t(position)].PageNumber = qint16(position + 1);
    }
}

} // namespace SectionOrder
