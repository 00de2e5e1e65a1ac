#pragma once

#include <Qt>

// The window of a fixed-size modal dialog: title bar with a close box only.
// Modality over the owner and centring come from QDialog itself.
inline constexpr Qt::WindowFlags FixedDialogFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
    Qt::MSWindowsFixedSizeDialogHint;

// Twips as screen pixels (15 twips to the pixel).
constexpr int TwipsToPixels(int twips)
{
    return twips / 15;
}
