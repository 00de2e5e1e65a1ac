#pragma once

// Rounding to multiples. Each helper computes in the floating type of its
// operands: pass floats for single-precision values (log data, ranking
// results), doubles for the formula functions. Quotients are judged as exact
// decimals at the digits the type holds (7 for float, 15 for double), so
// floating noise such as 0.3 / 0.1 = 2.9999999999999996 counts as whole.

// The nearest multiple above the value; with a negative multiple, the nearest
// multiple of its absolute value below it (round down by negating the
// multiple). A value that already is a multiple, or a multiple of 0, gives the
// value unchanged.
float RoundUpToMultiple(float value, float multiple);
double RoundUpToMultiple(double value, double multiple);

// The nearest multiple, halves to the larger count of multiples; computed as
// an exact decimal (0.66 to 0.1 gives exactly 0.7) and then converted to the
// type. A multiple of 0 gives the value. Raises NumberedError(Overflow) when the
// count of multiples leaves the 32-bit integer range.
float RoundToNearestMultiple(float value, float multiple);
double RoundToNearestMultiple(double value, double multiple);

// The largest number with at most `places` decimals (a negative count cuts
// whole digits) that is not above the value, computed as an exact decimal:
// 12.345 gives 12.34 at 2 places, -12.345 gives -12.35, 0.29 stays 0.29.
// Raises NumberedError(Overflow) when value * 10^places leaves the range of a
// 96-bit decimal (about 7.9E+28).
float FloorToDecimalPlaces(float value, int places);

// The nearest multiple of |increment|, halves upward; a negative increment
// gives one step less. An increment of 0 gives 0.
float RoundSingleToIncrement(float value, float increment);
