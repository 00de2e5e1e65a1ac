#pragma once

#include "common/ui/Twips.h"

#include <Qt>

// The window of a fixed-size modal dialog: title bar with a close box only.
// Modality over the owner and centring come from QDialog itself.
inline constexpr Qt::WindowFlags FixedDialogFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
    Qt::MSWindowsFixedSizeDialogHint;
