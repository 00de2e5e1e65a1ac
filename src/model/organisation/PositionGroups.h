#pragma once

#include <QString>

class AthleteClass;
class PositionClass;
class SportClass;

namespace PositionGroups {

// Whether any position of the file stands in the group of that name.
bool exists(const QString &groupName);

// The first athlete of the sport's teams that holds the position, or none.
AthleteClass *firstHolder(const SportClass &sport, const PositionClass &position);

} // namespace PositionGroups
