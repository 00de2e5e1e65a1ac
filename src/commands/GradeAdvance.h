#pragma once

#include <QtGlobal>

// The grade or class an athlete has after one school year: grades 6 to 12
// and college Freshman to Senior go up by one (12 to "HS Graduate", Senior to
// "Col. Graduate"); a red shirt (14) becomes Freshman only when advanceRedShirt;
// graduates, "N/A" and codes outside the table stay.
namespace GradeAdvance {

inline constexpr qint16 RedShirt = 14;

qint16 advanced(qint16 grade, bool advanceRedShirt);

} // namespace GradeAdvance
