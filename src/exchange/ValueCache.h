#pragma once

#include <QtGlobal>

#include <cstddef>
#include <vector>

// Values worked out from a 64-bit key and kept for the next time, in a fixed
// number of places: each key has the one place its bits choose, and a later
// key of that place takes it over. Finding a value costs a multiplication and
// a comparison, which matters where one is found for every field of a file.
// Keys that run on one after another (the numbers of days) are placed by
// their lowest bits alone, so that as many as there are places never meet.
template <typename Value, int Bits, bool Consecutive = false> class ValueCache
{
public:
    ValueCache() : m_places(std::size_t(1) << Bits) {}

    // The value of the key, worked out by `make` when it is not kept.
    template <typename Make> const Value &get(quint64 key, Make make)
    {
        constexpr quint64 Mask = (quint64(1) << Bits) - 1;
        Place &place = m_places[std::size_t(
            Consecutive ? key & Mask : (key * 0x9E3779B97F4A7C15ULL) >> (64 - Bits))];
        if (!place.used || place.key != key) {
            place.value = make();
            place.key = key;
            place.used = true;
        }
        return place.value;
    }

private:
    struct Place
    {
        quint64 key = 0;
        bool used = false;
        Value value{};
    };
    std::vector<Place> m_places;
};
