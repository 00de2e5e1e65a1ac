#pragma once

// Repetition-maximum arithmetic: how much of the one-rep max can be lifted a
// number of times. Methods: 0 the fraction table below, 1 Brzycki, 2 Epley,
// 3 Lander, 4 Lombardi, 5 Mayhew, 6 O'Conner, 7 Watham (the order of the log
// entry's method list).
namespace RepMaxMethods {
inline constexpr int FractionTable = 0;
inline constexpr int Brzycki = 1;
inline constexpr int Epley = 2;
inline constexpr int Lander = 3;
inline constexpr int Lombardi = 4;
inline constexpr int Mayhew = 5;
inline constexpr int OConner = 6;
inline constexpr int Watham = 7;
} // namespace RepMaxMethods

// The fraction of the one-rep max that can be lifted reps times:
// 1 / (1 + 0.03 reps) to three decimals for 1 to 24 repetitions, 0.571 for
// any other count.
float RepMaxPercent(int reps);

// The one-rep max estimated from a weight lifted reps times, and the weight to
// lift reps times for a known one-rep max; the two are inverses of each other.
// A method outside 0 to 7 gives 0. Lombardi with fewer than one repetition
// raises NumberedError(5, invalid argument); a result beyond the
// single-precision range raises NumberedError(Overflow).
float EstimateOneRepMax(float weight, int reps, int method = RepMaxMethods::FractionTable);
float WeightForReps(float oneRepMax, int reps, int method = RepMaxMethods::FractionTable);
