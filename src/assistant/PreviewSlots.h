#pragma once

#include "model/reports/WorkoutDesign.h"

// The sections of a preconfigured report template that the setup assistant's
// Reports step previews: its stored sections in PageNumber order, at most
// twenty. Slots beyond the count keep what they held.
struct PreviewSlots
{
    std::array<SectionSlot, WorkoutDesign::Slots> Slots{};
    int PreviewPageCount = 0;

    // Reads the template's sections into slots 1 to n; false (and a count of
    // 0) when it has none.
    bool load(int workoutID);
};
