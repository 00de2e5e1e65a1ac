#pragma once

#include "model/rankings/ComponentClass.h"

#include <QString>

#include <array>
#include <optional>

struct ComponentDefinition;
class RankingClass;
class SportClass;

// The numbers of the ranking template dialog as the user typed them.
struct ComponentEntryTexts
{
    QString DecimalPlaces;
    QString RoundingMultiple;
    std::array<QString, ComponentClass::RowLimit> PreviousValues;
};

// Why OK refuses the entries: the message box's title and text.
struct ComponentRefusal
{
    QString title;
    QString text;
};

namespace ComponentEntryChecks {

inline constexpr int MaxDecimalPlaces = 255;

// Checks the dialog's entries in the order the user meets them (name, rows,
// formula, numbers, then the name among the sport's ranking templates) and,
// when they pass, puts the typed numbers into the definition. componentID is
// the template being edited, 0 for a new one; ranking is the group it is in.
std::optional<ComponentRefusal> check(ComponentDefinition &definition,
                                      const ComponentEntryTexts &texts, const SportClass *sport,
                                      const RankingClass *ranking, int componentID);

} // namespace ComponentEntryChecks
