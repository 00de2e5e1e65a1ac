#pragma once

#include <QColor>
#include <QPalette>

// Turns a stored colour number into the colour to draw with. A system colour
// reference takes the matching role of the given palette.
QColor ColourNumberToQColor(qint64 colourNumber, const QPalette &palette);
