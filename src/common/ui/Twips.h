#pragma once

// Twips as screen pixels (15 twips to the pixel): the window layouts are
// given in twips.
constexpr int TwipsToPixels(int twips)
{
    return twips / 15;
}
