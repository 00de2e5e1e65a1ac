#pragma once

#include "model/logs/SkillLineColours.h"

#include <QtGlobal>

#include <optional>

class SkillClass;
class SportClass;

// Keeps the graph line colours of an edited log template apart from those of
// the sport's other log templates, so that lines on one graph can be told
// apart.
namespace LogTemplateColours {

using Lines = SkillLineColours::Lines;

// The colour one step lighter in red, green and blue (each at most 255);
// none for a colour with a negative part, such as a system colour reference.
std::optional<qint32> bumped(qint32 colour);

// Walks the sport's other log templates and moves, one at a time, the first
// of the edited template's colours that another template uses, starting
// over after each move, until none clashes. A colour that cannot move (a
// system colour) is kept. None when a clash can never be resolved: the
// colour is white already, so a step leaves it as it was.
std::optional<Lines> keptApart(const SportClass &sport, const SkillClass &edited, Lines lines);

} // namespace LogTemplateColours
