/*
 * Sizes a QFont in twips, 10 points giving 200, never below 1, without the colour.
 */
#include "platform/DocumentFont.h"

#include <cmath>

QFont DocumentFont::toTwipsFont() const
{
    QFont font(name);
    font.setPixelSize(std::max(1, int(std::lround(size * 20))));
    font.setBold(bold);
    font.setItalic(italic);
    font.setStrikeOut(strikethrough);
    font.setUnderline(underline);
    return font;
}
