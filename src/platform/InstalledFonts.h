#pragma once

#include <QString>

// Whether text set in the font family lays out here as it was designed: the
// family is installed, or fontconfig stands in for it with a family of the
// same metrics (Liberation Sans for Arial, Liberation Serif for Times New
// Roman, Liberation Mono for Courier New, DejaVu for Bitstream Vera). A family
// that only falls back to the default font is not installed.
bool FontIsInstalled(const QString &family);
