#pragma once

#include "model/reports/WorkoutDesign.h"

class PrintDocument;

// The designer's live picture of a section: drawn from the designer's
// unsaved section slots with the print path's sheet set-up, card placement
// and style branches, without athletes (tags as typed, formulas unevaluated).
// A columnar section shows its heading and eight rows of its fields' tags;
// a multi-card section the card positions that fit on one sheet. A card size
// below the smallest the designer takes is drawn at that smallest size. The
// picture carries no page heading of the printed views. A slot number outside
// 1 to 20 draws the first slot in use.
void PreviewWorkouts(PrintDocument &document,
                     const std::array<SectionSlot, WorkoutDesign::Slots> &slots, int zoom,
                     int slotNumber);
