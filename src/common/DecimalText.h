#pragma once

#include <QString>

// A single-precision number in plain decimal notation with a period, as short
// as it can be written and still read back as the same float: 45, 2.5, 185.25,
// 0.1 (never the 0.100000001 of its double value, never an exponent).
QString ShortestDecimalText(float value);
