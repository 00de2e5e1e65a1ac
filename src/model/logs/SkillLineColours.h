#pragma once

#include <QtGlobal>

class SportClass;

// The graph line colours of a log template: what a new template starts with,
// and what a template's stored colours are drawn in.
namespace SkillLineColours {

struct Lines
{
    qint32 line = 0;
    qint32 teamAverage = 0;
    qint32 positionAverage = 0;

    bool operator==(const Lines &) const = default;
};

// A new template of the sport: the first palette colour that no template of
// the sport draws its own line in (when every one is taken, the palette in
// turn by the number of templates), its averages by Auto Color.
Lines forNewTemplate(const SportClass *sport);

// The colours the lines are drawn in. A stored colour that refers to a system
// colour (a template saved with the dialog's untouched boxes holds the window
// background, which would draw white on white) gives way: the own line to the
// palette colour the template's ID picks, an average to its Auto Color of the
// own line as drawn. The stored values themselves stay as they are.
Lines drawn(const Lines &stored, int skillID);

} // namespace SkillLineColours
