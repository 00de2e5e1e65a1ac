#pragma once

#include <QString>

#include <optional>

class AthleteClass;
class PageClass;
class WorkoutClass;

// The text of a special tag body (its key compared without regard to case,
// see TokenTag.h) for the athlete, the report template and the section being
// filled: names and contact fields as stored, "none selected" for an athlete
// without a position, numbers and dates as TagValueText writes them, the
// height in feet and inches, the age in years (two decimals), whole years, or
// years "/" months, and the time as "3:07 PM". None for a body that names no
// special tag. An athlete without a team, or a report template without sport
// or program, raises NumberedError (91).
std::optional<QString> GetSpecialTagValue(const QString &body, const AthleteClass &athlete,
                                          const WorkoutClass &workout, const PageClass &page);
