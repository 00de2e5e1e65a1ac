#pragma once

#include "tree/DropTargets.h"

class CommandWindow;

// A tree node dropped on another: the dragged node's object (the current
// selection, which the press on it made) is copied or moved onto the target
// by the copy command of its kind, the same one a paste runs. A pair of kinds
// that does not go together does nothing.
namespace TreeDrops {

void Drop(CommandWindow &window, const DropTargets::Target &target, int draggedType, bool move);

} // namespace TreeDrops
