/*
 * Copies a stored template's pages into a fixed array of slots, stopping at the slot limit, and
 * counts how many slots this load has filled.
 */
#include "assistant/PreviewSlots.h"

#include "model/reports/PageClass.h"
#include "model/reports/Pages.h"
#include "model/reports/WorkoutClass.h"

bool PreviewSlots::load(int workoutID)
{
    PreviewPageCount = 0;
    WorkoutClass sample;
    sample.ID = workoutID;
    const std::unique_ptr<Pages> pages = sample.PagesInOrder();
    for (const PageClass &page : *pages) {
        if (PreviewPageCount == WorkoutDesign::Slots)
            break;
        Slots[std::size_t(PreviewPageCount++)] = page;
    }
    return PreviewPageCount > 0;
}
