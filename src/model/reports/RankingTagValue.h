#pragma once

#include <QString>

#include <optional>

class AthleteClass;
class SportClass;

// The replacement text of a ranking tag body for the athlete: the rank (team,
// position or sport) or, with "$", the score of that scope after the tag's
// rounding, as a number. "?" when the athlete has no reading of the ranking
// template or no score (a team rank of 99999 or -99999, whatever scope the
// tag asks for). None when no ranking template of the sport has the name. A
// body that cannot be read, and a rounding that overflows, raise
// NumberedError.
std::optional<QString> GetRankingTagValue(const AthleteClass &athlete, const SportClass &sport,
                                          const QString &body);
