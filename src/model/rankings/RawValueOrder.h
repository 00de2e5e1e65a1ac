#pragma once

#include "model/rankings/ComponentClass.h"

#include <array>
#include <optional>

class SportClass;

// The order a ranking template that sums or averages the raw results of its
// log templates ranks in, when those log templates agree on which way is
// better: high to low where more is better (the heaviest lift first), low to
// high where less is better (the fastest time first). None for a template that
// adds places, computes a formula, reads no log template of the sport, or
// whose log templates disagree: it keeps the order it has.
std::optional<qint16>
RawValueResultSort(const SportClass &sport, qint16 calculationType,
                   const std::array<ComponentRow, ComponentClass::RowLimit> &rows);
std::optional<qint16> RawValueResultSort(const SportClass &sport, const ComponentClass &component);
